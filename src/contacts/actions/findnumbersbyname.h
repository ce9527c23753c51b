#pragma once

#include "accessoractionbase.h"

#include <QStringList>

class AccountsModel;
class ContactsModel_ref_union;
namespace Utility {
class PlatformContactsStorage;
}

namespace Interactor::Action {

// The numbers of everyone whose name contains a text, case aside, for the
// call-history filter: each workplace's numbers (normalised, without "+"),
// its main number and its SIP id, in list order; then the current
// account's SIP login and extension number when its name matches; then each
// address-book number, normalised, and once more with a leading trunk "8"
// written as the country code "7", as the history may hold either writing.
// Duplicates are kept; an empty name finds nothing.
class IA_FindNumbersByName
    : public MultipleAccessorActionBase<ContactsModel_ref_union, Utility::PlatformContactsStorage,
                                        AccountsModel>
{
    Q_OBJECT

public:
    explicit IA_FindNumbersByName(QString name);

Q_SIGNALS:
    void found(QStringList contact);

protected:
    void execute() override;

private:
    const QString m_name;
};

} // namespace Interactor::Action

#pragma once

#include "accessoractionbase.h"
#include "contactbase.h"

#include <QVariant>

class AccountsModel;
class ContactsModel_ref_union;
class QThread;
namespace Utility {
class PlatformContactsStorage;
}

namespace Interactor::Action {

// Finds a contact by an identity or by a text and hands a copy of it, moved
// to the caller's thread, to found(). A text is matched, first success wins,
// against the workplaces' SIP and dial ids, the company list's numbers, the
// address book's numbers, and the current account's SIP login and extension
// number (then the answer is a workplace record bearing only the account's
// name). notFound() for a null variant, a variant of another type and a
// blank text, which names nobody.
class IA_FindContact : public MultipleAccessorActionBase<ContactsModel_ref_union,
                                                         Utility::PlatformContactsStorage, AccountsModel>
{
    Q_OBJECT

public:
    IA_FindContact(QVariant key, QThread *resultThread);

Q_SIGNALS:
    void found(Model::Contacts::ContactConstPtr_t contact);
    void notFound();

protected:
    void execute() override;

private:
    Model::Contacts::ContactConstPtr_t findByIdentity(const Model::Contacts::Identity &identity);
    Model::Contacts::ContactConstPtr_t findByText(const QString &text);

    const QVariant m_key;
    QThread *const m_resultThread;
};

} // namespace Interactor::Action

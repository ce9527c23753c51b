#pragma once

#include "actionbase.h"

#include <QAbstractItemModel>

namespace Interactor::Action {

// The company contact list, for the screens that filter it by themselves;
// the facade keeps it.
class IA_RequestRawContactsModel : public InteractorBase
{
    Q_OBJECT

public:
    IA_RequestRawContactsModel() = default;

Q_SIGNALS:
    void rawContactsModel(QAbstractItemModel *contactsModel);

protected:
    void runWithInteractor(QPointer<Interactor> &interactor) override;
};

} // namespace Interactor::Action

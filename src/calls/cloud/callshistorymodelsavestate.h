#pragma once

#include "accessoractionbase.h"
#include "callhistorytypes.h"
#include "interactormethods.h"

#include <QList>

class AccountsModel;

namespace Interactor::Action {

// Saves the cloud call history with the current account; nothing without
// one. The items are the caller's copies, handed over.
class IA_CallsHistoryModelSaveState : public MultipleAccessorActionBase<AccountsModel, EditAccount::Method>
{
    Q_OBJECT

public:
    explicit IA_CallsHistoryModelSaveState(QList<QSharedPointer<CloudCallHistoryItem>> items);

protected:
    void execute() override;

private:
    const QList<QSharedPointer<CloudCallHistoryItem>> m_items;
};

} // namespace Interactor::Action

/*
 * Turns the handed-over rows into JSON and writes them into the current account through the
 * account editor. Nothing happens when there is no current account.
 */
#include "callshistorymodelsavestate.h"

#include "accountsmodel.h"
#include "cloudcallhistoryjson.h"
#include "currentaccountedit.h"

namespace Interactor::Action {

IA_CallsHistoryModelSaveState::IA_CallsHistoryModelSaveState(
    QList<QSharedPointer<CloudCallHistoryItem>> items)
    : m_items(std::move(items))
{ }

void IA_CallsHistoryModelSaveState::execute()
{
    // A null copy means there is no current account; then nothing is converted or written.
    if (!service<AccountsModel>().currentItemCopy())
        return;
    // Converted once before the edit, so the edit callback only stores the array.
    const QJsonArray state = cloudCallHistoryItemsToJson(m_items);
    editCurrentAccount(
        service<AccountsModel>(), service<EditAccount::Method>(),
        [&state](Model::Accounts::Base &account) { account.setCallsHistoryModelState(state); });
}

} // namespace Interactor::Action

/*
 * Saves the seen missed-call id into the current account through editCurrentAccount, then runs the
 * completion if the save happened.
 */
#include "callhistorymodelsavelastseenmissedcall.h"

#include "accountsmodel.h"
#include "currentaccountedit.h"

namespace Interactor::Action {

IA_CallHistoryModelSaveLastSeenMissedCall::IA_CallHistoryModelSaveLastSeenMissedCall(
    QString callId, std::function<void()> completion)
    : m_callId(std::move(callId))
    , m_completion(std::move(completion))
{ }

void IA_CallHistoryModelSaveLastSeenMissedCall::execute()
{
    // The lambda runs inside the call, so capturing this is enough; its result decides whether the
    // completion runs.
    const bool stored = editCurrentAccount(
        service<AccountsModel>(), service<EditAccount::Method>(),
        [this](Model::Accounts::Base &account) { account.setLastSeenMissedCallID(m_callId); });
    // An empty completion is allowed and skipped.
    if (stored && m_completion)
        m_completion();
}

} // namespace Interactor::Action

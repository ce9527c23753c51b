#pragma once

#include "accessoractionbase.h"
#include "interactormethods.h"

#include <functional>

class AccountsModel;

namespace Interactor::Action {

// Stores the id of the newest missed call the user has seen with the current
// account, then calls the completion on the worker thread. Without a current
// account nothing is stored and the completion is not called.
class IA_CallHistoryModelSaveLastSeenMissedCall
    : public MultipleAccessorActionBase<AccountsModel, EditAccount::Method>
{
public:
    IA_CallHistoryModelSaveLastSeenMissedCall(QString callId, std::function<void()> completion);

protected:
    void execute() override;

private:
    QString m_callId;
    std::function<void()> m_completion;
};

} // namespace Interactor::Action

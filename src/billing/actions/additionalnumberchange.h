#pragma once

#include "oneoutcome.h"
#include "send.h"

#include <QString>

namespace Interactor::Action {

// Sends a change of one of the customer's additional numbers for action and
// reports exactly one outcome: done() when the server confirmed it, failed()
// for anything else. The action is deleted after it.
template<typename Request, typename Done, typename Failed>
void changeAdditionalNumber(InteractorBase *action, JsonRpcApi::v2::JsonRpcApi &api, const QString &number,
                            Done done, Failed failed)
{
    reportOneOutcome(
        action, JsonRpcApi::v2::send<Request>(&api, number), &JsonRpcApi::v2::ReplyBase::finished,
        [done] { done(); }, [failed](ConnectionErrors::Type) { failed(); });
}

} // namespace Interactor::Action

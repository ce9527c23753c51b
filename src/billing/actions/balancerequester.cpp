/*
 * Asks the web API for the account balance and emits it with its currency; every failure is
 * swallowed.
 */
#include "balancerequester.h"

#include "accountrequests.h"
#include "oneoutcome.h"
#include "send.h"

namespace Interactor::Action {

IA_BalanceRequester::IA_BalanceRequester()
{
    // Off so the action lives on after the run, until reportOneOutcome has seen the call end.
    setAutoDelete(false);
}

void IA_BalanceRequester::run(::JsonRpcApi::v2::JsonRpcApi &api)
{
    using namespace JsonRpcApi::v2;
    reportOneOutcome(
        this, send<GetAccountBalance>(&api), &BalanceReply::finished,
        [this](float amount, const QString &currency) { emit balance(amount, currency); },
        // The screen keeps the balance it shows.
        [](ConnectionErrors::Type) {});
}

} // namespace Interactor::Action

/*
 * Fetches the payment history and passes it on. reportOneOutcome maps any failure to a
 * ConnectionErrors type for error() and deletes the action after its one report.
 */
#include "getpaymenthistory.h"

#include "financerequests.h"
#include "oneoutcome.h"
#include "send.h"

namespace Interactor::Action {

IA_GetPaymentHistory::IA_GetPaymentHistory()
{
    setAutoDelete(false);
}

void IA_GetPaymentHistory::run(::JsonRpcApi::v2::JsonRpcApi &api)
{
    using namespace JsonRpcApi::v2;
    reportOneOutcome(
        this, send<GetPaymentHistory>(&api), &GetPaymentHistoryReply::finished,
        [this](const ::JsonRpcApi::PaymentList &payments) { emit paymentHistoryReceived(payments); },
        [this](ConnectionErrors::Type failure) { emit error(failure); });
}

} // namespace Interactor::Action

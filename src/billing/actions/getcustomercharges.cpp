/*
 * Asks for the customer's charges and their total and passes them to finished(); any failure
 * becomes a bare error().
 */
#include "getcustomercharges.h"

#include "chargerequests.h"
#include "oneoutcome.h"
#include "send.h"

namespace Interactor::Action {

IA_GetCustomerCharges::IA_GetCustomerCharges()
{
    // Off: the reply arrives after the run, and reportOneOutcome ends the action.
    setAutoDelete(false);
}

void IA_GetCustomerCharges::run(::JsonRpcApi::v2::JsonRpcApi &api)
{
    using namespace JsonRpcApi::v2;
    reportOneOutcome(
        this, send<GetCustomerCharges>(&api), &GetCustomerChargesReply::finished,
        [this](const Charge::ChargeList &charges, const Money &total) { emit finished(charges, total); },
        [this](ConnectionErrors::Type) { emit error(); });
}

} // namespace Interactor::Action

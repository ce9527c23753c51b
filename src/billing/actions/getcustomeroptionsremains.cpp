/*
 * Asks the server for the customer's option counts and passes them on. reportOneOutcome ties the
 * reply to the action, so finished() carries the four counts or error() follows any failure,
 * exactly once, and the action is deleted after that one report.
 */
#include "getcustomeroptionsremains.h"

#include "chargerequests.h"
#include "oneoutcome.h"
#include "send.h"

namespace Interactor::Action {

IA_GetCustomerOptionsRemains::IA_GetCustomerOptionsRemains()
{
    setAutoDelete(false);
}

void IA_GetCustomerOptionsRemains::run(::JsonRpcApi::v2::JsonRpcApi &api)
{
    using namespace JsonRpcApi::v2;
    // The error type is dropped here, so every failure looks the same to the listener.
    reportOneOutcome(
        this, send<GetCustomerOptionsRemains>(&api), &GetCustomerOptionsRemainsReply::finished,
        [this](int minRemaining, int minUsed, int mesRemaining, int mesUsed) {
            emit finished(minRemaining, minUsed, mesRemaining, mesUsed);
        },
        [this](ConnectionErrors::Type) { emit error(); });
}

} // namespace Interactor::Action

/*
 * Sends the restore request and lets reportOneOutcome emit finished() or error() once, dropping
 * the error type, then delete the action.
 */
#include "restorecustomerbundle.h"

#include "bundlerequests.h"
#include "oneoutcome.h"
#include "send.h"

namespace Interactor::Action {

IA_RestoreCustomerBundle::IA_RestoreCustomerBundle()
{
    setAutoDelete(false);
}

void IA_RestoreCustomerBundle::run(::JsonRpcApi::v2::JsonRpcApi &api)
{
    using namespace JsonRpcApi::v2;
    reportOneOutcome(
        this, send<RestoreCustomerBundle>(&api), &ReplyBase::finished, [this] { emit finished(); },
        [this](ConnectionErrors::Type) { emit error(); });
}

} // namespace Interactor::Action

/*
 * Sends the restore request for the number through sendChange of AdditionalNumberAction.
 */
#include "restoreadditionalnumberoncustomer.h"

#include "numberlistrequests.h"

namespace Interactor::Action {

void IA_RestoreAdditionalNumberOnCustomer::run(JsonRpcApi::v2::JsonRpcApi &api)
{
    sendChange<JsonRpcApi::v2::RestoreAdditionalNumberOnCustomer>(api);
}

} // namespace Interactor::Action

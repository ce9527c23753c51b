/*
 * Sends DeleteAdditionalNumberFromCustomer through sendChange(), which reports finished() or
 * error().
 */
#include "deleteadditionalnumberfromcustomer.h"

#include "numberlistrequests.h"

namespace Interactor::Action {

void IA_DeleteAdditionalNumberFromCustomer::run(JsonRpcApi::v2::JsonRpcApi &api)
{
    sendChange<JsonRpcApi::v2::DeleteAdditionalNumberFromCustomer>(api);
}

} // namespace Interactor::Action

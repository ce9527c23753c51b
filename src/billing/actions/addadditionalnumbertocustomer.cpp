/*
 * Buys an additional number through changeAdditionalNumber and, once the server confirms, puts the
 * account controller into its buying state unless its number is already Bought.
 */
#include "addadditionalnumbertocustomer.h"

#include "accountcontroller.h"
#include "additionalnumberchange.h"
#include "numberlistrequests.h"

namespace Interactor::Action {

IA_AddAdditionalNumberToCustomer::IA_AddAdditionalNumberToCustomer(const QString &number)
    : m_number(number)
{
    // Off because the answer arrives after the run returns; the outcome report of
    // changeAdditionalNumber deletes the action.
    setAutoDelete(false);
}

void IA_AddAdditionalNumberToCustomer::execute()
{
    // The answer comes after this run: the controller may be gone by then.
    const QPointer<AccountController> controller(&service<AccountController>());
    changeAdditionalNumber<JsonRpcApi::v2::AddAdditionalNumberToCustomer>(
        this, service<JsonRpcApi::v2::JsonRpcApi>(), m_number,
        [this, controller] {
            if (controller && controller->phoneNumberState() != AccountController::Bought)
                controller->SetPhoneNumberBuyingState();
            emit finished();
        },
        [this] { emit error(); });
}

} // namespace Interactor::Action

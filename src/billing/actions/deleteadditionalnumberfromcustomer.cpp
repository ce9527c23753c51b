#include "deleteadditionalnumberfromcustomer.h"

#include "additionalnumberchange.h"
#include "numberlistrequests.h"

namespace Interactor::Action {

IA_DeleteAdditionalNumberFromCustomer::IA_DeleteAdditionalNumberFromCustomer(const QString &number)
    : m_number(number)
{
    setAutoDelete(false);
}

void IA_DeleteAdditionalNumberFromCustomer::run(JsonRpcApi::v2::JsonRpcApi &api)
{
    changeAdditionalNumber<JsonRpcApi::v2::DeleteAdditionalNumberFromCustomer>(
        this, api, m_number, [this] { emit finished(); }, [this] { emit error(); });
}

} // namespace Interactor::Action

#include "restoreadditionalnumberoncustomer.h"

#include "additionalnumberchange.h"
#include "numberlistrequests.h"

namespace Interactor::Action {

IA_RestoreAdditionalNumberOnCustomer::IA_RestoreAdditionalNumberOnCustomer(const QString &number)
    : m_number(number)
{
    setAutoDelete(false);
}

void IA_RestoreAdditionalNumberOnCustomer::run(JsonRpcApi::v2::JsonRpcApi &api)
{
    changeAdditionalNumber<JsonRpcApi::v2::RestoreAdditionalNumberOnCustomer>(
        this, api, m_number, [this] { emit finished(); }, [this] { emit error(); });
}

} // namespace Interactor::Action

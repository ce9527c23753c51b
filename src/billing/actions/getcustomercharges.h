#pragma once

#include "charge.h"
#include "familybases.h"
#include "money.h"

namespace Interactor::Action {

// The customer's monthly charges, one per product, and their total. Exactly
// one outcome: finished() with them, else error(), whatever failed.
class IA_GetCustomerCharges : public SoftPhoneApiBase
{
    Q_OBJECT

public:
    IA_GetCustomerCharges();

Q_SIGNALS:
    void finished(Charge::ChargeList chargeList, Money total);
    void error();

protected:
    void run(JsonRpcApi::v2::JsonRpcApi &api) override;
};

} // namespace Interactor::Action

#pragma once

#include "connectionerrors.h"
#include "familybases.h"
#include "payment.h"

namespace Interactor::Action {

// The account's payments, in the server's order. Exactly one outcome: the
// list, or error() (no network when the network could not be reached or the
// network layer failed, unknown for anything else, a run that found the
// back end gone included).
class IA_GetPaymentHistory : public SoftPhoneApiBase
{
    Q_OBJECT

public:
    IA_GetPaymentHistory();

Q_SIGNALS:
    void paymentHistoryReceived(JsonRpcApi::PaymentList payments);
    void error(ConnectionErrors::Type error);

protected:
    void run(JsonRpcApi::v2::JsonRpcApi &api) override;
};

} // namespace Interactor::Action

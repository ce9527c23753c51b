#pragma once

#include "familybases.h"

namespace Interactor::Action {

// What the customer's minute and message options allow and what remains of
// them, as the server counts them. Exactly one outcome: finished() with the
// four counts, else error(), whatever failed.
class IA_GetCustomerOptionsRemains : public SoftPhoneApiBase
{
    Q_OBJECT

public:
    IA_GetCustomerOptionsRemains();

Q_SIGNALS:
    void finished(int minRemaining, int minUsed, int mesRemaining, int mesUsed);
    void error();

protected:
    void run(JsonRpcApi::v2::JsonRpcApi &api) override;
};

} // namespace Interactor::Action

#pragma once

#include "familybases.h"

namespace Interactor::Action {

// Takes back the customer's scheduled change of tariff. Exactly one outcome:
// finished() once the server confirmed it, else error(), whatever failed.
class IA_RestoreCustomerBundle : public SoftPhoneApiBase
{
    Q_OBJECT

public:
    IA_RestoreCustomerBundle();

Q_SIGNALS:
    void finished();
    void error();

protected:
    void run(JsonRpcApi::v2::JsonRpcApi &api) override;
};

} // namespace Interactor::Action

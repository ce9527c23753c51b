#pragma once

#include "additionalnumberaction.h"

namespace Interactor::Action {

// Takes back the scheduled deletion of one of the customer's numbers.
class IA_RestoreAdditionalNumberOnCustomer : public AdditionalNumberAction
{
    Q_OBJECT

public:
    using AdditionalNumberAction::AdditionalNumberAction;

protected:
    void run(JsonRpcApi::v2::JsonRpcApi &api) override;
};

} // namespace Interactor::Action

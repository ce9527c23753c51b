#pragma once

#include "additionalnumberaction.h"

namespace Interactor::Action {

// Schedules one of the customer's additional numbers for deletion.
class IA_DeleteAdditionalNumberFromCustomer : public AdditionalNumberAction
{
    Q_OBJECT

public:
    using AdditionalNumberAction::AdditionalNumberAction;

protected:
    void run(JsonRpcApi::v2::JsonRpcApi &api) override;
};

} // namespace Interactor::Action

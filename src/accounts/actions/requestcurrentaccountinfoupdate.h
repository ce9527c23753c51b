#pragma once

#include "accessoractionbase.h"
#include "accountcontroller.h"

namespace Interactor::Action {

// Asks the web API again for the signed-in account's information; refused
// (with a logged warning) while not signed in. The new values reach callers
// as a change of the accounts list.
class IA_RequestCurrentAccountInfoUpdate : public MultipleAccessorActionBase<AccountController>
{
    Q_OBJECT

public:
    IA_RequestCurrentAccountInfoUpdate() = default;

protected:
    void execute() override;
};

} // namespace Interactor::Action

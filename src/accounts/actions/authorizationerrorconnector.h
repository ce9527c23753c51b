#pragma once

#include "accessoractionbase.h"
#include "accountcontroller.h"

#include <functional>

namespace Interactor::Action {

// Hands every sign-in error of the account controller, with its code, to the
// callback in the context's thread, for as long as the context lives. Only
// errors after the subscription: an error is an event, not a state.
class IA_AuthorizationErrorConnector : public MultipleAccessorActionBase<AccountController>
{
    Q_OBJECT

public:
    using Callback = std::function<void(AccountController::Error, int)>;

    IA_AuthorizationErrorConnector(QObject *context, Callback callback);

protected:
    void execute() override;

private:
    Callback m_callback;
};

} // namespace Interactor::Action

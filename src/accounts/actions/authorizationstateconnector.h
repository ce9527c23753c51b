#pragma once

#include "accessoractionbase.h"
#include "accountcontroller.h"

#include <functional>

namespace Interactor::Action {

// Follows the account controller's authorisation state: the callback gets
// the state at once and then every change, in the context's thread, for as
// long as the context lives.
class IA_AuthorizationStateConnector : public MultipleAccessorActionBase<AccountController>
{
    Q_OBJECT

public:
    using Callback = std::function<void(AccountController::AuthorizationState)>;

    IA_AuthorizationStateConnector(QObject *context, Callback callback);

Q_SIGNALS:
    void currentState(AccountController::AuthorizationState state);

protected:
    void execute() override;

private:
    Callback m_callback;
};

} // namespace Interactor::Action

#pragma once

#include "accessoractionbase.h"
#include "accountcontroller.h"

#include <functional>

namespace Interactor::Action {

// Follows whether the signed-in account's caller number is bought: the
// callback gets the state at once and then every change, in the context's
// thread, for as long as the context lives.
class IA_PhonenumberStateConnector : public MultipleAccessorActionBase<AccountController>
{
    Q_OBJECT

public:
    using Callback = std::function<void(AccountController::PhoneNumberState)>;

    IA_PhonenumberStateConnector(QObject *context, Callback callback);

Q_SIGNALS:
    void currentState(AccountController::PhoneNumberState state);

protected:
    void execute() override;

private:
    Callback m_callback;
};

} // namespace Interactor::Action

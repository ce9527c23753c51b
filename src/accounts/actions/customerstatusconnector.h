#pragma once

#include "accessoractionbase.h"
#include "accountcontroller.h"

#include <functional>

namespace Interactor::Action {

// Follows the customer status of the signed-in account: the callback gets
// the status at once and then every change, in the context's thread, for as
// long as the context lives.
class IA_CustomerStatusConnector : public MultipleAccessorActionBase<AccountController>
{
    Q_OBJECT

public:
    using Callback = std::function<void(AccountController::CustomerStatus)>;

    IA_CustomerStatusConnector(QObject *context, Callback callback);

Q_SIGNALS:
    void customerStatus(AccountController::CustomerStatus customerStatus);

protected:
    void execute() override;

private:
    Callback m_callback;
};

} // namespace Interactor::Action

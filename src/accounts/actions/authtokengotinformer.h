#pragma once

#include "accessoractionbase.h"
#include "accountcontroller.h"

#include <functional>

namespace Interactor::Action {

// Calls back once, in the context's thread, when the account controller is
// signed in: at once when it already is, else at its next authorized(). An
// unauthorized() first ends the wait without a call. Lives on the worker
// thread until then.
class IA_AuthTokenGotInformer : public MultipleAccessorActionBase<AccountController>
{
    Q_OBJECT

public:
    using Callback = std::function<void()>;

    IA_AuthTokenGotInformer(QObject *context, Callback callback);

Q_SIGNALS:
    void authTokenGot();

protected:
    void execute() override;

private:
    void deliver();
    void finish();

    Callback m_callback;
    bool m_reachedController = false;
    bool m_finished = false;
};

} // namespace Interactor::Action

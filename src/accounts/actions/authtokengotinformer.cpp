#include "authtokengotinformer.h"

namespace Interactor::Action {

IA_AuthTokenGotInformer::IA_AuthTokenGotInformer(QObject *context, Callback callback)
    : m_callback(std::move(callback))
{
    setAutoDelete(false);
    setContext(context);
    // Without the facade nothing will ever answer: the run's end is the end.
    connect(
        this, &InteractorBase::actionFinished, this,
        [this] {
            if (!m_reachedController)
                finish();
        },
        Qt::DirectConnection);
}

void IA_AuthTokenGotInformer::execute()
{
    m_reachedController = true;
    AccountController &controller = service<AccountController>();
    connectToContext(this, &IA_AuthTokenGotInformer::authTokenGot, m_callback);
    if (controller.authorizationState() == AccountController::AuthorizedState) {
        deliver();
        return;
    }
    // Both live on the worker thread: these run inside the controller's emission.
    connect(&controller, &AccountController::authorized, this, &IA_AuthTokenGotInformer::deliver);
    connect(&controller, &AccountController::unauthorized, this, &IA_AuthTokenGotInformer::finish);
    connect(&controller, &QObject::destroyed, this, &IA_AuthTokenGotInformer::finish);
}

void IA_AuthTokenGotInformer::deliver()
{
    if (m_finished)
        return;
    emit authTokenGot();
    finish();
}

void IA_AuthTokenGotInformer::finish()
{
    if (m_finished)
        return;
    m_finished = true;
    deleteLater();
}

} // namespace Interactor::Action

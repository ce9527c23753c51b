/*
 * Ties a web action's lifetime to its outcome: auto-deletion is switched off, actionFinished
 * without started() runs the fallback, and only the first end() schedules deletion.
 */
#include "webactionend.h"

namespace Interactor::Action {

WebActionEnd::WebActionEnd(InteractorBase *action, std::function<void()> withoutFacade)
    : m_action(action)
{
    // Lives on until the server's answer.
    action->setAutoDelete(false);
    // A direct connection, so the fallback runs inside the emission of actionFinished.
    QObject::connect(
        action, &InteractorBase::actionFinished, action,
        [this, withoutFacade = std::move(withoutFacade)] {
            if (!m_started)
                withoutFacade();
        },
        Qt::DirectConnection);
}

bool WebActionEnd::end()
{
    if (m_ended)
        return false;
    m_ended = true;
    m_action->deleteLater();
    return true;
}

} // namespace Interactor::Action

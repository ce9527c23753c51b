/*
 * Runs the wrapped action, releases an action that outlives its run, then signals that it ran.
 */
#include "queueaction.h"

namespace Interactor::Action {

QueueAction::QueueAction(Base *action)
    : m_action(action)
{
    Q_ASSERT(action);
    action->setParent(this);
}

void QueueAction::run()
{
    QRunnable *runnable = m_action;
    runnable->run();
    if (!m_action->autoDelete())
        m_action->setParent(nullptr);
    emit executed();
}

} // namespace Interactor::Action

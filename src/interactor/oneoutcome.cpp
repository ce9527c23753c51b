/*
 * The constructor hooks unsent to the action's end for a run that never reached sent(). report()
 * lets only its first call emit and schedule the action's deletion; later calls return false.
 */
#include "oneoutcome.h"

#include "actionbase.h"

namespace Interactor::Action {

OneOutcome::OneOutcome(InteractorBase *action, std::function<void()> unsent)
    : m_action(action)
{
    action->setAutoDelete(false);
    if (!unsent)
        return;
    action->endsWithoutFacadeItself();
    QObject::connect(
        action, &InteractorBase::actionFinished, action,
        [this, unsent = std::move(unsent)] {
            if (!m_sent && !m_ended)
                unsent();
        },
        Qt::DirectConnection);
}

bool OneOutcome::report(const std::function<void()> &emitOutcome)
{
    if (m_ended)
        return false;
    m_ended = true;
    if (emitOutcome)
        emitOutcome();
    m_action->deleteLater();
    return true;
}

} // namespace Interactor::Action

#include "queue.h"

#include "actionbase.h"
#include "queueaction.h"

namespace Interactor {

Queue::Queue(QObject *parent)
    : QObject(parent)
{ }

// Pending actions were never handed over; the thread that would run them is
// going, so they are left as they are.
Queue::~Queue() = default;

bool Queue::queueIsEmpty() const
{
    for (const auto &actions : m_actions) {
        if (!actions.empty())
            return false;
    }
    return true;
}

void Queue::executorStarted()
{
    m_executorRunning = true;
    processActions();
}

void Queue::executorFinished()
{
    m_executorRunning = false;
}

void Queue::inqueueAction(Action::Base *action)
{
    Q_ASSERT(action);
    m_actions[action->priority()].push_back(action);
    processActions();
}

void Queue::lastActionExecuted()
{
    m_batchInFlight = false;
    processActions();
}

void Queue::processActions()
{
    if (!m_executorRunning || queueIsEmpty() || m_batchInFlight)
        return;
    m_batchInFlight = true;

    Action::Base *last = takeNextAction();
    while (Action::Base *next = takeNextAction()) {
        emit needToExecute(last);
        last = next;
    }
    auto *wrapper = new Action::QueueAction(last);
    connect(wrapper, &Action::QueueAction::executed, this, &Queue::lastActionExecuted);
    emit needToExecute(wrapper);
    m_actions.clear();
}

Action::Base *Queue::takeNextAction()
{
    for (auto &actions : m_actions) {
        if (!actions.empty()) {
            Action::Base *action = actions.front();
            actions.pop_front();
            return action;
        }
    }
    return nullptr;
}

} // namespace Interactor

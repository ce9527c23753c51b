#include "queue.h"

#include "actionbase.h"
#include "queueaction.h"

namespace Interactor {

Queue::Queue(QObject *parent)
    : QObject(parent)
{ }

// Pending actions were never handed over and are still the queue's, whatever
// their auto-delete: it says only what happens after a run.
Queue::~Queue()
{
    for (auto &actions : m_actions)
        qDeleteAll(actions);
}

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
    // A batch still in flight ended with the thread, run or deleted unrun;
    // the next run of the thread starts afresh.
    m_batchInFlight = false;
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

    // Each action goes in a wrapper that owns it until its run, so that one the
    // worker thread never runs is deleted with its wrapper, whatever its
    // auto-delete. The last one tells when the batch has run.
    Action::Base *last = takeNextAction();
    while (Action::Base *next = takeNextAction()) {
        emit needToExecute(new Action::QueueAction(last));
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

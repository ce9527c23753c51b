#pragma once

#include <QMap>
#include <QObject>

#include <list>

namespace Interactor {

namespace Action {
class Base;
}

// The pending actions, one first-in-first-out list per priority. All pending
// actions leave together as a batch, lowest priority value first; the next
// batch leaves only when the last action of the previous one has run.
// Lives on the GUI thread; the worker thread reports back only by queued calls.
class Queue : public QObject
{
    Q_OBJECT

public:
    explicit Queue(QObject *parent = nullptr);
    ~Queue() override;

    bool queueIsEmpty() const;

Q_SIGNALS:
    void needToExecute(::Interactor::Action::Base *action);

public Q_SLOTS:
    void executorStarted();
    void executorFinished();
    void inqueueAction(::Interactor::Action::Base *action);
    void lastActionExecuted();

private:
    void processActions();
    Action::Base *takeNextAction();

    QMap<int, std::list<Action::Base *>> m_actions;
    bool m_batchInFlight = false;
    bool m_executorRunning = false;
};

} // namespace Interactor

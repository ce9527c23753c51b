#pragma once

#include "actionbase.h"

namespace Interactor::Action {

// Wraps the last action of a batch so that the queue learns when the batch
// has run. An action that keeps itself alive past its run (auto-delete off)
// is detached before the wrapper goes.
class QueueAction : public Base
{
    Q_OBJECT

public:
    explicit QueueAction(Base *action);

    void run() override;

    Base *action() const { return m_action; }

Q_SIGNALS:
    void executed();

private:
    Base *m_action;
};

} // namespace Interactor::Action

#pragma once

#include "actionbase.h"

namespace Interactor::Action {

// Wraps an action of a batch: owns it until its run, so that an action the
// worker thread never runs goes with the wrapper, and tells when it has run,
// so that the queue learns the end of the batch from the last one. An action
// that keeps itself alive past its run (auto-delete off) is detached before
// the wrapper goes.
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

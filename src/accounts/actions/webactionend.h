#pragma once

#include "actionbase.h"

#include <functional>

namespace Interactor::Action {

// The end of a web action that gives exactly one outcome: the first end()
// deletes the action later, on its thread. An action whose run never
// reached the facade has sent nothing and nobody else will answer, so it
// ends with the outcome given here.
class WebActionEnd
{
public:
    // Call from the action's constructor; switches its auto-deletion off.
    WebActionEnd(InteractorBase *action, std::function<void()> withoutFacade);

    // The run reached the facade.
    void started() { m_started = true; }
    // True when this call ended the action.
    bool end();
    bool ended() const { return m_ended; }

private:
    InteractorBase *m_action;
    bool m_started = false;
    bool m_ended = false;
};

} // namespace Interactor::Action

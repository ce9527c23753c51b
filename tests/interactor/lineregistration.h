#pragma once

#include "interactorowner.h"
#include "phoneactivationobserver.h"
#include "phoneactivationobserveraction.h"

#include <QList>
#include <QTest>

namespace LineRegistration {

// Waits for the engine's verdict on the signed-in account's line, as the
// engine tells the interactor's observers: true once the line has
// registered, false once the engine gave up on it (its own activation time
// ran out, or the registrar refused). The wait ends on that verdict, not on
// a clock of its own; its bound only ends a wait for a verdict that never
// comes, and says so. (The window may read "connected" before the line
// starts registering.)
inline bool waitForRegisteredLine()
{
    using State = PhoneActivationObserver::ActivationState;
    QList<State> lineStates;
    QObject lineContext;
    Interactor::Owner::instance()->inqueueAction(new Interactor::Action::IA_PhoneActivationObserver(
        &lineContext, [&lineStates](State line) { lineStates.append(line); }));
    const auto verdict = [&lineStates] {
        return !lineStates.isEmpty()
            && (lineStates.constLast() == State::ActivatedState
                || lineStates.constLast() == State::ActivationErrorState);
    };
    if (!QTest::qWaitFor(verdict, 2 * PhoneActivationObserver::activationTimeoutMs)) {
        qWarning("No verdict on the line's registration: the engine neither registered it nor gave up");
        return false;
    }
    if (lineStates.constLast() != State::ActivatedState)
        qWarning("The engine gave up on registering the line");
    return lineStates.constLast() == State::ActivatedState;
}

} // namespace LineRegistration

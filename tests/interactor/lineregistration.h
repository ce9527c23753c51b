#pragma once

#include "interactorowner.h"
#include "phoneactivationobserver.h"
#include "phoneactivationobserveraction.h"

#include <QList>
#include <QTest>

namespace LineRegistration {

// Waits until the signed-in account's line has registered, as the engine
// tells the interactor's observers: true once it has, false when the
// engine's own activation time ran out first. (The window may read
// "connected" before the line starts registering.)
inline bool waitForRegisteredLine()
{
    QList<PhoneActivationObserver::ActivationState> lineStates;
    QObject lineContext;
    Interactor::Owner::instance()->inqueueAction(new Interactor::Action::IA_PhoneActivationObserver(
        &lineContext,
        [&lineStates](PhoneActivationObserver::ActivationState line) { lineStates.append(line); }));
    return QTest::qWaitFor(
        [&lineStates] {
            return !lineStates.isEmpty() && lineStates.constLast() == PhoneActivationObserver::ActivatedState;
        },
        PhoneActivationObserver::activationTimeoutMs);
}

} // namespace LineRegistration

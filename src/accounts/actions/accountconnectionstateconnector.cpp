#include "accountconnectionstateconnector.h"

#include "accountcontroller.h"
#include "connectionstatefollower.h"
#include "networkaccessibility.h"
#include "phoneactivationobserver.h"

namespace Interactor::Action {

IA_AccountConnectionStateConnector::IA_AccountConnectionStateConnector(QObject *context, Callback callback)
    : m_callback(std::move(callback))
{
    setContext(context);
}

void IA_AccountConnectionStateConnector::execute()
{
    auto *follower =
        new ConnectionStateFollower(service<PhoneActivationObserver>(), service<AccountController>(),
                                    service<Platform::NetworkAccessibility>());
    // The guard dies with the context (or with this action, should the run
    // never end); the follower goes with it, in its own thread.
    connect(contextGuard(), &QObject::destroyed, follower, &QObject::deleteLater);
    connectToContext(follower, &ConnectionStateFollower::stateComputed, m_callback);
    connectToContext(this, &IA_AccountConnectionStateConnector::currentState, m_callback);
    emit currentState(follower->state());
}

} // namespace Interactor::Action

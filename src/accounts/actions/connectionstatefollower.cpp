/*
 * Combines the account controller's register, customer and connection status, the phone activation
 * state and whether the network monitor reports an Other interface into one connection state. Each
 * input's change signal triggers recompute, which reads every input again and emits the combined
 * value.
 */
#include "connectionstatefollower.h"

#include "accountconnectionstate.h"
#include "accountcontroller.h"
#include "networkaccessibility.h"
#include "phoneactivationobserver.h"

// With the controller as parent, the follower is deleted together with the controller.
ConnectionStateFollower::ConnectionStateFollower(PhoneActivationObserver &observer,
                                                 AccountController &controller,
                                                 Platform::NetworkAccessibility &network)
    : QObject(&controller)
    , m_observer(&observer)
    , m_controller(&controller)
    , m_network(&network)
{
    // The arguments are dropped: every input is read afresh.
    connect(&controller, &AccountController::registerStatusChanged, this,
            &ConnectionStateFollower::recompute);
    connect(&controller, &AccountController::customerStatusChanged, this,
            &ConnectionStateFollower::recompute);
    connect(&controller, &AccountController::connectionChanged, this, &ConnectionStateFollower::recompute);
    connect(&observer, &PhoneActivationObserver::activationStateChanged, this,
            &ConnectionStateFollower::recompute);
    connect(&network, &Platform::NetworkAccessibility::stateChanged, this,
            &ConnectionStateFollower::recompute);
}

ConnectionStates::Type ConnectionStateFollower::state() const
{
    // The inputs are guarded pointers, so an input already destroyed is never dereferenced and its
    // fields keep the Inputs defaults.
    AccountConnectionState::Inputs inputs;
    if (m_controller) {
        inputs.registerStatus = m_controller->registerStatus();
        inputs.connection = m_controller->connection();
        inputs.customerStatus = m_controller->customerStatus();
    }
    if (m_observer)
        inputs.activation = m_observer->activationState();
    if (m_network)
        inputs.otherInterface = (m_network->state() & Platform::NetworkAccessibilityBits::Other) != 0;
    return AccountConnectionState::combine(inputs);
}

void ConnectionStateFollower::recompute()
{
    emit stateComputed(state());
}

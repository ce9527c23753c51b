/*
 * Reduces the signed-in account's inputs to the one state the display shows. A table maps the
 * server's set-up step names to states, and combine checks the inputs in a fixed order, returning
 * the first case that applies.
 */
#include "accountconnectionstate.h"

namespace AccountConnectionState {

namespace {
// The server's names of the set-up steps, with the state each shows; the
// spelling of the server's words is its own.
struct Step
{
    const char *name;
    ConnectionStates::Type state;
};

// Several steps share one state, so the display moves in a few coarse stages rather than one per
// step.
constexpr Step kSteps[] = {
    {"basicCustomerregistrationFinished", ConnectionStates::ReservatingNumbers},
    {"startingAsycStep", ConnectionStates::ReservatingNumbers},
    {"startedAsycStep", ConnectionStates::ReservatingNumbers},
    {"checkingOwnerParams", ConnectionStates::ReservatingNumbers},
    {"gettingVoipNumbers", ConnectionStates::ReservatingNumbers},
    {"addingVoipNumbers", ConnectionStates::AddingNumbers},
    {"addingServicesAndConfigThem", ConnectionStates::AddingServices},
    {"createBasicEntities", ConnectionStates::CreatingWorkplaces},
    {"createAndActivateWorkplaces", ConnectionStates::CreatingWorkplaces},
    {"initializeSipAccountAndSoftphoneAccount", ConnectionStates::CreatingAccount},
    {"addingDidNumber", ConnectionStates::CreatingAccount},
    {"preDone", ConnectionStates::CreatingAccount},
};

// Scans the table in order and ignores case, so "PREDONE" still matches "preDone" and gives
// CreatingAccount. Any name not in the table gives Undefined.
ConnectionStates::Type stateOfStep(const QString &step)
{
    for (const Step &known : kSteps) {
        if (step.compare(QLatin1String(known.name), Qt::CaseInsensitive) == 0)
            return known.state;
    }
    return ConnectionStates::Undefined;
}
} // namespace

ConnectionStates::Type combine(const Inputs &inputs)
{
    const bool connectionLost = inputs.connection == AccountController::NoConnection;
    // While the server sets the account up, only a lost connection matters
    // more than the step.
    if (!inputs.registerStatus.isEmpty())
        return connectionLost ? ConnectionStates::NoConnection : stateOfStep(inputs.registerStatus);

    // The customer status is checked before the connection, so a blocked customer with no network
    // still shows AccountBlocked.
    if (inputs.customerStatus == AccountController::CS_Blocked)
        return ConnectionStates::AccountBlocked;
    if (inputs.customerStatus == AccountController::CS_FinBlocked)
        return ConnectionStates::AccountFinBlocked;

    using Observer = PhoneActivationObserver;
    // ActivatedNoNetworkState is handled here as a lost connection, so its case in the switch
    // below is never reached.
    if (connectionLost || inputs.activation == Observer::ActivatedNoNetworkState)
        return ConnectionStates::NoConnection;
    if (inputs.connection == AccountController::ServiceRefused)
        return ConnectionStates::ServiceRefused;
    if (inputs.connection == AccountController::ServerFailing)
        return ConnectionStates::ServerUnavailable;
    switch (inputs.activation) {
    case Observer::ActivatingState:
        return ConnectionStates::Connecting;
    case Observer::ActivationErrorState:
        // A failed activation is blamed on a VPN when the path goes through an "other" interface,
        // and on the network otherwise.
        return inputs.otherInterface ? ConnectionStates::VpnDetected : ConnectionStates::NoConnection;
    case Observer::ActivationNoLocationAccessState:
        return ConnectionStates::NoLocationAccess;
    case Observer::ActivationNoLocationBackgroundAccessState:
        return ConnectionStates::NoBackgroundLocationAccess;
    case Observer::ActivationNoLocationProviderState:
        return ConnectionStates::NoLocationProvider;
    case Observer::ActivationNoLocationFullAccuracyState:
        return ConnectionStates::NoFullLocationAccuracy;
    case Observer::ActivationFakeLocationDetectedState:
        return ConnectionStates::FakeLocationDetected;
    // These states fall through to the final return.
    case Observer::NoActivationState:
    case Observer::ActivatedState:
    case Observer::ActivatedNoNetworkState:
        break;
    }
    // For example, ActivatedState with otherInterface true gives VpnDetected, even though the line
    // is registered.
    return inputs.otherInterface ? ConnectionStates::VpnDetected : ConnectionStates::Connected;
}

} // namespace AccountConnectionState

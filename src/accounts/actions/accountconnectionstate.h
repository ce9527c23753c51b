#pragma once

#include "accountcontroller.h"
#include "connectionstates.h"
#include "phoneactivationobserver.h"

#include <QString>

// The one state the status display shows for the signed-in account: the
// step of a self-registration still being set up, a blocked customer, the
// connection and the line's registration, in that order of precedence.
namespace AccountConnectionState {

struct Inputs
{
    // The set-up step the server last reported; empty outside a registration.
    QString registerStatus;
    AccountController::Connection connection = AccountController::ConnectionAccessible;
    AccountController::CustomerStatus customerStatus = AccountController::CS_Unknown;
    PhoneActivationObserver::ActivationState activation = PhoneActivationObserver::NoActivationState;
    // The network path goes through an interface of the kind "other" (a VPN).
    bool otherInterface = false;
};

ConnectionStates::Type combine(const Inputs &inputs);

} // namespace AccountConnectionState

#pragma once

#include "connectionstates.h"

#include <QObject>
#include <QPointer>

class AccountController;
class PhoneActivationObserver;
namespace Platform {
class NetworkAccessibility;
}

// Recomputes the combined connection state on every change of its inputs
// and announces it, changed or not.
//
// Thread contract: lives on the interactor worker thread, a child of the
// account controller, where the controller and the activation observer live
// and emit; the network monitor's changes reach it queued from wherever they
// happen. It therefore reads its inputs in their own thread. Whoever made it
// deletes it when its subscriber goes.
class ConnectionStateFollower : public QObject
{
    Q_OBJECT

public:
    ConnectionStateFollower(PhoneActivationObserver &observer, AccountController &controller,
                            Platform::NetworkAccessibility &network);

    ConnectionStates::Type state() const;

Q_SIGNALS:
    void stateComputed(ConnectionStates::Type state);

private:
    void recompute();

    QPointer<PhoneActivationObserver> m_observer;
    QPointer<AccountController> m_controller;
    QPointer<Platform::NetworkAccessibility> m_network;
};

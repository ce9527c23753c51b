#pragma once

#include "phoneactivationobserver.h"

#include <QObject>

// The GUI thread's copy of the SIP line's activation state, for the pages:
// whether calls may be placed, and what to tell the user when they may not.
// It follows the engine's observer on the worker thread through a
// subscription that ends with this object.
class PhoneStateObserver : public QObject
{
    Q_OBJECT
    Q_PROPERTY(PhoneActivationObserver::ActivationState activationState READ activationState NOTIFY
                   activationStateChanged)
    Q_PROPERTY(bool callsEnabled READ callsEnabled NOTIFY activationStateChanged)
    Q_PROPERTY(bool backgroundCallsEnabled READ backgroundCallsEnabled NOTIFY geolocationAlwaysAccessChanged)

public:
    // The application's one copy, made on first use and owned by the
    // application object.
    static PhoneStateObserver *instance();

    // Subscribes at once; call on the thread whose copy this is.
    explicit PhoneStateObserver(QObject *parent = nullptr);

    PhoneActivationObserver::ActivationState activationState() const { return m_activationState; }
    bool callsEnabled() const { return callsEnabledIn(m_activationState); }
    bool backgroundCallsEnabled() const { return m_backgroundCallsEnabled; }

    // Only a missing, unusable or faked location forbids calls: a failed or
    // pending registration still lets the user try.
    static bool callsEnabledIn(PhoneActivationObserver::ActivationState state);

Q_SIGNALS:
    void activationStateChanged();
    // Background location access does not exist on the desktop: never emitted.
    void geolocationAlwaysAccessChanged();

private:
    void onActivationState(PhoneActivationObserver::ActivationState state);

    PhoneActivationObserver::ActivationState m_activationState = PhoneActivationObserver::NoActivationState;
    bool m_backgroundCallsEnabled = false;
};

#pragma once

#include "activationerrors.h"
#include "activationstatus.h"
#include "pauseseam.h"

#include <QObject>
#include <QPointer>

#include <chrono>
#include <functional>

class PhoneThread;

// The registration of the SIP account as one state the user interface shows.
// Lives beside the engine object on its thread; a registration that stays in
// progress for 15 s becomes an error.
class PhoneActivationObserver : public QObject
{
    Q_OBJECT
public:
    enum ActivationState {
        NoActivationState = 0,
        ActivatingState = 1,
        ActivatedState = 2,
        ActivatedNoNetworkState = 3,
        ActivationErrorState = 4,
        ActivationNoLocationAccessState = 5,
        ActivationNoLocationBackgroundAccessState = 6,
        ActivationNoLocationProviderState = 7,
        ActivationNoLocationFullAccuracyState = 8,
        ActivationFakeLocationDetectedState = 9,
    };
    Q_ENUM(ActivationState)

    static constexpr int activationTimeoutMs = 15000;

    // Waits out the limit on a registration in progress: the product's runs a
    // precise timer; a test's takes the pause and ends it when it chooses. The
    // end is dropped with its scope, which goes at the next change of state.
    using Timer = Platform::PauseSeam;

    explicit PhoneActivationObserver(PhoneThread *thread, QObject *parent = nullptr);

    // Applies to the limits that start afterwards; an empty timer restores the product's.
    void setTimer(Timer timer);

    void syncState();
    ActivationState activationState() const { return m_activationState; }

    static ActivationState stateOfError(ActivationErrors::TYPE error);

signals:
    void activationStateChanged(PhoneActivationObserver::ActivationState state);

private:
    void setActivationState(ActivationState state);

    ActivationState m_activationState = NoActivationState;
    std::function<void()> m_sync;
    Timer m_timer;
};

Q_DECLARE_METATYPE(PhoneActivationObserver::ActivationState)

/*
 * Keeps one user-facing registration state from the engine's signals and emits a change only when
 * the state differs. Signals set the state as they arrive, while syncState reads the engine's
 * current status on demand. Entering the in-progress state starts a 15 s limit; its end turns the
 * state into an error unless another state comes first.
 */
#include "phoneactivationobserver.h"

#include "phonethread.h"

PhoneActivationObserver::PhoneActivationObserver(PhoneThread *thread, QObject *parent)
    : QObject(parent)
{
    connect(thread, &PhoneThread::activated, this, [this] { setActivationState(ActivatedState); });
    connect(thread, &PhoneThread::activationRefresh, this, [this] { setActivationState(ActivatedState); });
    connect(thread, &PhoneThread::activationInProgress, this,
            [this] { setActivationState(ActivatingState); });
    connect(thread, &PhoneThread::deactivated, this, [this] { setActivationState(NoActivationState); });
    // A registration that reports none counts as registered without network.
    connect(thread, &PhoneThread::activationNone, this,
            [this] { setActivationState(ActivatedNoNetworkState); });
    connect(thread, &PhoneThread::activationError, this,
            [this](const QString &, const QString &, ActivationErrors::TYPE error) {
                // Geolocation failures get their own states; every other error gets the generic
                // error state.
                setActivationState(stateOfError(error));
            });

    // The engine is held weakly: once it is destroyed, a sync leaves the state as it is.
    m_sync = [this, engine = QPointer<PhoneThread>(thread)] {
        if (!engine)
            return;
        const ActivationStatus status = engine->GetActivationStatus();
        switch (status.state()) {
        case ActivationStatus::STATE_ACTIVATED:
            setActivationState(ActivatedState);
            break;
        case ActivationStatus::STATE_IN_PROGRESS:
            setActivationState(ActivatingState);
            break;
        case ActivationStatus::STATE_NONE:
            setActivationState(ActivatedNoNetworkState);
            break;
        case ActivationStatus::STATE_ERROR:
            // An error status without a detailed error shows the generic error state.
            setActivationState(status.error() ? stateOfError(*status.error()) : ActivationErrorState);
            break;
        case ActivationStatus::STATE_DEACTIVATED:
            // The engine has no account yet: what the user saw last still holds.
            break;
        }
    };
}

void PhoneActivationObserver::setTimer(Timer timer)
{
    m_timer = std::move(timer);
}

void PhoneActivationObserver::syncState()
{
    m_sync();
}

PhoneActivationObserver::ActivationState PhoneActivationObserver::stateOfError(ActivationErrors::TYPE error)
{
    switch (error) {
    case ActivationErrors::ACTIVATION_GEOLOCATION_ACCESS_ERROR:
        return ActivationNoLocationAccessState;
    case ActivationErrors::ACTIVATION_GEOLOCATION_BACKGROUND_ACCESS_ERROR:
        return ActivationNoLocationBackgroundAccessState;
    case ActivationErrors::ACTIVATION_GEOLOCAION_NO_PROVIDER_ERROR:
        return ActivationNoLocationProviderState;
    case ActivationErrors::ACTIVATION_GEOLOCAION_NO_FULL_ACCURACY_ERROR:
        return ActivationNoLocationFullAccuracyState;
    case ActivationErrors::ACTIVATION_GEOLOCAION_FAKE_PROVIDER_ERROR:
        return ActivationFakeLocationDetectedState;
    default:
        return ActivationErrorState;
    }
}

void PhoneActivationObserver::setActivationState(ActivationState state)
{
    // Returning on an unchanged state also keeps a repeated in-progress from starting a second
    // limit.
    if (state == m_activationState)
        return;
    m_activationState = state;
    emit activationStateChanged(state);
    if (state != ActivatingState)
        return;
    // Any other state before the timeout discards it; a repeated "in progress"
    // does not restart it.
    auto *scope = new QObject(this);
    // The scope owns the pending end: the next emitted change, of any state, schedules its
    // deletion.
    connect(this, &PhoneActivationObserver::activationStateChanged, scope, &QObject::deleteLater);
    const auto end = [this, scope = QPointer<QObject>(scope)] {
        // The end acts only while its scope still exists.
        if (!scope)
            return;
        scope->deleteLater();
        // Emitting the error state here also triggers the scope's own deletion through the
        // connection above.
        setActivationState(ActivationErrorState);
    };
    // A coarse timer may fire up to 5 % early: the user is promised the full 15 s.
    Platform::startPause(m_timer, std::chrono::milliseconds(activationTimeoutMs), Qt::PreciseTimer, scope,
                         this, end);
}

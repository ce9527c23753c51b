/*
 * Keeps a GUI-thread copy of the SIP activation state. The constructor queues an
 * IA_PhoneActivationObserver whose callback, delivered on this object's thread, feeds
 * onActivationState(). That method stores the state and signals only on a change. callsEnabled is
 * derived from the stored state through callsEnabledIn().
 */
#include "phonestateobserver.h"

#include "interactorlog.h"
#include "interactorowner.h"
#include "phoneactivationobserveraction.h"

#include <QCoreApplication>
#include <QPointer>

PhoneStateObserver *PhoneStateObserver::instance()
{
    // A QPointer, so if the copy is ever destroyed the next call builds a fresh one instead of
    // returning a dangling pointer.
    static QPointer<PhoneStateObserver> s_instance;
    if (!s_instance) {
        s_instance = new PhoneStateObserver(nullptr);
        if (QCoreApplication *application = QCoreApplication::instance())
            s_instance->setParent(application);
        else
            qCWarning(lcInteractor).noquote()
                << Q_FUNC_INFO << "made before the application object: never freed";
    }
    return s_instance;
}

PhoneStateObserver::PhoneStateObserver(QObject *parent)
    : QObject(parent)
{
    Interactor::Owner::instance()->inqueueAction(new Interactor::Action::IA_PhoneActivationObserver(
        this, [this](PhoneActivationObserver::ActivationState state) { onActivationState(state); }));
    m_backgroundCallsEnabled = true;
}

bool PhoneStateObserver::callsEnabledIn(PhoneActivationObserver::ActivationState state)
{
    switch (state) {
    case PhoneActivationObserver::ActivationNoLocationAccessState:
    case PhoneActivationObserver::ActivationNoLocationProviderState:
    case PhoneActivationObserver::ActivationNoLocationFullAccuracyState:
    case PhoneActivationObserver::ActivationFakeLocationDetectedState:
        return false;
    case PhoneActivationObserver::NoActivationState:
    case PhoneActivationObserver::ActivatingState:
    case PhoneActivationObserver::ActivatedState:
    case PhoneActivationObserver::ActivatedNoNetworkState:
    case PhoneActivationObserver::ActivationErrorState:
    case PhoneActivationObserver::ActivationNoLocationBackgroundAccessState:
        break;
    }
    // Every enumerator is listed and there is no default, so any value outside these cases also
    // reaches this return and counts as enabled.
    return true;
}

void PhoneStateObserver::onActivationState(PhoneActivationObserver::ActivationState state)
{
    // A first delivery equal to the initial NoActivationState emits nothing.
    if (state == m_activationState)
        return;
    m_activationState = state;
    emit activationStateChanged();
}

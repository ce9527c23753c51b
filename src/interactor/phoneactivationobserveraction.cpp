#include "phoneactivationobserveraction.h"

namespace Interactor::Action {

IA_PhoneActivationObserver::IA_PhoneActivationObserver(QObject *context, Callback callback)
    : m_callback(std::move(callback))
{
    setContext(context);
}

void IA_PhoneActivationObserver::run(PhoneActivationObserver &observer)
{
    // Both deliveries cross to the context's thread through one queue, so the
    // current state always arrives before any later change.
    connectToContext(&observer, &PhoneActivationObserver::activationStateChanged, m_callback);
    connectToContext(this, &IA_PhoneActivationObserver::stateChanged, m_callback);
    emit stateChanged(observer.activationState());
}

} // namespace Interactor::Action

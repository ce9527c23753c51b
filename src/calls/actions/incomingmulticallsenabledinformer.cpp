#include "incomingmulticallsenabledinformer.h"

#include "phonethread.h"
#include "settings.h"

namespace Interactor::Action {

IA_IncomingMultiCallsEnabledInformer::IA_IncomingMultiCallsEnabledInformer(QObject *context,
                                                                           Callback callback)
    : m_callback(std::move(callback))
{
    setContext(context);
}

void IA_IncomingMultiCallsEnabledInformer::execute()
{
    if (!m_callback)
        return;
    // Both deliveries cross to the context's thread through one queue, so the
    // current value arrives before any later change.
    connectToContext(&service<Settings>(), &Settings::incomingMultiCallsEnabledChanged, m_callback);
    connectToContext(this, &IA_IncomingMultiCallsEnabledInformer::enabled, m_callback);
    emit enabled(service<PhoneThread>().IncomingMultiCallsEnabled());
}

} // namespace Interactor::Action

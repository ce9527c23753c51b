/*
 * Saves the multi-call choice in the settings, then passes it to the engine, and emits finished
 * after both calls return.
 */
#include "enableincomingmulticalls.h"

#include "phonethread.h"
#include "settings.h"

namespace Interactor::Action {

IA_EnableIncomingMultiCalls::IA_EnableIncomingMultiCalls(bool enabled)
    : m_enabled(enabled)
{ }

void IA_EnableIncomingMultiCalls::execute()
{
    service<Settings>().setIncomingMultiCallsEnabled(m_enabled);
    service<PhoneThread>().EnableIncomingMultiCalls(m_enabled);
    emit finished();
}

} // namespace Interactor::Action

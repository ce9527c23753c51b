/*
 * Passes the call id to the engine's RemoveFromConference; the engine's outcome is not reported
 * back.
 */
#include "removefromconference.h"

#include "phonethread.h"

namespace Interactor::Action {

IA_RemoveFromConference::IA_RemoveFromConference(QString callId)
    : m_callId(std::move(callId))
{ }

void IA_RemoveFromConference::run(PhoneThread &engine)
{
    engine.RemoveFromConference(m_callId);
}

} // namespace Interactor::Action

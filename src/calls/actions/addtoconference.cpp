/*
 * Asks the engine to add the stored call to the conference and emits the engine's boolean answer
 * as result.
 */
#include "addtoconference.h"

#include "phonethread.h"

namespace Interactor::Action {

IA_AddToConference::IA_AddToConference(QString callId)
    : m_callId(std::move(callId))
{ }

void IA_AddToConference::run(PhoneThread &engine)
{
    emit result(engine.AddCallToConference(m_callId));
}

} // namespace Interactor::Action

/*
 * Passes both call ids, in the order given, to the engine's JoinCallsToConference and emits its
 * boolean answer as result.
 */
#include "joincallstoconference.h"

#include "phonethread.h"

namespace Interactor::Action {

IA_JoinCallsToConference::IA_JoinCallsToConference(QString callId, QString otherCallId)
    : m_callId(std::move(callId))
    , m_otherCallId(std::move(otherCallId))
{ }

void IA_JoinCallsToConference::run(PhoneThread &engine)
{
    emit result(engine.JoinCallsToConference(m_callId, m_otherCallId));
}

} // namespace Interactor::Action

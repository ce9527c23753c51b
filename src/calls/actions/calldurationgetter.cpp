/*
 * Reads the call's duration from the engine when the action runs and emits it unchanged as result.
 */
#include "calldurationgetter.h"

#include "phonethread.h"

namespace Interactor::Action {

IA_CallDurationGetter::IA_CallDurationGetter(QString callId)
    : m_callId(std::move(callId))
{ }

void IA_CallDurationGetter::run(PhoneThread &engine)
{
    emit result(engine.GetCallDuration(m_callId));
}

} // namespace Interactor::Action

/*
 * Emits, as result, whether the engine reports its main stream as being in the conference.
 */
#include "localparticipantisinconference.h"

#include "phonethread.h"

namespace Interactor::Action {

void IA_LocalParticipantIsInConference::run(PhoneThread &engine)
{
    emit result(engine.IsMainStreamInConference());
}

} // namespace Interactor::Action

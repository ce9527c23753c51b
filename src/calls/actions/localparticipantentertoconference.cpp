/*
 * Asks the engine to put the local audio into the conference; no result signal follows.
 */
#include "localparticipantentertoconference.h"

#include "phonethread.h"

namespace Interactor::Action {

void IA_LocalParticipantEnterToConference::run(PhoneThread &engine)
{
    engine.EnterInConference();
}

} // namespace Interactor::Action

/*
 * Asks the engine to take the local audio out of the conference; no result signal follows.
 */
#include "localparticipantleaveconference.h"

#include "phonethread.h"

namespace Interactor::Action {

void IA_LocalParticipantLeaveConference::run(PhoneThread &engine)
{
    engine.LeaveConference();
}

} // namespace Interactor::Action

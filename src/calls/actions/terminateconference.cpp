/*
 * Asks the phone thread engine to end the conference; the action holds no state.
 */
#include "terminateconference.h"

#include "phonethread.h"

namespace Interactor::Action {

void IA_TerminateConference::run(PhoneThread &engine)
{
    engine.TerminateConference();
}

} // namespace Interactor::Action

/*
 * Emits the engine's list of call statuses unchanged as result.
 */
#include "callsstatusesgetter.h"

#include "phonethread.h"

namespace Interactor::Action {

void IA_CallsStatusesGetter::run(PhoneThread &engine)
{
    emit result(engine.GetCallStatuses());
}

} // namespace Interactor::Action

/*
 * Emits the engine's current multi-call value, not the stored setting, even though both services
 * are reachable.
 */
#include "getincomingmulticallsenabled.h"

#include "phonethread.h"
#include "settings.h"

namespace Interactor::Action {

void IA_GetIncomingMultiCallsEnabled::execute()
{
    emit result(service<PhoneThread>().IncomingMultiCallsEnabled());
}

} // namespace Interactor::Action

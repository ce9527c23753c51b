/*
 * Emits the engine's IsAccountDeactivated answer as result when the action runs.
 */
#include "phoneaccountdeactivatedgetter.h"

#include "phonethread.h"

namespace Interactor::Action {

void IA_PhoneAccountDeactivatedGetter::run(PhoneThread &engine)
{
    emit result(engine.IsAccountDeactivated());
}

} // namespace Interactor::Action

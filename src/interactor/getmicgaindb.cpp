/*
 * Emits the configurator's microphone gain, converted to int, through gainDb().
 */
#include "getmicgaindb.h"

#include "phoneconfigurator.h"

namespace Interactor::Action {

void IA_GetMicGainDb::execute()
{
    emit gainDb(int(service<PhoneConfigurator>().GetMicGainDb()));
}

} // namespace Interactor::Action

/*
 * Stores the whole-decibel gain in the settings, then applies it to the phone configurator
 * converted to float.
 */
#include "setmicgaindb.h"

#include "phoneconfigurator.h"
#include "settings.h"

namespace Interactor::Action {

IA_SetMicGainDb::IA_SetMicGainDb(int gainDb)
    : m_gainDb(gainDb)
{ }

void IA_SetMicGainDb::execute()
{
    service<Settings>().setVoipMicGainDb(m_gainDb);
    service<PhoneConfigurator>().SetMicGainDb(float(m_gainDb));
}

} // namespace Interactor::Action

/*
 * Stores the mode in the settings as its underlying integer and applies the enum unchanged to the
 * phone configurator.
 */
#include "setnoisesuppression.h"

#include "phoneconfigurator.h"
#include "settings.h"

namespace Interactor::Action {

IA_SetNoiseSuppression::IA_SetNoiseSuppression(Zadedodev::NoiseSuppressionMode mode)
    : m_mode(mode)
{ }

void IA_SetNoiseSuppression::execute()
{
    service<Settings>().setNoiseSuppressionMode(int(m_mode));
    service<PhoneConfigurator>().SetNoiseSuppressionMode(m_mode);
}

} // namespace Interactor::Action

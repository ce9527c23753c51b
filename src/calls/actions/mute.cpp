/*
 * Sets the microphone mute only when a state was given. It then always emits the configurator's
 * own reported state, so the result reflects the configurator rather than the request.
 */
#include "mute.h"

#include "phoneconfigurator.h"

namespace Interactor::Action {

IA_Mute::IA_Mute() = default;

IA_Mute::IA_Mute(bool muted)
    : m_stateGiven(true)
    , m_muted(muted)
{ }

void IA_Mute::run(PhoneConfigurator &configurator)
{
    if (m_stateGiven)
        configurator.muteMicrophone(m_muted);
    emit result(configurator.microphoneIsMuted());
}

} // namespace Interactor::Action

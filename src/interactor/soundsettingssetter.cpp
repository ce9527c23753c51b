/*
 * Writes the tuple's first element as the call sound and the second as the dialer sound, each
 * through its own setter.
 */
#include "soundsettingssetter.h"

#include "settings.h"

namespace Interactor::Action {

IA_SoundSettingsSetter::IA_SoundSettingsSetter(std::tuple<bool, bool> &&sounds)
    : m_sounds(std::move(sounds))
{ }

void IA_SoundSettingsSetter::execute()
{
    Settings &settings = service<Settings>();
    settings.setCallSound(std::get<0>(m_sounds));
    settings.setDialerSound(std::get<1>(m_sounds));
}

} // namespace Interactor::Action

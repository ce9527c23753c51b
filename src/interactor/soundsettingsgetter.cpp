#include "soundsettingsgetter.h"

#include "settings.h"

namespace Interactor::Action {

IA_SoundSettingsGetter::IA_SoundSettingsGetter(QObject *context, Callback callSoundCallback,
                                               Callback dialerSoundCallback)
    : m_callSoundCallback(std::move(callSoundCallback))
    , m_dialerSoundCallback(std::move(dialerSoundCallback))
{
    if (context)
        setContext(context);
}

void IA_SoundSettingsGetter::execute()
{
    Settings &settings = service<Settings>();
    // Through the context's guard: the context lives in another thread and
    // may go while this runs; the guard lives until the run has ended.
    if (contextGuard()) {
        if (m_callSoundCallback)
            connectToContext(&settings, &Settings::isCallSoundChanged, m_callSoundCallback);
        if (m_dialerSoundCallback)
            connectToContext(&settings, &Settings::isDialerSoundChanged, m_dialerSoundCallback);
    }
    emit callSoundEnabled(settings.isCallSound());
    emit dialerSoundEnabled(settings.isDialerSound());
}

} // namespace Interactor::Action

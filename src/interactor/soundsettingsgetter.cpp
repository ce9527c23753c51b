#include "soundsettingsgetter.h"

#include "settings.h"

namespace Interactor::Action {

IA_SoundSettingsGetter::IA_SoundSettingsGetter(QObject *context, Callback callSoundCallback,
                                               Callback dialerSoundCallback)
    : m_context(context)
    , m_callSoundCallback(std::move(callSoundCallback))
    , m_dialerSoundCallback(std::move(dialerSoundCallback))
{ }

void IA_SoundSettingsGetter::execute()
{
    Settings &settings = service<Settings>();
    // The context is the receiver: the subscriptions end with it.
    if (QObject *context = m_context.data()) {
        if (m_callSoundCallback)
            QObject::connect(&settings, &Settings::isCallSoundChanged, context, m_callSoundCallback);
        if (m_dialerSoundCallback)
            QObject::connect(&settings, &Settings::isDialerSoundChanged, context, m_dialerSoundCallback);
    }
    emit callSoundEnabled(settings.isCallSound());
    emit dialerSoundEnabled(settings.isDialerSound());
}

} // namespace Interactor::Action

#include "languagesettingsgetter.h"

#include "settings.h"

namespace Interactor::Action {

IA_LanguageSettingsGetter::IA_LanguageSettingsGetter(QObject *context, Callback callback)
    : m_callback(std::move(callback))
{
    if (context)
        setContext(context);
}

void IA_LanguageSettingsGetter::run(Settings &settings)
{
    // Through the context's guard: the context lives in another thread and
    // may go while this runs; the guard lives until the run has ended.
    if (contextGuard() && m_callback)
        connectToContext(&settings, &Settings::languageChanged, m_callback);
    emit currentLocale(settings.language());
}

} // namespace Interactor::Action

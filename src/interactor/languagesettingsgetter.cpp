#include "languagesettingsgetter.h"

#include "settings.h"

namespace Interactor::Action {

IA_LanguageSettingsGetter::IA_LanguageSettingsGetter(QObject *context, Callback callback)
    : m_context(context)
    , m_callback(std::move(callback))
{ }

void IA_LanguageSettingsGetter::run(Settings &settings)
{
    // The context is the receiver: the subscription ends with it.
    if (m_context && m_callback)
        QObject::connect(&settings, &Settings::languageChanged, m_context.data(), m_callback);
    emit currentLocale(settings.language());
}

} // namespace Interactor::Action

/*
 * Hands the chosen locale name to the settings store when the action runs.
 */
#include "languagesettingssetter.h"

#include "settings.h"

namespace Interactor::Action {

IA_LanguageSettingsSetter::IA_LanguageSettingsSetter(QString localeName)
    : m_localeName(std::move(localeName))
{ }

void IA_LanguageSettingsSetter::run(Settings &settings)
{
    settings.setLanguage(m_localeName);
}

} // namespace Interactor::Action

/*
 * Hands the boolean straight to the settings' simplified-UI setter, with no check or conversion in
 * between.
 */
#include "uisettingssetter.h"

#include "settings.h"

namespace Interactor::Action {

IA_UISettingsSetter::IA_UISettingsSetter(bool useSimplifiedUi)
    : m_useSimplifiedUi(useSimplifiedUi)
{ }

void IA_UISettingsSetter::run(Settings &settings)
{
    settings.setUseSimplifiedUi(m_useSimplifiedUi);
}

} // namespace Interactor::Action

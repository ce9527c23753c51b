/*
 * Writes the flag given at construction into the settings store during its run and reports nothing
 * back.
 */
#include "onboardingviewneedtoshowsetter.h"

#include "settings.h"

namespace Interactor::Action {

IA_OnboardinglViewNeedToShowSetter::IA_OnboardinglViewNeedToShowSetter(bool needToShow)
    : m_needToShow(needToShow)
{ }

void IA_OnboardinglViewNeedToShowSetter::run(Settings &settings)
{
    settings.setOnboardingViewNeedToShow(m_needToShow);
}

} // namespace Interactor::Action

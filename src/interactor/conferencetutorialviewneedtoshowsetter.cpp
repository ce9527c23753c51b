/*
 * Stores the flag, fixed at construction, as the settings' answer to whether the conference
 * tutorial is still due.
 */
#include "conferencetutorialviewneedtoshowsetter.h"

#include "settings.h"

namespace Interactor::Action {

IA_ConferenceTutorialViewNeedToShowSetter::IA_ConferenceTutorialViewNeedToShowSetter(bool needToShow)
    : m_needToShow(needToShow)
{ }

void IA_ConferenceTutorialViewNeedToShowSetter::run(Settings &settings)
{
    settings.setConferenceTutorialViewNeedToShow(m_needToShow);
}

} // namespace Interactor::Action

/*
 * Emits needToShow only when the stored setting still asks for the conference tutorial; otherwise
 * nothing.
 */
#include "conferencetutorialviewneedtoshowrequester.h"

#include "settings.h"

namespace Interactor::Action {

void IA_ConferenceTutorialViewNeedToShowRequester::run(Settings &settings)
{
    if (settings.conferenceTutorialViewNeedToShow())
        emit needToShow();
}

} // namespace Interactor::Action

/*
 * Emits needToShow() during its run only when the stored help flag is set.
 */
#include "profileviewneedtoshowrequester.h"

#include "settings.h"

namespace Interactor::Action {

void IA_ProfileViewNeedToShowRequester::run(Settings &settings)
{
    if (settings.profileHelpViewNeedToShow())
        emit needToShow();
}

} // namespace Interactor::Action

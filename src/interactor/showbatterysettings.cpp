/*
 * Forwards the platform's answer to the battery-optimisation request as requested().
 */
#include "showbatterysettings.h"

namespace Interactor::Action {

void IA_ShowBatterySettings::run(Platform::Permissions &permissions)
{
    emit requested(permissions.requestIgnoreBatteryOptimization());
}

} // namespace Interactor::Action

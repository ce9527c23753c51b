/*
 * Answers batteryOptimizationStatus once with the permissions service's battery-optimisation
 * exemption.
 */
#include "checkbatteryoptimization.h"

namespace Interactor::Action {

void IA_CheckBatteryOptimization::run(Platform::Permissions &permissions)
{
    emit batteryOptimizationStatus(permissions.isIgnoringBatteryOptimization());
}

} // namespace Interactor::Action

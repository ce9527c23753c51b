/*
 * Asks the platform permissions service to open its permission settings page.
 */
#include "showsystemsettings.h"

namespace Interactor::Action {

void IA_ShowSystemSettings::run(Platform::Permissions &permissions)
{
    permissions.showPermissionSettings();
}

} // namespace Interactor::Action

/*
 * Passes the flag to the notification model's battery-help card setter: true shows the card, false
 * removes it.
 */
#include "setnotificationbatteryhelp.h"

#include "profilenotificationmodel.h"

namespace Interactor::Action {

IA_SetNotificationBatteryHelp::IA_SetNotificationBatteryHelp(bool show)
    : m_show(show)
{ }

void IA_SetNotificationBatteryHelp::run(ProfileNotificationModel &model)
{
    model.setNotificationBatteryHelp(m_show);
}

} // namespace Interactor::Action

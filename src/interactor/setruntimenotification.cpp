/*
 * Passes the flag to the notification model's runtime-notification setter: true shows the card,
 * false removes it.
 */
#include "setruntimenotification.h"

#include "profilenotificationmodel.h"

namespace Interactor::Action {

IA_SetRuntimeNotification::IA_SetRuntimeNotification(bool show)
    : m_show(show)
{ }

void IA_SetRuntimeNotification::run(ProfileNotificationModel &model)
{
    model.setRuntimeNotification(m_show);
}

} // namespace Interactor::Action

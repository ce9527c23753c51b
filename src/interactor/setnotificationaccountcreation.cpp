/*
 * Passes the flag to the notification model's account-creation card setter: true shows the card,
 * false removes it.
 */
#include "setnotificationaccountcreation.h"

#include "profilenotificationmodel.h"

namespace Interactor::Action {

IA_SetNotificationAccountCreation::IA_SetNotificationAccountCreation(bool show)
    : m_show(show)
{ }

void IA_SetNotificationAccountCreation::run(ProfileNotificationModel &model)
{
    model.setNotificationAccountCreation(m_show);
}

} // namespace Interactor::Action

/*
 * Its run always passes false to the model's background-mode card setter, so queuing it only ever
 * removes the card.
 */
#include "updatebackgroundmodenotification.h"

#include "profilenotificationmodel.h"

namespace Interactor::Action {

IA_UpdateBackgroundModeNotification::IA_UpdateBackgroundModeNotification() = default;

void IA_UpdateBackgroundModeNotification::run(ProfileNotificationModel &model)
{
    model.setNotificationBackgroundMode(false);
}

} // namespace Interactor::Action

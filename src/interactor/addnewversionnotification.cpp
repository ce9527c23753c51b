/*
 * Adds the newer-version card through the notification model, which the base gets from the facade
 * before run().
 */
#include "addnewversionnotification.h"

#include "profilenotificationmodel.h"

namespace Interactor::Action {

IA_AddNewVersionNotification::IA_AddNewVersionNotification() = default;

void IA_AddNewVersionNotification::run(ProfileNotificationModel &model)
{
    model.addUpdateAvailabelNotification();
}

} // namespace Interactor::Action

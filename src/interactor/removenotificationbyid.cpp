/*
 * Asks the notification model to remove the card with the id given at construction.
 */
#include "removenotificationbyid.h"

#include "profilenotificationmodel.h"

namespace Interactor::Action {

IA_RemoveNotificationById::IA_RemoveNotificationById(int id)
    : m_id(id)
{ }

void IA_RemoveNotificationById::run(ProfileNotificationModel &model)
{
    model.removeNotificationById(m_id);
}

} // namespace Interactor::Action

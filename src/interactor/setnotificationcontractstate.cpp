/*
 * Passes the flag to the notification model's setNotificationAccountProfile: true shows the card,
 * false removes it.
 */
#include "setnotificationcontractstate.h"

#include "profilenotificationmodel.h"

namespace Interactor::Action {

IA_SetNotificationContractState::IA_SetNotificationContractState(bool show)
    : m_show(show)
{ }

void IA_SetNotificationContractState::run(ProfileNotificationModel &model)
{
    model.setNotificationAccountProfile(m_show);
}

} // namespace Interactor::Action

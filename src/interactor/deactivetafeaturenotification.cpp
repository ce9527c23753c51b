#include "deactivetafeaturenotification.h"

#include "profilenotificationmodel.h"
#include "settings.h"

namespace Interactor::Action {

IA_DeactivetaFeatureNotification::IA_DeactivetaFeatureNotification(const QString &version)
    : m_version(version)
{ }

void IA_DeactivetaFeatureNotification::execute()
{
    // The stored version covers every card announcing it or an older one, so
    // none of them may stay.
    service<ProfileNotificationModel>().removeEveryNotificationOfType(ProfileNotificationModel::Feature);
    service<Settings>().setLastAppVersion(m_version);
}

} // namespace Interactor::Action

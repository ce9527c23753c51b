#include "profilenotificationsviewmodel.h"

#include "connectors/profileconnector.h"
#include "getprofilenotificationsmodel.h"
#include "viewmodelslog.h"

namespace ViewModel {

ProfileNotifications::ProfileNotifications(QObject *parent)
    : Base(parent)
    , m_proxy(new QIdentityProxyModel(this))
{
    WireFrameConnector::ProfileNotifications connector(this);
}

bool ProfileNotifications::backKeyPressed()
{
    Q_EMIT backKey();
    Q_EMIT hideMe();
    return true;
}

void ProfileNotifications::updateDB()
{
    auto *request = new Interactor::Action::IA_GetProfileNotificationsModel;
    connect(request, &Interactor::Action::IA_GetProfileNotificationsModel::resultModel, m_proxy,
            &QIdentityProxyModel::setSourceModel);
    Q_EMIT inqueueAction(request);
}

void ProfileNotifications::handleAction(int id, ProfileNotificationModel::Type type,
                                        const QVariant &actionData)
{
    qCDebug(lcViewModels) << Q_FUNC_INFO << id << type << actionData;
    switch (type) {
    case ProfileNotificationModel::Number:
        Q_EMIT showChooseNumberView();
        break;
    case ProfileNotificationModel::UpdateAvailable:
        Q_EMIT startAppUpdate();
        break;
    default:
        // The other cards' actions come with the notification screens.
        break;
    }
}

} // namespace ViewModel

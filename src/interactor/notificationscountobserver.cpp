#include "notificationscountobserver.h"

#include "interactor.h"
#include "profilenotificationmodel.h"

namespace Interactor::Action {

IA_NotificationsCountObserver::IA_NotificationsCountObserver(QObject *context, Callback &&callback)
    : m_callback(std::move(callback))
{
    if (context)
        setContext(context);
}

void IA_NotificationsCountObserver::runWithInteractor(QPointer<Interactor> &interactor)
{
    ProfileNotificationModel &model = interactor->profileNotificationsModel();
    if (!contextGuard() || !m_callback)
        return;
    connectToContext(&model, &ProfileNotificationModel::rowChanged, m_callback);
    // The first count is read when it is delivered, in the context's thread:
    // a change made meanwhile is then already in it, and its own delivery
    // (in order, as the list announces in its thread) repeats it rather than
    // following it with a count from before.
    postToContext([callback = m_callback, list = QPointer<ProfileNotificationModel>(&model)] {
        if (list)
            callback(list->rowCount());
    });
}

} // namespace Interactor::Action

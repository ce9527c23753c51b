#include "notificationscountobserver.h"

#include "interactor.h"
#include "profilenotificationmodel.h"

namespace Interactor::Action {

IA_NotificationsCountObserver::IA_NotificationsCountObserver(QObject *context, Callback &&callback)
    : m_context(context)
    , m_callback(std::move(callback))
{ }

void IA_NotificationsCountObserver::runWithInteractor(QPointer<Interactor> &interactor)
{
    ProfileNotificationModel &model = interactor->profileNotificationsModel();
    QObject *context = m_context.data();
    if (!context || !m_callback)
        return;
    connect(&model, &ProfileNotificationModel::rowChanged, context, m_callback);
    // The first count is read when it is delivered, in the context's thread:
    // a change made meanwhile is then already in it, and its own delivery
    // (in order, as the list announces in its thread) repeats it rather than
    // following it with a count from before.
    QMetaObject::invokeMethod(context,
                              [callback = m_callback, list = QPointer<ProfileNotificationModel>(&model)] {
                                  if (list)
                                      callback(list->rowCount());
                              });
}

} // namespace Interactor::Action

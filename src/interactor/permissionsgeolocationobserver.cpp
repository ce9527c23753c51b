/*
 * Subscribes a callback to the location access. On a GUI application it rereads the access each
 * time the application turns active. The run's own signal, routed through connectToContext,
 * delivers the current value once.
 */
#include "permissionsgeolocationobserver.h"

#include <QGuiApplication>
#include <QPointer>

namespace Interactor::Action {

IA_PermissionsGeolocationObserver::IA_PermissionsGeolocationObserver(QObject *context, Callback &&callback)
    : m_callback(std::move(callback))
{
    setContext(context);
}

void IA_PermissionsGeolocationObserver::run(Platform::Permissions &permissions)
{
    if (!m_callback)
        return;
    // Only a QGuiApplication has application states; under a plain QCoreApplication only the first
    // value is sent.
    if (auto *application = qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        connectToContext(application, &QGuiApplication::applicationStateChanged,
                         [callback = m_callback, permissions = QPointer<Platform::Permissions>(&permissions)](
                             Qt::ApplicationState state) {
                             // Read afresh: the user may have come back from the
                             // system's settings. Nothing to read once the facade
                             // has gone.
                             if (state == Qt::ApplicationActive && permissions)
                                 callback(permissions->geoLocationAccess());
                         });
    }
    // Connected before the emit so that the first value is not missed.
    connectToContext(this, &IA_PermissionsGeolocationObserver::currentGeolocationPermissionState, m_callback);
    emit currentGeolocationPermissionState(permissions.geoLocationAccess());
}

} // namespace Interactor::Action

/*
 * Backs the photo capture page. On construction it reads the camera permission without prompting,
 * and only an undecided state leads to a second check that asks the user. Answers come back from a
 * queued action as signals, so the page learns the result through hasCameraAccessChanged or
 * cameraAccessRestricted. Cropping and the system settings are handed off as a pushed page or a
 * queued action.
 */
#include "cameraviewmodel.h"

#include "connectors/cameraconnector.h"
#include "showsystemsettings.h"
#include "useraccesspermission.h"

#include <QUrl>
#include <QVariantMap>

namespace ViewModel {

Camera::Camera(QObject *parent)
    : Base(parent)
{
    // The connector is built only to run its constructor, which connects this page's close and
    // alert signals to the main and application routers.
    WireFrameConnector::Camera connector(this);
    // false only reads the current state, so opening the page never raises a prompt by itself.
    checkCameraAccess(false);
}

void Camera::checkCameraAccess(bool makeRequest)
{
    using Interactor::Action::IA_UserAccessPermission;
    auto *action = new IA_UserAccessPermission(Platform::PermissionKind::Camera, makeRequest);
    connect(action, &IA_UserAccessPermission::stateAccess, this, [this](Platform::PermissionState state) {
        switch (state) {
        case Platform::PermissionState::NotDetermined:
            // Undecided: this checks again with makeRequest true, which asks the user. The new
            // action's answer comes back into this same handler.
            checkCameraAccess(true);
            break;
        case Platform::PermissionState::Refused:
            Q_EMIT cameraAccessRestricted();
            break;
        case Platform::PermissionState::Granted:
            // Announced also when it was granted before: the page waits for it.
            m_hasCameraAccess = true;
            Q_EMIT hasCameraAccessChanged(true);
            break;
        case Platform::PermissionState::BackgroundGranted:
        case Platform::PermissionState::RequestInProgress:
            break;
        }
    });
    // The action is only built here and runs once queued; the handler above runs with this object
    // as context.
    Q_EMIT inqueueAction(action);
}

void Camera::invokeOpenCropImageView(const QString &imagePath, bool mirrorHorizontally, bool framingMask,
                                     const QVariant &acceptAction, const QVariant &dropAction,
                                     const QVariant &closeAction)
{
    // The local path is passed on as a file URL string.
    const QVariantMap properties {
        {QStringLiteral("source"), QUrl::fromLocalFile(imagePath).toString()},
        {QStringLiteral("mirrorHorizontally"), mirrorHorizontally},
        {QStringLiteral("framingMask"), framingMask},
        {QStringLiteral("acceptAction"), acceptAction},
        {QStringLiteral("dropAction"), dropAction},
        {QStringLiteral("closeAction"), closeAction},
    };
    Q_EMIT pushPageToStack(QStringLiteral("qrc:/qml/views/CropImageView.qml"), properties);
}

void Camera::showSystemSettings()
{
    Q_EMIT inqueueAction(new Interactor::Action::IA_ShowSystemSettings);
}

bool Camera::backKeyPressed()
{
    Q_EMIT closeCamera();
    // Returning true means the back key is handled here; closeCamera pops the page through the
    // connector.
    return true;
}

} // namespace ViewModel

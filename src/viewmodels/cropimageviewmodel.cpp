/*
 * Runs the crop page's photo permission check through a queued permission action, and closes the
 * page on back.
 */
#include "cropimageviewmodel.h"

#include "connectors/cropimageconnector.h"
#include "showsystemsettings.h"
#include "useraccesspermission.h"

namespace ViewModel {

CropImage::CropImage(QObject *parent)
    : Base(parent)
{
    WireFrameConnector::CropImage connector(this);
}

void CropImage::checkPhotoAccess(bool makeRequest)
{
    using Interactor::Action::IA_UserAccessPermission;
    auto *action = new IA_UserAccessPermission(Platform::PermissionKind::PhotoGallery, makeRequest);
    connect(action, &IA_UserAccessPermission::stateAccess, this, [this](Platform::PermissionState state) {
        switch (state) {
        // An undetermined state asks again, this time with a request, so a first check without one
        // turns into a prompt.
        case Platform::PermissionState::NotDetermined:
            checkPhotoAccess(true);
            break;
        case Platform::PermissionState::Refused:
            Q_EMIT photoAccessRestricted();
            break;
        case Platform::PermissionState::Granted:
            // Granted latches the flag; nothing here clears it again.
            m_hasPhotoAccess = true;
            Q_EMIT hasPhotoAccessChanged(true);
            break;
        case Platform::PermissionState::BackgroundGranted:
        case Platform::PermissionState::RequestInProgress:
            break;
        }
    });
    Q_EMIT inqueueAction(action);
}

void CropImage::showSystemSettings()
{
    Q_EMIT inqueueAction(new Interactor::Action::IA_ShowSystemSettings);
}

bool CropImage::backKeyPressed()
{
    Q_EMIT closeCropImageView();
    // Back is always consumed here.
    return true;
}

} // namespace ViewModel

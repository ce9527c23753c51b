/*
 * Reads and requests platform permissions by handing one action per query to the interactor queue.
 * Each answer is mapped to Access, stored in the matching field and announced through that field's
 * signal. Setting accessType triggers refresh, which reads the states of the flagged kinds, while
 * the request and update slots each query a single kind. Requests always announce their answer;
 * the microphone, contacts and location updates announce only a change.
 */
#include "useraccesspermissionsviewmodel.h"

#include "showsystemsettings.h"
#include "useraccesspermission.h"

namespace ViewModel {

using Platform::PermissionKind;

UserAccessPermissions::UserAccessPermissions(QObject *parent)
    : Base(parent)
{
    // No connector: the pages that hold one navigate through view models of
    // their own, so this one's navigation signals reach no router.
    connect(this, &UserAccessPermissions::accessTypeChanged, this, &UserAccessPermissions::refresh);
}

// Maps the platform's state to the page's enum. Refused becomes Restricted, and a value outside
// the listed cases also falls back to Restricted.
UserAccessPermissions::Access UserAccessPermissions::fromPlatform(Platform::PermissionState state)
{
    switch (state) {
    case Platform::PermissionState::NotDetermined:
        return Undetermined;
    case Platform::PermissionState::Refused:
        return Restricted;
    case Platform::PermissionState::Granted:
        return Granted;
    case Platform::PermissionState::BackgroundGranted:
        return BackgroundGranted;
    case Platform::PermissionState::RequestInProgress:
        return StateInRequest;
    }
    return Restricted;
}

void UserAccessPermissions::setAccessType(AccessType accessType)
{
    // An unchanged value returns early, so setting the same flags again does not read the states
    // anew.
    if (accessType == m_accessType)
        return;
    m_accessType = accessType;
    Q_EMIT accessTypeChanged(accessType);
}

void UserAccessPermissions::refresh()
{
    // Only microphone, contacts, notification, camera and photo are read here. For example,
    // AccessMicrophone | AccessCamera (9) reads the microphone, announced only on a change, and
    // the camera, announced every time.
    if (m_accessType.testFlag(AccessMicrophone))
        updateMicrophoneAccessState();
    if (m_accessType.testFlag(AccessContacts))
        updateContactsAccessState();
    if (m_accessType.testFlag(AccessNotification))
        query(PermissionKind::Notifications, false, &m_notification,
              &UserAccessPermissions::notificationAccessChanged);
    if (m_accessType.testFlag(AccessCamera))
        query(PermissionKind::Camera, false, &m_camera, &UserAccessPermissions::cameraAccessChanged);
    if (m_accessType.testFlag(AccessPhoto))
        query(PermissionKind::PhotoGallery, false, &m_photo, &UserAccessPermissions::photoAccessChanged);
}

void UserAccessPermissions::query(PermissionKind kind, bool request, Access *target, Notify notify)
{
    // The action goes to the queue below, which owns it from then on; its answer arrives later
    // through stateAccess.
    auto *action = new Interactor::Action::IA_UserAccessPermission(kind, request);
    // The three plain reads of the refresh announce their answer as the
    // requests do; only the update slots stay quiet without a change.
    const bool always = request
        || (kind != PermissionKind::Microphone && kind != PermissionKind::Contacts
            && kind != PermissionKind::Location);
    connect(action, &Interactor::Action::IA_UserAccessPermission::stateAccess, this,
            [this, target, notify, always](Platform::PermissionState state) {
                // The field is written even when unchanged; only the signal depends on always or a
                // change. Example: the stored microphone state is Granted and an update answers
                // Granted, so changed and always are both false and nothing is emitted; a request
                // with the same answer still emits.
                const Access access = fromPlatform(state);
                const bool changed = access != *target;
                *target = access;
                if (always || changed)
                    Q_EMIT(this->*notify)(access);
            });
    Q_EMIT inqueueAction(action);
}

void UserAccessPermissions::requestMicrophoneAccess()
{
    query(PermissionKind::Microphone, true, &m_microphone, &UserAccessPermissions::microphoneAccessChanged);
}

void UserAccessPermissions::requestContactsAccess()
{
    query(PermissionKind::Contacts, true, &m_contacts, &UserAccessPermissions::contactsAccessChanged);
}

void UserAccessPermissions::requestNotificationAccess()
{
    query(PermissionKind::Notifications, true, &m_notification,
          &UserAccessPermissions::notificationAccessChanged);
}

void UserAccessPermissions::requestCameraAccess()
{
    query(PermissionKind::Camera, true, &m_camera, &UserAccessPermissions::cameraAccessChanged);
}

void UserAccessPermissions::requestPhotoAccess()
{
    query(PermissionKind::PhotoGallery, true, &m_photo, &UserAccessPermissions::photoAccessChanged);
}

void UserAccessPermissions::requestAppTrackingAccess()
{
    query(PermissionKind::AppTracking, true, &m_appTracking,
          &UserAccessPermissions::appTrackingAccessChanged);
}

void UserAccessPermissions::requestPhoneStateAccess()
{
    query(PermissionKind::PhoneState, true, &m_phoneState, &UserAccessPermissions::phoneStateAccessChanged);
}

void UserAccessPermissions::requestGeoLocationAccess()
{
    query(PermissionKind::Location, true, &m_geoLocation, &UserAccessPermissions::geoLocationAccessChanged);
}

// Shares m_geoLocation and its signal with the plain location request, so the page sees one
// location state whichever was asked.
void UserAccessPermissions::requestAlwaysGeoLocationAccess()
{
    query(PermissionKind::LocationAlways, true, &m_geoLocation,
          &UserAccessPermissions::geoLocationAccessChanged);
}

void UserAccessPermissions::updateContactsAccessState()
{
    query(PermissionKind::Contacts, false, &m_contacts, &UserAccessPermissions::contactsAccessChanged);
}

void UserAccessPermissions::updateMicrophoneAccessState()
{
    query(PermissionKind::Microphone, false, &m_microphone, &UserAccessPermissions::microphoneAccessChanged);
}

// As a read of Location, this announces only a change of m_geoLocation.
void UserAccessPermissions::updateGeoLocationAccessState()
{
    query(PermissionKind::Location, false, &m_geoLocation, &UserAccessPermissions::geoLocationAccessChanged);
}

void UserAccessPermissions::showSystemSettings()
{
    Q_EMIT inqueueAction(new Interactor::Action::IA_ShowSystemSettings);
}

// Both of these open the same general system settings as showSystemSettings.
void UserAccessPermissions::showDeviceLocationSettings()
{
    showSystemSettings();
}

void UserAccessPermissions::showDeviceDeveloperSettings()
{
    showSystemSettings();
}

} // namespace ViewModel

/*
 * Declares the permission view model: one Access field, read-only property and change signal per
 * permission kind, and an accessType flag set chosen by the page. Its slots request or re-read a
 * kind or open the system settings. Every field starts as Undetermined and changes only when a
 * queued answer arrives.
 */
#pragma once

#include "permissions.h"
#include "viewmodelbase.h"

namespace ViewModel {

// The state of the user's permissions for the pages that care about them,
// and the requests for them. A page names the kinds it shows in accessType;
// the states are read then. The platform decides; nothing here keeps policy.
class UserAccessPermissions : public Base
{
    Q_OBJECT
    Q_PROPERTY(Access microphoneAccess READ microphoneAccess NOTIFY microphoneAccessChanged)
    Q_PROPERTY(Access contactsAccess READ contactsAccess NOTIFY contactsAccessChanged)
    Q_PROPERTY(Access notificationAccess READ notificationAccess NOTIFY notificationAccessChanged)
    Q_PROPERTY(Access cameraAccess READ cameraAccess NOTIFY cameraAccessChanged)
    Q_PROPERTY(Access photoAccess READ photoAccess NOTIFY photoAccessChanged)
    Q_PROPERTY(Access appTrackingAccess READ appTrackingAccess NOTIFY appTrackingAccessChanged)
    Q_PROPERTY(Access phoneStateAccess READ phoneStateAccess NOTIFY phoneStateAccessChanged)
    Q_PROPERTY(Access geoLocationAccess READ geoLocationAccess NOTIFY geoLocationAccessChanged)
    Q_PROPERTY(AccessType accessType READ accessType WRITE setAccessType NOTIFY accessTypeChanged)

public:
    // StateInRequest is what the platform's RequestInProgress maps to; Restricted also covers a
    // refusal.
    enum Access { Undetermined = 0, Granted = 1, BackgroundGranted = 2, Restricted = 3, StateInRequest = 4 };
    Q_ENUM(Access)

    enum AccessTypeFlag {
        // Each kind is its own bit, so a page may combine them; AccessAll, 255, is the sum 1 + 2 +
        // ... + 128 of all eight.
        AccessNothing = 0,
        AccessMicrophone = 1,
        AccessContacts = 2,
        AccessNotification = 4,
        AccessCamera = 8,
        AccessPhoto = 16,
        AccessAppTracking = 32,
        AccessPhoneState = 64,
        AccessGeolocation = 128,
        AccessAll = 255,
    };
    // AccessType is the QFlags set of these bits, which QML can set through the accessType
    // property.
    Q_DECLARE_FLAGS(AccessType, AccessTypeFlag)
    Q_FLAG(AccessType)

    explicit UserAccessPermissions(QObject *parent = nullptr);

    Access microphoneAccess() const { return m_microphone; }
    Access contactsAccess() const { return m_contacts; }
    Access notificationAccess() const { return m_notification; }
    Access cameraAccess() const { return m_camera; }
    Access photoAccess() const { return m_photo; }
    Access appTrackingAccess() const { return m_appTracking; }
    Access phoneStateAccess() const { return m_phoneState; }
    Access geoLocationAccess() const { return m_geoLocation; }
    AccessType accessType() const { return m_accessType; }
    void setAccessType(AccessType accessType);

    // Static so the mapping holds without an instance; query uses it on every answer.
    static Access fromPlatform(Platform::PermissionState state);

Q_SIGNALS:
    void microphoneAccessChanged(Access access);
    void contactsAccessChanged(Access access);
    void notificationAccessChanged(Access access);
    void cameraAccessChanged(Access access);
    void photoAccessChanged(Access access);
    void appTrackingAccessChanged(Access access);
    void phoneStateAccessChanged(Access access);
    void geoLocationAccessChanged(Access access);
    void accessTypeChanged(AccessType accessType);

public Q_SLOTS:
    void requestMicrophoneAccess();
    void requestContactsAccess();
    void requestNotificationAccess();
    void requestCameraAccess();
    void requestPhotoAccess();
    void requestAppTrackingAccess();
    void requestPhoneStateAccess();
    void requestGeoLocationAccess();
    void requestAlwaysGeoLocationAccess();
    // The update slots re-read a state without asking the user; their signals fire only on a
    // change.
    void updateContactsAccessState();
    void updateMicrophoneAccessState();
    void updateGeoLocationAccessState();
    void showSystemSettings();
    void showDeviceLocationSettings();
    void showDeviceDeveloperSettings();

private:
    using Notify = void (UserAccessPermissions::*)(Access);
    // One query of a kind; the answer lands in target. A request always
    // announces the answer, an update only a change.
    void query(Platform::PermissionKind kind, bool request, Access *target, Notify notify);
    // Runs on each accessTypeChanged, through the connection made in the constructor.
    void refresh();

    Access m_microphone = Undetermined;
    Access m_contacts = Undetermined;
    Access m_notification = Undetermined;
    Access m_camera = Undetermined;
    Access m_photo = Undetermined;
    Access m_appTracking = Undetermined;
    Access m_phoneState = Undetermined;
    // Written by both location requests and the location update.
    Access m_geoLocation = Undetermined;
    // No kinds until a page sets them, so nothing is read at construction.
    AccessType m_accessType = AccessNothing;
};

} // namespace ViewModel

// Gives AccessType the bitwise operators outside the class, so flags combine as AccessMicrophone |
// AccessCamera.
Q_DECLARE_OPERATORS_FOR_FLAGS(ViewModel::UserAccessPermissions::AccessType)

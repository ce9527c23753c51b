#pragma once

#include <QObject>

#include <functional>
#include <memory>

namespace Platform {

namespace Private {
class PermissionsImplBase;
}

// What the program may touch on this machine. The numbers travel to QML and
// into stored state, so they are fixed.
enum class PermissionKind {
    Contacts = 0,
    Storage = 1,
    Microphone = 2,
    Camera = 3,
    Notifications = 4,
    PhotoGallery = 5,
    AppTracking = 6,
    PhoneState = 7,
    Location = 8,
    LocationAlways = 9,
};

enum class PermissionState {
    NotDetermined = 0,
    Refused = 1,
    Granted = 2,
    BackgroundGranted = 3,
    RequestInProgress = 4,
};

// Whether the machine has a device to record sound from, as far as its sound
// system tells: a machine without any sound system tells nothing.
enum class CaptureDevicePresence {
    Unknown = 0,
    Present = 1,
    Absent = 2,
};
using CaptureDeviceProbe = std::function<CaptureDevicePresence()>;

// The permission facade over the desktop: one read-only property and one
// request method per kind, for QML and for the back end. Every read asks the
// platform again; a change is announced only as the answer to a request made
// through the same object. A Linux desktop asks the user for none of these:
// every kind reads as granted and a request is never answered, except that
// the microphone reads as refused on a machine known to have no capture
// device.
class Permissions : public QObject
{
    Q_OBJECT
    Q_PROPERTY(Access contactsAccess READ contactsAccess NOTIFY contactsAccessChanged)
    Q_PROPERTY(Access storageAccess READ storageAccess NOTIFY storageAccessChanged)
    Q_PROPERTY(Access microphoneAccess READ microphoneAccess NOTIFY microphoneAccessChanged)
    Q_PROPERTY(Access cameraAccess READ cameraAccess NOTIFY cameraAccessChanged)
    Q_PROPERTY(Access notificationsAccess READ notificationsAccess NOTIFY notificationsAccessChanged)
    Q_PROPERTY(Access galleryAccess READ galleryAccess NOTIFY galleryAccessChanged)
    Q_PROPERTY(Access appTrackingAccess READ appTrackingAccess NOTIFY appTrackingAccessChanged)
    Q_PROPERTY(Access phoneStateAccess READ phoneStateAccess NOTIFY phoneStateAccessChanged)
    Q_PROPERTY(Access geoLocationAccess READ geoLocationAccess NOTIFY geoLocationAccessChanged)
    Q_PROPERTY(bool isIgnoringBatteryOptimization READ isIgnoringBatteryOptimization CONSTANT)

public:
    enum Access { Undefined = 0, Restricted = 1, Granted = 2, BackgroundGranted = 3, RequestInProgress = 4 };
    Q_ENUM(Access)

    using ImplFactory = std::function<std::unique_ptr<Private::PermissionsImplBase>()>;

    explicit Permissions(QObject *parent = nullptr);
    ~Permissions() override;

    // The platform behind every Permissions made from now on (tests install
    // one that decides later); an empty factory restores the desktop's own.
    static void setImplFactory(ImplFactory factory);

    // Tells this object whether a capture device exists; asked on this
    // object's thread at every read of the microphone. Without one nothing is
    // known and the desktop's microphone reads as granted.
    void setCaptureDeviceProbe(CaptureDeviceProbe probe);

    // States outside 1 to 4 (not yet decided) read as Undefined.
    static Access accessFromState(PermissionState state);

    // The platform's state of a kind, unchanged.
    PermissionState kindState(PermissionKind kind) const;
    Access contactsAccess() const;
    Access storageAccess() const;
    Access microphoneAccess() const;
    Access cameraAccess() const;
    Access notificationsAccess() const;
    Access galleryAccess() const;
    Access appTrackingAccess() const;
    Access phoneStateAccess() const;
    // Location while in use; the location at all times reports here too.
    Access geoLocationAccess() const;

    // Asks the platform; the answer comes on the thread where the platform
    // gives it: the kind's change signal first, then kindStateChanged with
    // the state unchanged.
    void requestKindState(PermissionKind kind);

    // The same for QML, one per kind: kindStateChanged first, then the kind's
    // change signal. Location at all times reports a grant as granted in the
    // background.
    Q_INVOKABLE void requestContactsAccess();
    Q_INVOKABLE void requestStorageAccess();
    Q_INVOKABLE void requestMicrophoneAccess();
    Q_INVOKABLE void requestCameraAccess();
    Q_INVOKABLE void requestNotificationsAccess();
    Q_INVOKABLE void requestGalleryAccess();
    Q_INVOKABLE void requestAppTrackingAccess();
    Q_INVOKABLE void requestPhoneStateAccess();
    Q_INVOKABLE void requestGeoLocationAccess();
    Q_INVOKABLE void requestAlwaysGeoLocationAccess();

    // A desktop does not hold the program back to save power.
    Q_INVOKABLE bool requestIgnoreBatteryOptimization();
    bool isIgnoringBatteryOptimization() const;
    // Opens the desktop's privacy settings where there are any.
    Q_INVOKABLE void showPermissionSettings();

Q_SIGNALS:
    void kindStateChanged(Platform::PermissionKind kind, Platform::PermissionState state);
    void contactsAccessChanged(Platform::Permissions::Access access);
    void storageAccessChanged(Platform::Permissions::Access access);
    void microphoneAccessChanged(Platform::Permissions::Access access);
    void cameraAccessChanged(Platform::Permissions::Access access);
    void notificationsAccessChanged(Platform::Permissions::Access access);
    void galleryAccessChanged(Platform::Permissions::Access access);
    void appTrackingAccessChanged(Platform::Permissions::Access access);
    void phoneStateAccessChanged(Platform::Permissions::Access access);
    void geoLocationAccessChanged(Platform::Permissions::Access access);

private:
    enum class Order { KindSignalFirst, KindStateFirst };

    Access accessOf(PermissionKind kind) const;
    void request(PermissionKind kind, Order order);
    void announce(PermissionKind kind, PermissionState state, Order order);
    void emitKindSignal(PermissionKind kind, Access access);

    std::unique_ptr<Private::PermissionsImplBase> m_impl;
};

} // namespace Platform

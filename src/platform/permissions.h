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

// The permission facade over the desktop. A Linux desktop asks the user for
// none of these: every kind reads as granted and a request is never answered
// with a change.
class Permissions : public QObject
{
    Q_OBJECT

public:
    enum Access { Undefined = 0, Restricted = 1, Granted = 2, BackgroundGranted = 3, RequestInProgress = 4 };
    Q_ENUM(Access)

    using ImplFactory = std::function<std::unique_ptr<Private::PermissionsImplBase>()>;

    explicit Permissions(QObject *parent = nullptr);
    ~Permissions() override;

    // The platform behind every Permissions made from now on (tests install
    // one that decides later); an empty factory restores the desktop's own.
    static void setImplFactory(ImplFactory factory);

    // States outside 1 to 4 (not yet decided) read as Undefined.
    static Access accessFromState(PermissionState state);

    PermissionState kindState(PermissionKind kind) const;
    Access microphoneAccess() const;
    Access contactsAccess() const;
    Access geoLocationAccess() const;

    // Asks the platform; a change is announced by kindStateChanged and the
    // kind's own signal, on the thread where the answer arrives.
    void requestKindState(PermissionKind kind);
    void requestMicrophoneAccess();

    bool requestIgnoreBatteryOptimization();
    bool isIgnoringBatteryOptimization() const;
    // Opens the desktop's privacy settings where there are any.
    void showPermissionSettings();

Q_SIGNALS:
    void kindStateChanged(Platform::PermissionKind kind, Platform::PermissionState state);
    void contactsAccessChanged(Platform::Permissions::Access access);
    void microphoneAccessChanged(Platform::Permissions::Access access);
    void geoLocationAccessChanged(Platform::Permissions::Access access);

private:
    void announce(PermissionKind kind, PermissionState state);

    std::unique_ptr<Private::PermissionsImplBase> m_impl;
};

} // namespace Platform

/*
 * Answers permission questions through one implementation per instance: the product of a test
 * factory, or the desktop one. The desktop implementation grants every kind except the microphone
 * when the capture probe reports no device. Access getters map a PermissionState to an Access.
 * Each request routes the platform's answer back through announce(), which emits kindStateChanged
 * and the matching per-kind access signal in an order chosen by the caller. The
 * battery-optimisation calls always report true.
 */
#include "permissions.h"

#include "permissionsimplbase.h"
#include "platformlog.h"
#include "typeregistrars.h"

#include <QMutex>
#include <QPointer>

namespace Platform {

namespace {

// Answers of a system thread reach Qt threads queued, and QML compares them.
const TypeRegistrar<PermissionKind> kindRegistrar("Platform::PermissionKind");
const TypeRegistrar<PermissionState> stateRegistrar("Platform::PermissionState");
const TypeRegistrar<Permissions::Access> accessRegistrar("Platform::Permissions::Access");

QMutex s_permissionsFactoryMutex;
Permissions::ImplFactory s_permissionsFactory;

// No desktop permission system guards these on Linux, and nobody is asked
// for the microphone: it is there to use when a capture device is.
class DesktopPermissions : public Private::PermissionsImplBase
{
public:
    PermissionState kindState(PermissionKind kind) const override
    {
        // Without a probe the microphone counts as granted too; only an explicit Absent refuses
        // it.
        if (kind == PermissionKind::Microphone && m_captureDevices
            && m_captureDevices() == CaptureDevicePresence::Absent)
            return PermissionState::Refused;
        return PermissionState::Granted;
    }
    // The answer callback is never called, so no signals follow a request on this desktop.
    void requestKindState(PermissionKind kind, Answer) override
    {
        // Every kind is decided already: nothing to ask, nothing changes.
        qCDebug(lcPlatform).noquote() << Q_FUNC_INFO << "already decided:" << int(kind);
    }
    void setCaptureDeviceProbe(CaptureDeviceProbe probe) override { m_captureDevices = std::move(probe); }

private:
    CaptureDeviceProbe m_captureDevices;
};

std::unique_ptr<Private::PermissionsImplBase> createPermissionsImpl()
{
    {
        QMutexLocker lock(&s_permissionsFactoryMutex);
        if (s_permissionsFactory) {
            // A factory that returns null falls back to the desktop implementation, just as if no
            // factory were set.
            if (std::unique_ptr<Private::PermissionsImplBase> impl = s_permissionsFactory())
                return impl;
        }
    }
    return std::make_unique<DesktopPermissions>();
}

} // namespace

// Default for implementations without a settings page: it only logs.
void Private::PermissionsImplBase::showPermissionSettings() const
{
    qCInfo(lcPlatform).noquote() << Q_FUNC_INFO << "no privacy settings on this desktop";
}

// The default ignores the probe; the desktop implementation overrides it.
void Private::PermissionsImplBase::setCaptureDeviceProbe(CaptureDeviceProbe) { }

// The implementation is fixed at construction; a factory set later affects only instances created
// afterwards.
Permissions::Permissions(QObject *parent)
    : QObject(parent)
    , m_impl(createPermissionsImpl())
{ }

Permissions::~Permissions() = default;

void Permissions::setCaptureDeviceProbe(CaptureDeviceProbe probe)
{
    // m_impl is never null here, because createPermissionsImpl() always returns an implementation.
    m_impl->setCaptureDeviceProbe(std::move(probe));
}

void Permissions::setImplFactory(ImplFactory factory)
{
    QMutexLocker lock(&s_permissionsFactoryMutex);
    s_permissionsFactory = std::move(factory);
}

// Refused becomes Restricted, and Granted, BackgroundGranted and RequestInProgress keep their own
// names; NotDetermined and any value outside the enum become Undefined.
Permissions::Access Permissions::accessFromState(PermissionState state)
{
    switch (state) {
    case PermissionState::Refused:
        return Restricted;
    case PermissionState::Granted:
        return Granted;
    case PermissionState::BackgroundGranted:
        return BackgroundGranted;
    case PermissionState::RequestInProgress:
        return RequestInProgress;
    case PermissionState::NotDetermined:
        break;
    }
    return Undefined;
}

PermissionState Permissions::kindState(PermissionKind kind) const
{
    return m_impl->kindState(kind);
}

Permissions::Access Permissions::accessOf(PermissionKind kind) const
{
    // Example: Microphone with the probe reporting Absent gives Refused, hence Restricted.
    return accessFromState(kindState(kind));
}

Permissions::Access Permissions::contactsAccess() const
{
    return accessOf(PermissionKind::Contacts);
}

Permissions::Access Permissions::storageAccess() const
{
    return accessOf(PermissionKind::Storage);
}

Permissions::Access Permissions::microphoneAccess() const
{
    return accessOf(PermissionKind::Microphone);
}

Permissions::Access Permissions::cameraAccess() const
{
    return accessOf(PermissionKind::Camera);
}

Permissions::Access Permissions::notificationsAccess() const
{
    return accessOf(PermissionKind::Notifications);
}

Permissions::Access Permissions::galleryAccess() const
{
    return accessOf(PermissionKind::PhotoGallery);
}

Permissions::Access Permissions::appTrackingAccess() const
{
    return accessOf(PermissionKind::AppTracking);
}

Permissions::Access Permissions::phoneStateAccess() const
{
    return accessOf(PermissionKind::PhoneState);
}

Permissions::Access Permissions::geoLocationAccess() const
{
    return accessOf(PermissionKind::Location);
}

void Permissions::requestKindState(PermissionKind kind)
{
    // The generic request emits the per-kind access signal before kindStateChanged; the named
    // requests emit kindStateChanged first.
    request(kind, Order::KindSignalFirst);
}

void Permissions::requestContactsAccess()
{
    request(PermissionKind::Contacts, Order::KindStateFirst);
}

void Permissions::requestStorageAccess()
{
    request(PermissionKind::Storage, Order::KindStateFirst);
}

void Permissions::requestMicrophoneAccess()
{
    request(PermissionKind::Microphone, Order::KindStateFirst);
}

void Permissions::requestCameraAccess()
{
    request(PermissionKind::Camera, Order::KindStateFirst);
}

void Permissions::requestNotificationsAccess()
{
    request(PermissionKind::Notifications, Order::KindStateFirst);
}

void Permissions::requestGalleryAccess()
{
    request(PermissionKind::PhotoGallery, Order::KindStateFirst);
}

void Permissions::requestAppTrackingAccess()
{
    request(PermissionKind::AppTracking, Order::KindStateFirst);
}

void Permissions::requestPhoneStateAccess()
{
    request(PermissionKind::PhoneState, Order::KindStateFirst);
}

void Permissions::requestGeoLocationAccess()
{
    request(PermissionKind::Location, Order::KindStateFirst);
}

void Permissions::requestAlwaysGeoLocationAccess()
{
    // Its answer goes out through geoLocationAccessChanged, with Granted raised to
    // BackgroundGranted.
    request(PermissionKind::LocationAlways, Order::KindStateFirst);
}

void Permissions::request(PermissionKind kind, Order order)
{
    // The platform may answer on a thread of its own, after this object went.
    m_impl->requestKindState(kind, [self = QPointer<Permissions>(this), kind, order](PermissionState state) {
        // kind and order are captured so the answer reaches the right signals; the guard makes an
        // answer after destruction a no-op.
        if (self)
            self->announce(kind, state, order);
    });
}

void Permissions::announce(PermissionKind kind, PermissionState state, Order order)
{
    // This order sends the state as given, without the LocationAlways upgrade applied further
    // down.
    if (order == Order::KindSignalFirst) {
        // Location at all times has no property of its own to announce.
        if (kind != PermissionKind::LocationAlways)
            emitKindSignal(kind, accessFromState(state));
        emit kindStateChanged(kind, state);
        return;
    }
    // Granted at all times means granted in the background too.
    if (kind == PermissionKind::LocationAlways && state == PermissionState::Granted)
        state = PermissionState::BackgroundGranted;
    // kindStateChanged carries the upgraded state here as well, so listeners of both signals see
    // the same value.
    emit kindStateChanged(kind, state);
    emitKindSignal(kind, accessFromState(state));
}

void Permissions::emitKindSignal(PermissionKind kind, Access access)
{
    switch (kind) {
    case PermissionKind::Contacts:
        emit contactsAccessChanged(access);
        break;
    case PermissionKind::Storage:
        emit storageAccessChanged(access);
        break;
    case PermissionKind::Microphone:
        emit microphoneAccessChanged(access);
        break;
    case PermissionKind::Camera:
        emit cameraAccessChanged(access);
        break;
    case PermissionKind::Notifications:
        emit notificationsAccessChanged(access);
        break;
    case PermissionKind::PhotoGallery:
        emit galleryAccessChanged(access);
        break;
    case PermissionKind::AppTracking:
        emit appTrackingAccessChanged(access);
        break;
    case PermissionKind::PhoneState:
        emit phoneStateAccessChanged(access);
        break;
    case PermissionKind::Location:
    // Both location kinds share one access signal.
    case PermissionKind::LocationAlways:
        emit geoLocationAccessChanged(access);
        break;
    }
}

bool Permissions::requestIgnoreBatteryOptimization()
{
    // Both battery calls return true unconditionally; nothing is asked.
    return true;
}

bool Permissions::isIgnoringBatteryOptimization() const
{
    return true;
}

void Permissions::showPermissionSettings()
{
    // Delegates to the implementation; the base implementation only logs.
    m_impl->showPermissionSettings();
}

} // namespace Platform

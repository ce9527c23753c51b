#include "permissions.h"

#include "permissionsimplbase.h"
#include "platformlog.h"

#include <QMutex>
#include <QPointer>

namespace Platform {

namespace {

QMutex s_factoryMutex;
Permissions::ImplFactory s_factory;

// No desktop permission system guards these on Linux.
class DesktopPermissions : public Private::PermissionsImplBase
{
public:
    PermissionState kindState(PermissionKind) const override { return PermissionState::Granted; }
    void requestKindState(PermissionKind kind, Answer) override
    {
        // Every kind is decided already: nothing to ask, nothing changes.
        qCDebug(lcPlatform).noquote() << Q_FUNC_INFO << "already decided:" << int(kind);
    }
};

std::unique_ptr<Private::PermissionsImplBase> createImpl()
{
    {
        QMutexLocker lock(&s_factoryMutex);
        if (s_factory) {
            if (std::unique_ptr<Private::PermissionsImplBase> impl = s_factory())
                return impl;
        }
    }
    return std::make_unique<DesktopPermissions>();
}

} // namespace

Permissions::Permissions(QObject *parent)
    : QObject(parent)
    , m_impl(createImpl())
{ }

Permissions::~Permissions() = default;

void Permissions::setImplFactory(ImplFactory factory)
{
    QMutexLocker lock(&s_factoryMutex);
    s_factory = std::move(factory);
}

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

Permissions::Access Permissions::microphoneAccess() const
{
    return accessFromState(kindState(PermissionKind::Microphone));
}

Permissions::Access Permissions::contactsAccess() const
{
    return accessFromState(kindState(PermissionKind::Contacts));
}

Permissions::Access Permissions::geoLocationAccess() const
{
    return accessFromState(kindState(PermissionKind::Location));
}

void Permissions::requestKindState(PermissionKind kind)
{
    m_impl->requestKindState(kind, [self = QPointer<Permissions>(this), kind](PermissionState state) {
        if (self)
            self->announce(kind, state);
    });
}

void Permissions::announce(PermissionKind kind, PermissionState state)
{
    emit kindStateChanged(kind, state);
    const Access access = accessFromState(state);
    switch (kind) {
    case PermissionKind::Contacts:
        emit contactsAccessChanged(access);
        break;
    case PermissionKind::Microphone:
        emit microphoneAccessChanged(access);
        break;
    case PermissionKind::Location:
    case PermissionKind::LocationAlways:
        emit geoLocationAccessChanged(access);
        break;
    default:
        break;
    }
}

void Permissions::requestMicrophoneAccess()
{
    requestKindState(PermissionKind::Microphone);
}

bool Permissions::requestIgnoreBatteryOptimization()
{
    return true;
}

bool Permissions::isIgnoringBatteryOptimization() const
{
    return true;
}

void Permissions::showPermissionSettings()
{
    qCInfo(lcPlatform).noquote() << Q_FUNC_INFO << "no privacy settings on this desktop";
}

} // namespace Platform

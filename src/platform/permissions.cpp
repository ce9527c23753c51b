#include "permissions.h"

#include "platformlog.h"

namespace Platform {

Permissions::Permissions(QObject *parent)
    : QObject(parent)
{ }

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

PermissionState Permissions::kindState(PermissionKind) const
{
    // No desktop permission system guards these on Linux.
    return PermissionState::Granted;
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
    // Every kind is decided already: nothing to ask, nothing changes.
    qCDebug(lcPlatform).noquote() << Q_FUNC_INFO << "already decided:" << int(kind);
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

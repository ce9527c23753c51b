#pragma once

#include "permissions.h"

#include <functional>

namespace Platform::Private {

// What the permission facade asks of the platform. The desktop's own answers
// "granted" for every kind; tests install one that decides later.
class PermissionsImplBase
{
public:
    using Answer = std::function<void(PermissionState)>;

    virtual ~PermissionsImplBase() = default;

    virtual PermissionState kindState(PermissionKind kind) const = 0;
    // Calls answer once the platform has decided, on a thread of its choice;
    // never when there is nothing to ask.
    virtual void requestKindState(PermissionKind kind, Answer answer) = 0;
    // Opens the system's privacy settings; a platform without them logs it.
    virtual void showPermissionSettings() const;
    // Where the platform's microphone answer depends on the devices present;
    // others ignore it.
    virtual void setCaptureDeviceProbe(CaptureDeviceProbe probe);
};

} // namespace Platform::Private

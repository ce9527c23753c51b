#pragma once

#include "accessoractionbase.h"
#include "permissions.h"

#include <functional>

namespace Interactor::Action {

// Hands the location access to the callback on the context's thread: once
// after the run, then each time the application becomes active again (the
// user may have changed it in the system's settings meanwhile), for as long
// as the context lives.
class IA_PermissionsGeolocationObserver : public SingleAccessorActionBase<Platform::Permissions>
{
    Q_OBJECT

public:
    using Callback = std::function<void(Platform::Permissions::Access)>;

    IA_PermissionsGeolocationObserver(QObject *context, Callback &&callback);

Q_SIGNALS:
    void currentGeolocationPermissionState(Platform::Permissions::Access access);

protected:
    void run(Platform::Permissions &permissions) override;

private:
    Callback m_callback;
};

} // namespace Interactor::Action

#pragma once

#include "accessoractionbase.h"

#include <functional>

namespace Platform {
class Permissions;
}

namespace Interactor::Action {

// Calls back once, in the context's thread, when the address-book permission
// that was not yet decided becomes granted. With the permission already
// decided nothing is connected: a caller that needs the present state reads
// it itself. The first change ends the subscription, granted or not.
class IA_PermissionsContactsGrantedObserver : public SingleAccessorActionBase<::Platform::Permissions>
{
    Q_OBJECT

public:
    using Callback = std::function<void()>;

    IA_PermissionsContactsGrantedObserver(QObject *context, Callback callback);

protected:
    void run(::Platform::Permissions &permissions) override;

private:
    const QPointer<QObject> m_context;
    const Callback m_callback;
};

} // namespace Interactor::Action

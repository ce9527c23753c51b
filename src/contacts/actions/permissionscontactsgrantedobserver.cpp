/*
 * Watches the address-book permission only while it is still undecided, and reports a grant once
 * through the callback, in the context's thread.
 */
#include "permissionscontactsgrantedobserver.h"

#include "permissions.h"

#include <memory>

namespace Interactor::Action {

IA_PermissionsContactsGrantedObserver::IA_PermissionsContactsGrantedObserver(QObject *context,
                                                                             Callback callback)
    : m_context(context)
    , m_callback(std::move(callback))
{
    setContext(context);
}

void IA_PermissionsContactsGrantedObserver::run(Platform::Permissions &permissions)
{
    // A decided state, granted or refused, leaves nothing connected, and the callback is never
    // called.
    if (permissions.contactsAccess() != Platform::Permissions::Undefined)
        return;
    // Shared, so the lambda holds its own connection handle, which is assigned after connect()
    // returns.
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = connect(
        &permissions, &Platform::Permissions::contactsAccessChanged, contextGuard(),
        [connection, context = m_context, callback = m_callback](Platform::Permissions::Access access) {
            // Once: a later answer of the platform is no grant to report.
            if (!QObject::disconnect(*connection))
                return;
            // The context may be gone by now; a refusal ends the subscription without a call.
            if (context && access == Platform::Permissions::Granted)
                callback();
        });
}

} // namespace Interactor::Action

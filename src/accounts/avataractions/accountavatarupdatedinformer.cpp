/*
 * Subscribes the callback to the avatar manager's updated signal when the action runs, using the
 * receiver as the connection's context.
 */
#include "accountavatarupdatedinformer.h"

#include "accountavatarmanager.h"

namespace Interactor::Action {

IA_AccountAvatarUpdatedInformer::IA_AccountAvatarUpdatedInformer(QObject *receiver, Callback callback)
    : m_callback(std::move(callback))
{
    setContext(receiver);
}

void IA_AccountAvatarUpdatedInformer::run(AccountAvatarManager &manager)
{
    connectToContext(&manager, &AccountAvatarManager::updated, m_callback);
}

} // namespace Interactor::Action

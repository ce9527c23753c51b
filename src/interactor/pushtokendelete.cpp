#include "pushtokendelete.h"

namespace Interactor::Action {

IA_PushTokenDelete::IA_PushTokenDelete()
{
    setAutoDelete(false);
}

void IA_PushTokenDelete::execute()
{
    // No token kind exists on this platform: every removal is done.
    handleTokenDeletion(NotificationTokenDeleted);
}

void IA_PushTokenDelete::handleTokenDeletion(PushTokenDeletionFlag flag)
{
    m_handledFlags |= flag;
    if (isAllHandled(m_handledFlags))
        succeed();
}

bool IA_PushTokenDelete::isAllHandled(unsigned int flags)
{
    return flags == allTokensHandled;
}

void IA_PushTokenDelete::succeed()
{
    if (m_succeeded)
        return;
    m_succeeded = true;
    emit success();
    deleteLater();
}

} // namespace Interactor::Action

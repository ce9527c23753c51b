#pragma once

#include "familybases.h"

namespace Interactor::Action {

// Asks the avatar manager to bring the own avatar in step with the server.
// completed() when the synchronisation has read and applied the server's
// state; errorOccurred() when it failed, could not start (avatars off, no
// current account) or was dropped before its end (a change of sign-in, or a
// later request: then that one reports). Exactly one of them.
class IA_AccountAvatarRequest : public AccountAvatarManagerBase
{
    Q_OBJECT

public:
    IA_AccountAvatarRequest();

Q_SIGNALS:
    void errorOccurred();
    void completed();

protected:
    void run(AccountAvatarManager &manager) override;

private:
    void finish(bool succeeded);

    bool m_started = false;
    bool m_ended = false;
};

} // namespace Interactor::Action

#pragma once

#include "familybases.h"

#include <functional>

namespace Interactor::Action {

// Calls back, in the receiver's thread, each time the avatar manager starts
// changing the own avatar. Nothing is delivered at once; the subscription
// ends with the receiver, and a receiver gone before the run subscribes
// nothing.
class IA_AccountAvatarUpdatedInformer : public AccountAvatarManagerBase
{
    Q_OBJECT

public:
    using Callback = std::function<void()>;

    IA_AccountAvatarUpdatedInformer(QObject *receiver, Callback callback);

protected:
    void run(AccountAvatarManager &manager) override;

private:
    const Callback m_callback;
};

} // namespace Interactor::Action

#pragma once

#include "accessoractionbase.h"

class AccountController;

namespace Interactor::Action {

// Pauses or resumes the delivery of push notifications to this device. A
// desktop build registers no push token, so there is nothing to pause.
class IA_PushTokenPauseSetup : public SingleAccessorActionBase<AccountController>
{
    Q_OBJECT

public:
    explicit IA_PushTokenPauseSetup(bool pause);

protected:
    void run(AccountController &accountController) override;

private:
    bool m_pause;
};

} // namespace Interactor::Action

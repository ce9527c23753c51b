#pragma once

#include "accessoractionbase.h"

class AccountsModel;
class ProfileNotificationModel;

namespace Interactor::Action {

// Shows the low-balance card, or takes it away. Only an administrator (every
// demo account is one) can top the balance up: for anyone else the card goes
// whatever the balance. Nothing
// changes while no account is current.
class IA_SetNotificationLowBalance
    : public MultipleAccessorActionBase<ProfileNotificationModel, AccountsModel>
{
public:
    explicit IA_SetNotificationLowBalance(bool low);

protected:
    void execute() override;

private:
    bool m_low;
};

} // namespace Interactor::Action

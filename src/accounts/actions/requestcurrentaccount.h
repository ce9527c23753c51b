#pragma once

#include "accessoractionbase.h"
#include "accountbase.h"
#include "accountcontroller.h"

class AccountsModel;

namespace Interactor::Action {

// The current account, once: with statuses, together with the customer
// status and phone-number state the controller holds at that moment.
// empty() when there is none, or when it was never stored and is neither a
// self-registered nor a demo account (a sign-in still in progress). The
// account delivered is the listed record itself: read it, never change it.
class IA_RequestCurrentAccount : public MultipleAccessorActionBase<AccountsModel, AccountController>
{
    Q_OBJECT

public:
    explicit IA_RequestCurrentAccount(bool withStatuses = false);

Q_SIGNALS:
    void currentAccount(Model::Accounts::AccountConstPtr_t acc);
    void currentAccountWithStatuses(Model::Accounts::AccountConstPtr_t acc,
                                    AccountController::CustomerStatus customerStatus,
                                    AccountController::PhoneNumberState phoneNumberState);
    void empty();

protected:
    void execute() override;

private:
    bool m_withStatuses;
};

} // namespace Interactor::Action

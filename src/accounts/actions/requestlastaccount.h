#pragma once

#include "accountbase.h"
#include "actionbase.h"

namespace Interactor::Action {

// The account signed in last (the stored "lastAccountId"), delivered only
// when it is listed; nothing otherwise.
class IA_RequestLastAccount : public InteractorBase
{
    Q_OBJECT

public:
    IA_RequestLastAccount() = default;

Q_SIGNALS:
    void lastAccount(Model::Accounts::AccountConstPtr_t acc);

protected:
    void runWithInteractor(QPointer<Interactor> &interactor) override;
};

} // namespace Interactor::Action

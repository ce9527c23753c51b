#pragma once

#include "accessoractionbase.h"

class AccountsModel;

namespace Interactor::Action {

// Whether any account is listed. Before the stored accounts are loaded the
// list is empty, so the answer is false then.
class IA_CheckSavedAccounts : public SingleAccessorActionBase<AccountsModel>
{
    Q_OBJECT

public:
    IA_CheckSavedAccounts() = default;

Q_SIGNALS:
    void hasSavedAccounts(bool hasSavedAccounts);

protected:
    void run(AccountsModel &accounts) override;
};

} // namespace Interactor::Action

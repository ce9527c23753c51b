#pragma once

#include "accessoractionbase.h"

#include <functional>

class AccountsModel;

namespace Interactor::Action {

// Calls back once, in the context's thread, with whether the current
// account is an administrator: at once when its user type is known, else as
// soon as the account information brings it. Nothing when there is no
// current account, or when it goes before its type is known. Lives on the
// worker thread until then.
class IA_AccountIsAdminInformer : public SingleAccessorActionBase<AccountsModel>
{
    Q_OBJECT

public:
    using Callback = std::function<void(bool)>;

    IA_AccountIsAdminInformer(QObject *context, Callback callback);

Q_SIGNALS:
    void accountIsAdmin(bool isAdmin);

protected:
    void run(AccountsModel &accounts) override;

private:
    // True once the answer is given or there is nothing left to wait for.
    bool check();
    void finish();

    Callback m_callback;
    QPointer<AccountsModel> m_accounts;
    bool m_reachedAccounts = false;
    bool m_finished = false;
};

} // namespace Interactor::Action

#include "accountisadmininformer.h"

#include "accountsmodel.h"

using Account = Model::Accounts::Base;

namespace Interactor::Action {

IA_AccountIsAdminInformer::IA_AccountIsAdminInformer(QObject *context, Callback callback)
    : m_callback(std::move(callback))
{
    setAutoDelete(false);
    setContext(context);
    // Without the facade nothing will ever answer: the run's end is the end.
    connect(
        this, &InteractorBase::actionFinished, this,
        [this] {
            if (!m_reachedAccounts)
                finish();
        },
        Qt::DirectConnection);
}

void IA_AccountIsAdminInformer::run(AccountsModel &accounts)
{
    m_reachedAccounts = true;
    m_accounts = &accounts;
    connectToContext(this, &IA_AccountIsAdminInformer::accountIsAdmin, m_callback);
    if (check())
        return;
    // The user type comes with the account information, which changes the
    // row; the list tells this thread through a queued call.
    connect(&accounts, &QAbstractItemModel::dataChanged, this, [this] { check(); });
    connect(&accounts, &QObject::destroyed, this, &IA_AccountIsAdminInformer::finish);
}

bool IA_AccountIsAdminInformer::check()
{
    if (m_finished)
        return true;
    const Model::Accounts::AccountPtr_t account = m_accounts ? m_accounts->currentItemCopy() : nullptr;
    if (!account) {
        finish();
        return true;
    }
    if (account->type() == Account::USER_TYPE_UNKNOWN)
        return false;
    emit accountIsAdmin(account->type() == Account::USER_TYPE_ADMIN);
    finish();
    return true;
}

void IA_AccountIsAdminInformer::finish()
{
    if (m_finished)
        return;
    m_finished = true;
    deleteLater();
}

} // namespace Interactor::Action

#include "accountstore.h"

#include "accountslog.h"
#include "accountsmodel.h"
#include "databasethreadservice.h"
#include "dbc_accounteditor.h"
#include "dbc_accountinserterchecker.h"
#include "dbc_accountremover.h"

using Model::Accounts::AccountConstPtr_t;
using Model::Accounts::AccountPtr_t;

AccountStore::AccountStore(AccountsModel &accounts)
    : m_accounts(accounts)
{ }

void AccountStore::add(const AccountPtr_t &account, bool makeCurrent)
{
    m_accounts.add(account);
    if (makeCurrent)
        m_accounts.setCurrent(account);
}

void AccountStore::edit(const AccountPtr_t &account, bool save, const QObject *receiver,
                        std::function<void(bool)> completed)
{
    if (!account)
        return;
    m_accounts.edit(account);
    if (!save)
        return;
    // The command copies the account: later changes of the record never
    // reach the database thread.
    auto *command = new DBC_AccountEditor(account);
    if (receiver && completed)
        QObject::connect(command, &DBC_AccountEditor::completed, receiver, std::move(completed));
    DatabaseThreadService::instanceExecuteCommand(command);
}

void AccountStore::save(const AccountConstPtr_t &account, const QObject *receiver,
                        std::function<void(int)> completed)
{
    qCDebug(lcAccounts).noquote() << Q_FUNC_INFO << "account id"
                                  << (account ? QString::number(account->id())
                                              : QStringLiteral("NULL ACCOUNT"));
    if (!account)
        return;
    auto *command = new DBC_AccountInserterChecker(account);
    if (receiver && completed) {
        QObject::connect(command, &DBC_AccountInserterChecker::inserted, receiver,
                         [completed = std::move(completed)](const AccountPtr_t &stored) {
                             completed(stored ? stored->id() : -1);
                         });
    }
    DatabaseThreadService::instanceExecuteCommand(command);
}

void AccountStore::remove(const AccountConstPtr_t &account)
{
    if (!account)
        return;
    if (account->id() >= 0)
        DatabaseThreadService::instanceExecuteCommand(new DBC_AccountRemover(account->id()));
    const int row = m_accounts.indexByAccount(account);
    if (row >= 0)
        m_accounts.removeByIndex(row);
}

#include "accountstore.h"

#include "accountslog.h"
#include "accountsmodel.h"
#include "databasethreadservice.h"
#include "dbc_accounteditor.h"
#include "dbc_accountinserter.h"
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

void AccountStore::edit(const AccountConstPtr_t &listed, const AccountPtr_t &changed, bool save,
                        const QObject *receiver, std::function<void(bool)> completed)
{
    if (!listed || !changed)
        return;
    m_accounts.editListed(listed, changed);
    if (!save)
        return;
    // The command copies the account: later changes of the record never
    // reach the database thread.
    auto *command = new DBC_AccountEditor(changed);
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
    // The command's own record: the stored id reaches the caller only
    // through completed, never a listed record behind the list's back.
    const AccountPtr_t copy = m_accounts.copyOf(account);
    const auto reportStored = [completed = std::move(completed)](const AccountPtr_t &stored) {
        if (completed)
            completed(stored ? stored->id() : -1);
    };

    if (!account->login().isEmpty()) {
        auto *command = new DBC_AccountInserterChecker(copy);
        if (receiver)
            QObject::connect(command, &DBC_AccountInserterChecker::inserted, receiver, reportStored);
        DatabaseThreadService::instanceExecuteCommand(command);
        return;
    }
    // Without a web login the stored row is not found by login and password
    // (every SIP-login and demo account has none): a stored account rewrites
    // its own row, a new one gets a row of its own, so signing in again never
    // stores the account twice.
    if (account->id() >= 0) {
        auto *command = new DBC_AccountEditor(copy);
        if (receiver) {
            QObject::connect(command, &DBC_AccountEditor::completed, receiver,
                             [reportStored, copy](bool stored) { reportStored(stored ? copy : nullptr); });
        }
        DatabaseThreadService::instanceExecuteCommand(command);
        return;
    }
    auto *command = new DBC_AccountInserter(copy);
    if (receiver)
        QObject::connect(command, &DBC_AccountInserter::inserted, receiver, reportStored);
    DatabaseThreadService::instanceExecuteCommand(command);
}

void AccountStore::remove(const AccountConstPtr_t &account)
{
    if (!account)
        return;
    // An account never stored has the id -1, which names no row.
    if (account->id() >= 0)
        DatabaseThreadService::instanceExecuteCommand(new DBC_AccountRemover(account->id()));
    const int row = m_accounts.indexByAccount(account);
    if (row >= 0)
        m_accounts.removeByIndex(row);
}

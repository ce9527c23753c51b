/*
 * Stores a copy of the account and hands the new id back to the original record through a signal
 * connection.
 */
#include "dbc_accountinserter.h"

#include "accountcopy.h"
#include "databasequeries.h"

DBC_AccountInserter::DBC_AccountInserter(Model::Accounts::AccountPtr_t account)
    : m_account(AccountCopy::make(*account))
{
    // The connection targets the original record, not the copy, so the original's id changes only
    // through newIdReady.
    connect(this, &DBC_AccountInserter::newIdReady, account.data(), &Model::Accounts::Base::setId);
}

void DBC_AccountInserter::run()
{
    const int id = DatabaseQueries().addAccount(m_account);
    // Any id of 0 or below counts as a failed insert.
    if (id > 0)
        emit newIdReady(id);
    else
        emit insertFailed();
    emit inserted(m_account);
}

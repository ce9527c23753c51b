/*
 * Copies the account at construction and, when run, reports whether DatabaseQueries rewrote the
 * stored account.
 */
#include "dbc_accounteditor.h"

#include "accountcopy.h"
#include "databasequeries.h"

DBC_AccountEditor::DBC_AccountEditor(Model::Accounts::AccountPtr_t account)
    : m_account(AccountCopy::make(*account))
{ }

void DBC_AccountEditor::run()
{
    emit completed(DatabaseQueries().editAccount(m_account));
}

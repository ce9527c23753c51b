/*
 * Deletes one stored account by id through DatabaseQueries, after refusing a negative id with a
 * warning.
 */
#include "dbc_accountremover.h"

#include "databaselog.h"
#include "databasequeries.h"

DBC_AccountRemover::DBC_AccountRemover(int accountId)
    : m_accountId(accountId)
{ }

void DBC_AccountRemover::run()
{
    if (m_accountId < 0) {
        qCWarning(lcDatabase) << Q_FUNC_INFO << "no stored account has the id" << m_accountId;
        return;
    }
    DatabaseQueries().deleteAccount(m_accountId);
}

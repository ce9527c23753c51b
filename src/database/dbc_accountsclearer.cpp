/*
 * Deletes every stored account through a single DatabaseQueries call.
 */
#include "dbc_accountsclearer.h"

#include "databasequeries.h"

void DBC_AccountsClearer::run()
{
    DatabaseQueries().clearAccounts();
}

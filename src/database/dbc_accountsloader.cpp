#include "dbc_accountsloader.h"

#include "databasequeries.h"

#include <QCoreApplication>

void DBC_AccountsLoader::run()
{
    const Model::Accounts::AccountPtrList_t accounts = DatabaseQueries().getAccounts();
    QThread *mainThread = QCoreApplication::instance()->thread();
    for (const Model::Accounts::AccountPtr_t &account : accounts)
        account->moveToThread(mainThread);
    emit reloaded(accounts);
}

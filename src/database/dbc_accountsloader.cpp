#include "dbc_accountsloader.h"

#include "databasequeries.h"

#include <QCoreApplication>

void DBC_AccountsLoader::run()
{
    const Model::Accounts::AccountPtrList_t accounts = DatabaseQueries().getAccounts();
    // The records belong to the thread of the application object, where the
    // accounts list lives.
    if (const QCoreApplication *application = QCoreApplication::instance()) {
        for (const Model::Accounts::AccountPtr_t &account : accounts)
            account->moveToThread(application->thread());
    }
    emit reloaded(accounts);
}

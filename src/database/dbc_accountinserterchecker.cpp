#include "dbc_accountinserterchecker.h"

#include "accountcopy.h"
#include "databasequeries.h"

DBC_AccountInserterChecker::DBC_AccountInserterChecker(Model::Accounts::AccountConstPtr_t account)
    : m_account(AccountCopy::make(*account))
{
    // setId is the record's slot; the connection only delivers the id to it.
    auto *record = const_cast<Model::Accounts::Base *>(account.data());
    connect(this, &DBC_AccountInserterChecker::newIdReady, record, &Model::Accounts::Base::setId);
}

void DBC_AccountInserterChecker::run()
{
    DatabaseQueries queries;
    const int givenId = m_account->id();
    const int storedId = queries.findAccountId(m_account);
    if (storedId != -1) {
        // The stored row is the one to rewrite, whatever id the record had.
        m_account->setId(storedId);
        queries.editAccount(m_account);
        if (givenId != storedId)
            emit newIdReady(storedId);
    } else {
        const int id = queries.addAccount(m_account);
        if (id > 0)
            emit newIdReady(id);
        else
            emit insertFailed();
    }
    emit inserted(m_account);
}

#pragma once

#include "accountrecord.h"
#include "databasecommandbasic.h"

// Stores a new account with all its fields, in one transaction.
// On success newIdReady(id) reaches the given record's setId() in the record's
// thread, then inserted() carries the stored copy. On failure nothing is
// stored, the record keeps its id -1, and insertFailed() comes before
// inserted(), whose copy then also has the id -1.
class DBC_AccountInserter : public DatabaseCommandBasic
{
    Q_OBJECT

public:
    explicit DBC_AccountInserter(Model::Accounts::AccountPtr_t account);

    void run() override;

signals:
    void inserted(Model::Accounts::AccountPtr_t account);
    void newIdReady(int inId);
    void insertFailed();

private:
    Model::Accounts::AccountPtr_t m_account;
};

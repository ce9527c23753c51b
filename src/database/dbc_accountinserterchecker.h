#pragma once

#include "accountrecord.h"
#include "databasecommandbasic.h"

// Stores an account unless one with the same login and password is stored:
// that one is then rewritten under its own id. inserted() always carries the
// copy with the stored id (-1 when nothing could be stored); newIdReady(id)
// gives the given record that id when it did not have it.
class DBC_AccountInserterChecker : public DatabaseCommandBasic
{
    Q_OBJECT

public:
    explicit DBC_AccountInserterChecker(Model::Accounts::AccountConstPtr_t account);

    void run() override;

signals:
    void inserted(Model::Accounts::AccountPtr_t account);
    void newIdReady(int inId);
    void insertFailed();

private:
    Model::Accounts::AccountPtr_t m_account;
};

#pragma once

#include "databasecommandbasic.h"

// Deletes one stored account with everything that belongs to it. An id below 0
// names no stored account and deletes nothing; removing every account is
// DBC_AccountsClearer's.
class DBC_AccountRemover : public DatabaseCommandBasic
{
    Q_OBJECT

public:
    explicit DBC_AccountRemover(int accountId);

    void run() override;

private:
    int m_accountId;
};

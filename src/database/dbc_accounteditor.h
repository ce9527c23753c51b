#pragma once

#include "accountrecord.h"
#include "databasecommandbasic.h"

// Rewrites a stored account and all its fields, in one transaction: on
// failure the stored account stays as it was.
class DBC_AccountEditor : public DatabaseCommandBasic
{
    Q_OBJECT

public:
    explicit DBC_AccountEditor(Model::Accounts::AccountPtr_t account);

    void run() override;

signals:
    void completed(bool);

private:
    Model::Accounts::AccountPtr_t m_account;
};

#pragma once

#include "accountrecord.h"
#include "databasecommandbasic.h"

// Loads every stored account; the records are handed over to the main thread.
class DBC_AccountsLoader : public DatabaseCommandBasic
{
    Q_OBJECT

public:
    DBC_AccountsLoader() = default;

    void run() override;

signals:
    void reloaded(Model::Accounts::AccountPtrList_t list);
};

#pragma once

#include "accountbase.h"
#include "databasethreadservice.h"
#include "dbc_accountsloader.h"

#include <QObject>
#include <QTest>

// The accounts as stored, read through the database thread after every
// command posted before. The answer is relayed into the caller's thread: a
// QSignalSpy on the loader would be filled from the database thread while the
// test reads it, and would miss an answer that beats the start of its wait.
// Empty when no answer came within the time.
inline Model::Accounts::AccountPtrList_t loadStoredAccounts(int timeoutMs, bool *answered = nullptr)
{
    QObject relay;
    bool done = false;
    Model::Accounts::AccountPtrList_t accounts;
    auto *loader = new DBC_AccountsLoader;
    QObject::connect(
        loader, &DBC_AccountsLoader::reloaded, &relay,
        [&](const Model::Accounts::AccountPtrList_t &loaded) {
            accounts = loaded;
            done = true;
        },
        Qt::QueuedConnection);
    DatabaseThreadService::instanceExecuteCommand(loader);
    // Without an answer in time, the caller learns so through answered.
    static_cast<void>(QTest::qWaitFor([&done] { return done; }, timeoutMs));
    if (answered)
        *answered = done;
    return accounts;
}

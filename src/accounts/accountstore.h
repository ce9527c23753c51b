#pragma once

#include "accountbase.h"

#include <functional>

class AccountsModel;
class QObject;

// Writes accounts to the accounts list and the database.
//
// Thread contract: called on the worker thread. The list applies each change
// in its own thread before the call returns; the database runs its commands on
// its own thread and answers through a queued call to the given receiver, which
// drops the answer when it is gone by then.
class AccountStore
{
public:
    explicit AccountStore(AccountsModel &accounts);

    // Appends account and, when asked, makes its row current.
    void add(const Model::Accounts::AccountPtr_t &account, bool makeCurrent);
    // Replaces the listed record with the same login by account; with save,
    // rewrites the stored account too and reports whether that worked.
    void edit(const Model::Accounts::AccountPtr_t &account, bool save, const QObject *receiver = nullptr,
              std::function<void(bool)> completed = {});
    // Stores account, or rewrites the stored one with the same login and
    // password, and reports its stored id (-1 when nothing could be stored).
    void save(const Model::Accounts::AccountConstPtr_t &account, const QObject *receiver,
              std::function<void(int)> completed);
    // Deletes the account from the database and its row from the list.
    void remove(const Model::Accounts::AccountConstPtr_t &account);

private:
    AccountsModel &m_accounts;
};

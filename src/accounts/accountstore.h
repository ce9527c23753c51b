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
    // Assigns changed to the listed record it was copied from (matched by
    // identity: accounts without a web login share the empty login); with
    // save, rewrites the stored account too and reports whether that worked.
    void edit(const Model::Accounts::AccountConstPtr_t &listed, const Model::Accounts::AccountPtr_t &changed,
              bool save, const QObject *receiver = nullptr, std::function<void(bool)> completed = {});
    // Stores account and reports its stored id (-1 when nothing could be
    // stored). An account with a web login rewrites the stored one with the
    // same login and password, if any; one without (a SIP login, a demo)
    // rewrites its own row or gets a new one.
    void save(const Model::Accounts::AccountConstPtr_t &account, const QObject *receiver,
              std::function<void(int)> completed);
    // Deletes the account from the database (when it was ever stored) and
    // its row from the list.
    void remove(const Model::Accounts::AccountConstPtr_t &account);

private:
    AccountsModel &m_accounts;
};

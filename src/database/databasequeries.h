#pragma once

#include "accountrecord.h"
#include "settingvalue.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>

// All SQL of the system. Stateless: a command makes a value on its stack
// inside run() and calls its members, which work on the calling thread's
// connection and are therefore meaningful on the database thread only.
// Every value is bound, never spliced into the statement text; a failing
// statement is logged with the operation and the SQL error, never with the
// values, which may be secrets.
class DatabaseQueries
{
public:
    static QSqlQuery getQuery();
    static QSqlDatabase getDatabase();
    static QString databasePath();

    void execQuery(const QString &statement) const;
    int getLastInsertRowId() const;

    // Settings.
    SettingsMap getSettings() const;
    bool saveSettings(SettingsMap &settings) const;

    // Accounts. Adding and editing an account is one transaction: either the
    // row and all its extension fields are stored, or nothing changes.
    Model::Accounts::AccountPtrList_t getAccounts() const;
    bool loadAccountExtensionFields(Model::Accounts::AccountPtr_t account) const;
    // The new account id, set on the record too; 0 on failure, when the
    // record keeps its id.
    int addAccount(Model::Accounts::AccountPtr_t account) const;
    bool updateAccountExtensions(Model::Accounts::AccountPtr_t account) const;
    bool setAccountExtensionField(int accountId, DatabaseExtensionFields::Account field,
                                  const QVariant &value, const qint64 fieldId) const;
    bool deleteAccountExtensionField(int accountId, DatabaseExtensionFields::Account field,
                                     const qint64 fieldId) const;
    bool isAccountExists(Model::Accounts::AccountPtr_t account) const;
    // The id of the stored account with the record's login and password, or -1.
    int findAccountId(Model::Accounts::AccountPtr_t account) const;
    bool editAccount(Model::Accounts::AccountPtr_t account) const;
    // Also deletes the cached contacts that no account links to any more,
    // apart from the built-in service contacts.
    bool deleteAccount(const int accountId) const;
    bool clearAccounts() const;
};

#pragma once

#include "accountrecord.h"
#include "contactbase.h"
#include "contactextensionfields.h"
#include "historyevent.h"
#include "historyreadposition.h"
#include "settingvalue.h"

#include <QDateTime>
#include <QJsonObject>
#include <QPair>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QTime>
#include <QVariant>

#include <optional>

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

    // Contacts. Contact ids are decimal integers written as text; a contact
    // whose id is not one is refused, never stored under another id. Every
    // change that writes more than one row runs in one transaction, so these
    // must not be called inside another one (use the *Unlocked forms there).
    Model::Contacts::ContactPtrList_t getContacts(int accountId, Model::Contacts::Kinds kind) const;
    Model::Contacts::ContactPtrList_t getContacts(Model::Contacts::Kinds kind) const;
    // Runs a prepared query of contact rows; empty (and logged) on failure.
    Model::Contacts::ContactPtrList_t readContacts(QSqlQuery &query, Model::Contacts::Kinds kind) const;
    Model::Contacts::ContactPtr_t createContact(const QSqlQuery &row, Model::Contacts::Kinds kind) const;
    // One more than the largest stored id of the kind; 1 for none; -1 on failure.
    qint64 generateNextContactId(Model::Contacts::Kinds kind) const;
    // The id the contact was stored under; 0 when nothing was stored.
    qint64 addContact(Model::Contacts::ContactConstPtr_t contact, int accountId) const;
    // The same inside the caller's transaction.
    qint64 addContactUnlocked(Model::Contacts::ContactConstPtr_t contact, int accountId) const;
    // Rewrites the columns and every extension row: values the contact no
    // longer has are gone afterwards.
    bool updateContact(Model::Contacts::ContactPtr_t contact) const;
    // Unlinks the contact from the account and deletes it when no other
    // account holds it.
    bool deleteContact(const Model::Contacts::Identity &identity, int accountId) const;
    bool addAccountContactRelation(const Model::Contacts::Identity &identity, int accountId) const;
    bool removeAccountContactRelation(const Model::Contacts::Identity &identity, int accountId) const;
    int getAccountContactRelationsCount(const Model::Contacts::Identity &identity) const;
    bool addContactAdditionalInfo(Model::Contacts::ContactConstPtr_t contact) const;
    bool setAdditionalContactInfoField(Model::Contacts::ContactConstPtr_t contact,
                                       DatabaseExtensionFields::Contact field, const qint64 &fieldId,
                                       const QVariant &value, const QString &description) const;
    void getAdditionalContactInfo(Model::Contacts::ContactPtr_t contact) const;
    bool bulkDeleteContactsByAccountIdAndKind(int accountId, Model::Contacts::Kinds kind) const;
    bool bulkDeleteContactsByAccountIdAndKindUnlocked(int accountId, Model::Contacts::Kinds kind) const;
    // The decimal id of a stored contact, or nullopt for any other text.
    static std::optional<qint64> contactRowId(const Model::Contacts::Id &id);

    // History. Event ids are assigned by the database on insert. Calls are
    // read in the list's order: the latest start first, the larger id first
    // between equal times.
    HistoryEventPtrList_t getHistory(int accountId, int lowerEventId) const;
    // At most limit calls (every one for a negative limit) after the
    // position, which then names the last call read and whether the list
    // ended; a position not started reads from the top.
    HistoryEventPtrList_t getHistoryPage(int accountId, int limit, HistoryReadPosition &position) const;
    bool getCallExtData(int eventId, int &callKind, qint64 &durationSeconds, QString &dtmf,
                        QString &recordFileName) const;
    qint64 getMaxEventId() const;
    // The id the event was stored under (its own when above 0, else a new
    // one); 0 when nothing was stored. Both rows of a call, or neither.
    qint64 addHistoryEvent(HistoryEventConstPtr_t event, int accountId) const;
    bool addCallExtData(qint64 eventId, int callKind, qint64 durationSeconds, const QString &dtmf,
                        const QString &recordFileName) const;
    void removeHistoryEvent(int eventId) const;
    void setSeenHistoryEvent(int eventId, bool seen) const;
    void setSeenHistoryEventsByKind(HistoryEvent::EventKind kind, bool seen, int accountId) const;
    void removeHistoryByKind(HistoryEvent::EventKind kind, int accountId) const;

    // Report cache: the last report fetched per workplace, account type and
    // range, served for reportLifetimeSeconds after it was stored. A numeric
    // workplace id keys by its number, any other text by itself.
    static constexpr qint64 reportLifetimeSeconds = 300;
    void saveReport(const QString &workplaceId, Model::Accounts::Base::Type accountType, int range,
                    const QJsonObject &report) const;
    // The report and its storing time in UTC; an empty object and a null time
    // when nothing usable is stored. A report older than its lifetime, or
    // stored in the future (the clock was set back), is outdated and removed.
    QPair<QJsonObject, QDateTime> loadReport(const QString &workplaceId,
                                             Model::Accounts::Base::Type accountType, int range) const;
    // The same, aged against nowUtc.
    QPair<QJsonObject, QDateTime> loadReport(const QString &workplaceId,
                                             Model::Accounts::Base::Type accountType, int range,
                                             const QDateTime &nowUtc) const;
    // Every account type's report of the workplace and range.
    void deleteReport(const QString &workplaceId, int range) const;
};

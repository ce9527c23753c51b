/*
 * Stores each account as one row in accounts plus one account_ext row per extension field, keyed
 * by account id, field type and field id. Reading fills a Base record from the row, then applies
 * each stored field through applyField. Writing binds the row columns, then deletes and reinserts
 * every field that extensionValues lists. addAccount and editAccount wrap both steps in one
 * transaction and roll back on any failure, while deleteAccount also removes contacts that no
 * relation row refers to. Values are stored as text: JSON as indented documents, dates as
 * yyyy-MM-dd, and booleans are read back through flag.
 */
#include "accountrecord.h"
#include "databaselog.h"
#include "databasequeries.h"
#include "databaseutility.h"

#include <QJsonDocument>
#include <QSqlError>

using Model::Accounts::AccountPtr_t;
using Model::Accounts::AccountPtrList_t;
using Model::Accounts::Base;
using AccountField = DatabaseExtensionFields::Account;

namespace {
// Used in both directions for LastRateShown; stored text that does not parse gives an invalid
// QDate.
const QString kDateFormat = QStringLiteral("yyyy-MM-dd");
// Service contacts are built in with the schema and belong to no account.
constexpr int kServiceContactKind = 3;

// Objects and arrays are stored as indented JSON text; the parsers below give an empty object or
// array for text that is not one.
QString jsonText(const QJsonObject &object)
{
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Indented));
}

QString jsonText(const QJsonArray &array)
{
    return QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Indented));
}

QJsonObject jsonObject(const QString &text)
{
    return QJsonDocument::fromJson(text.toUtf8()).object();
}

QJsonArray jsonArray(const QString &text)
{
    return QJsonDocument::fromJson(text.toUtf8()).array();
}

// A bool stored through QVariant::toString becomes "true" or "false", so it round-trips; "FALSE"
// and "0" read as false, while "1" or "yes" read as true.
bool flag(const QString &text)
{
    return !(text.isEmpty() || text == QLatin1String("0")
             || text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0);
}

// Applies one stored field to the record; false for a number that is no field
// of the record.
bool applyField(Base &account, quint16 number, const QString &text)
{
    // The number is cast straight to the enum; a number outside the listed cases falls to default
    // and is reported as no field.
    switch (static_cast<AccountField>(number)) {
    case AccountField::SipLogin:
        account.setSipLogin(text);
        break;
    case AccountField::SipPassword:
        account.setSipPassword(text);
        break;
    case AccountField::SipDomain:
        account.setSipDomain(text);
        break;
    case AccountField::Type:
        // toUInt and toInt give 0 for text that is not a number, so a damaged value becomes the
        // enum's zero value.
        account.setType(static_cast<Base::Type>(text.toUInt()));
        break;
    case AccountField::CustomerType:
        account.setCustomerType(static_cast<Base::CustomerType>(text.toInt()));
        break;
    case AccountField::ClientNumber:
        account.setClientNumber(text);
        break;
    case AccountField::ExtensionNumber:
        account.setExtensionNumber(text);
        break;
    case AccountField::WorkplaceId:
        account.setWorkplaceId(text);
        break;
    case AccountField::Position:
        account.setPosition(text);
        break;
    case AccountField::PersonalAccount:
        account.setPersonalAccount(text);
        break;
    case AccountField::NotifyShown:
        account.setShowWelcome(flag(text));
        break;
    case AccountField::HintsShown:
        account.setHintsShown(jsonObject(text));
        break;
    case AccountField::CustomerPhone:
        account.setCustomerPhone(text);
        break;
    case AccountField::CustomerSmsCode:
        account.setCustomerSmsCode(text);
        break;
    case AccountField::RatedApp:
        account.setIsRatedApp(flag(text));
        break;
    case AccountField::LastRateShown:
        account.setLastRateShown(QDate::fromString(text, kDateFormat));
        break;
    case AccountField::LocationSip:
        account.setLocationSip(text);
        break;
    case AccountField::LocationSoftPhone:
        account.setLocationSoftPhone(text);
        break;
    case AccountField::LocationFmc:
        account.setLocationFmc(text);
        break;
    case AccountField::WorkplaceNumber:
        account.setWorkplaceNumber(text);
        break;
    case AccountField::BatteryHelpShown:
        account.setIsBatteryHelpShown(flag(text));
        break;
    case AccountField::PushTokenSettings:
        account.setPushTokensSettings(Model::PushTokensSettings(jsonObject(text)));
        break;
    case AccountField::RegistrationToken:
        account.setRegistrationToken(text);
        break;
    case AccountField::PollOptions:
        account.setPollOptions(jsonObject(text));
        break;
    case AccountField::Billing:
        account.setBilling(text);
        break;
    case AccountField::BestCallsCount:
        account.setBestCallsCount(text.toInt());
        break;
    case AccountField::CallsHistoryModelState:
        account.setCallsHistoryModelState(jsonArray(text));
        break;
    case AccountField::LastSeenMissedCallID:
        account.setLastSeenMissedCallID(text);
        break;
    // Kept by their own stores, or by nothing.
    case AccountField::RegistrationEvents:
    case AccountField::VoipCallSettings:
    default:
        return false;
    }
    return true;
}

// Every stored field of the record in the order it is written.
QList<QPair<AccountField, QVariant>> extensionValues(const Base &account)
{
    // The two fields that applyField rejects are not written here either; setAccountExtensionField
    // turns each QVariant into text, so a bool is stored as "true" or "false".
    return {
        {AccountField::SipLogin, account.sipLogin()},
        {AccountField::SipPassword, account.sipPassword()},
        {AccountField::SipDomain, account.sipDomain()},
        {AccountField::Position, account.position()},
        {AccountField::ExtensionNumber, account.extensionNumber()},
        {AccountField::Type, static_cast<int>(account.type())},
        {AccountField::ClientNumber, account.clientNumber()},
        {AccountField::CustomerType, static_cast<int>(account.customerType())},
        {AccountField::PersonalAccount, account.personalAccount()},
        {AccountField::WorkplaceId, account.workplaceId()},
        {AccountField::NotifyShown, account.needShowWelcome()},
        {AccountField::HintsShown, jsonText(account.hintsShown())},
        {AccountField::LastSeenMissedCallID, account.lastSeenMissedCallID()},
        {AccountField::CallsHistoryModelState, jsonText(account.callsHistoryModelState())},
        {AccountField::CustomerPhone, account.customerPhone()},
        {AccountField::CustomerSmsCode, account.customerSmsCode()},
        {AccountField::LastRateShown, account.lastRateShown().toString(kDateFormat)},
        {AccountField::RatedApp, account.isRatedApp()},
        {AccountField::LocationSip, account.locationSip()},
        {AccountField::LocationSoftPhone, account.locationSoftPhone()},
        {AccountField::LocationFmc, account.locationFmc()},
        {AccountField::WorkplaceNumber, account.workplaceNumber()},
        {AccountField::PushTokenSettings, jsonText(account.pushTokensSettings())},
        {AccountField::BatteryHelpShown, account.isBatteryHelpShown()},
        {AccountField::RegistrationToken, account.registrationToken()},
        {AccountField::PollOptions, jsonText(account.pollOptions())},
        {AccountField::Billing, account.billing()},
        {AccountField::BestCallsCount, account.bestCallsCount()},
    };
}

void bindAccountColumns(QSqlQuery &query, const Base &account)
{
    // These are the columns that the insert and the update share; editAccount binds :id
    // separately.
    query.bindValue(QStringLiteral(":name"), account.name());
    query.bindValue(QStringLiteral(":login"), account.login());
    query.bindValue(QStringLiteral(":password"), account.password());
    query.bindValue(QStringLiteral(":icon"), account.icon());
    query.bindValue(QStringLiteral(":icon_hash"), account.iconHash());
    query.bindValue(QStringLiteral(":kind"), static_cast<int>(account.kind()));
}
} // namespace

AccountPtrList_t DatabaseQueries::getAccounts() const
{
    AccountPtrList_t accounts;
    QSqlQuery query = getQuery();
    // Each row becomes a Base record; a record whose fields cannot be read is left out of the list
    // rather than returned half filled.
    if (!query.exec(
            QStringLiteral("select account_id, account_name, account_login, account_password, account_icon, "
                           "account_icon_hash, account_kind from accounts"))) {
        qCWarning(lcDatabase) << Q_FUNC_INFO << "query failed" << query.lastError().text();
        // A database with no accounts also gives an empty list; only the log tells the two cases
        // apart.
        return {};
    }
    while (query.next()) {
        AccountPtr_t account(new Base);
        account->setId(query.value(0).toInt());
        account->setName(query.value(1).toString());
        account->setLogin(query.value(2).toString());
        account->setPassword(query.value(3).toString());
        account->setIcon(query.value(4).toByteArray());
        account->setIconHash(query.value(5).toByteArray());
        account->setKind(static_cast<Base::Kind>(query.value(6).toInt()));
        if (loadAccountExtensionFields(account))
            accounts.append(account);
    }
    return accounts;
}

bool DatabaseQueries::loadAccountExtensionFields(AccountPtr_t account) const
{
    QSqlQuery query = getQuery();
    const bool prepared =
        query.prepare(QStringLiteral("select account_ext_field_type, account_ext_field_id, "
                                     "account_ext_field_value from account_ext where account_id=?"));
    // When prepare fails the bind is skipped, so lastError reports the prepare error.
    if (prepared)
        query.addBindValue(account->id());
    if (!prepared || !query.exec()) {
        qCWarning(lcDatabase) << Q_FUNC_INFO << query.lastError();
        return false;
    }
    while (query.next())
        applyField(*account, static_cast<quint16>(query.value(0).toUInt()), query.value(2).toString());
    return true;
}

int DatabaseQueries::addAccount(AccountPtr_t account) const
{
    // The transaction spans the row insert and every field insert, so a half-stored account is
    // never committed.
    QSqlDatabase database = getDatabase();
    if (!database.transaction()) {
        qCWarning(lcDatabase) << Q_FUNC_INFO << "Begin transaction error:" << database.lastError();
        return 0;
    }
    QSqlQuery query = getQuery();
    query.prepare(
        QStringLiteral("insert into accounts (account_name, account_login, account_password, account_icon, "
                       "account_icon_hash, account_kind) values (:name, :login, :password, :icon, "
                       ":icon_hash, :kind)"));
    bindAccountColumns(query, *account);
    // Kept so the record can get its old id back if anything after the insert fails.
    const int previousId = account->id();
    bool stored = query.exec();
    if (!stored)
        qCWarning(lcDatabase) << Q_FUNC_INFO << query.lastError().text();
    // Releases the insert before getLastInsertRowId and the field statements run on the same
    // connection.
    query.finish();
    int id = 0;
    if (stored) {
        id = getLastInsertRowId();
        // The new id must be on the record before updateAccountExtensions runs, because it keys
        // every field by account->id().
        account->setId(id);
        // An id of 0 means the rowid read failed, and the add is treated as failed.
        stored = id > 0 && updateAccountExtensions(account);
    }
    if (stored) {
        // The result of commitOrRollBack decides the outcome; on a failed commit the old id is
        // restored below as well.
        if (DatabaseUtility::commitOrRollBack(database, Q_FUNC_INFO))
            return id;
    } else {
        qCWarning(lcDatabase) << Q_FUNC_INFO << database.lastError().text();
        if (!database.rollback())
            qCWarning(lcDatabase) << Q_FUNC_INFO << "Rollback error:" << database.lastError();
    }
    // Nothing was stored: the record keeps the id it had.
    account->setId(previousId);
    return 0;
}

bool DatabaseQueries::updateAccountExtensions(AccountPtr_t account) const
{
    // Every field is written with field id 0; the first failure stops the loop, and the rest stay
    // unwritten for the caller's rollback.
    const QList<QPair<AccountField, QVariant>> values = extensionValues(*account);
    for (const auto &[field, value] : values) {
        if (!setAccountExtensionField(account->id(), field, value, 0))
            return false;
    }
    return true;
}

bool DatabaseQueries::setAccountExtensionField(int accountId, DatabaseExtensionFields::Account field,
                                               const QVariant &value, const qint64 fieldId) const
{
    // A row with the same account, type and field id is removed first, so the insert keeps one row
    // per key; a failed delete is logged there and the insert still runs.
    deleteAccountExtensionField(accountId, field, fieldId);
    QSqlQuery query = getQuery();
    query.prepare(
        QStringLiteral("insert into account_ext (account_id, account_ext_field_type, account_ext_field_id, "
                       "account_ext_field_value) values (:account_id, :account_ext_field_type, "
                       ":account_ext_field_id, :account_ext_field_value)"));
    query.bindValue(QStringLiteral(":account_id"), accountId);
    query.bindValue(QStringLiteral(":account_ext_field_type"), static_cast<int>(field));
    query.bindValue(QStringLiteral(":account_ext_field_id"), fieldId);
    // Every value is stored as its toString text, which is empty for a type QVariant cannot
    // convert.
    query.bindValue(QStringLiteral(":account_ext_field_value"), value.toString());
    if (query.exec())
        return true;
    // The value is left out: several fields hold passwords and tokens.
    qCWarning(lcDatabase) << Q_FUNC_INFO << "account:" << accountId << "field:" << field
                          << query.lastError().text();
    return false;
}

bool DatabaseQueries::deleteAccountExtensionField(int accountId, DatabaseExtensionFields::Account field,
                                                  const qint64 fieldId) const
{
    QSqlQuery query = getQuery();
    query.prepare(
        QStringLiteral("delete from account_ext where account_id=:account_id and account_ext_field_type = "
                       ":account_ext_field_type and account_ext_field_id = :account_ext_field_id"));
    query.bindValue(QStringLiteral(":account_id"), accountId);
    query.bindValue(QStringLiteral(":account_ext_field_type"), static_cast<int>(field));
    query.bindValue(QStringLiteral(":account_ext_field_id"), fieldId);
    if (query.exec())
        return true;
    qCWarning(lcDatabase) << Q_FUNC_INFO << query.lastError().text();
    return false;
}

bool DatabaseQueries::isAccountExists(AccountPtr_t account) const
{
    return findAccountId(account) != -1;
}

int DatabaseQueries::findAccountId(AccountPtr_t account) const
{
    // Login and password must both match; the result is one matching row's id, or -1 when nothing
    // matches or the query fails.
    QSqlQuery query = getQuery();
    query.prepare(
        QStringLiteral("select account_id from accounts where account_login = :login and account_password "
                       "= :password"));
    query.bindValue(QStringLiteral(":login"), account->login());
    query.bindValue(QStringLiteral(":password"), account->password());
    if (!query.exec()) {
        qCWarning(lcDatabase) << Q_FUNC_INFO << "query failed" << query.lastError().text();
        return -1;
    }
    return query.next() ? query.value(0).toInt() : -1;
}

bool DatabaseQueries::editAccount(AccountPtr_t account) const
{
    QSqlDatabase database = getDatabase();
    if (!database.transaction()) {
        qCWarning(lcDatabase) << Q_FUNC_INFO << "Begin transaction error:" << database.lastError();
        return false;
    }
    QSqlQuery query = getQuery();
    // Static, so the text is built once; %1 and %2 are filled with runs of spaces that only lay
    // out the SQL.
    static const QString statement =
        QStringLiteral(
            "update accounts set%1account_name=:name,%1account_login=:login,%1account_password=:password,"
            "%1account_icon=:icon,%1account_icon_hash=:icon_hash,%1account_kind=:kind%2where "
            "account_id=:id")
            .arg(QString(23, u' '), QString(20, u' '));
    query.prepare(statement);
    bindAccountColumns(query, *account);
    query.bindValue(QStringLiteral(":id"), account->id());
    bool stored = query.exec();
    if (!stored)
        qCWarning(lcDatabase) << Q_FUNC_INFO << query.lastError().text();
    else if (query.numRowsAffected() < 1)
        stored = false; // no such account: nothing to add fields to
    // Releases the update before updateAccountExtensions runs its own statements.
    query.finish();
    // Fields are rewritten only when the row update changed a row.
    stored = stored && updateAccountExtensions(account);
    if (stored)
        return DatabaseUtility::commitOrRollBack(database, Q_FUNC_INFO);
    // The old row and every old field stay as they were.
    if (!database.rollback())
        qCWarning(lcDatabase) << Q_FUNC_INFO << "Rollback error:" << database.lastError();
    return false;
}

bool DatabaseQueries::deleteAccount(const int accountId) const
{
    // No transaction is opened here: the account row goes first, then every non-service contact
    // that no relation row refers to, across all accounts.
    QSqlQuery query = getQuery();
    query.prepare(QStringLiteral("delete from accounts where account_id=:id"));
    query.bindValue(QStringLiteral(":id"), accountId);
    if (!query.exec()) {
        qCWarning(lcDatabase) << Q_FUNC_INFO << " line = " << 373 << " " << query.lastError().text();
        return false;
    }
    // The same query object is reused, and prepare replaces the earlier statement.
    query.prepare(
        QStringLiteral("delete from contacts where contact_kind <> :service_kind and not exists (select 0 "
                       "from accounts_contacts ac where ac.contact_kind = contacts.contact_kind and "
                       "ac.contact_id = contacts.contact_id)"));
    query.bindValue(QStringLiteral(":service_kind"), kServiceContactKind);
    if (!query.exec()) {
        qCWarning(lcDatabase) << Q_FUNC_INFO << " line = " << 381 << " " << query.lastError().text();
        return false;
    }
    return true;
}

bool DatabaseQueries::clearAccounts() const
{
    QSqlQuery query = getQuery();
    // Removes every account row; this statement itself touches neither the extension rows nor the
    // relations.
    if (query.exec(QStringLiteral("delete from accounts")))
        return true;
    qCWarning(lcDatabase) << Q_FUNC_INFO << "error clear accounts" << query.lastError().text();
    return false;
}

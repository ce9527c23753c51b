/*
 * Stores contacts of the regular, workplace and service kinds as rows in contacts keyed by kind
 * and numeric id. Numbers, e-mails, web URLs, the icon hash and workplace fields go into
 * contacts_ext rows, and account links go into accounts_contacts rows. Reads select the columns,
 * build the contact through the factory and then load its extension rows; writes insert or update
 * the row, rewrite the extension rows and link the account. contactRowId turns the text id into
 * the integer that every statement binds, and addContact, updateContact and deleteContact refuse
 * an id that fails it. The public multi-row writers run their steps through
 * DatabaseUtility::runInTransaction and hand it the success of those steps.
 */
#include "contactfactory.h"
#include "contactworkplace.h"
#include "databaselog.h"
#include "databasequeries.h"
#include "databaseutility.h"
#include "jsontypedfield.h"

#include <QJsonArray>
#include <QSqlError>

using Model::Contacts::ContactConstPtr_t;
using Model::Contacts::ContactPtr_t;
using Model::Contacts::ContactPtrList_t;
using Model::Contacts::Identity;
using Model::Contacts::Kinds;
using Model::Contacts::Workplace;
using Model::Contacts::JsonAdapters::JsonTypedField;
using ContactField = DatabaseExtensionFields::Contact;

namespace {

// The column order here is the index order that createContact reads, so a change must move both.
const QString kContactColumns =
    QStringLiteral("select contact_id, contact_name, contact_surname, contact_patronymic, contact_company, "
                   "contact_position, contact_address, contact_icon from contacts");

bool isStoredKind(Kinds kind)
{
    // Only these kinds have rows; reads of any other kind return an empty list, and adds refuse
    // them.
    return kind == Kinds::Regular || kind == Kinds::Workplace || kind == Kinds::Service;
}

// Binds the kind and the numeric row id under the names every contact statement uses; the caller
// passes the id already converted.
void bindIdentity(QSqlQuery &query, const Identity &identity, qint64 rowId)
{
    query.bindValue(QStringLiteral(":contact_kind"), int(identity.first));
    query.bindValue(QStringLiteral(":contact_id"), rowId);
}

// Runs a prepared statement on one account-contact relation; a failure is
// logged under the signature of the operation that asked for it.
bool execRelationStatement(QSqlQuery &query, const Identity &identity, int accountId, const char *signature)
{
    query.bindValue(QStringLiteral(":account_id"), accountId);
    // An id that is not decimal binds 0, which no contact stored by addContactUnlocked has, since
    // those ids are above 0.
    bindIdentity(query, identity, DatabaseQueries::contactRowId(identity.second).value_or(0));
    if (query.exec())
        return true;
    qCWarning(lcDatabase).noquote() << signature << query.lastError().text();
    return false;
}

void applyWorkplaceField(Workplace &workplace, ContactField field, const QVariant &value)
{
    const QString text = value.toString();
    switch (field) {
    case ContactField::AName:
        // AName is read as a number; ProcessName and PercentOfCreation as integers; the rest as
        // text.
        workplace.setAName(value.toLongLong());
        break;
    case ContactField::DialId:
        workplace.setDialId(text);
        break;
    case ContactField::SipId:
        workplace.setSipId(text);
        break;
    case ContactField::ProcessName:
        workplace.setProcessName(static_cast<Workplace::ProcessName>(value.toInt()));
        break;
    case ContactField::PercentOfCreation:
        // Clamped to 0..100 before it is narrowed to uchar, so a stored 250 reads as 100 and -5
        // reads as 0.
        workplace.setPercentOfCreation(uchar(qBound(0, value.toInt(), 100)));
        break;
    case ContactField::Role:
        workplace.setRole(text);
        break;
    case ContactField::VisibleNumber:
        workplace.setVisibleNumber(text);
        break;
    case ContactField::CreatingToken:
        workplace.setCreatingToken(text);
        break;
    case ContactField::Login:
        workplace.setLogin(text);
        break;
    case ContactField::LocationSip:
        workplace.setLocationSip(text);
        break;
    case ContactField::LocationSoftPhone:
        workplace.setLocationSoftPhone(text);
        break;
    case ContactField::LocationFmc:
        workplace.setLocationFmc(text);
        break;
    default:
        break;
    }
}

} // namespace

std::optional<qint64> DatabaseQueries::contactRowId(const Model::Contacts::Id &id)
{
    bool isNumber = false;
    // Base 10 only, so "0x1F" is refused; "-3" parses but is refused as negative, and "0" passes
    // here.
    const qint64 value = id.toLongLong(&isNumber, 10);
    // toLongLong accepts surrounding blanks; a stored id is the bare digits.
    if (!isNumber || id.trimmed() != id || value < 0)
        return std::nullopt;
    return value;
}

ContactPtrList_t DatabaseQueries::getContacts(int accountId, Kinds kind) const
{
    if (!isStoredKind(kind))
        return {};
    QSqlQuery query = getQuery();
    // The kind is bound a second time under its own name, so the subquery matches on kind as well
    // as id.
    query.prepare(
        kContactColumns
        + QStringLiteral(" where contact_kind=:kind and contact_id in (select contact_id from "
                         "accounts_contacts where contact_kind=:relation_kind and account_id=:account_id)"));
    query.bindValue(QStringLiteral(":kind"), int(kind));
    query.bindValue(QStringLiteral(":relation_kind"), int(kind));
    query.bindValue(QStringLiteral(":account_id"), accountId);
    return readContacts(query, kind);
}

ContactPtrList_t DatabaseQueries::getContacts(Kinds kind) const
{
    if (!isStoredKind(kind))
        return {};
    QSqlQuery query = getQuery();
    // All contacts of the kind, whether any account links them or not.
    query.prepare(kContactColumns + QStringLiteral(" where contact_kind=:kind"));
    query.bindValue(QStringLiteral(":kind"), int(kind));
    return readContacts(query, kind);
}

ContactPtrList_t DatabaseQueries::readContacts(QSqlQuery &query, Kinds kind) const
{
    ContactPtrList_t result;
    // A failure gives an empty list, logged at debug level, the same result as no rows.
    if (!query.exec()) {
        qCDebug(lcDatabase) << Q_FUNC_INFO << query.lastError();
        return result;
    }
    while (query.next())
        result.append(createContact(query, kind));
    return result;
}

ContactPtr_t DatabaseQueries::createContact(const QSqlQuery &row, Kinds kind) const
{
    ContactPtr_t contact = Model::Contacts::Factory::create(kind);
    if (!contact)
        return contact;
    // The integer column is written back as decimal text, the form contactRowId accepts.
    contact->setId(QString::number(row.value(0).toLongLong()));
    contact->setName(row.value(1).toString());
    contact->setSurname(row.value(2).toString());
    contact->setPatronymic(row.value(3).toString());
    contact->setCompany(row.value(4).toString());
    contact->setPosition(row.value(5).toString());
    contact->setAddress(row.value(6).toString());
    contact->setIcon(row.value(7).toByteArray());
    // Each contact costs one more query, for its extension rows.
    getAdditionalContactInfo(contact);
    return contact;
}

qint64 DatabaseQueries::generateNextContactId(Kinds kind) const
{
    QSqlQuery query = getQuery();
    // max over no rows is NULL, whose toLongLong is 0, so the first id of a kind is 1; a failed
    // exec makes next fail and gives -1.
    if (!query.prepare(QStringLiteral("select max(contact_id) from contacts where contact_kind=?")))
        return -1;
    query.addBindValue(int(kind));
    query.exec();
    if (!query.next())
        return -1;
    return query.value(0).toLongLong() + 1;
}

qint64 DatabaseQueries::addContact(ContactConstPtr_t contact, int accountId) const
{
    qint64 id = 0;
    DatabaseUtility::runInTransaction(Q_FUNC_INFO, [&] {
        id = addContactUnlocked(contact, accountId);
        // A nonzero id tells runInTransaction that the steps succeeded.
        return id != 0;
    });
    return id;
}

qint64 DatabaseQueries::addContactUnlocked(ContactConstPtr_t contact, int accountId) const
{
    if (!contact || !isStoredKind(contact->kind())) {
        qCWarning(lcDatabase) << Q_FUNC_INFO << "contact is null or of a kind that is not stored";
        return 0;
    }
    ContactConstPtr_t stored = contact;
    qint64 id = 0;
    if (contact->empty()) {
        // A new contact: it is stored, with its rows and relation, under the
        // next free id of its kind.
        id = generateNextContactId(contact->kind());
        // A failed id read (-1) refuses the add before anything is written.
        if (id <= 0)
            return 0;
        // The caller's const contact keeps its own id; from here on, stored points at the copy
        // with the new id.
        QSharedPointer<Model::Contacts::Base> copy(contact->clone());
        copy->setId(QString::number(id));
        stored = copy;
    } else if (const std::optional<qint64> rowId = contactRowId(contact->id()); rowId && *rowId > 0) {
        id = *rowId;
    } else {
        qCWarning(lcDatabase) << Q_FUNC_INFO << "refused: the contact id is not a decimal number"
                              << contact->id();
        return 0;
    }

    QSqlQuery query = getQuery();
    // When a row with the same kind and id already exists, the replace overwrites its columns
    // instead of failing.
    query.prepare(QStringLiteral(
        "insert or replace into contacts (contact_kind, contact_id, contact_name, contact_surname, "
        "contact_patronymic, contact_company, contact_position, contact_address, contact_icon) values "
        "(:kind, :id, :name, :surname, :patronymic, :company, :position, :address, :icon)"));
    query.bindValue(QStringLiteral(":kind"), int(stored->kind()));
    query.bindValue(QStringLiteral(":id"), id);
    query.bindValue(QStringLiteral(":name"), stored->name());
    query.bindValue(QStringLiteral(":surname"), stored->surname());
    query.bindValue(QStringLiteral(":patronymic"), stored->patronymic());
    query.bindValue(QStringLiteral(":company"), stored->company());
    query.bindValue(QStringLiteral(":position"), stored->position());
    query.bindValue(QStringLiteral(":address"), stored->address());
    query.bindValue(QStringLiteral(":icon"), stored->icon());
    if (!query.exec()) {
        qCDebug(lcDatabase) << Q_FUNC_INFO << query.lastError();
        return 0;
    }
    // The replace removed the old extension rows through the cascade.
    if (!addContactAdditionalInfo(stored) || !addAccountContactRelation(stored->identity(), accountId))
        return 0;
    return id;
}

bool DatabaseQueries::updateContact(ContactPtr_t contact) const
{
    // Refused before any transaction opens when the contact is null or contactRowId rejects its
    // id.
    const std::optional<qint64> rowId = contact ? contactRowId(contact->id()) : std::nullopt;
    if (!rowId) {
        qCWarning(lcDatabase) << Q_FUNC_INFO << "refused: no contact or an id that is not a decimal number";
        return false;
    }
    return DatabaseUtility::runInTransaction(Q_FUNC_INFO, [&] {
        QSqlQuery query = getQuery();
        query.prepare(QStringLiteral(
            "update contacts set contact_name = :name, contact_surname = :surname, contact_patronymic = "
            ":patronymic, contact_company = :company, contact_position = :position, contact_address = "
            ":address, contact_icon = :icon where contact_kind = :contact_kind and contact_id = "
            ":contact_id"));
        query.bindValue(QStringLiteral(":name"), contact->name());
        query.bindValue(QStringLiteral(":surname"), contact->surname());
        query.bindValue(QStringLiteral(":patronymic"), contact->patronymic());
        query.bindValue(QStringLiteral(":company"), contact->company());
        query.bindValue(QStringLiteral(":position"), contact->position());
        query.bindValue(QStringLiteral(":address"), contact->address());
        query.bindValue(QStringLiteral(":icon"), contact->icon());
        bindIdentity(query, contact->identity(), *rowId);
        if (!query.exec()) {
            qCDebug(lcDatabase) << Q_FUNC_INFO << query.lastError();
            return false;
        }
        if (query.numRowsAffected() < 1)
            return true; // not stored: nothing to rewrite, and no row is created
        // Delete, then rewrite: numbers, e-mails and an icon hash the contact
        // no longer has must not come back on the next load.
        QSqlQuery clear = getQuery();
        clear.prepare(QStringLiteral(
            "delete from contacts_ext where contact_kind = :contact_kind and contact_id = :contact_id"));
        bindIdentity(clear, contact->identity(), *rowId);
        if (!clear.exec()) {
            qCDebug(lcDatabase) << Q_FUNC_INFO << clear.lastError();
            return false;
        }
        // Writes every current extension row with the same writer that an add uses.
        return addContactAdditionalInfo(contact);
    });
}

bool DatabaseQueries::deleteContact(const Identity &identity, int accountId) const
{
    qCDebug(lcDatabase) << Q_FUNC_INFO;
    const std::optional<qint64> rowId = contactRowId(identity.second);
    if (!rowId) {
        qCWarning(lcDatabase) << Q_FUNC_INFO << "refused: the contact id is not a decimal number";
        return false;
    }
    return DatabaseUtility::runInTransaction(Q_FUNC_INFO, [&] {
        // The relation is removed first, so the count below no longer includes this account.
        if (!removeAccountContactRelation(identity, accountId))
            return false;
        // Other accounts still hold it: it stays for them.
        if (getAccountContactRelationsCount(identity) > 0)
            return true;
        QSqlQuery query = getQuery();
        query.prepare(QStringLiteral(
            "delete from contacts where contact_kind=:contact_kind and contact_id=:contact_id"));
        bindIdentity(query, identity, *rowId);
        if (!query.exec()) {
            qCDebug(lcDatabase) << Q_FUNC_INFO << query.lastError();
            return false;
        }
        return true;
    });
}

bool DatabaseQueries::addAccountContactRelation(const Identity &identity, int accountId) const
{
    QSqlQuery query = getQuery();
    // On a uniqueness conflict the replace swaps the row instead of failing, so linking again
    // succeeds.
    query.prepare(QStringLiteral("insert or replace into accounts_contacts (account_id, contact_kind, "
                                 "contact_id) values (:account_id, :contact_kind, :contact_id)"));
    return execRelationStatement(query, identity, accountId, Q_FUNC_INFO);
}

bool DatabaseQueries::removeAccountContactRelation(const Identity &identity, int accountId) const
{
    QSqlQuery query = getQuery();
    query.prepare(QStringLiteral("delete from accounts_contacts where account_id=:account_id and "
                                 "contact_kind=:contact_kind and contact_id=:contact_id"));
    return execRelationStatement(query, identity, accountId, Q_FUNC_INFO);
}

int DatabaseQueries::getAccountContactRelationsCount(const Identity &identity) const
{
    QSqlQuery query = getQuery();
    query.prepare(QStringLiteral("select count(account_id) from accounts_contacts where "
                                 "contact_kind=:contact_kind and contact_id=:contact_id"));
    // A non-decimal id binds 0; a failed query also gives 0, the same as no relations.
    bindIdentity(query, identity, contactRowId(identity.second).value_or(0));
    if (!query.exec()) {
        qCWarning(lcDatabase) << Q_FUNC_INFO << query.lastError().text();
        return 0;
    }
    return query.next() ? query.value(0).toInt() : 0;
}

bool DatabaseQueries::addContactAdditionalInfo(ContactConstPtr_t contact) const
{
    if (!contact) {
        qCWarning(lcDatabase) << Q_FUNC_INFO << "contact is null";
        return false;
    }
    // The call comes before && written, so every field is still attempted after a failure, and one
    // failure makes the result false.
    bool written = true;
    const auto write = [&](ContactField field, qint64 fieldId, const QVariant &value,
                           const QString &description) {
        written = setAdditionalContactInfoField(contact, field, fieldId, value, description) && written;
    };
    // An empty icon hash writes no row, so after updateContact clears the rows it stays absent on
    // the next load.
    if (!contact->iconHash().isEmpty())
        write(ContactField::IconHash, 0, contact->iconHash(), QString());
    for (const auto &element : contact->emails()) {
        // Each JSON element is split into id, value and type, and the type is stored as the row's
        // description.
        const JsonTypedField typed(element);
        write(ContactField::Email, typed.fieldId(), typed.fieldValue(), typed.fieldType());
    }
    for (const auto &element : contact->webUrls()) {
        const JsonTypedField typed(element);
        write(ContactField::WebUrl, typed.fieldId(), typed.fieldValue(), typed.fieldType());
    }
    // Null entries are skipped; each number is stored as its phone with DTMF under its own id.
    const auto numbers = contact->numbersContainer();
    for (const auto &number : numbers) {
        if (number)
            write(ContactField::Number, number->id(), number->phoneWithDtmf(), number->description());
    }
    // Workplace fields use field id 0 and are written even when empty, unlike the icon hash.
    if (contact->kind() == Kinds::Workplace) {
        // When a contact of the workplace kind is not a Workplace object, no workplace fields are
        // written.
        const auto *workplace = qobject_cast<const Workplace *>(contact.data());
        if (workplace) {
            write(ContactField::AName, 0, workplace->aName(), QString());
            write(ContactField::DialId, 0, workplace->dialId(), QString());
            write(ContactField::SipId, 0, workplace->sipId(), QString());
            write(ContactField::ProcessName, 0, int(workplace->processName()), QString());
            write(ContactField::PercentOfCreation, 0, int(workplace->percentOfCreation()), QString());
            write(ContactField::Role, 0, workplace->role(), QString());
            write(ContactField::VisibleNumber, 0, workplace->visibleNumber(), QString());
            write(ContactField::Login, 0, workplace->login(), QString());
            write(ContactField::CreatingToken, 0, workplace->creatingToken(), QString());
            write(ContactField::LocationSip, 0, workplace->locationSip(), QString());
            write(ContactField::LocationSoftPhone, 0, workplace->locationSoftPhone(), QString());
            write(ContactField::LocationFmc, 0, workplace->locationFmc(), QString());
        }
    }
    return written;
}

bool DatabaseQueries::setAdditionalContactInfoField(ContactConstPtr_t contact, ContactField field,
                                                    const qint64 &fieldId, const QVariant &value,
                                                    const QString &description) const
{
    QSqlQuery query = getQuery();
    query.prepare(QStringLiteral(
        "insert or replace into contacts_ext (contact_kind, contact_id, field_type, field_id, field_value, "
        "field_description) values (:contact_kind, :contact_id, :field_type, :field_id, :field_value, "
        ":field_description)"));
    // A non-decimal id binds 0; the callers in this source pass contacts whose id already passed
    // contactRowId.
    bindIdentity(query, contact->identity(), contactRowId(contact->id()).value_or(0));
    query.bindValue(QStringLiteral(":field_type"), int(field));
    query.bindValue(QStringLiteral(":field_id"), fieldId);
    // The QVariant is bound as it is, so its type decides how the value is stored.
    query.bindValue(QStringLiteral(":field_value"), value);
    query.bindValue(QStringLiteral(":field_description"), description);
    if (query.exec())
        return true;
    // The value is left out: a workplace's creating token is a secret.
    qCWarning(lcDatabase) << Q_FUNC_INFO << "field:" << int(field) << query.lastError();
    return false;
}

void DatabaseQueries::getAdditionalContactInfo(ContactPtr_t contact) const
{
    QSqlQuery query = getQuery();
    query.prepare(
        QStringLiteral("select field_id, field_type, field_value, field_description from contacts_ext "
                       "where contact_kind=:contact_kind and contact_id=:contact_id"));
    bindIdentity(query, contact->identity(), contactRowId(contact->id()).value_or(0));
    if (!query.exec()) {
        qCWarning(lcDatabase) << Q_FUNC_INFO << query.lastError();
        return;
    }
    // Only a real Workplace object receives workplace fields; for any other contact those rows are
    // ignored.
    auto *workplace =
        contact->kind() == Kinds::Workplace ? qobject_cast<Workplace *>(contact.data()) : nullptr;
    // Collected and set once at the end, so a contact with no rows of a kind keeps the list it
    // had.
    Model::Contacts::Base::NumbersContainerT numbers;
    QJsonArray emails;
    QJsonArray webUrls;
    while (query.next()) {
        const qint64 fieldId = query.value(0).toLongLong();
        const uint type = query.value(1).toUInt();
        const QVariant value = query.value(2);
        const QString description = query.value(3).toString();
        switch (static_cast<ContactField>(type)) {
        case ContactField::Number:
            numbers.append(QSharedPointer<PhoneNumber>::create(fieldId, value.toString(), description));
            break;
        case ContactField::Email:
            emails.append(JsonTypedField(fieldId, description, value.toString()));
            break;
        case ContactField::WebUrl:
            webUrls.append(JsonTypedField(fieldId, description, value.toString()));
            break;
        case ContactField::IconHash:
            contact->setIconHash(value.toByteArray());
            break;
        case ContactField::UnusedTypedFields:
            break;
        default:
            // Numbers above LocationFmc are ignored; the rest reach applyWorkplaceField, whose
            // default skips any number it does not handle.
            if (workplace && type <= uint(ContactField::LocationFmc))
                applyWorkplaceField(*workplace, static_cast<ContactField>(type), value);
            break;
        }
    }
    if (!emails.isEmpty())
        contact->setEmails(emails);
    if (!webUrls.isEmpty())
        contact->setWebUrls(webUrls);
    if (!numbers.isEmpty())
        contact->setNumbers(numbers);
}

bool DatabaseQueries::bulkDeleteContactsByAccountIdAndKind(int accountId, Kinds kind) const
{
    qCDebug(lcDatabase) << Q_FUNC_INFO;
    return DatabaseUtility::runInTransaction(
        Q_FUNC_INFO, [&] { return bulkDeleteContactsByAccountIdAndKindUnlocked(accountId, kind); });
}

bool DatabaseQueries::bulkDeleteContactsByAccountIdAndKindUnlocked(int accountId, Kinds kind) const
{
    // Unlinking comes first, so the orphan query below no longer sees this account's relations.
    QSqlQuery unlink = getQuery();
    unlink.prepare(QStringLiteral("delete from accounts_contacts where account_id=:account_id and "
                                  "contact_kind=:kind"));
    unlink.bindValue(QStringLiteral(":account_id"), accountId);
    unlink.bindValue(QStringLiteral(":kind"), int(kind));
    if (!unlink.exec()) {
        qCWarning(lcDatabase) << Q_FUNC_INFO << unlink.lastError();
        return false;
    }
    // Contacts of the kind that no account holds any more go, with their
    // extension rows; those another account holds stay.
    QSqlQuery orphans = getQuery();
    // This covers the whole kind, not only the contacts this account held; the subquery matches on
    // kind too, so a relation of another kind with the same id keeps nothing.
    orphans.prepare(
        QStringLiteral("delete from contacts where contact_kind=:kind and contact_id not in "
                       "(select contact_id from accounts_contacts where contact_kind=:relation_kind)"));
    orphans.bindValue(QStringLiteral(":kind"), int(kind));
    orphans.bindValue(QStringLiteral(":relation_kind"), int(kind));
    if (!orphans.exec()) {
        qCWarning(lcDatabase) << Q_FUNC_INFO << orphans.lastError();
        return false;
    }
    return true;
}

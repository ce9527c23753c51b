/*
 * Builds a lookup from subscriber numbers to the name, short number and registration to show for
 * them, and uses it to rewrite both parties of call records. Accounts and workplace contacts are
 * keyed by their numbers as given, other contacts by their numbers turned into the records' form.
 * add() drops empty keys and lets a later entry for a key replace an earlier one, so the order of
 * addAccount and addContact calls decides which entry a shared number keeps. describe() then looks
 * up each side of a record by exact key.
 */
#include "recordsnumberdirectory.h"

#include "accountbase.h"
#include "calltypes.h"
#include "contactbase.h"
#include "contactworkplace.h"
#include "phonenumber.h"
#include "phonenumberformatterregexp.h"
#include "recordshistorymodel.h"

#include <QCoreApplication>

namespace {

// The form the records give a subscriber number in: digits with the
// country code 7 and no "+".
QString recordsForm(const QString &text)
{
    // Example: a cleaned "+71234567890" becomes "71234567890", a cleaned "81234567890" also
    // becomes "71234567890"; any other first character is kept.
    QString number = PhoneNumberFormatterRegexp(text).cleanedNumber;
    if (number.startsWith(u'+'))
        number.remove(0, 1);
    else if (number.startsWith(u'8'))
        number.replace(0, 1, u'7');
    return number;
}

} // namespace

void RecordsNumberDirectory::add(const QString &number, const Entry &entry)
{
    // A blank number names nobody: mapping it would name every record
    // without a number after someone.
    if (!number.isEmpty())
        m_entries.insert(number, entry);
}

void RecordsNumberDirectory::addAccount(const Model::Accounts::Base &account)
{
    const QString name = account.name();
    const QString shortNumber = account.extensionNumber();
    // All four entries share the name and short number; if two of the account's numbers are equal,
    // the later line's location wins.
    add(account.sipLogin(), {name, shortNumber, RecordsHistoryModel::DefaultLocation});
    add(account.locationSip(), {name, shortNumber, RecordsHistoryModel::SipLocation});
    add(account.locationSoftPhone(), {name, shortNumber, RecordsHistoryModel::SoftPhoneLocation});
    add(account.locationFmc(), {name, shortNumber, RecordsHistoryModel::FmcLocation});
}

void RecordsNumberDirectory::addContact(const Model::Contacts::Base &contact)
{
    const QString name = contact.fullName();
    if (const auto *workplace = qobject_cast<const Model::Contacts::Workplace *>(&contact)) {
        const QString shortNumber = workplace->dialId();
        add(workplace->sipId(), {name, shortNumber, RecordsHistoryModel::DefaultLocation});
        add(workplace->locationSip(), {name, shortNumber, RecordsHistoryModel::SipLocation});
        add(workplace->locationSoftPhone(), {name, shortNumber, RecordsHistoryModel::SoftPhoneLocation});
        add(workplace->locationFmc(), {name, shortNumber, RecordsHistoryModel::FmcLocation});
        const QString extension = QCoreApplication::translate("QObject", "Extension");
        // Numbers described with the translated "Extension" text are left out; the rest get
        // DefaultLocation and replace any registration entry with the same number.
        for (const QSharedPointer<PhoneNumber> &number : workplace->numbersContainer()) {
            if (number->description() != extension)
                add(number->number(), {name, shortNumber, RecordsHistoryModel::DefaultLocation});
        }
        return;
    }
    for (const QSharedPointer<PhoneNumber> &number : contact.numbersContainer()) {
        if (number->number().isEmpty())
            continue;
        const QString key = recordsForm(number->number());
        // The records' form is both the key and the short number shown.
        add(key, {name, key, RecordsHistoryModel::DefaultLocation});
    }
}

std::optional<RecordsNumberDirectory::Entry> RecordsNumberDirectory::find(const QString &number) const
{
    // Exact match only: a record's number must already be in the form its key was added in.
    const auto found = m_entries.constFind(number);
    if (found == m_entries.constEnd())
        return std::nullopt;
    return *found;
}

void RecordsNumberDirectory::describe(RecordsHistoryItem &item) const
{
    // Example: an Incoming record with an unknown caller, a known called workplace and service "S"
    // gets the caller's visible number as userName, the workplace's name as outName and "S" as
    // outNumber. An Internal record whose called side is known stops after the short numbers and
    // never uses the service.
    const CallTypes::TypeId type = CallTypes::callTypeId(item.callType);
    if (const std::optional<Entry> caller = find(item.userNumber)) {
        item.userNumberLocation = caller->location;
        item.userName = caller->name;
        if (type == CallTypes::Internal)
            item.userNumber = caller->number;
    } else {
        item.userName = PhoneNumberFormatterRegexp(item.userNumber).visibleNumber;
    }
    if (const std::optional<Entry> called = find(item.outNumber)) {
        item.outNumberLocation = called->location;
        item.outName = called->name;
        if (type == CallTypes::Internal) {
            item.outNumber = called->number;
            return;
        }
    } else if (item.outNumber.startsWith(QLatin1String("group")) && !item.service.isEmpty()) {
        item.outNumber = item.service;
    }
    // A record without a service text keeps the number it has: an empty
    // text in its place would show nothing at all.
    if (item.service.isEmpty())
        return;
    if (type == CallTypes::Incoming)
        item.outNumber = item.service;
    else if (type == CallTypes::Outgoing || type == CallTypes::Forwarded)
        item.userNumber = item.service;
}

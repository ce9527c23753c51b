/*
 * Keeps the company's numbers in memory and changes them as calls come in. m_own holds the owned
 * numbers by kind, m_offers and m_regionNumbers are catalogues from the data that these methods
 * never change, and m_blackLists maps each number to its masks. Each method turns its parameters
 * into a result, success or error answer from DemoAnswer. add moves an offer into m_own and opens
 * an empty blacklist for it; remove and restore only mark the entry in place, so a deleted number
 * stays owned.
 */
#include "demonumbers.h"

#include "demoanswers.h"

namespace {
const QString kNumber = QStringLiteral("number");

// Every refusal made through numberRefused shares the code -32000 and differs only in its reason.
QJsonObject numberRefused(const QString &reason)
{
    return DemoAnswer::error(-32000, reason);
}
} // namespace

DemoNumbers::DemoNumbers(const QJsonObject &data)
    : m_offers(data.value(QStringLiteral("numberOffers")).toObject())
    , m_regionNumbers(data.value(QStringLiteral("regionNumbers")).toObject())
{
    // serviceNumbers maps each kind to a list of number objects; an entry that is not an object
    // becomes an empty object.
    const QJsonObject own = data.value(QStringLiteral("serviceNumbers")).toObject();
    for (auto it = own.begin(); it != own.end(); ++it) {
        const QJsonArray numbers = it.value().toArray();
        for (const QJsonValue &number : numbers)
            m_own[it.key()].append(number.toObject());
    }
    // blackLists is keyed by number; only numbers listed here or added later through add can have
    // their masks read or changed.
    const QJsonObject lists = data.value(QStringLiteral("blackLists")).toObject();
    for (auto it = lists.begin(); it != lists.end(); ++it) {
        QStringList masks;
        const QJsonArray entries = it.value().toArray();
        for (const QJsonValue &mask : entries)
            masks.append(mask.toString());
        m_blackLists.insert(it.key(), masks);
    }
}

// Returns a pointer into m_own so that remove and restore can edit the entry in place; callers use
// it at once, before m_own changes.
QJsonObject *DemoNumbers::findOwn(const QString &number)
{
    for (QList<QJsonObject> &numbers : m_own) {
        for (QJsonObject &own : numbers) {
            if (own.value(kNumber).toString() == number)
                return &own;
        }
    }
    return nullptr;
}

bool DemoNumbers::isOwn(const QString &number) const
{
    for (const QList<QJsonObject> &numbers : m_own) {
        for (const QJsonObject &own : numbers) {
            if (own.value(kNumber).toString() == number)
                return true;
        }
    }
    return false;
}

QJsonObject DemoNumbers::list(const QString &kind, const ObjectsOfNumber &objectsOf) const
{
    QJsonArray numbers;
    // Each entry is copied before its objects are added from the callback, so m_own never stores
    // objects. An unknown kind gives an empty list.
    for (QJsonObject number : m_own.value(kind)) {
        number.insert(QStringLiteral("objects"), objectsOf(number.value(kNumber).toString()));
        numbers.append(number);
    }
    return DemoAnswer::result(QJsonObject {{QStringLiteral("numberList"), numbers}});
}

QJsonObject DemoNumbers::offers(const QJsonObject &params) const
{
    const QJsonArray all =
        m_offers.value(params.value(QStringLiteral("type_city_category")).toString()).toArray();
    // Without a limit, every offer of the category may be returned. Owned numbers are skipped and
    // do not count: with limit 2 and offers A, B, C where B is owned, the answer is A and C.
    const int limit = params.value(QStringLiteral("limit")).toInt(int(all.size()));
    QJsonArray offered;
    for (const QJsonValue &offer : all) {
        if (offered.size() >= limit)
            break;
        if (!isOwn(offer.toObject().value(kNumber).toString()))
            offered.append(offer);
    }
    return DemoAnswer::result(QJsonObject {{QStringLiteral("number_list"), offered}});
}

QJsonObject DemoNumbers::regionNumbers(const QJsonObject &params) const
{
    const QJsonArray all =
        m_regionNumbers.value(params.value(QStringLiteral("regions")).toString()).toArray();
    const int limit = params.value(QStringLiteral("limit")).toInt(int(all.size()));
    QJsonArray numbers;
    for (const QJsonValue &number : all) {
        if (numbers.size() >= limit)
            break;
        // The region catalogue holds bare numbers, and each one is wrapped here as a DID entry.
        numbers.append(QJsonObject {{kNumber, number}, {QStringLiteral("type"), QStringLiteral("DID")}});
    }
    return DemoAnswer::result(QJsonObject {{QStringLiteral("number_list"), numbers}});
}

QJsonObject DemoNumbers::add(const QJsonObject &params)
{
    const QString number = params.value(kNumber).toString();
    if (isOwn(number))
        return numberRefused(QStringLiteral("Number already belongs to the customer"));
    // Every offer category is searched, and the first offer with the number wins.
    for (auto region = m_offers.begin(); region != m_offers.end(); ++region) {
        const QJsonArray offers = region.value().toArray();
        for (const QJsonValue &value : offers) {
            const QJsonObject offer = value.toObject();
            if (offer.value(kNumber).toString() != number)
                continue;
            const QString type = offer.value(QStringLiteral("type")).toString();
            // The kind is the offer's type in lower case, so an offer of type DID goes into the
            // "did" list that list reads.
            m_own[type.toLower()].append(
                QJsonObject {{kNumber, number},
                             {QStringLiteral("ctype"), type},
                             {QStringLiteral("name"), QString()},
                             {QStringLiteral("status"), QStringLiteral("adding")},
                             {QStringLiteral("license_fee"), offer.value(QStringLiteral("license_fee"))}});
            // Opens an empty blacklist for the new number, replacing any list already kept under
            // it.
            m_blackLists.insert(number, {});
            return DemoAnswer::success(true);
        }
    }
    return numberRefused(QStringLiteral("Number is not available"));
}

QJsonObject DemoNumbers::remove(const QJsonObject &params)
{
    QJsonObject *own = findOwn(params.value(kNumber).toString());
    if (!own)
        return numberRefused(QStringLiteral("Number not found"));
    // The entry keeps its place and stays owned, so it still blocks add and is still hidden from
    // offers.
    own->insert(QStringLiteral("delete_timestamp"), kDeleteTimestamp);
    return DemoAnswer::success(true);
}

QJsonObject DemoNumbers::restore(const QJsonObject &params)
{
    QJsonObject *own = findOwn(params.value(kNumber).toString());
    // Only a number marked by remove can be restored; restoring makes it active even if it was
    // still "adding".
    if (!own || !own->contains(QStringLiteral("delete_timestamp")))
        return numberRefused(QStringLiteral("Number is not being deleted"));
    own->remove(QStringLiteral("delete_timestamp"));
    own->insert(QStringLiteral("status"), QStringLiteral("active"));
    return DemoAnswer::success(true);
}

QJsonObject DemoNumbers::allBlackLists() const
{
    QJsonObject lists;
    for (auto it = m_blackLists.begin(); it != m_blackLists.end(); ++it)
        lists.insert(it.key(), QJsonArray::fromStringList(it.value()));
    return DemoAnswer::result(lists);
}

QJsonObject DemoNumbers::blackList(const QJsonObject &params) const
{
    const QString number = params.value(kNumber).toString();
    if (!m_blackLists.contains(number))
        return numberRefused(QStringLiteral("Number not found"));
    return DemoAnswer::result(QJsonArray::fromStringList(m_blackLists.value(number)));
}

QJsonObject DemoNumbers::addToBlackLists(const QJsonObject &params)
{
    const QString mask = params.value(QStringLiteral("mask")).toString();
    const QJsonArray numbers = params.value(QStringLiteral("numbers")).toArray();
    // An empty mask changes nothing and answers success false rather than an error.
    if (mask.isEmpty())
        return DemoAnswer::success(false);
    // All numbers are checked before any list changes, so one unknown number leaves every list as
    // it was. An empty numbers array succeeds and changes nothing.
    for (const QJsonValue &number : numbers) {
        if (!m_blackLists.contains(number.toString()))
            return numberRefused(QStringLiteral("Number not found"));
    }
    for (const QJsonValue &number : numbers) {
        QStringList &masks = m_blackLists[number.toString()];
        // A mask already on a list is not added a second time.
        if (!masks.contains(mask))
            masks.append(mask);
    }
    return DemoAnswer::success(true);
}

QJsonObject DemoNumbers::removeFromBlackList(const QJsonObject &params)
{
    const QString number = params.value(kNumber).toString();
    if (!m_blackLists.contains(number))
        return numberRefused(QStringLiteral("Number not found"));
    const QJsonArray masks = params.value(QStringLiteral("masks")).toArray();
    QStringList &list = m_blackLists[number];
    // removeAll drops every copy of a mask; masks that are not on the list are ignored.
    for (const QJsonValue &mask : masks)
        list.removeAll(mask.toString());
    return DemoAnswer::success(true);
}

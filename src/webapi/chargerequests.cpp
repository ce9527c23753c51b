/*
 * Reads the answers to the charges request and the option-remains request. The charges reply
 * builds one Charge per product of "charges.detail" and takes its title from kProductTitles. An
 * unreadable amount or count throws std::runtime_error, which fails the whole answer. A missing
 * member is only logged and read as empty.
 */
#include "chargerequests.h"

#include "jsonvaluereaders.h"
#include "parseerrorlog.h"
#include "webapilog.h"

#include <QCoreApplication>

#include <stdexcept>

namespace JsonRpcApi::v2 {

namespace {

struct ProductTitle
{
    const char *key;
    const char *title;
};

// QT_TRANSLATE_NOOP only marks the titles for extraction in the "QObject" context. The actual
// translation happens in productTitle, so the current language applies at lookup time.
const ProductTitle kProductTitles[] = {
    {"vpbx", QT_TRANSLATE_NOOP("QObject", "Virtual PBX")},
    {"workplace", QT_TRANSLATE_NOOP("QObject", "Workplaces")},
    {"free_number", QT_TRANSLATE_NOOP("QObject", "8800/8804 numbers")},
    {"did_number", QT_TRANSLATE_NOOP("QObject", "Land line numbers")},
    {"voip", QT_TRANSLATE_NOOP("QObject", "VoIP service")},
    {"def_number", QT_TRANSLATE_NOOP("QObject", "DEF numbers")},
    {"fmc_number", QT_TRANSLATE_NOOP("QObject", "Mobile numbers")},
    {"ippbx", QT_TRANSLATE_NOOP("QObject", "IPPBX service")},
    {"voice_record", QT_TRANSLATE_NOOP("QObject", "Call recordings")},
    {"bundle", QT_TRANSLATE_NOOP("QObject", "My current bundle")},
    {"callback", QT_TRANSLATE_NOOP("QObject", "Call back service")},
};

// A member that should be there: logged when it is not.
QJsonObject objectMember(const QJsonObject &object, QLatin1String key)
{
    // Logged but not fatal. A missing member reads as an empty object, and any amounts below it
    // then fail in readCost.
    if (!object.contains(key))
        logParseError(lcWebApi(), "readResult", key, ParseProblem::Missing);
    return object.value(key).toObject();
}

Money readCost(const QJsonObject &price, const QString &what)
{
    const std::optional<Money> cost = readMoney(price);
    // readMoney gives nothing for an amount that is neither a number nor a numeric text. Throwing
    // here turns the whole answer into an error.
    if (!cost)
        throw std::runtime_error("invalid amount of " + what.toStdString());
    return *cost;
}

int readOptionCount(const QJsonObject &option, QLatin1String key, const char *optionName)
{
    const QJsonValue value = option.value(key);
    // Only an absent member counts as 0. One that is present with any value, null included, is
    // judged by readCount.
    if (value.isUndefined())
        return 0;
    const std::optional<int> count = readCount(value);
    if (!count)
        throw std::runtime_error(std::string("invalid ") + key.data() + " of " + optionName);
    return *count;
}

} // namespace

QString productTitle(const QString &productKey)
{
    // A linear search over the table. An unknown key is returned as it is, untranslated.
    for (const ProductTitle &product : kProductTitles) {
        if (productKey == QLatin1String(product.key))
            return QCoreApplication::translate("QObject", product.title);
    }
    return productKey;
}

void GetCustomerChargesReply::readResult(const QJsonObject &result)
{
    const QJsonObject charges = objectMember(result, QLatin1String("charges"));
    const QJsonObject detail = objectMember(charges, QLatin1String("detail"));
    const QJsonObject total = objectMember(charges, QLatin1String("total"));

    Charge::ChargeList list;
    // QJsonObject iterates its keys in sorted order, so "did_number" comes before "vpbx" whatever
    // order the server used. A non-object value is read as an empty object.
    for (auto it = detail.begin(); it != detail.end(); ++it) {
        const Money cost = readCost(it.value().toObject(), it.key());
        list.append(Charge::ChargePtr::create(cost, it.key(), productTitle(it.key())));
    }
    // The total is read after every item, so an unreadable item amount throws first and the total
    // is never checked.
    Q_EMIT finished(list, readCost(total, QStringLiteral("total")));
}

void GetCustomerOptionsRemainsReply::readResult(const QJsonObject &result)
{
    // A missing "minutes" or "messages" object reads as empty, which makes both of its counts 0.
    const QJsonObject minutes = result.value(QLatin1String("minutes")).toObject();
    const QJsonObject messages = result.value(QLatin1String("messages")).toObject();
    const QLatin1String threshold("threshold");
    const QLatin1String remaining("remaining");
    Q_EMIT finished(
        readOptionCount(minutes, threshold, "minutes"), readOptionCount(minutes, remaining, "minutes"),
        readOptionCount(messages, threshold, "messages"), readOptionCount(messages, remaining, "messages"));
}

} // namespace JsonRpcApi::v2

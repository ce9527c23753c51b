/*
 * Reads numbers, amounts, counts and ids from JSON values that may come as numbers or as texts.
 * Whatever cannot be read exactly gives std::nullopt or 0.
 */
#include "jsonvaluereaders.h"

#include <QLocale>

#include <algorithm>
#include <cmath>
#include <limits>

namespace JsonRpcApi {

namespace {
bool isDigits(const QString &text)
{
    return !text.isEmpty()
        && std::all_of(text.begin(), text.end(), [](QChar c) { return c.isDigit() && c.unicode() < 128; });
}
} // namespace

QString readText(const QJsonObject &object, QLatin1String key)
{
    return object.value(key).toString();
}

int readInteger(const QJsonValue &value)
{
    if (!value.isDouble())
        return 0;
    const double number = value.toDouble();
    // Fractions and values beyond the int range give 0, the same as a missing value: 2.5 and 3e9
    // both read as 0.
    if (std::trunc(number) != number || number < std::numeric_limits<int>::min()
        || number > std::numeric_limits<int>::max())
        return 0;
    return static_cast<int>(number);
}

std::optional<double> readAmount(const QJsonValue &value)
{
    if (value.isDouble())
        return value.toDouble();
    if (!value.isString())
        return std::nullopt;
    bool ok = false;
    // A fixed locale keeps the dot as the decimal point whatever the system locale is, so "12.50"
    // reads as 12.5.
    const double amount =
        QLocale(QLocale::English, QLocale::UnitedStates).toDouble(value.toString().trimmed(), &ok);
    return ok ? std::optional<double>(amount) : std::nullopt;
}

std::optional<Money> readMoney(const QJsonObject &price)
{
    const auto currency = Money::currencyFromString(readText(price, QLatin1String("currency")));
    const QJsonValue value = price.value(QLatin1String("value"));
    // A price without "value" counts as 0 in its currency; a value that is present but unreadable
    // gives no money.
    if (value.isUndefined())
        return Money(0.0, currency);
    const std::optional<double> amount = readAmount(value);
    if (!amount)
        return std::nullopt;
    return Money(*amount, currency);
}

std::optional<int> readCount(const QJsonValue &value)
{
    if (value.isDouble()) {
        const double number = value.toDouble();
        if (std::trunc(number) != number || number < std::numeric_limits<int>::min()
            || number > std::numeric_limits<int>::max())
            return std::nullopt;
        return static_cast<int>(number);
    }
    if (!value.isString())
        return std::nullopt;
    const QString text = value.toString().trimmed();
    bool ok = false;
    const int count = text.toInt(&ok);
    // isDigits rejects a sign that toInt would accept, so "-3" and "+3" give nothing, while " 7 "
    // gives 7 after trimming.
    return ok && isDigits(text) ? std::optional<int>(count) : std::nullopt;
}

std::optional<qint64> readId(const QJsonValue &value)
{
    if (value.isDouble()) {
        // Integers of the answer are kept as 64-bit integers by the parser;
        // a fraction or a number out of range has no exact id.
        constexpr qint64 kNotAnId = -1;
        const qint64 id = value.toInteger(kNotAnId);
        // A negative number shares the refused default, so -5 gives no id.
        return id >= 0 ? std::optional<qint64>(id) : std::nullopt;
    }
    if (value.isString())
        return parseWorkplaceId(value.toString());
    return std::nullopt;
}

std::optional<qint64> parseWorkplaceId(const QString &text)
{
    bool ok = false;
    const qint64 id = text.toLongLong(&ok);
    // The text is not trimmed here, so " 42" fails isDigits, and digits beyond the qint64 range
    // fail toLongLong.
    return ok && isDigits(text) ? std::optional<qint64>(id) : std::nullopt;
}

} // namespace JsonRpcApi

#pragma once

#include "money.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QLatin1String>
#include <QString>

#include <optional>

namespace JsonRpcApi {

// Readers of answer members.
//
// The lenient ones read what a member holds when it has the expected JSON
// type and a neutral value otherwise, so a reply still reports what it could
// read. The exact ones keep a value exact or refuse it: money, counts and ids
// are never read as 0 because the server wrote them in another JSON type.

// The member's text when it is a JSON string; empty otherwise.
QString readText(const QJsonObject &object, QLatin1String key);

// A JSON number holding a whole number within the 32-bit range; 0 otherwise.
int readInteger(const QJsonValue &value);

// A money amount given as a JSON number or as a numeric text (point as the
// decimal separator, comma as the group separator); nothing for anything else.
std::optional<double> readAmount(const QJsonValue &value);

// A price object {"value", "currency"}: the amount as readAmount reads it (0
// when there is no "value") in the currency its code names (none for an
// unknown code); nothing when "value" is there but holds no amount.
std::optional<Money> readMoney(const QJsonObject &price);

// A count given as a JSON number or a text of digits, whole and within the
// 32-bit range; nothing for anything else.
std::optional<int> readCount(const QJsonValue &value);

// A non-negative 64-bit id given as a JSON integer or as a text of digits;
// nothing for anything else (fractions, negatives, other texts, other types).
std::optional<qint64> readId(const QJsonValue &value);

// A workplace id as callers hand it over: the decimal text of a non-negative
// 64-bit integer; nothing for any other text.
std::optional<qint64> parseWorkplaceId(const QString &text);

} // namespace JsonRpcApi

#pragma once

#include <QJsonValue>
#include <QString>

#include <optional>

namespace JsonRpcApi {

// Readers of answer members that keep a value exact or refuse it.

// A money amount given as a JSON number or as a numeric text (point as the
// decimal separator, comma as the group separator); nothing for anything else.
std::optional<double> readAmount(const QJsonValue &value);

// A non-negative 64-bit id given as a JSON integer or as a text of digits;
// nothing for anything else (fractions, negatives, other texts, other types).
std::optional<qint64> readId(const QJsonValue &value);

} // namespace JsonRpcApi

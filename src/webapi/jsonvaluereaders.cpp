#include "jsonvaluereaders.h"

#include <QLocale>

#include <algorithm>

namespace JsonRpcApi {

std::optional<double> readAmount(const QJsonValue &value)
{
    if (value.isDouble())
        return value.toDouble();
    if (!value.isString())
        return std::nullopt;
    bool ok = false;
    const double amount =
        QLocale(QLocale::English, QLocale::UnitedStates).toDouble(value.toString().trimmed(), &ok);
    return ok ? std::optional<double>(amount) : std::nullopt;
}

std::optional<qint64> readId(const QJsonValue &value)
{
    if (value.isDouble()) {
        // Integers of the answer are kept as 64-bit integers by the parser;
        // a fraction or a number out of range has no exact id.
        constexpr qint64 kNotAnId = -1;
        const qint64 id = value.toInteger(kNotAnId);
        return id >= 0 ? std::optional<qint64>(id) : std::nullopt;
    }
    if (value.isString()) {
        const QString text = value.toString();
        bool ok = false;
        const qint64 id = text.toLongLong(&ok);
        const bool digitsOnly = !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) {
            return c.isDigit() && c.unicode() < 128;
        });
        return ok && digitsOnly ? std::optional<qint64>(id) : std::nullopt;
    }
    return std::nullopt;
}

} // namespace JsonRpcApi

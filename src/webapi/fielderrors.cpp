/*
 * Reads the code and the refused fields out of a JSON-RPC error object and logs them;
 * parseJsonError bundles the first two for callers in the v2 namespace.
 */
#include "fielderrors.h"

#include "errorcodes.h"
#include "jsonvaluereaders.h"
#include "webapilog.h"

#include <QJsonArray>

namespace JsonRpcApi {

int errorCodeOf(const QJsonObject &error)
{
    // A fractional number also gives 0, not only a missing or non-numeric code.
    return error.value(QLatin1String("code")).toInt(0);
}

QMap<QString, QString> readFieldErrors(const QJsonObject &error)
{
    QMap<QString, QString> fields;
    if (errorCodeOf(error) != ErrorCode::InvalidParams)
        return fields;
    const QJsonArray entries = error.value(QLatin1String("data")).toArray();
    for (const QJsonValue &entry : entries) {
        const QJsonObject field = entry.toObject();
        if (!field.contains(QLatin1String("attribute")) || !field.contains(QLatin1String("code")))
            continue;
        fields.insert(readText(field, QLatin1String("attribute")), readText(field, QLatin1String("code")));
    }
    return fields;
}

void logFieldErrors(const char *reader, int code, const QMap<QString, QString> &fields)
{
    QStringList named;
    // QMap iterates in key order, so the fields are logged sorted by name, e.g. "email=taken
    // login=invalid".
    for (auto it = fields.begin(); it != fields.end(); ++it)
        named.append(it.key() + QLatin1Char('=') + it.value());
    qCWarning(lcWebApi).noquote() << reader << "refused with code" << code << named.join(QLatin1Char(' '));
}

} // namespace JsonRpcApi

namespace JsonRpcApi::v2 {

std::pair<int, QMap<QString, QString>> parseJsonError(const QJsonObject &error)
{
    return {errorCodeOf(error), readFieldErrors(error)};
}

} // namespace JsonRpcApi::v2

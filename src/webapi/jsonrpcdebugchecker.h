#pragma once

#include <QByteArray>
#include <QJsonValue>
#include <QString>

namespace JsonRpcApi {

// The switch for dumps of requests and answers in the log, read once from the
// product settings and cached.
class JsonRpcDebugChecker
{
public:
    static bool debugEnabled();
    // Reads the setting again, after the product settings changed zone.
    static void forceUpdate();
};

// A JSON body fit for the log: the values of secret members (passwords,
// tokens, keys, codes, signed links) are replaced, their names kept. A body
// that is not JSON is described, not shown.
QByteArray redactedForLog(const QByteArray &body);
// One member of a JSON object fit for the log, by the same rule: a secret
// member's value replaced, secrets inside a nested value too.
QJsonValue redactedForLog(const QString &key, const QJsonValue &value);

} // namespace JsonRpcApi

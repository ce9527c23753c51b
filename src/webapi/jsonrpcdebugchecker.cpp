/*
 * Decides whether request and answer dumps go to the log, and strips secret values from what is
 * dumped. The setting is read on first use into an atomic cache. Redaction walks objects and
 * arrays recursively and replaces the value of any member whose lowercased name is in a fixed set,
 * however deep it sits.
 */
#include "jsonrpcdebugchecker.h"

#include "productapplicationsettings.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

#include <atomic>

namespace JsonRpcApi {

namespace {

// Shared by all threads: -1 means not read yet, while 0 and 1 hold the cached setting.
std::atomic<int> s_debugFlag {-1}; // -1 until read

bool readSetting()
{
    return ProductApplicationSettings::instance()
        ->pValueP(ProductApplicationSettings::JsonRpcDebugging, false)
        .toBool();
}

bool isSecretKey(const QString &key)
{
    // Besides the account's own secrets: workplace passwords, SMS check codes,
    // a new customer's registration token, and addresses that may carry the
    // server's signature (signed-in portal links, recording downloads).
    static const QSet<QString> secrets = {
        QStringLiteral("password"),       QStringLiteral("token"),        QStringLiteral("owner_key"),
        QStringLiteral("ownerkey"),       QStringLiteral("sip_password"), QStringLiteral("sippassword"),
        QStringLiteral("authstring"),     QStringLiteral("sms_code"),     QStringLiteral("smscode"),
        QStringLiteral("push_token"),     QStringLiteral("pushtoken"),    QStringLiteral("device_token"),
        QStringLiteral("devicetoken"),    QStringLiteral("link"),         QStringLiteral("authed_link"),
        QStringLiteral("secret"),         QStringLiteral("new_password"), QStringLiteral("old_password"),
        QStringLiteral("wp_password"),    QStringLiteral("check_code"),   QStringLiteral("registertoken"),
        QStringLiteral("register_token"), QStringLiteral("url"),          QStringLiteral("uri"),
    };
    // The match is on the whole lowercased name, so "Password" is caught but "userPassword" is
    // not.
    return secrets.contains(key.toLower());
}

QJsonValue redacted(const QJsonValue &value);

QJsonObject redactedObject(const QJsonObject &object)
{
    QJsonObject out;
    for (auto it = object.begin(); it != object.end(); ++it)
        out.insert(it.key(),
                   isSecretKey(it.key()) ? QJsonValue(QStringLiteral("<redacted>")) : redacted(it.value()));
    return out;
}

QJsonValue redacted(const QJsonValue &value)
{
    if (value.isObject())
        return redactedObject(value.toObject());
    if (value.isArray()) {
        QJsonArray out;
        const QJsonArray array = value.toArray();
        for (const QJsonValue &element : array)
            out.append(redacted(element));
        return out;
    }
    // Numbers, texts, booleans and null are kept; only the name of their member decides.
    return value;
}

} // namespace

bool JsonRpcDebugChecker::debugEnabled()
{
    int flag = s_debugFlag.load();
    // Two threads may both read the setting on first use; each stores what it read.
    if (flag < 0) {
        flag = readSetting() ? 1 : 0;
        s_debugFlag.store(flag);
    }
    return flag == 1;
}

void JsonRpcDebugChecker::forceUpdate()
{
    s_debugFlag.store(readSetting() ? 1 : 0);
}

QJsonValue redactedForLog(const QString &key, const QJsonValue &value)
{
    return isSecretKey(key) ? QJsonValue(QStringLiteral("<redacted>")) : redacted(value);
}

QByteArray redactedForLog(const QByteArray &body)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(body, &parseError);
    // A body that fails to parse is never echoed, only its size, e.g. "<a body of 12 bytes that is
    // not JSON>".
    if (parseError.error != QJsonParseError::NoError)
        return QByteArrayLiteral("<a body of ") + QByteArray::number(body.size())
            + QByteArrayLiteral(" bytes that is not JSON>");
    // A top-level array is redacted element by element, and a top-level object member by member.
    if (document.isArray())
        return QJsonDocument(redacted(document.array()).toArray()).toJson(QJsonDocument::Indented);
    return QJsonDocument(redactedObject(document.object())).toJson(QJsonDocument::Indented);
}

} // namespace JsonRpcApi

#pragma once

#include "fakenetworkpath.h"
#include "productapplicationdebugsettings.h"
#include "replybase.h"
#include "standinprocess.h"
#include "testenvironment.h"

#include <QDir>
#include <QPointer>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>

// What every web API test program shares: the fake network path, the stand-in,
// and the debug product settings that point the client at it.
namespace WebApiTest {

// Writes the home folder's debug settings file; must run before the product
// settings are first read, which happens once per process.
inline bool writeDebugSettings(const QUrl &apiUrl, const QMap<QString, QVariant> &extra = {})
{
    if (!TestEnvironment::homeIsIsolated())
        return false;
    QSettings ini(QDir::home().filePath(QStringLiteral("zelbusiness.ini")), QSettings::IniFormat);
    ini.setValue(QStringLiteral("MagicWord"), ProductApplicationDebugSettings::accessCode());
    ini.setValue(QStringLiteral("phoneApiUrl"), apiUrl.toString());
    for (auto it = extra.begin(); it != extra.end(); ++it)
        ini.setValue(it.key(), it.value());
    ini.sync();
    return ini.status() == QSettings::NoError;
}

inline QJsonObject result(const QJsonObject &value)
{
    return QJsonObject {{QStringLiteral("result"), value}};
}

inline QJsonObject rpcError(int code, const QString &message, const QJsonValue &data = {})
{
    QJsonObject error {{QStringLiteral("code"), code}, {QStringLiteral("message"), message}};
    if (!data.isUndefined())
        error.insert(QStringLiteral("data"), data);
    return QJsonObject {{QStringLiteral("error"), error}};
}

inline QJsonObject tokenAnswer(const QString &token, const QString &location = {})
{
    QJsonObject value {{QStringLiteral("token"), token}};
    if (!location.isEmpty())
        value.insert(QStringLiteral("location"), location);
    return result(value);
}

// What one call delivered to its caller, gathered until its reply is gone.
struct Outcome
{
    int finished = 0;
    int errors = 0;
    int errorCode = 0;
    QString errorMessage;
    int networkNotAccessible = 0;
    int requestNotAvailable = 0;
    bool ended = false;
};

inline void watch(JsonRpcApi::v2::ReplyBase *reply, Outcome *outcome)
{
    QObject::connect(reply, &JsonRpcApi::v2::ReplyBase::finished, reply, [outcome] { ++outcome->finished; });
    QObject::connect(reply, &JsonRpcApi::v2::ReplyBase::error, reply,
                     [outcome](int code, const QString &message) {
                         ++outcome->errors;
                         outcome->errorCode = code;
                         outcome->errorMessage = message;
                     });
    QObject::connect(reply, &JsonRpcApi::v2::ReplyBase::networkNotAccessible, reply,
                     [outcome] { ++outcome->networkNotAccessible; });
    QObject::connect(reply, &JsonRpcApi::v2::ReplyBase::requestNotAvailable, reply,
                     [outcome] { ++outcome->requestNotAvailable; });
    QObject::connect(reply, &QObject::destroyed, [outcome] { outcome->ended = true; });
}

} // namespace WebApiTest

#pragma once

#include "fakenetworkpath.h"
#include "jsonrpcapi.h"
#include "productapplicationdebugsettings.h"
#include "replybase.h"
#include "send.h"
#include "standinprocess.h"
#include "testenvironment.h"
#include "tokenkeeper.h"

#include <QCoreApplication>
#include <QDir>
#include <QJsonDocument>
#include <QPointer>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <memory>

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

// getSipPassword's answer: the line's SIP id (user@domain) and its password.
inline QJsonObject sipPasswordAnswer(const QString &sipId, const QString &password)
{
    return result({{QStringLiteral("sip_id"), sipId}, {QStringLiteral("password"), password}});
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

// A call as a table row makes it: sends one request on the API object and
// renders each typed signal of its reply (result and own error signals) as a
// line of text into seen, so rows of different reply classes compare alike.
using Probe =
    std::function<QPointer<JsonRpcApi::v2::ReplyBase>(JsonRpcApi::v2::JsonRpcApi *api, QStringList *seen)>;

// A probe of Request built from args, watching the given signals of its reply.
// Each watcher is a function (Reply *, QStringList *seen) that connects one signal.
template<typename Request, typename... Args> struct ProbeOf
{
    using Reply = typename Request::ReplyType;
    using Watcher = std::function<void(Reply *, QStringList *)>;

    static Probe make(QList<Watcher> watchers, Args... args)
    {
        return [watchers, args...](JsonRpcApi::v2::JsonRpcApi *api, QStringList *seen) {
            const QPointer<Reply> reply = JsonRpcApi::v2::send<Request>(api, args...);
            for (const Watcher &watcher : watchers)
                watcher(reply.data(), seen);
            return QPointer<JsonRpcApi::v2::ReplyBase>(reply.data());
        };
    }
};

// Renders one signal of a reply: "name(" + render(args...) + ")".
template<typename Reply, typename Signal, typename Render>
std::function<void(Reply *, QStringList *)> line(const char *name, Signal signal, Render render)
{
    return [name, signal, render](Reply *reply, QStringList *seen) {
        QObject::connect(reply, signal, reply, [name, render, seen](auto &&...values) {
            seen->append(QString::fromLatin1(name) + QLatin1Char('(') + render(values...) + QLatin1Char(')'));
        });
    };
}

inline QString compact(const QJsonValue &value)
{
    if (value.isObject())
        return QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
    if (value.isArray())
        return QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
    return value.toVariant().toString();
}

// One client against the stand-in for one test case: an API object with short
// resend delays, signed in through the stand-in's getToken ("T1" unless the
// scenario answers getToken itself).
class Session
{
public:
    static constexpr int kCallTimeoutMs = 10000;

    explicit Session(StandInProcess &standIn)
        : m_standIn(standIn)
        , m_api(std::make_unique<JsonRpcApi::v2::JsonRpcApi>())
    {
        JsonRpcApi::v2::JsonRpcApi::ResendPolicy policy;
        policy.resendDelayMs = 100;
        policy.networkWaitReportMs = 300;
        m_api->setResendPolicy(policy);
    }

    JsonRpcApi::v2::JsonRpcApi *api() const { return m_api.get(); }

    // Answers the methods as given and signs in with the user name and password.
    bool start(QJsonObject methods, const QString &user = QStringLiteral("alice"),
               const QString &password = QStringLiteral("s3cret-pass"), bool demo = false)
    {
        if (!demo && !methods.contains(QStringLiteral("getToken")))
            methods.insert(QStringLiteral("getToken"), tokenAnswer(QStringLiteral("T1")));
        QJsonObject scenario {{QStringLiteral("methods"), methods}};
        if (demo)
            scenario.insert(QStringLiteral("demo"), true);
        return m_standIn.setScenario(scenario) && signIn(user, password);
    }

    // A new token keeper for the user, waited for until its token is active.
    bool signIn(const QString &user, const QString &password)
    {
        const QPointer<JsonRpcApi::v2::Token::Keeper> keeper = JsonRpcApi::v2::Token::Accessor::authorize(
            m_api.get(), [user, password] { return std::make_tuple(user, password, false); }, false);
        QSignalSpy active(keeper.data(), &JsonRpcApi::v2::Token::Keeper::tokenActive);
        return active.wait(kCallTimeoutMs);
    }

    // The "params" of the n-th recorded call of a method.
    QJsonObject paramsOf(const QString &method, int n = 0) const
    {
        return m_standIn.bodiesOf(method).value(n).value(QStringLiteral("params")).toObject();
    }

    // Runs a probe until its call is over; false when it never ends.
    bool run(const Probe &probe, Outcome *outcome, QStringList *seen)
    {
        const QPointer<JsonRpcApi::v2::ReplyBase> reply = probe(m_api.get(), seen);
        if (!reply)
            return false;
        watch(reply, outcome);
        return QTest::qWaitFor([outcome] { return outcome->ended; }, kCallTimeoutMs);
    }

    // A row of a table of reads: answers the row's "method" with the row's
    // "answer", signs in and runs the row's "probe" until its call is over.
    bool runRow(Outcome *outcome, QStringList *seen);

private:
    StandInProcess &m_standIn;
    std::unique_ptr<JsonRpcApi::v2::JsonRpcApi> m_api;
};

// A call with one outcome: finished() once and no error, or, for an error
// code, the base's error once with that code and, when given, that message.
inline void verifyOneOutcome(const Outcome &outcome, int errorCode, const QString &errorMessage = {})
{
    QCOMPARE(outcome.finished, errorCode == 0 ? 1 : 0);
    QCOMPARE(outcome.errors, errorCode == 0 ? 0 : 1);
    if (errorCode != 0) {
        QCOMPARE(outcome.errorCode, errorCode);
        if (!errorMessage.isNull())
            QCOMPARE(outcome.errorMessage, errorMessage);
    }
}

// initTestCase of every program that talks to the stand-in.
inline bool startStandIn(StandInProcess &standIn, const QString &workFolder, Platform::FakeNetworkPath &path,
                         const QMap<QString, QVariant> &settings = {})
{
    QCoreApplication::setApplicationVersion(QStringLiteral("5.24.0.1"));
    Platform::NetworkAccessibility::setImplFactory(path.factory());
    path.setState(Platform::NetworkAccessibilityBits::Wired);
    if (!standIn.start({}, workFolder))
        return false;
    return writeDebugSettings(standIn.baseUrl().resolved(QUrl(QStringLiteral("/api"))), settings);
}

} // namespace WebApiTest

Q_DECLARE_METATYPE(WebApiTest::Probe)

// After the declaration above: reading a probe from a row needs its metatype.
inline bool WebApiTest::Session::runRow(Outcome *outcome, QStringList *seen)
{
    QFETCH(Probe, probe);
    QFETCH(QString, method);
    QFETCH(QJsonObject, answer);
    return start({{method, answer}}) && run(probe, outcome, seen);
}

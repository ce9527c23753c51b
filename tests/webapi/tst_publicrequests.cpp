// Versions, the e-mail check of a new customer, the signed-in portal link and
// the push-token registration base, against the operator stand-in: what each
// sends, with or without the token and on which path, how each reads good and
// failed answers, and that a signed-in link never reaches the log.
#include "emailverification.h"
#include "errorcodes.h"
#include "portallinkrequests.h"
#include "pushtokenrequests.h"
#include "versionrequests.h"
#include "webapitestsupport.h"

#include <QJsonArray>
#include <QTemporaryDir>

using namespace JsonRpcApi::v2;
using namespace WebApiTest;

namespace {

const QString kOwnerKey = u"OwnerKeyOfPublicRequests00000000000000"_qs;

// The registration base names no method; the tests give it one.
class RegisterPushToken : public PushToken::Registration::Base
{
public:
    using Base::Base;
    // Both the sends and reads rows look for the request under this name, so it must match the
    // method column of the push-token rows.
    QString methodName() const override { return QStringLiteral("probeRegisterPushToken"); }
};

// Records finished() with the reported version as its text, so a good answer reads as
// "finished(<version>)" and an empty version as "finished()".
Probe versions()
{
    return ProbeOf<GetVersions>::make({line<GetVersionsReply>(
        "finished", &GetVersionsReply::finished, [](const QString &version) { return version; })});
}

// validated() is recorded with no text. The three-argument error() is recorded as
// "code,reason,detail": for example -32602 with B_CUSTOMER_LOGIN_EXISTS on login gives
// "error(-32602,B_CUSTOMER_LOGIN_EXISTS,login)".
Probe verifyEmail(const QString &login = u"new@example.test"_qs)
{
    using Reply = VerifyEmailAddressReply;
    return ProbeOf<VerifyEmailAddress, QString>::make(
        {line<Reply>("validated", &Reply::validated, [] { return QString(); }),
         line<Reply>("error", qOverload<int, const QString &, const QString &>(&Reply::error),
                     [](int code, const QString &reason, const QString &detail) {
                         // After arg(code) the text holds %2 and %3, and the two-argument arg()
                         // fills both in one pass, so a reason that itself contains "%3" is not
                         // substituted again.
                         return u"%1,%2,%3"_qs.arg(code).arg(reason, detail);
                     })},
        login);
}

// The page is the url parameter of the request; linkReceived() is recorded with the link it
// carries.
Probe portalLink(const QString &page = u"https://my.portal.test/bills"_qs)
{
    return ProbeOf<GetPortalAuthedLink, QString>::make(
        {line<GetPortalAuthedLinkReply>("linkReceived", &GetPortalAuthedLinkReply::linkReceived,
                                        [](const QString &link) { return link; })},
        page);
}

// The register token is fixed to "reg-1"; only ok() is watched, so a refusal shows only in the
// outcome's counts.
Probe registerPushToken(const QString &deviceToken)
{
    using Reply = PushToken::Registration::BaseReply;
    return ProbeOf<RegisterPushToken, QString, QString>::make(
        {line<Reply>("ok", &Reply::ok, [] { return QString(); })}, u"reg-1"_qs, deviceToken);
}

// The versions answer is a list under "result"; the rows build it with this, because an object
// result is read as the old form.
QJsonObject answerArray(const QJsonArray &list)
{
    return QJsonObject {{u"result"_qs, list}};
}

} // namespace

class tst_PublicRequests : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void sends_data();
    void sends();
    void reads_data();
    void reads();
    void signedInLinkIsNotLogged();

private:
    QTemporaryDir m_work;
    StandInProcess m_standIn;
    Platform::FakeNetworkPath m_path;
};

// JsonRpcDebugging is switched on for the whole run; signedInLinkIsNotLogged expects a dumped
// "Reply:" in the log.
void tst_PublicRequests::initTestCase()
{
    QVERIFY(m_work.isValid());
    QVERIFY2(startStandIn(m_standIn, m_work.path(), m_path,
                          {{u"ownerKey"_qs, kOwnerKey}, {u"JsonRpcDebugging"_qs, true}}),
             qPrintable(m_standIn.errorText()));
}

void tst_PublicRequests::sends_data()
{
    QTest::addColumn<Probe>("probe");
    QTest::addColumn<QString>("method");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QJsonObject>("params"); // all of them: with the token where one is sent

    // The versions call goes to the public path with no parameters at all: no owner key and no
    // token.
    QTest::newRow("versions, public path")
        << versions() << u"getVersions"_qs << u"/api/phone/public"_qs << QJsonObject();
    // Sent without a token, but with the owner key beside the login.
    QTest::newRow("e-mail check, no token")
        << verifyEmail(u"new@example.test"_qs) << u"validateZELBEmailAddress"_qs << u"/api/phone/common"_qs
        << QJsonObject {{u"owner_key"_qs, kOwnerKey}, {u"login"_qs, u"new@example.test"_qs}};
    // The url is sent as given, query included, and the token T1 is added; no owner key is
    // expected.
    QTest::newRow("portal link, with the token")
        << portalLink(u"https://my.portal.test/bills?year=2024"_qs) << u"getPortalAuthedLink"_qs
        << u"/api/phone/common"_qs
        << QJsonObject {{u"url"_qs, u"https://my.portal.test/bills?year=2024"_qs}, {u"token"_qs, u"T1"_qs}};
    // A non-empty device token brings device_token and device_type "desktop" along with the
    // register token.
    QTest::newRow("push token") << registerPushToken(u"dt-1"_qs) << u"probeRegisterPushToken"_qs
                                << u"/api/phone/common"_qs
                                << QJsonObject {{u"register_token"_qs, u"reg-1"_qs},
                                                {u"device_token"_qs, u"dt-1"_qs},
                                                {u"device_type"_qs, u"desktop"_qs}};
    // With an empty device token both device_token and device_type are left out, not sent empty.
    QTest::newRow("push token, none yet")
        << registerPushToken(QString()) << u"probeRegisterPushToken"_qs << u"/api/phone/common"_qs
        << QJsonObject {{u"register_token"_qs, u"reg-1"_qs}};
}

// The answer is an empty result for every row; only what the probe sends is checked here, not how
// it reads the reply.
void tst_PublicRequests::sends()
{
    QFETCH(Probe, probe);
    QFETCH(QString, method);
    QFETCH(QString, path);
    QFETCH(QJsonObject, params);

    Session session(m_standIn);
    QVERIFY(session.start({{method, result({})}}));
    Outcome outcome;
    QStringList seen;
    QVERIFY(session.run(probe, &outcome, &seen));
    // Exactly one body under the method: the request is sent once, not retried.
    QCOMPARE(m_standIn.bodiesOf(method).size(), 1);
    QCOMPARE(m_standIn.requests().last().toObject().value(u"path"_qs).toString(), path);
    // The whole parameter object is compared, so an extra key fails the row just as a missing one
    // does.
    QCOMPARE(session.paramsOf(method), params);
}

void tst_PublicRequests::reads_data()
{
    QTest::addColumn<Probe>("probe");
    QTest::addColumn<QString>("method");
    QTest::addColumn<QJsonObject>("answer");
    QTest::addColumn<QStringList>("seen");
    QTest::addColumn<int>("finished");
    QTest::addColumn<int>("errorCode"); // 0: no error of the base
    QTest::addColumn<QString>("errorMessage");

    // Leaving errorCode at 0 and the message empty states that the base reports no error for this
    // row.
    const auto row = [](const char *name, const Probe &probe, const QString &method,
                        const QJsonObject &answer, const QStringList &seen, int finished, int errorCode = 0,
                        const QString &errorMessage = {}) {
        QTest::newRow(name) << probe << method << answer << seen << finished << errorCode << errorMessage;
    };
    const int proto = ::JsonRpcApi::ErrorCode::ProtocolError;
    const QString versionsMethod = u"getVersions"_qs;
    const QString email = u"validateZELBEmailAddress"_qs;
    const QString portal = u"getPortalAuthedLink"_qs;
    const QString push = u"probeRegisterPushToken"_qs;

    row("the later entry of the platform", versions(), versionsMethod,
        answerArray({QJsonObject {{u"macos"_qs, u"5.24.0.1"_qs}, {u"windows"_qs, u"5.23"_qs}},
                     QJsonObject {{u"macos"_qs, u"5.25.0.2"_qs}}}),
        {u"finished(5.25.0.2)"_qs}, 1);
    // With no matching entry the call still finishes, with an empty version.
    row("no entry of the platform", versions(), versionsMethod,
        answerArray({QJsonObject {{u"windows"_qs, u"5.23"_qs}}}), {u"finished()"_qs}, 1);
    // A numeric version is turned into text: 5.5 becomes "5.5".
    row("a version as a number", versions(), versionsMethod, answerArray({QJsonObject {{u"macos"_qs, 5.5}}}),
        {u"finished(5.5)"_qs}, 1);
    // An object in place of the version gives an empty text, yet still counts as finished.
    row("a version as an object", versions(), versionsMethod,
        answerArray({QJsonObject {{u"macos"_qs, QJsonObject {{u"v"_qs, 1}}}}}), {u"finished()"_qs}, 1);
    // An object result instead of a list is refused as the old form: no finished(), one protocol
    // error with this message.
    row("the old form of the list", versions(), versionsMethod, result({{u"macos"_qs, u"5.24"_qs}}), {}, 0,
        proto, u"Get versions reply error: old api version is used"_qs);

    // A success of 1 counts as validated.
    row("address free", verifyEmail(), email, result({{u"success"_qs, 1}}), {u"validated()"_qs}, 1);
    // A success given as the text "true" is not a yes: nothing is emitted, but the call still
    // counts as finished.
    row("address not confirmed", verifyEmail(), email, result({{u"success"_qs, u"true"_qs}}), {}, 1);
    // For -32602 the data's code and attribute fill the second and third fields, and the call is
    // not counted as finished.
    row("address taken", verifyEmail(), email,
        rpcError(-32602, u"Invalid params"_qs,
                 QJsonObject {{u"code"_qs, u"B_CUSTOMER_LOGIN_EXISTS"_qs}, {u"attribute"_qs, u"login"_qs}}),
        {u"error(-32602,B_CUSTOMER_LOGIN_EXISTS,login)"_qs}, 0);
    // Without an attribute in the data, the code is dropped as well and the message takes the
    // third field.
    row("invalid params without the field", verifyEmail(), email,
        rpcError(-32602, u"Invalid params"_qs, QJsonObject {{u"code"_qs, u"B_CUSTOMER_LOGIN_EXISTS"_qs}}),
        {u"error(-32602,,Invalid params)"_qs}, 0);
    // Any other code leaves the second field empty and passes the message; it goes through the
    // reply's own error(), not the base error.
    row("another refusal", verifyEmail(), email, rpcError(-32000, u"Try later"_qs),
        {u"error(-32000,,Try later)"_qs}, 0);

    row("link", portalLink(), portal, result({{u"url"_qs, u"https://my.portal.test/bills?auth=1"_qs}}),
        {u"linkReceived(https://my.portal.test/bills?auth=1)"_qs}, 1);
    // A url that is not text gives an empty link rather than a refusal.
    row("a link that is no text", portalLink(), portal, result({{u"url"_qs, 5}}), {u"linkReceived()"_qs}, 1);
    // No url at all means no signal and a protocol error with an empty message.
    row("no link", portalLink(), portal, result({}), {}, 0, proto, QString());

    row("registered", registerPushToken(u"dt-1"_qs), push, result({{u"success"_qs, true}}), {u"ok()"_qs}, 1);
    // A false verdict is a protocol error with an empty message; ok() is not emitted.
    row("not registered", registerPushToken(u"dt-1"_qs), push, result({{u"success"_qs, false}}), {}, 0, proto,
        QString());
    // The operator's error reaches the base unchanged: its own code and exactly its message.
    row("registration refused", registerPushToken(u"dt-1"_qs), push, rpcError(-32000, u"Unknown token"_qs),
        {}, 0, -32000, u"Unknown token"_qs);
}

// Probe, method and answer are not fetched here; runRow is handed only the places for the outcome
// and the recorded signals.
void tst_PublicRequests::reads()
{
    QFETCH(QStringList, seen);
    QFETCH(int, finished);
    QFETCH(int, errorCode);
    QFETCH(QString, errorMessage);

    Session session(m_standIn);
    Outcome outcome;
    QStringList received;
    QVERIFY(session.runRow(&outcome, &received));
    QCOMPARE(received, seen);
    QCOMPARE(outcome.finished, finished);
    // At most one base error per call: an expected code means exactly one error, and no code means
    // none.
    QCOMPARE(outcome.errors, errorCode == 0 ? 0 : 1);
    if (errorCode != 0) {
        QCOMPARE(outcome.errorCode, errorCode);
        QCOMPARE(outcome.errorMessage, errorMessage);
    }
}

void tst_PublicRequests::signedInLinkIsNotLogged()
{
    // Static, because the handler lambda captures nothing so that it converts to a
    // QtMessageHandler; it is cleared so a rerun starts empty.
    static QStringList captured;
    captured.clear();
    const QString link = u"https://my.portal.test/bills?auth=SIGNED-IN-SECRET"_qs;
    Session session(m_standIn);
    QVERIFY(session.start({{u"getPortalAuthedLink"_qs, result({{u"url"_qs, link}})}}));
    // Installed after start(), so only messages logged while the call runs are captured.
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext &, const QString &message) { captured.append(message); });
    Outcome outcome;
    QStringList seen;
    const bool ended = session.run(portalLink(), &outcome, &seen);
    // The previous handler is restored before any check, since a failing QVERIFY returns at once
    // and would leave the capturing handler installed.
    qInstallMessageHandler(previous);
    QVERIFY(ended);
    // The link itself reaches the caller intact, secret part included; only the log must lack it.
    QCOMPARE(seen, QStringList {u"linkReceived(%1)"_qs.arg(link)});

    const QString log = captured.join(QLatin1Char('\n'));
    QVERIFY(log.contains(u"Reply:"_qs)); // the answer was dumped ...
    QVERIFY(!log.contains(u"SIGNED-IN-SECRET"_qs)); // ... without the link
}

// No GUI application is needed; the test runs on a core event loop.
QTEST_GUILESS_MAIN(tst_PublicRequests)
#include "tst_publicrequests.moc"

// The JSON-RPC client over HTTPS against the stand-in, with a certificate
// made by the test and certificate verification on.
#include "accountrequests.h"
#include "childscenario.h"
#include "errorcodes.h"
#include "jsonrpcapi.h"
#include "productapplicationsettings.h"
#include "productapplicationzones.h"
#include "send.h"
#include "tokenkeeper.h"
#include "tunnelproxy.h"
#include "webapitestsupport.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QScopeGuard>
#include <QSslConfiguration>
#include <QTemporaryDir>

using namespace JsonRpcApi::v2;
using namespace WebApiTest;

namespace {
// Shared wait for every signal spy and QTRY poll below; each wait fails its check if nothing
// arrives within 15 seconds.
constexpr int kCallTimeoutMs = 15000;

// Each Token::Accessor::authorize call gets its login from here: the fixed user "bob" and password
// "pw", with the third tuple element passed as false.
Token::CredentialsFunction credentials()
{
    return [] {
        return std::make_tuple(QStringLiteral("bob"), QStringLiteral("pw"), false);
    };
}
} // namespace

class tst_JsonRpcHttps : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void untrustedServerIsRefused();
    void untrustedServerIsRefusedInEveryZone_data();
    void untrustedServerIsRefusedInEveryZone();
    void developerModeIgnoresCertificateErrors();
    void serverSignedByTrustedCaAnswers();

private:
    QTemporaryDir m_work;
    TestCertificates m_certificates;
    // Started once in initTestCase and shared by every test, so its request log keeps growing
    // across tests and rows.
    StandInProcess m_standIn;
    Platform::FakeNetworkPath m_path;
};

void tst_JsonRpcHttps::initTestCase()
{
    // Installed before any JsonRpcApi is built in this process, so every api object below is
    // created after the fake path is in place.
    Platform::NetworkAccessibility::setImplFactory(m_path.factory());
    QVERIFY(m_work.isValid());
    QString error;
    // On failure the generator's message becomes the QVERIFY2 text, which ends the whole test case
    // early.
    QVERIFY2(TestCertificates::generate(m_work.path(), &m_certificates, &error), qPrintable(error));
    const QJsonObject scenario {
        {QStringLiteral("methods"),
         QJsonObject {{QStringLiteral("getToken"), tokenAnswer(QStringLiteral("TLS-TOKEN"))},
                      {QStringLiteral("getAccountBalance"),
                       result({{QStringLiteral("balance"), QStringLiteral("99.90")},
                               {QStringLiteral("currency"), QStringLiteral("RUB")}})}}}};
    QVERIFY2(m_standIn.start(scenario, m_work.path(),
                             {m_certificates.serverCertificateFile, m_certificates.serverKeyFile}),
             qPrintable(m_standIn.errorText()));
    QCOMPARE(m_standIn.baseUrl().scheme(), QStringLiteral("https"));
    QVERIFY(writeDebugSettings(m_standIn.baseUrl()));
}

void tst_JsonRpcHttps::untrustedServerIsRefused()
{
    ::JsonRpcApi::v2::JsonRpcApi api;
    const QPointer<Token::Keeper> keeper = Token::Accessor::authorize(&api, credentials(), false);
    QSignalSpy tokenErrors(keeper.data(), &Token::Keeper::getTokenError);
    QVERIFY(tokenErrors.wait(kCallTimeoutMs));
    // The first emission's first argument must be the Qt handshake-failure code, not a timeout or
    // HTTP error.
    QCOMPARE(tokenErrors.at(0).at(0).toInt(), int(QNetworkReply::SslHandshakeFailedError));
    QCOMPARE(keeper->state(), Token::Keeper::Expired);
    // The handshake failed before any request reached the server.
    QCOMPARE(m_standIn.requests().size(), 0);
}

void tst_JsonRpcHttps::untrustedServerIsRefusedInEveryZone_data()
{
    QTest::addColumn<QString>("zoneId");
    const QJsonArray zones = ProductApplicationZones().zones();
    QVERIFY(!zones.isEmpty());
    for (const QJsonValue &zone : zones) {
        const QJsonObject object = zone.toObject();
        // Rows are named by zone name and carry the zone id, so a failing row shows which zone
        // broke.
        QTest::newRow(qPrintable(object.value(ProductApplicationZones::zoneNameKey()).toString()))
            << object.value(ProductApplicationZones::zoneIdKey()).toString();
    }
}

void tst_JsonRpcHttps::untrustedServerIsRefusedInEveryZone()
{
    QFETCH(QString, zoneId);
    // The zone's own server address is kept; the proxy delivers its handshake
    // to the stand-in, whose certificate nobody here trusts.
    TunnelProxy proxy(quint16(m_standIn.baseUrl().port()));
    QVERIFY(proxy.listen());
    QNetworkProxy::setApplicationProxy(
        QNetworkProxy(QNetworkProxy::HttpProxy, QStringLiteral("127.0.0.1"), proxy.port()));
    ProductApplicationSettings *settings = ProductApplicationSettings::instance();
    settings->setCurrentZoneId(zoneId);
    // The guard runs on every exit from this row, including an early return from a failed
    // QCOMPARE, so the proxy and zone never leak into later rows or tests.
    const auto restore = qScopeGuard([settings] {
        QNetworkProxy::setApplicationProxy(QNetworkProxy(QNetworkProxy::NoProxy));
        settings->setCurrentZoneId(QStringLiteral("00000000-0000-0000-0000-000000000000"));
    });
    QCOMPARE(settings->getCurrentZoneId(), zoneId);
    const int requestsBefore = int(m_standIn.requests().size());

    ::JsonRpcApi::v2::JsonRpcApi api;
    // Recreating the manager makes it pick up the application proxy and zone set just above.
    NAMRecreateEvent recreate;
    QCoreApplication::sendEvent(&api, &recreate);
    const QPointer<Token::Keeper> keeper = Token::Accessor::authorize(&api, credentials(), false);
    QSignalSpy tokenErrors(keeper.data(), &Token::Keeper::getTokenError);
    QSignalSpy active(keeper.data(), &Token::Keeper::tokenActive);
    QVERIFY(tokenErrors.wait(kCallTimeoutMs));
    QCOMPARE(tokenErrors.at(0).at(0).toInt(), int(QNetworkReply::SslHandshakeFailedError));
    QCOMPARE(active.size(), 0);
    QCOMPARE(int(m_standIn.requests().size()), requestsBefore);
    // The handshake went to the zone's own host, or to the stand-in where the
    // zone names no server.
    const QUrl apiUrl(settings->pValueP(ProductApplicationSettings::PhoneApiUrl).toString());
    if (apiUrl.host() != QLatin1String("127.0.0.1"))
        QCOMPARE(proxy.targets().value(0), QStringLiteral("%1:443").arg(apiUrl.host()));
}

void tst_JsonRpcHttps::developerModeIgnoresCertificateErrors()
{
    // The developer switch is read once per process: a child with its own home and settings.
    const QString childHome = m_work.filePath(QStringLiteral("developer-home"));
    QVERIFY(QDir().mkpath(childHome));
    const ChildScenario::Result child =
        ChildScenario::run(QStringLiteral("developerMode"), {},
                           {{QStringLiteral("HOME"), childHome},
                            {QStringLiteral("ZEL_STANDIN_URL"), m_standIn.baseUrl().toString()}});
    // Any non-zero exit code fails here with the child's standard error as the message; see
    // runScenario for what each code means.
    QVERIFY2(child.finished && child.exitCode == 0, child.standardError.constData());
    // Exactly one getToken body: the earlier tests failed in the handshake, and
    // serverSignedByTrustedCaAnswers runs after this slot.
    QCOMPARE(m_standIn.bodiesOf(QStringLiteral("getToken")).size(), 1);
}

void tst_JsonRpcHttps::serverSignedByTrustedCaAnswers()
{
    // Trust goes through configuration: the test CA joins the default CA list.
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    const QList<QSslCertificate> ca = QSslCertificate::fromPath(m_certificates.caCertificateFile);
    QCOMPARE(ca.size(), 1);
    configuration.addCaCertificates(ca);
    // With AutoVerifyPeer a client still verifies the server, so success below relies on the added
    // CA, not on verification being off.
    QCOMPARE(configuration.peerVerifyMode(), QSslSocket::AutoVerifyPeer);
    // Must happen before the api object and its manager exist, or they keep the old configuration.
    QSslConfiguration::setDefaultConfiguration(configuration);

    ::JsonRpcApi::v2::JsonRpcApi api;
    // The manager keeps what it learnt of the server; a new one reads the new configuration.
    NAMRecreateEvent recreate;
    QCoreApplication::sendEvent(&api, &recreate);
    const QPointer<Token::Keeper> keeper = Token::Accessor::authorize(&api, credentials(), false);
    QSignalSpy active(keeper.data(), &Token::Keeper::tokenActive);
    QVERIFY(active.wait(kCallTimeoutMs));
    QCOMPARE(keeper->token(), QStringLiteral("TLS-TOKEN"));

    Outcome outcome;
    float balance = 0;
    const QPointer<BalanceReply> reply = send<GetAccountBalance>(&api);
    watch(reply, &outcome);
    connect(reply, &BalanceReply::finished, this,
            [&balance](const float &value, const QString &) { balance = value; });
    // QTRY spins the event loop while polling, which lets the reply finish within the timeout.
    QTRY_VERIFY_WITH_TIMEOUT(outcome.ended, kCallTimeoutMs);
    QCOMPARE(outcome.finished, 1);
    QCOMPARE(balance, 99.9f);
    QCOMPARE(m_standIn.bodiesOf(QStringLiteral("getAccountBalance")).size(), 1);
}

namespace {
// In the child: a developer build's settings, the untrusted stand-in, one getToken.
int runScenario(int argc, char *argv[], const QString &scenario)
{
    QCoreApplication app(argc, argv);
    // Exit codes for the parent: 3 for an unknown scenario, 4 if settings could not be written, 1
    // if no active token or a wrong token arrived in time, 0 on success.
    if (scenario != QLatin1String("developerMode"))
        return 3;
    Platform::FakeNetworkPath path;
    Platform::NetworkAccessibility::setImplFactory(path.factory());
    if (!writeDebugSettings(QUrl(qEnvironmentVariable("ZEL_STANDIN_URL")),
                            {{QStringLiteral("developerMode"), true}}))
        return 4;
    ::JsonRpcApi::v2::JsonRpcApi api;
    const QPointer<Token::Keeper> keeper = Token::Accessor::authorize(&api, credentials(), false);
    QSignalSpy active(keeper.data(), &Token::Keeper::tokenActive);
    return active.wait(kCallTimeoutMs) && keeper->token() == QLatin1String("TLS-TOKEN") ? 0 : 1;
}
} // namespace

ZEL_TEST_MAIN_WITH_SCENARIOS(tst_JsonRpcHttps, runScenario)
#include "tst_jsonrpchttps.moc"

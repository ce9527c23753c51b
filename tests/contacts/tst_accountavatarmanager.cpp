// The own-avatar synchronisation against the operator stand-in: which
// requests each account state leads to and what reaches the account.
#include "../webapi/webapitestsupport.h"
#include "accountavatarmanager.h"
#include "accountbase.h"
#include "errorcodes.h"
#include "jsonrpcapi.h"
#include "tokenkeeper.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QTemporaryDir>

using namespace WebApiTest;
using JsonRpcApi::v2::Token::Accessor;
using JsonRpcApi::v2::Token::Keeper;

namespace {
// The time limit for every wait on a token, a signal or a request count below. One synchronisation
// may take several round trips to the process m_standIn runs.
constexpr int kCallTimeoutMs = 10000;
// The "already uploaded" row answers with this exact text. The row with the upper-case copy
// expects a plain failure, so the matching the tests require is case-sensitive.
const QString kAlreadyUploaded = u"User already have avatar with same hash"_qs;

// Wraps both avatar fields in result(), the answer shape used for avatarGet. hash() below gives
// the one-field shape used for avatarCheckBySip and avatarSet.
QJsonObject avatar(const QString &picture, const QString &hash)
{
    return result({{u"avatarEncoded"_qs, picture}, {u"avatarHash"_qs, hash}});
}
QJsonObject hash(const QString &value)
{
    return result({{u"avatarHash"_qs, value}});
}
} // namespace

class tst_AccountAvatarManager : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void synchronisation_data();
    void synchronisation();
    void authorizationChangeDropsTheAnswer();
    void noAccountNoRequest();
    void methodMissingOnTheBackEndTurnsAvatarsOff();
    void withoutNetworkEverySynchronisationEnds_data();
    void withoutNetworkEverySynchronisationEnds();

private:
    // Holds what the manager reads and writes. current is what the reader lambda returns, and
    // written collects every account passed to the writer lambda; each write also replaces
    // current.
    struct Run
    {
        QSharedPointer<Model::Accounts::Base> current;
        QList<QSharedPointer<Model::Accounts::Base>> written;
    };
    std::unique_ptr<AccountAvatarManager> makeManager(JsonRpcApi::v2::JsonRpcApi &api, Run &run);
    bool signIn(JsonRpcApi::v2::JsonRpcApi &api);
    QStringList avatarCalls() const;

    QTemporaryDir m_work;
    StandInProcess m_standIn;
    Platform::FakeNetworkPath m_path;
};

void tst_AccountAvatarManager::initTestCase()
{
    // The application version and a wired network path are set before any API or manager exists.
    // Then the process m_standIn runs is started in a temporary directory, and the debug settings
    // point at its /api URL.
    QCoreApplication::setApplicationVersion(u"5.24.0.1"_qs);
    Platform::NetworkAccessibility::setImplFactory(m_path.factory());
    m_path.setState(Platform::NetworkAccessibilityBits::Wired);
    QVERIFY(m_work.isValid());
    QVERIFY2(m_standIn.start({}, m_work.path()), qPrintable(m_standIn.errorText()));
    QVERIFY(writeDebugSettings(m_standIn.baseUrl().resolved(QUrl(u"/api"_qs))));
}

bool tst_AccountAvatarManager::signIn(JsonRpcApi::v2::JsonRpcApi &api)
{
    // Signs in with fixed credentials. It returns true only when the keeper reports tokenActive
    // within kCallTimeoutMs, so every scenario must answer getToken.
    const QPointer<Keeper> keeper = Accessor::authorize(
        &api, [] { return std::make_tuple(u"alice"_qs, u"s3cret-pass"_qs, false); }, false);
    QSignalSpy active(keeper.data(), &Keeper::tokenActive);
    return active.wait(kCallTimeoutMs);
}

std::unique_ptr<AccountAvatarManager> tst_AccountAvatarManager::makeManager(JsonRpcApi::v2::JsonRpcApi &api,
                                                                            Run &run)
{
    // Both lambdas capture run by reference, so run must outlive the manager. The reader hands out
    // a const view of run.current, and the writer records each account it gets and makes it the
    // current one.
    return std::make_unique<AccountAvatarManager>(
        nullptr, [&run] { return QSharedPointer<const Model::Accounts::Base>(run.current); },
        [&run](QSharedPointer<Model::Accounts::Base> account) {
            run.written.append(account);
            run.current = account;
        },
        api);
}

QStringList tst_AccountAvatarManager::avatarCalls() const
{
    QStringList calls;
    // Keeps only the requests whose method starts with "avatar", in arrival order, so getToken
    // calls do not disturb the comparisons.
    const QJsonArray requests = m_standIn.requests();
    for (const QJsonValue &request : requests) {
        const QString method = request.toObject().value(u"method"_qs).toString();
        if (method.startsWith(u"avatar"_qs))
            calls.append(method);
    }
    return calls;
}

void tst_AccountAvatarManager::synchronisation_data()
{
    // Each row gives the local icon and hash, the scenario's answer per method, the avatar calls
    // expected in order, whether anything is written, the final icon and hash, how many updated
    // signals fire, and the expected error code.
    QTest::addColumn<QByteArray>("icon");
    QTest::addColumn<QByteArray>("iconHash");
    QTest::addColumn<QJsonObject>("answers");
    QTest::addColumn<QStringList>("calls");
    QTest::addColumn<bool>("written");
    QTest::addColumn<QByteArray>("finalIcon");
    QTest::addColumn<QByteArray>("finalHash");
    QTest::addColumn<int>("updatedCount");
    QTest::addColumn<int>("errorCode"); // 0: ends with requested()

    const QByteArray pic("UElD");
    // With no local icon the manager starts with avatarGet. An answer with picture UElD and hash
    // h1 is written into a new account and fires one updated signal.
    QTest::newRow("no local avatar, server has one")
        << QByteArray() << QByteArray() << QJsonObject {{u"avatarGet"_qs, avatar(u"UElD"_qs, u"h1"_qs)}}
        << QStringList {u"avatarGet"_qs} << true << pic << QByteArray("h1") << 1 << 0;
    // With nothing stored locally, an error answer to avatarGet still ends with requested() and
    // writes nothing. The next row answers with -32000 instead and expects requestError with that
    // code.
    QTest::newRow("neither side has one")
        << QByteArray() << QByteArray() << QJsonObject {{u"avatarGet"_qs, rpcError(-32600, u"no avatar"_qs)}}
        << QStringList {u"avatarGet"_qs} << false << QByteArray() << QByteArray() << 0 << 0;
    QTest::newRow("get fails") << QByteArray() << QByteArray()
                               << QJsonObject {{u"avatarGet"_qs, rpcError(-32000, u"Server error"_qs)}}
                               << QStringList {u"avatarGet"_qs} << false << QByteArray() << QByteArray() << 0
                               << -32000;
    // With a local icon and hash, the manager first asks avatarCheckBySip. A matching hash ends
    // the chain there; a different one (h2) leads to avatarGet and a write of the server's
    // picture.
    QTest::newRow("in step") << pic << QByteArray("h1")
                             << QJsonObject {{u"avatarCheckBySip"_qs, hash(u"h1"_qs)}}
                             << QStringList {u"avatarCheckBySip"_qs} << false << pic << QByteArray("h1") << 0
                             << 0;
    QTest::newRow("server has another") << pic << QByteArray("h1")
                                        << QJsonObject {{u"avatarCheckBySip"_qs, hash(u"h2"_qs)},
                                                        {u"avatarGet"_qs, avatar(u"TkVX"_qs, u"h2"_qs)}}
                                        << QStringList {u"avatarCheckBySip"_qs, u"avatarGet"_qs} << true
                                        << QByteArray("TkVX") << QByteArray("h2") << 1 << 0;
    // An error answer to the check clears the local icon and hash in a written copy, with one
    // updated signal.
    QTest::newRow("removed elsewhere")
        << pic << QByteArray("h1")
        << QJsonObject {{u"avatarCheckBySip"_qs, rpcError(-32600, u"no avatar"_qs)}}
        << QStringList {u"avatarCheckBySip"_qs} << true << QByteArray() << QByteArray() << 1 << 0;
    // A local icon without a hash is uploaded with avatarSet, and the returned hash h5 is stored
    // next to the same picture.
    QTest::newRow("local avatar uploaded")
        << pic << QByteArray() << QJsonObject {{u"avatarSet"_qs, hash(u"h5"_qs)}}
        << QStringList {u"avatarSet"_qs} << true << pic << QByteArray("h5") << 1 << 0;
    // When avatarSet is refused with exactly kAlreadyUploaded, the hash is fetched with
    // avatarCheckBySip and written without an updated signal. The upper-cased text in the next row
    // is not recognised: it ends in error -32000 and nothing is written.
    QTest::newRow("already uploaded: fingerprint fetched")
        << pic << QByteArray()
        << QJsonObject {{u"avatarSet"_qs, rpcError(-32000, kAlreadyUploaded)},
                        {u"avatarCheckBySip"_qs, hash(u"h9"_qs)}}
        << QStringList {u"avatarSet"_qs, u"avatarCheckBySip"_qs} << true << pic << QByteArray("h9") << 0 << 0;
    QTest::newRow("upload refused, other letter case")
        << pic << QByteArray()
        << QJsonObject {{u"avatarSet"_qs, rpcError(-32000, kAlreadyUploaded.toUpper())}}
        << QStringList {u"avatarSet"_qs} << false << pic << QByteArray() << 0 << -32000;
}

void tst_AccountAvatarManager::synchronisation()
{
    QFETCH(QByteArray, icon);
    QFETCH(QByteArray, iconHash);
    QFETCH(QJsonObject, answers);
    QFETCH(QStringList, calls);
    QFETCH(bool, written);
    QFETCH(QByteArray, finalIcon);
    QFETCH(QByteArray, finalHash);
    QFETCH(int, updatedCount);
    QFETCH(int, errorCode);

    // Every scenario also answers getToken, which signIn needs.
    answers.insert(u"getToken"_qs, tokenAnswer(u"T1"_qs));
    QVERIFY(m_standIn.setScenario({{u"methods"_qs, answers}}));
    JsonRpcApi::v2::JsonRpcApi api(nullptr);
    QVERIFY(signIn(api));
    Run run;
    // Each row gets a fresh account. original keeps a second reference to it, so the test can
    // later prove that the manager wrote copies.
    run.current = QSharedPointer<Model::Accounts::Base>::create();
    run.current->setIcon(icon);
    run.current->setIconHash(iconHash);
    const QSharedPointer<Model::Accounts::Base> original = run.current;
    const std::unique_ptr<AccountAvatarManager> manager = makeManager(api, run);
    QSignalSpy requested(manager.get(), &AccountAvatarManager::requested);
    QSignalSpy updated(manager.get(), &AccountAvatarManager::updated);
    QSignalSpy failed(manager.get(), &AccountAvatarManager::requestError);

    // Request() returning true only means a synchronisation was started. The outcome comes later
    // through requested() or requestError().
    QVERIFY(manager->Request());
    if (errorCode == 0) {
        QVERIFY(requested.wait(kCallTimeoutMs));
    } else {
        QVERIFY(failed.wait(kCallTimeoutMs));
        // The error code is the first argument of requestError.
        QCOMPARE(failed.first().first().toInt(), errorCode);
    }
    // Exactly one outcome, whichever way the chain went.
    // A fixed wait: proves that no second outcome follows.
    QTest::qWait(200);
    QCOMPARE(requested.size() + failed.size(), 1);
    QCOMPARE(avatarCalls(), calls);
    QCOMPARE(!run.written.isEmpty(), written);
    QCOMPARE(run.current->icon(), finalIcon);
    QCOMPARE(run.current->iconHash(), finalHash);
    QCOMPARE(updated.size(), updatedCount);
    // The shared account itself is never changed: copies are written.
    QCOMPARE(original->icon(), icon);
    QCOMPARE(original->iconHash(), iconHash);
    // When an upload was expected, the first avatarSet body must carry the local icon bytes
    // unchanged as avatarEncoded.
    if (calls.contains(u"avatarSet"_qs)) {
        const QJsonObject params = m_standIn.bodiesOf(u"avatarSet"_qs).first().value(u"params"_qs).toObject();
        QCOMPARE(params.value(u"avatarEncoded"_qs).toString(), QString::fromLatin1(icon));
    }
}

void tst_AccountAvatarManager::authorizationChangeDropsTheAnswer()
{
    // avatarGet answers only after 300 ms, which leaves time to raise resetLoading while the
    // request is still pending.
    QVERIFY(m_standIn.setScenario(
        {{u"methods"_qs,
          QJsonObject {{u"getToken"_qs, tokenAnswer(u"T1"_qs)},
                       {u"avatarGet"_qs,
                        QJsonObject {{u"delayMs"_qs, 300},
                                     {u"result"_qs,
                                      QJsonObject {{u"avatarEncoded"_qs, u"UElD"_qs},
                                                   {u"avatarHash"_qs, u"h1"_qs}}}}}}}}));
    JsonRpcApi::v2::JsonRpcApi api(nullptr);
    QVERIFY(signIn(api));
    Run run;
    run.current = QSharedPointer<Model::Accounts::Base>::create();
    const std::unique_ptr<AccountAvatarManager> manager = makeManager(api, run);
    QSignalSpy requested(manager.get(), &AccountAvatarManager::requested);
    QVERIFY(manager->Request());
    // Waiting until the request has reached the server makes the reset hit a pending answer, not a
    // request that was never sent.
    QTRY_COMPARE_WITH_TIMEOUT(m_standIn.bodiesOf(u"avatarGet"_qs).size(), 1, kCallTimeoutMs);
    // Raising resetLoading while avatarGet is pending must make the manager drop that answer: no
    // requested() within 1500 ms and no write.
    emit manager->resetLoading();
    // The answer comes and is dropped.
    QVERIFY(!requested.wait(1500));
    QVERIFY(run.written.isEmpty());

    // A second request in a row drops the first one's answer: one write.
    QVERIFY(manager->Request());
    QVERIFY(manager->Request());
    QVERIFY(requested.wait(kCallTimeoutMs));
    // The 800 ms wait is longer than the 300 ms answer delay, so a late answer to the first
    // request would still be caught here.
    QVERIFY(!requested.wait(800));
    QCOMPARE(run.written.size(), 1);
}

void tst_AccountAvatarManager::noAccountNoRequest()
{
    JsonRpcApi::v2::JsonRpcApi api(nullptr);
    Run run;
    const std::unique_ptr<AccountAvatarManager> manager = makeManager(api, run);
    QSignalSpy reset(manager.get(), &AccountAvatarManager::resetLoading);
    // With no account (run.current is null), Request() refuses at once and resetLoading is never
    // emitted.
    QVERIFY(!manager->Request());
    QCOMPARE(reset.size(), 0);
}

void tst_AccountAvatarManager::methodMissingOnTheBackEndTurnsAvatarsOff()
{
    QVERIFY(m_standIn.setScenario({{u"methods"_qs, QJsonObject {{u"getToken"_qs, tokenAnswer(u"T1"_qs)}}}}));
    JsonRpcApi::v2::JsonRpcApi api(nullptr);
    QVERIFY(signIn(api));
    // This back end offers no avatars.
    api.setBackendApi(u"itl"_qs);
    Run run;
    run.current = QSharedPointer<Model::Accounts::Base>::create();
    const std::unique_ptr<AccountAvatarManager> manager = makeManager(api, run);
    QCOMPARE(manager->backendApi(), u"itl"_qs);
    QSignalSpy failed(manager.get(), &AccountAvatarManager::requestError);
    QVERIFY(manager->Request());
    QVERIFY(failed.wait(kCallTimeoutMs));
    // Once requestError carries 402, the manager is disabled. The next Request() is refused
    // without a reset, and no avatar method is ever called.
    QCOMPARE(failed.first().first().toInt(), 402);
    QVERIFY(!manager->isEnabled());
    QSignalSpy reset(manager.get(), &AccountAvatarManager::resetLoading);
    QVERIFY(!manager->Request());
    QCOMPARE(reset.size(), 0);
    QVERIFY(avatarCalls().isEmpty());

    // Switching the API to another backend is enough to enable the manager again, and backendApi()
    // follows the API's setting.
    api.setBackendApi(u"zel"_qs);
    QVERIFY(manager->isEnabled());
    QCOMPARE(manager->backendApi(), u"zel"_qs);
}

void tst_AccountAvatarManager::withoutNetworkEverySynchronisationEnds_data()
{
    QTest::addColumn<QByteArray>("icon");
    QTest::addColumn<QByteArray>("iconHash");
    // The three rows start the three chains seen in synchronisation: no local icon, an icon with a
    // hash, and an icon without a hash.
    QTest::newRow("fetch") << QByteArray() << QByteArray();
    QTest::newRow("check") << QByteArray("UElD") << QByteArray("h1");
    QTest::newRow("upload") << QByteArray("UElD") << QByteArray();
}

void tst_AccountAvatarManager::withoutNetworkEverySynchronisationEnds()
{
    QFETCH(QByteArray, icon);
    QFETCH(QByteArray, iconHash);
    QVERIFY(m_standIn.setScenario({{u"methods"_qs, QJsonObject {{u"getToken"_qs, tokenAnswer(u"T1"_qs)}}}}));
    JsonRpcApi::v2::JsonRpcApi api(nullptr);
    QVERIFY(signIn(api));
    Run run;
    run.current = QSharedPointer<Model::Accounts::Base>::create();
    run.current->setIcon(icon);
    run.current->setIconHash(iconHash);
    const std::unique_ptr<AccountAvatarManager> manager = makeManager(api, run);
    QSignalSpy requested(manager.get(), &AccountAvatarManager::requested);
    QSignalSpy failed(manager.get(), &AccountAvatarManager::requestError);
    // Counted before the network goes down, so only calls made during this test are compared.
    const qsizetype callsBefore = avatarCalls().size();

    // With the network path off, Request() still returns true, but the chain must end in one
    // requestError whose code counts as a no-network error, without sending any avatar call.
    m_path.setState(Platform::NetworkAccessibilityBits::None);
    QVERIFY(manager->Request());
    const bool ended = failed.wait(kCallTimeoutMs);
    // The path is switched back before the check, so a failed wait cannot leave the network off
    // for the later tests.
    m_path.setState(Platform::NetworkAccessibilityBits::Wired);
    QVERIFY(ended);
    // A fixed wait: proves that no second outcome follows.
    QTest::qWait(200);
    QCOMPARE(failed.size(), 1);
    QVERIFY(JsonRpcApi::checkNoNetworkError(failed.first().first().toInt()));
    QCOMPARE(requested.size(), 0);
    QCOMPARE(avatarCalls().size(), callsBefore);
    QVERIFY(run.written.isEmpty());
    // A network failure leaves the manager enabled, unlike the missing-method case.
    QVERIFY(manager->isEnabled());
}

QTEST_GUILESS_MAIN(tst_AccountAvatarManager)
#include "tst_accountavatarmanager.moc"

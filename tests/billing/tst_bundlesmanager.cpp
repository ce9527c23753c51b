// The bundles manager against the operator stand-in: the customer's current
// and next bundle, the states it announces, and its retry after a failure.
#include "../webapi/webapitestsupport.h"
#include "accountsmodel.h"
#include "bundlesmanager.h"
#include "databasethreadservice.h"
#include "jsonrpcapi.h"
#include "manualtimer.h"
#include "networkaccessibility.h"
#include "tokenkeeper.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTimer>

using namespace WebApiTest;
using JsonRpcApi::v2::Token::Accessor;
using JsonRpcApi::v2::Token::Keeper;

namespace {
// Upper bound for each wait on a signal or on the token.
constexpr int kCallTimeoutMs = 10000;

// A minimal bundle whose title is the upper-cased name, so the test can tell title from name
// (basic gives BASIC).
QJsonObject bundle(const QString &name)
{
    return {{u"name"_qs, name}, {u"title"_qs, name.toUpper()}, {u"transfer"_qs, true}, {u"segments"_qs, 1}};
}

// getToken always answers T1, and getCustomerBundle gets the given value, either one answer or an
// array of answers.
QJsonObject scenario(const QJsonValue &bundleAnswers)
{
    return {
        {u"methods"_qs,
         QJsonObject {{u"getToken"_qs, tokenAnswer(u"T1"_qs)}, {u"getCustomerBundle"_qs, bundleAnswers}}}};
}

// One stateChanged emission read back: the two bundle names and the state.
struct Announcement
{
    QString current;
    QString next;
    BundlesManager::State state;
};

// Reads every recorded emission in order, with argument 0 as current, 1 as next and 2 as state,
// and writes "-" for a null bundle.
QList<Announcement> announcements(const QSignalSpy &spy)
{
    QList<Announcement> result;
    for (const QList<QVariant> &arguments : spy) {
        const auto current = arguments.at(0).value<Bundle::BundlePtr>();
        const auto next = arguments.at(1).value<Bundle::BundlePtr>();
        result.append({current ? current->name() : u"-"_qs, next ? next->name() : u"-"_qs,
                       arguments.at(2).value<BundlesManager::State>()});
    }
    return result;
}
} // namespace

// A fresh api and accounts model are made in init and dropped in cleanup, while m_standIn and the
// work directory last across all tests.
class tst_BundlesManager : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void answerGivesBothBundles_data();
    void answerGivesBothBundles();
    void failureIsRetriedAfterTheDelay();
    void productRetriesAfterFourSeconds();
    void accountChangeCancelsTheRetry_data();
    void accountChangeCancelsTheRetry();
    void everyFailureEndsTheLoading_data();
    void everyFailureEndsTheLoading();
    void noNetworkEndsTheLoading();

private:
    QTemporaryDir m_work;
    StandInProcess m_standIn;
    Platform::FakeNetworkPath m_path;
    std::unique_ptr<JsonRpcApi::v2::JsonRpcApi> m_api;
    std::unique_ptr<AccountsModel> m_accounts;
};

void tst_BundlesManager::initTestCase()
{
    QCoreApplication::setApplicationVersion(u"5.24.0.1"_qs);
    // The fake path becomes the accessibility factory before init creates any api, so reachability
    // follows m_path, which starts wired.
    Platform::NetworkAccessibility::setImplFactory(m_path.factory());
    m_path.setState(Platform::NetworkAccessibilityBits::Wired);
    QVERIFY(m_work.isValid());
    QVERIFY2(m_standIn.start({}, m_work.path()), qPrintable(m_standIn.errorText()));
    // Points the application at the /api path of m_standIn.
    QVERIFY(writeDebugSettings(m_standIn.baseUrl().resolved(QUrl(u"/api"_qs))));
}

// The bundle reader names lines in the user's language, from the settings store.
void tst_BundlesManager::cleanupTestCase()
{
    // Released once, after every test function.
    DatabaseThreadService::release();
}

void tst_BundlesManager::init()
{
    m_api = std::make_unique<JsonRpcApi::v2::JsonRpcApi>(nullptr);
    m_accounts = std::make_unique<AccountsModel>();
    // An empty bundle answer is enough while authorizing; each test then sets its own scenario.
    QVERIFY(m_standIn.setScenario(scenario(QJsonObject())));
    const QPointer<Keeper> keeper = Accessor::authorize(
        m_api.get(), [] { return std::make_tuple(u"alice"_qs, u"s3cret-pass"_qs, false); }, false);
    QSignalSpy active(keeper.data(), &Keeper::tokenActive);
    // Every test starts only after the keeper reports an active token.
    QVERIFY(active.wait(kCallTimeoutMs));
}

void tst_BundlesManager::cleanup()
{
    // Torn down in the reverse of their creation, accounts before the api.
    m_accounts.reset();
    m_api.reset();
}

void tst_BundlesManager::answerGivesBothBundles_data()
{
    QTest::addColumn<QJsonObject>("answer");
    QTest::addColumn<QString>("next");
    QTest::addColumn<qint64>("changeTime");

    // The fractional change time is cut to whole seconds: 1700000000.9 becomes 1700000000.
    QTest::newRow("change scheduled") << result({{u"currentBundle"_qs, bundle(u"basic"_qs)},
                                                 {u"nextBundle"_qs, bundle(u"pro"_qs)},
                                                 {u"changeTimestamp"_qs, 1700000000.9}})
                                      << u"pro"_qs << qint64(1700000000);
    // With a null next bundle, the next is the current bundle itself, and its change time reads 0
    // although the answer gave 5.
    QTest::newRow("no change: next is null") << result({{u"currentBundle"_qs, bundle(u"basic"_qs)},
                                                        {u"nextBundle"_qs, QJsonValue::Null},
                                                        {u"changeTimestamp"_qs, 5}})
                                             << u"basic"_qs << qint64(0);
}

void tst_BundlesManager::answerGivesBothBundles()
{
    QFETCH(QJsonObject, answer);
    QFETCH(QString, next);
    QFETCH(qint64, changeTime);
    QVERIFY(m_standIn.setScenario(scenario(answer)));
    BundlesManager manager(nullptr, *m_api, *m_accounts);
    // A new manager is Empty, and request() moves it to Loading at once, before any answer comes.
    QCOMPARE(manager.state(), BundlesManager::Empty);
    QSignalSpy changed(&manager, &BundlesManager::stateChanged);

    manager.request();
    QCOMPARE(manager.state(), BundlesManager::Loading);
    // Exactly two announcements are expected: Loading, then Loaded.
    QTRY_COMPARE_WITH_TIMEOUT(changed.count(), 2, kCallTimeoutMs);
    const QList<Announcement> got = announcements(changed);
    QCOMPARE(got.at(0).state, BundlesManager::Loading);
    // Loading is announced while there is no current bundle yet.
    QCOMPARE(got.at(0).current, u"-"_qs);
    QCOMPARE(got.at(1).state, BundlesManager::Loaded);
    QCOMPARE(got.at(1).current, u"basic"_qs);
    QCOMPARE(got.at(1).next, next);
    QCOMPARE(manager.currentBundle()->title(), u"BASIC"_qs);
    QVERIFY(manager.currentBundle()->transfer());
    QCOMPARE(manager.nextBundle()->changeTime(), changeTime);
    // For the no-change row, next and current must be the same pointer, not merely equal.
    if (next == QLatin1String("basic"))
        QCOMPARE(manager.nextBundle(), manager.currentBundle());
}

// The first call is refused and the second answered. ManualTimer takes the manager's place as
// timer, so the test decides when the retry runs.
void tst_BundlesManager::failureIsRetriedAfterTheDelay()
{
    QVERIFY(m_standIn.setScenario(scenario(QJsonArray {
        rpcError(-32000, u"busy"_qs),
        result({{u"currentBundle"_qs, bundle(u"basic"_qs)}, {u"nextBundle"_qs, bundle(u"basic"_qs)}})})));
    BundlesManager manager(nullptr, *m_api, *m_accounts);
    ManualTimer pause;
    manager.setTimer(pause.timer());
    QSignalSpy changed(&manager, &BundlesManager::stateChanged);
    manager.request();
    QTRY_COMPARE_WITH_TIMEOUT(changed.count(), 2, kCallTimeoutMs);
    QCOMPARE(announcements(changed).at(1).state, BundlesManager::Error);
    // The retry waits four seconds after the error; nothing goes out before.
    QCOMPARE(pause.pauses(), QList<std::chrono::milliseconds>({std::chrono::milliseconds(4000)}));
    // Only the failed request has gone out so far.
    QCOMPARE(m_standIn.bodiesOf(u"getCustomerBundle"_qs).size(), 1);

    // Running the pause starts the retry, which announces Loading and then Loaded.
    QVERIFY(pause.runNext());
    QTRY_COMPARE_WITH_TIMEOUT(changed.count(), 4, kCallTimeoutMs);
    QCOMPARE(announcements(changed).at(2).state, BundlesManager::Loading);
    QCOMPARE(announcements(changed).at(3).state, BundlesManager::Loaded);
    QCOMPARE(m_standIn.bodiesOf(u"getCustomerBundle"_qs).size(), 2);
    // A load that succeeds leaves no pause pending.
    QCOMPARE(pause.waiting(), 0);
}

// The product's own timer: the one case that keeps it, and it does not wait for it.
void tst_BundlesManager::productRetriesAfterFourSeconds()
{
    // Every call is refused, and no ManualTimer is set, so the manager keeps its own timer.
    QVERIFY(m_standIn.setScenario(scenario(rpcError(-32000, u"busy"_qs))));
    BundlesManager manager(nullptr, *m_api, *m_accounts);
    QSignalSpy changed(&manager, &BundlesManager::stateChanged);
    manager.request();
    QTRY_COMPARE_WITH_TIMEOUT(changed.count(), 2, kCallTimeoutMs);
    // Exactly one QTimer child exists after the error: single shot, 4000 ms, and running.
    const QList<QTimer *> timers = manager.findChildren<QTimer *>();
    QCOMPARE(timers.size(), 1);
    QCOMPARE(timers.first()->interval(), 4000);
    QVERIFY(timers.first()->isSingleShot());
    QVERIFY(timers.first()->isActive());
}

void tst_BundlesManager::accountChangeCancelsTheRetry_data()
{
    // Chooses whether the pause ends after the account change or in the same event-loop turn as
    // it.
    QTest::addColumn<bool>("dueInTheSameTurn");
    QTest::newRow("before the retry is due") << false;
    // The retry's pause ends in the turn of the event loop that the account
    // changed in: the retry's scope is let go but not deleted yet when its
    // end runs.
    QTest::newRow("as the retry is due") << true;
}

void tst_BundlesManager::accountChangeCancelsTheRetry()
{
    QFETCH(bool, dueInTheSameTurn);
    QVERIFY(m_standIn.setScenario(scenario(rpcError(-32000, u"busy"_qs))));
    // The account has the login used to authorize. It is added now but becomes current only later,
    // after the first failure.
    auto account = Model::Accounts::AccountPtr_t::create();
    account->setLogin(u"alice"_qs);
    m_accounts->add(account);
    BundlesManager manager(nullptr, *m_api, *m_accounts);
    ManualTimer pause;
    manager.setTimer(pause.timer());
    QSignalSpy changed(&manager, &BundlesManager::stateChanged);
    manager.request();
    QTRY_COMPARE_WITH_TIMEOUT(changed.count(), 2, kCallTimeoutMs);
    const int requests = m_standIn.bodiesOf(u"getCustomerBundle"_qs).size();
    // The error has left exactly one pause waiting.
    QCOMPARE(pause.waiting(), 1);

    // Making the account current is the change that must cancel the pending retry.
    m_accounts->setCurrent(account);
    if (dueInTheSameTurn) {
        // Its end runs, and asks for nothing on behalf of the account that went.
        QVERIFY(pause.runNextBeforeDeletions());
    } else {
        // The retry went with the account it was for.
        QCOMPARE(pause.waiting(), 0);
        // No pause is left to run.
        QVERIFY(!pause.runNext());
    }
    // A retry would have said Loading at once, before it sent anything.
    QCOMPARE(changed.count(), 2);
    // The state stays Error; the cancelled retry does not move the manager anywhere.
    QCOMPARE(manager.state(), BundlesManager::Error);
    // Only one pause was ever asked for.
    QCOMPARE(pause.pauses().size(), 1);
    QCOMPARE(pause.waiting(), 0);
    // No further getCustomerBundle request reached m_standIn.
    QCOMPARE(m_standIn.bodiesOf(u"getCustomerBundle"_qs).size(), requests);
}

void tst_BundlesManager::everyFailureEndsTheLoading_data()
{
    // Five kinds of failure: a server error, HTTP 503, a body that is not JSON, and an answer
    // missing either bundle.
    QTest::addColumn<QJsonObject>("answer");
    QTest::newRow("server error") << rpcError(-32000, u"busy"_qs);
    QTest::newRow("server unavailable") << QJsonObject {{u"status"_qs, 503}, {u"body"_qs, QString()}};
    QTest::newRow("no JSON") << QJsonObject {{u"body"_qs, u"<html/>"_qs}};
    QTest::newRow("no next bundle") << result({{u"currentBundle"_qs, bundle(u"basic"_qs)}});
    QTest::newRow("no current bundle") << result({{u"nextBundle"_qs, bundle(u"basic"_qs)}});
}

// Whatever fails, the screens waiting on Loading hear of it once.
void tst_BundlesManager::everyFailureEndsTheLoading()
{
    QFETCH(QJsonObject, answer);
    QVERIFY(m_standIn.setScenario(scenario(answer)));
    BundlesManager manager(nullptr, *m_api, *m_accounts);
    QSignalSpy changed(&manager, &BundlesManager::stateChanged);
    manager.request();
    QTRY_COMPARE_WITH_TIMEOUT(changed.count(), 2, kCallTimeoutMs);
    // A fixed wait: proves that no further state change follows.
    QTest::qWait(100);
    QCOMPARE(changed.count(), 2);
    QCOMPARE(announcements(changed).at(1).state, BundlesManager::Error);
    // The manager rests in Error after every kind of failure.
    QCOMPARE(manager.state(), BundlesManager::Error);
}

// The network goes down before the manager exists, so the very first request meets it.
void tst_BundlesManager::noNetworkEndsTheLoading()
{
    QVERIFY(m_standIn.setScenario(scenario(
        result({{u"currentBundle"_qs, bundle(u"basic"_qs)}, {u"nextBundle"_qs, QJsonValue::Null}}))));
    m_path.setState(Platform::NetworkAccessibilityBits::None);
    // Polled, since the api's view of the network may change only after the path does.
    QTRY_VERIFY(!m_api->isNetworkReachable());
    BundlesManager manager(nullptr, *m_api, *m_accounts);
    ManualTimer pause;
    manager.setTimer(pause.timer());
    QSignalSpy changed(&manager, &BundlesManager::stateChanged);
    manager.request();
    QTRY_COMPARE_WITH_TIMEOUT(changed.count(), 2, kCallTimeoutMs);
    QCOMPARE(announcements(changed).at(1).state, BundlesManager::Error);
    // No request was sent, yet the failure still announces Error and asks for the same 4000 ms
    // pause.
    QCOMPARE(m_standIn.bodiesOf(u"getCustomerBundle"_qs).size(), 0);
    QCOMPARE(pause.pauses(), QList<std::chrono::milliseconds>({std::chrono::milliseconds(4000)}));

    // Back on the network, the retry loads the bundles.
    m_path.setState(Platform::NetworkAccessibilityBits::Wired);
    QTRY_VERIFY(m_api->isNetworkReachable());
    // The pause is run only once the api sees the network again.
    QVERIFY(pause.runNext());
    QTRY_COMPARE_WITH_TIMEOUT(changed.count(), 4, kCallTimeoutMs);
    // The retry's second announcement is Loaded, following its Loading.
    QCOMPARE(announcements(changed).at(3).state, BundlesManager::Loaded);
}

QTEST_GUILESS_MAIN(tst_BundlesManager)
#include "tst_bundlesmanager.moc"

// The call-blacklist actions through the queue and the worker thread against
// the operator stand-in: what each sends, what each reports, and that each
// ends with exactly one outcome, also without network, when the server
// refuses or says no, and when it stays unavailable.
#include "../interactor/actionqueuetesting.h"
#include "../webapi/webapitestsupport.h"
#include "addtoblacklistbynumbers.h"
#include "getblacklistbynumber.h"
#include "getblacklistforallnumbers.h"
#include "mainthreadlog.h"
#include "removefromblacklistbynumber.h"

#include <QJsonArray>
#include <QNetworkReply>
#include <QTemporaryDir>
#include <optional>

using namespace WebApiTest;
using namespace ActionQueueTesting;
using namespace Interactor::Action;

namespace {

// The company number used by most of the calls below.
const QString kNumber = u"+74951230100"_qs;

// A result whose success field holds the given flag.
QJsonObject verdict(bool success)
{
    return result({{u"success"_qs, success}});
}

QJsonObject unavailable()
{
    return {{u"status"_qs, 503}, {u"body"_qs, u"busy"_qs}};
}

// Writes an error report as text, so a single QStringList comparison checks type, code and message
// together. For example, type 0, code -32700 gives text starting "error(0,-32700,".
QString errorLine(ConnectionErrors::Type type, int code, const QString &message)
{
    return u"error(%1,%2,%3)"_qs.arg(int(type)).arg(code).arg(message);
}

} // namespace

class tst_BlackListActions : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void changesSendTheirLists_data();
    void changesSendTheirLists();
    void changeOutcomes_data();
    void changeOutcomes();
    void oneNumbersMasksInServerOrder();
    void allNumbersMasks();
    void readFailures_data();
    void readFailures();
    void withoutNetworkTheScreenIsTold();
    void onlyARemovalIsSentAgainAndEndsOnce_data();
    void onlyARemovalIsSentAgainAndEndsOnce();

private:
    // Constructed in initTestCase rather than with the test object.
    std::optional<MainThreadLog> m_log;
    bool answer(const QJsonObject &methods);
    // Queues action and waits until it is gone; m_seen collects its reports.
    bool run(BlackListAction *action);
    template<typename Action> void record(Action *action);

    // Reports of the action that ran last; each test clears it first.
    QStringList m_seen;
    QTemporaryDir m_work;
    StandInProcess m_standIn;
    Platform::FakeNetworkPath m_path;
};

void tst_BlackListActions::initTestCase()
{
    // Emplaced before anything else in initTestCase runs.
    m_log.emplace();
    QVERIFY(m_work.isValid());
    QVERIFY2(startStandIn(m_standIn, m_work.path(), m_path), qPrintable(m_standIn.errorText()));
    // Before sign-in the scenario only has to answer getToken.
    QVERIFY(answer({}));
    QVERIFY(signInFacadeClient(u"alice"_qs, u"s3cret-pass"_qs));
    // Resends and the report of a missing network come soon, not after the
    // product's seconds.
    QVERIFY(onFacade([](Interactor::Interactor &facade) {
        // Read, change two fields, write back, so maxPosts and any other fields keep their values.
        JsonRpcApi::v2::JsonRpcApi::ResendPolicy policy = facade.softphoneapiV2().resendPolicy();
        policy.resendDelayMs = 100;
        policy.networkWaitReportMs = 300;
        facade.softphoneapiV2().setResendPolicy(policy);
    }));
}

void tst_BlackListActions::cleanupTestCase()
{
    // The worker thread is stopped only if an owner was ever made, with a 10 s bound.
    if (Interactor::Owner::exists())
        QVERIFY(owner()->stopWorkerThread(std::chrono::seconds(10)));
    Platform::NetworkAccessibility::setImplFactory({});
}

void tst_BlackListActions::init()
{
    // Every test starts with a wired network, because withoutNetworkTheScreenIsTold switches it
    // off.
    m_path.setState(Platform::NetworkAccessibilityBits::Wired);
}

bool tst_BlackListActions::answer(const QJsonObject &methods)
{
    // getToken is added to every scenario, so the token T1 can be fetched whatever methods a test
    // sets.
    QJsonObject all = methods;
    all.insert(u"getToken"_qs, tokenAnswer(u"T1"_qs));
    return m_standIn.setScenario({{u"methods"_qs, all}});
}

template<typename Action> void tst_BlackListActions::record(Action *action)
{
    // Only the error signal is common to every action; success has a different signature per
    // action, so each test connects it itself.
    connect(action, &BlackListAction::error, this,
            [this](ConnectionErrors::Type type, int code, const QString &message) {
                m_seen << errorLine(type, code, message);
            });
}

bool tst_BlackListActions::run(BlackListAction *action)
{
    // The receiver scopes the connection to this call, since the lambda holds a reference to a
    // local.
    bool ended = false;
    QObject receiver;
    connect(action, &QObject::destroyed, &receiver, [&ended] { ended = true; });
    // The queue takes the action; it deletes itself when done, which sets ended.
    owner()->inqueueAction(action);
    // Reports posted before the action went are in once the queue has drained.
    return QTest::qWaitFor([&ended] { return ended; }, kTimeoutMs) && drainQueue();
}

void tst_BlackListActions::changesSendTheirLists_data()
{
    QTest::addColumn<bool>("adding");
    QTest::addColumn<QString>("method");
    QTest::addColumn<QJsonObject>("params");
    // Expected params without the token: one mask and two numbers.
    QTest::newRow("add one mask to two numbers")
        << true << u"addToBlackListByNumbers"_qs
        << QJsonObject {{u"mask"_qs, u"+79161112233"_qs},
                        {u"numbers"_qs, QJsonArray {kNumber, u"88001230100"_qs}}};
    // Expected params without the token: one number and two masks.
    QTest::newRow("remove two masks of one number")
        << false << u"removeFromBlackListByNumber"_qs
        << QJsonObject {{u"number"_qs, kNumber}, {u"masks"_qs, QJsonArray {u"8800*"_qs, u"+79161112233"_qs}}};
}

void tst_BlackListActions::changesSendTheirLists()
{
    QFETCH(bool, adding);
    QFETCH(QString, method);
    QFETCH(QJsonObject, params);
    QVERIFY(answer({{method, verdict(true)}}));
    m_seen.clear();
    BlackListAction *action = nullptr;
    if (adding) {
        auto *add = new IA_AddToBlackListByNumbers(u"+79161112233"_qs, {kNumber, u"88001230100"_qs});
        connect(add, &IA_AddToBlackListByNumbers::success, this, [this] { m_seen << u"success"_qs; });
        action = add;
    } else {
        auto *remove = new IA_RemoveFromBlackListByNumber(kNumber, {u"8800*"_qs, u"+79161112233"_qs});
        connect(remove, &IA_RemoveFromBlackListByNumber::success, this, [this] { m_seen << u"success"_qs; });
        action = remove;
    }
    record(action);
    QVERIFY(run(action));
    // Exactly one success and no error.
    QCOMPARE(m_seen, QStringList({u"success"_qs}));
    const QList<QJsonObject> bodies = m_standIn.bodiesOf(method);
    QCOMPARE(bodies.size(), 1);
    QJsonObject sent = bodies.first().value(u"params"_qs).toObject();
    // The token is taken out and checked to be T1 from getToken, so the rest compares as the exact
    // list sent.
    QCOMPARE(sent.take(u"token"_qs), QJsonValue(u"T1"_qs));
    QCOMPARE(sent, params);
}

void tst_BlackListActions::changeOutcomes_data()
{
    QTest::addColumn<QJsonObject>("answer");
    QTest::addColumn<QString>("outcome");
    // A false success and a result with no success field both give UnknownError, code 1,
    // "Unsuccessful response". A JSON-RPC error passes its own code and message through.
    QTest::newRow("done") << verdict(true) << u"success"_qs;
    QTest::newRow("says no") << verdict(false)
                             << errorLine(ConnectionErrors::UnknownError, 1, u"Unsuccessful response"_qs);
    QTest::newRow("no verdict") << result({})
                                << errorLine(ConnectionErrors::UnknownError, 1, u"Unsuccessful response"_qs);
    QTest::newRow("server refuses") << rpcError(-32000, u"Number not found"_qs)
                                    << errorLine(ConnectionErrors::UnknownError, -32000,
                                                 u"Number not found"_qs);
}

// Adding and removing read the answer alike.
void tst_BlackListActions::changeOutcomes()
{
    QFETCH(QJsonObject, answer);
    QFETCH(QString, outcome);
    // Both methods get the same answer, so each row checks the add and the remove action alike.
    QVERIFY(
        this->answer({{u"addToBlackListByNumbers"_qs, answer}, {u"removeFromBlackListByNumber"_qs, answer}}));
    for (const bool adding : {true, false}) {
        m_seen.clear();
        BlackListAction *action = nullptr;
        if (adding) {
            auto *add = new IA_AddToBlackListByNumbers(u"101"_qs, {kNumber});
            connect(add, &IA_AddToBlackListByNumbers::success, this, [this] { m_seen << u"success"_qs; });
            action = add;
        } else {
            auto *remove = new IA_RemoveFromBlackListByNumber(kNumber, {u"101"_qs});
            connect(remove, &IA_RemoveFromBlackListByNumber::success, this,
                    [this] { m_seen << u"success"_qs; });
            action = remove;
        }
        record(action);
        QVERIFY(run(action));
        QCOMPARE(m_seen, QStringList({outcome}));
    }
}

void tst_BlackListActions::oneNumbersMasksInServerOrder()
{
    // The list holds 5, a JSON number, among the texts.
    QVERIFY(
        answer({{u"getBlackListByNumber"_qs,
                 QJsonObject {{u"result"_qs, QJsonArray {u"8800*"_qs, u"+74950000001"_qs, 5, u"101"_qs}}}}}));
    m_seen.clear();
    auto *action = new IA_GetBlackListByNumber(kNumber);
    connect(action, &IA_GetBlackListByNumber::success, this,
            [this](const QStringList &masks) { m_seen << masks.join(QLatin1Char('|')); });
    record(action);
    QVERIFY(run(action));
    // What is no text reads as an empty one.
    QCOMPARE(m_seen, QStringList({u"8800*|+74950000001||101"_qs}));
    const QList<QJsonObject> bodies = m_standIn.bodiesOf(u"getBlackListByNumber"_qs);
    QCOMPARE(bodies.size(), 1);
    // Only the number is checked among the params.
    QCOMPARE(bodies.first().value(u"params"_qs).toObject().value(u"number"_qs), QJsonValue(kNumber));
}

void tst_BlackListActions::allNumbersMasks()
{
    // The second number has an empty list.
    QVERIFY(answer({{u"getBlackListForAllNumbers"_qs,
                     result({{kNumber, QJsonArray {u"+74950000001"_qs, u"8800*"_qs}},
                             {u"88001230100"_qs, QJsonArray()}})}}));
    m_seen.clear();
    auto *action = new IA_GetBlackListForAllNumbers;
    connect(action, &IA_GetBlackListForAllNumbers::success, this,
            [this](const QMap<QString, QStringList> &lists) {
                for (auto it = lists.begin(); it != lists.end(); ++it)
                    m_seen << it.key() + QLatin1Char(':') + it.value().join(QLatin1Char('|'));
            });
    record(action);
    QVERIFY(run(action));
    // The success map is a QMap, so keys come out sorted: "+74951230100" comes before
    // "88001230100" because '+' sorts below '8'. A number with no masks gives an empty part after
    // the colon.
    QCOMPARE(m_seen, QStringList({u"+74951230100:+74950000001|8800*"_qs, u"88001230100:"_qs}));
}

void tst_BlackListActions::readFailures_data()
{
    QTest::addColumn<QJsonObject>("answer");
    QTest::addColumn<QString>("outcome");
    QTest::newRow("server refuses") << rpcError(-32000, u"Number not found"_qs)
                                    << errorLine(ConnectionErrors::UnknownError, -32000,
                                                 u"Number not found"_qs);
    // An unreadable answer is an error of its own, never "no network".
    QTest::newRow("not JSON") << QJsonObject {{u"status"_qs, 200}, {u"body"_qs, u"<html>"_qs}}
                              << u"error(0,-32700,"_qs;
}

void tst_BlackListActions::readFailures()
{
    QFETCH(QJsonObject, answer);
    QFETCH(QString, outcome);
    QVERIFY(this->answer({{u"getBlackListByNumber"_qs, answer}, {u"getBlackListForAllNumbers"_qs, answer}}));
    // Each row runs both read actions against the same answer.
    for (const bool one : {true, false}) {
        m_seen.clear();
        BlackListAction *action = nullptr;
        if (one) {
            auto *read = new IA_GetBlackListByNumber(kNumber);
            connect(read, &IA_GetBlackListByNumber::success, this, [this] { m_seen << u"success"_qs; });
            action = read;
        } else {
            auto *read = new IA_GetBlackListForAllNumbers;
            connect(read, &IA_GetBlackListForAllNumbers::success, this, [this] { m_seen << u"success"_qs; });
            action = read;
        }
        record(action);
        QVERIFY(run(action));
        // One report only: the error, never a success next to it.
        QCOMPARE(m_seen.size(), 1);
        QVERIFY2(m_seen.first().startsWith(outcome), qPrintable(m_seen.first()));
    }
}

void tst_BlackListActions::withoutNetworkTheScreenIsTold()
{
    QVERIFY(answer({{u"getBlackListByNumber"_qs, QJsonObject {{u"result"_qs, QJsonArray()}}}}));
    // With no network the request never leaves; networkWaitReportMs of 300 makes the report come
    // soon.
    m_path.setState(Platform::NetworkAccessibilityBits::None);
    m_seen.clear();
    auto *action = new IA_GetBlackListByNumber(kNumber);
    connect(action, &IA_GetBlackListByNumber::success, this, [this] { m_seen << u"success"_qs; });
    record(action);
    QVERIFY(run(action));
    // No network gives NoNetworkError with code 0 and an empty message.
    QCOMPARE(m_seen, QStringList({errorLine(ConnectionErrors::NoNetworkError, 0, QString())}));
    QVERIFY(m_standIn.bodiesOf(u"getBlackListByNumber"_qs).isEmpty());
}

void tst_BlackListActions::onlyARemovalIsSentAgainAndEndsOnce_data()
{
    QTest::addColumn<bool>("adding");
    QTest::addColumn<QString>("method");
    QTest::newRow("removal") << false << u"removeFromBlackListByNumber"_qs;
    QTest::newRow("addition") << true << u"addToBlackListByNumbers"_qs;
}

// The server stays unavailable: a removal is posted again a bounded number
// of times, an addition once; either way the screen hears one error.
void tst_BlackListActions::onlyARemovalIsSentAgainAndEndsOnce()
{
    QFETCH(bool, adding);
    QFETCH(QString, method);
    QVERIFY(answer({{method, unavailable()}}));
    int maxPosts = 0;
    // The policy is read on the facade's side through onFacade, so the expected post count follows
    // whatever initTestCase left.
    QVERIFY(onFacade([&maxPosts](Interactor::Interactor &facade) {
        maxPosts = facade.softphoneapiV2().resendPolicy().maxPosts;
    }));
    m_seen.clear();
    BlackListAction *action = nullptr;
    if (adding)
        action = new IA_AddToBlackListByNumbers(u"101"_qs, {kNumber});
    else
        action = new IA_RemoveFromBlackListByNumber(kNumber, {u"101"_qs});
    record(action);
    QVERIFY(run(action));
    QCOMPARE(m_seen.size(), 1);
    // A 503 is reported as type 0 with QNetworkReply::ServiceUnavailableError as its code.
    const QString code = QString::number(QNetworkReply::ServiceUnavailableError);
    QVERIFY2(m_seen.first().startsWith(u"error(0,%1,"_qs.arg(code)), qPrintable(m_seen.first()));
    // An addition is posted once. A removal is posted maxPosts times before its single error.
    QCOMPARE(m_standIn.bodiesOf(method).size(), adding ? 1 : maxPosts);
}

QTEST_GUILESS_MAIN(tst_BlackListActions)
#include "tst_blacklistactions.moc"

// How a failed call is told (its kind, by the code of its error) and how
// soon it is tried again.
#include "errorcodes.h"
#include "failurekind.h"
#include "fakenetworkpath.h"
#include "growingpause.h"
#include "jsonrpcapi.h"
#include "retrylater.h"

#include <QNetworkReply>
#include <QSignalSpy>
#include <QTest>

#include <limits>

using JsonRpcApi::FailureKind;

// Checks two retry pieces with Qt Test. A data-driven table checks how failureKindOf sorts error
// codes into NoNetwork, ServerError and Refused. Further tests check the pause arithmetic of
// GrowingPause and RetryLater. GrowingPause doubles from a first pause up to a cap and counts its
// failures. RetryLater hands out those pauses per scheduled retry up to a limit and, given an api,
// runs the waiting retry when a fake network path goes from None back to Wired. The metatype
// declaration lets FailureKind travel in a QTest data column.
Q_DECLARE_METATYPE(JsonRpcApi::FailureKind)

class tst_RetryPolicy : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void failureKinds_data();
    void failureKinds();
    void pausesGrowToTheCap();
    void retryLaterRunsWhenTheNetworkReturns();
    void retryLaterGivesUpAfterItsRetries();
};

void tst_RetryPolicy::failureKinds_data()
{
    QTest::addColumn<int>("code");
    // The code column stays a plain int, so Qt network errors and JsonRpcApi codes share one
    // table.
    QTest::addColumn<FailureKind>("kind");

    QTest::newRow("connection refused")
        << int(QNetworkReply::ConnectionRefusedError) << FailureKind::NoNetwork;
    QTest::newRow("host not found") << int(QNetworkReply::HostNotFoundError) << FailureKind::NoNetwork;
    QTest::newRow("no network at all") << int(QNetworkReply::UnknownNetworkError) << FailureKind::NoNetwork;
    QTest::newRow("proxy") << int(QNetworkReply::ProxyConnectionRefusedError) << FailureKind::NoNetwork;
    QTest::newRow("redirected elsewhere")
        << int(QNetworkReply::InsecureRedirectError) << FailureKind::ServerError;
    QTest::newRow("HTTP 500") << int(QNetworkReply::InternalServerError) << FailureKind::ServerError;
    QTest::newRow("HTTP 404") << int(QNetworkReply::ContentNotFoundError) << FailureKind::ServerError;
    QTest::newRow("unusable answer") << JsonRpcApi::ErrorCode::ProtocolError << FailureKind::ServerError;
    QTest::newRow("not JSON") << JsonRpcApi::ErrorCode::InvalidJson << FailureKind::ServerError;
    // A zero code falls under ServerError, not NoNetwork.
    QTest::newRow("error without a code") << 0 << FailureKind::ServerError;
    QTest::newRow("token refused for good")
        << JsonRpcApi::ErrorCode::AuthenticationRequired << FailureKind::Refused;
    QTest::newRow("JSON-RPC error") << -32000 << FailureKind::Refused;
    QTest::newRow("invalid params") << JsonRpcApi::ErrorCode::InvalidParams << FailureKind::Refused;
}

void tst_RetryPolicy::failureKinds()
{
    QFETCH(int, code);
    QFETCH(FailureKind, kind);
    QCOMPARE(JsonRpcApi::failureKindOf(code), kind);
}

void tst_RetryPolicy::pausesGrowToTheCap()
{
    // First pause 5000 ms, cap 300000 ms. Each next() doubles the pause, so the seventh would be
    // 320000 and is held at 300000.
    GrowingPause pause(5000, 300000);
    QList<int> pauses;
    for (int n = 0; n < 9; ++n)
        pauses << pause.next();
    QCOMPARE(pauses, (QList<int> {5000, 10000, 20000, 40000, 80000, 160000, 300000, 300000, 300000}));
    QCOMPARE(pause.failures(), 9);
    pause.reset();
    QCOMPARE(pause.next(), 5000);
    // A cap near the int range does not wrap.
    GrowingPause large(1 << 30, std::numeric_limits<int>::max());
    // 1 << 30 is 1073741824; doubling it gives 2147483648, one past the int maximum, so the second
    // next() must come out as the cap rather than a wrapped value.
    large.next();
    QCOMPARE(large.next(), std::numeric_limits<int>::max());
    QCOMPARE(large.next(), std::numeric_limits<int>::max());
}

void tst_RetryPolicy::retryLaterRunsWhenTheNetworkReturns()
{
    Platform::FakeNetworkPath path;
    Platform::NetworkAccessibility::setImplFactory(path.factory());
    path.setState(Platform::NetworkAccessibilityBits::Wired);
    JsonRpcApi::v2::JsonRpcApi api;
    // Pauses far longer than the test: only the network's return runs it.
    RetryLater retry(&api, 600000, 600000, 5);
    int runs = 0;
    // schedule returns the pause in ms chosen for this retry, here the first one.
    QCOMPARE(retry.schedule([&runs] { ++runs; }), 600000);
    QVERIFY(retry.isPending());
    // Losing the network does not run the retry; only the change back to Wired does.
    path.setState(Platform::NetworkAccessibilityBits::None);
    QCOMPARE(runs, 0);
    path.setState(Platform::NetworkAccessibilityBits::Wired);
    QTRY_COMPARE(runs, 1);
    QVERIFY(!retry.isPending());
    // Nothing waits: the network's return runs nothing more.
    path.setState(Platform::NetworkAccessibilityBits::None);
    path.setState(Platform::NetworkAccessibilityBits::Wired);
    QTest::qWait(50);
    QCOMPARE(runs, 1);
    // A cancelled retry never runs.
    retry.schedule([&runs] { ++runs; });
    retry.cancel();
    path.setState(Platform::NetworkAccessibilityBits::None);
    path.setState(Platform::NetworkAccessibilityBits::Wired);
    QTest::qWait(50);
    QCOMPARE(runs, 1);
    // Clears the factory so nothing keeps using the path, which is destroyed on return.
    Platform::NetworkAccessibility::setImplFactory({});
}

// A few failures in a row, then nothing waits; a success, or a new start,
// counts afresh.
void tst_RetryPolicy::retryLaterGivesUpAfterItsRetries()
{
    // First pause 600000, cap 900000, at most 2 retries in a row; the doubled 1200000 is held at
    // 900000.
    RetryLater retry(nullptr, 600000, 900000, 2);
    int runs = 0;
    const auto count = [&runs] {
        ++runs;
    };
    QCOMPARE(retry.schedule(count), 600000);
    QCOMPARE(retry.schedule(count), 900000);
    QVERIFY(retry.isPending());
    // A third failure in a row passes the limit of 2: the result is -1 and nothing is left
    // pending.
    QCOMPARE(retry.schedule(count), -1);
    QVERIFY(!retry.isPending());
    // succeeded() starts the count over, so the next pause is the first one again.
    retry.succeeded();
    QCOMPARE(retry.schedule(count), 600000);
    retry.cancel();
    // A cancelled retry still counts: the pause keeps growing.
    QCOMPARE(retry.schedule(count), 900000);
    retry.reset();
    QCOMPARE(retry.schedule(count), 600000);
    // Pauses of ten minutes or more never end within the test, so no function ran.
    QCOMPARE(runs, 0);
}

QTEST_GUILESS_MAIN(tst_RetryPolicy)

#include "tst_retrypolicy.moc"

#include "registrationretry.h"

#include <QtTest>

using namespace std::chrono_literals;

// The pause before a failed registration is tried again: it doubles with each
// failure in a row up to the longest pause, and starts over after a success.
class TestRegistrationRetry : public QObject
{
    Q_OBJECT
private slots:
    void pauseDoublesUpToTheLongest();
    void successStartsOver();
    void aFailureWhileOneIsPendingChangesNothing();
    void longestPauseFollowsTheRegistrationPeriod();
};

void TestRegistrationRetry::pauseDoublesUpToTheLongest()
{
    int retries = 0;
    RegistrationRetry retry([&retries] { ++retries; });
    retry.setPauses(10ms, 35ms);
    const QList<std::chrono::milliseconds> expected {20ms, 35ms, 35ms};
    for (int failure = 0; failure < expected.size(); ++failure) {
        retry.failed();
        QVERIFY(retry.pending());
        QCOMPARE(retry.nextPause(), expected.at(failure));
        QTRY_COMPARE_WITH_TIMEOUT(retries, failure + 1, 5000);
        QVERIFY(!retry.pending());
    }
}

void TestRegistrationRetry::successStartsOver()
{
    int retries = 0;
    RegistrationRetry retry([&retries] { ++retries; });
    retry.setPauses(10ms, 1000ms);
    retry.failed();
    retry.failed();
    QTRY_COMPARE_WITH_TIMEOUT(retries, 1, 5000);
    retry.failed();
    QCOMPARE(retry.nextPause(), 40ms);
    retry.succeeded();
    QVERIFY(!retry.pending());
    QCOMPARE(retry.nextPause(), 10ms);
    QTest::qWait(50);
    QCOMPARE(retries, 1);
}

void TestRegistrationRetry::aFailureWhileOneIsPendingChangesNothing()
{
    RegistrationRetry retry([] {});
    retry.setPauses(1000ms, 8000ms);
    retry.failed();
    retry.failed();
    retry.failed();
    QCOMPARE(retry.nextPause(), 2000ms);
    retry.cancel();
    QVERIFY(!retry.pending());
}

// The engine sets the longest pause to the registration period at each
// failure: a shorter period takes effect at once, without starting over.
void TestRegistrationRetry::longestPauseFollowsTheRegistrationPeriod()
{
    int retries = 0;
    RegistrationRetry retry([&retries] { ++retries; });
    retry.setPauses(10ms, 1000ms);
    retry.failed();
    QTRY_COMPARE_WITH_TIMEOUT(retries, 1, 5000);
    retry.failed();
    QCOMPARE(retry.nextPause(), 40ms);
    retry.setLongestPause(25ms);
    QCOMPARE(retry.longestPause(), 25ms);
    QCOMPARE(retry.nextPause(), 25ms);
    QTRY_COMPARE_WITH_TIMEOUT(retries, 2, 5000);
}

QTEST_GUILESS_MAIN(TestRegistrationRetry)
#include "tst_registrationretry.moc"

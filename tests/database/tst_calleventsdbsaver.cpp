/*
 * Tests CallEventsDBSaver, which turns finished or failed calls into stored history events. Each
 * test gives the saver a callback that returns the current account. It then waits for eventAdded
 * and checks both the emitted CallEvent and the rows in events_history and calls_history. init
 * settles the database thread so the file exists, then adds the account row the events refer to.
 * cleanup releases the service and deletes the file.
 */
#include "calldescription.h"
#include "callevent.h"
#include "calleventsdbsaver.h"
#include "databasepath.h"
#include "databasetestsupport.h"
#include "databasethreadservice.h"
#include "databasethreadtestsupport.h"
#include "testenvironment.h"

#include <QFile>
#include <QLoggingCategory>
#include <QSignalSpy>
#include <QTest>

using namespace DatabaseThreadTestSupport;

namespace {
constexpr int kAccount = 1;

// Builds a call with a fixed call id and the given number, and sets its direction from incoming.
CallDescription description(bool incoming, const QString &number = QStringLiteral("+74950001122"))
{
    CallDescription call(QStringLiteral("call-1"), PhoneNumberString(number), !incoming, false, {}, {});
    call.setDirection(incoming ? CallDescription::INCOMING : CallDescription::OUTGOING);
    return call;
}

// Returns the CallEvent carried by the first signal argument. qobject_cast yields null if that
// event is not a CallEvent.
const CallEvent *callOf(const QList<QVariant> &emission)
{
    return qobject_cast<const CallEvent *>(emission.first().value<HistoryEventPtr_t>().data());
}
} // namespace

class TestCallEventsDBSaver : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void callEndsBecomeTheRightEvents_data();
    void callEndsBecomeTheRightEvents();
    void failedCallsAreMissedOrDialed();
    void twoEndsInOneTurnGetTwoStoredEvents();
    void noCurrentAccountRecordsNothing();

private:
    QString m_path;
};

void TestCallEventsDBSaver::initTestCase()
{
    QVERIFY(TestEnvironment::homeIsIsolated());
    QLoggingCategory::setFilterRules(QStringLiteral("zel.database.debug=false"));
    m_path = DatabasePath::get();
}

void TestCallEventsDBSaver::init()
{
    QVERIFY(settle());
    InspectionConnection inspect(m_path);
    QVERIFY(inspect.exec(QStringLiteral("insert into accounts (account_id, account_login) values (?, 'a')"),
                         {kAccount}));
}

void TestCallEventsDBSaver::cleanup()
{
    DatabaseThreadService::release();
    QFile::remove(m_path);
}

void TestCallEventsDBSaver::callEndsBecomeTheRightEvents_data()
{
    QTest::addColumn<bool>("incoming");
    QTest::addColumn<int>("duration");
    QTest::addColumn<bool>("recorded");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("seen");
    QTest::addColumn<QString>("storedFileName");

    const QString file = QStringLiteral("/tmp/rec.wav");
    // An answered incoming call becomes Received. It is seen and keeps its recording file.
    QTest::newRow("answered incoming")
        << true << 65 << true << file << int(CallEvent::Received) << true << file;
    // An incoming call with zero duration becomes Missed and unseen.
    QTest::newRow("unanswered incoming")
        << true << 0 << false << QString() << int(CallEvent::Missed) << false << QString();
    // Outgoing calls are Dialed and seen. The file name is stored only when the call was recorded
    // and a file is given.
    QTest::newRow("outgoing, no answer")
        << false << 0 << false << QString() << int(CallEvent::Dialed) << true << QString();
    QTest::newRow("file but not recorded")
        << false << 10 << false << file << int(CallEvent::Dialed) << true << QString();
    QTest::newRow("recorded without file")
        << false << 10 << true << QString() << int(CallEvent::Dialed) << true << QString();
    // A duration of 90000 seconds, longer than a day, is stored unchanged.
    QTest::newRow("longer than a day")
        << false << 90000 << false << QString() << int(CallEvent::Dialed) << true << QString();
}

void TestCallEventsDBSaver::callEndsBecomeTheRightEvents()
{
    QFETCH(bool, incoming);
    QFETCH(int, duration);
    QFETCH(bool, recorded);
    QFETCH(QString, fileName);
    QFETCH(int, kind);
    QFETCH(bool, seen);
    QFETCH(QString, storedFileName);

    CallEventsDBSaver saver([] { return kAccount; });
    QSignalSpy added(&saver, &CallEventsDBSaver::eventAdded);
    const QDateTime before = QDateTime::currentDateTime();
    saver.callTerminated(description(incoming), QStringLiteral("12#"),
                         PhoneTerminateParams(duration, fileName, recorded, false));
    const QDateTime after = QDateTime::currentDateTime();
    QTRY_COMPARE_WITH_TIMEOUT(added.size(), 1, kTimeoutMs);

    const CallEvent *event = callOf(added.first());
    QVERIFY(event);
    // In a fresh table, the first event gets id 1.
    QCOMPARE(event->id(), 1);
    QCOMPARE(int(event->callKind()), kind);
    QCOMPARE(event->isSeen(), seen);
    QCOMPARE(event->durationSeconds(), qint64(duration));
    QCOMPARE(event->dtmf(), QStringLiteral("12#"));
    QCOMPARE(event->recordFileName(), storedFileName);
    QCOMPARE(QString(event->number()), QStringLiteral("+74950001122"));
    // The call started its duration before it ended.
    QVERIFY(event->time() >= before.addSecs(-duration - 1));
    QVERIFY(event->time() <= after.addSecs(-duration + 1));

    InspectionConnection inspect(m_path);
    const QList<QVariantList> rows = inspect.rows(QStringLiteral(
        "select e.event_id, e.event_seen, c.event_kind, c.duration, c.record_filename, e.event_time, "
        "e.account_id from events_history e join calls_history c on c.event_id = e.event_id"));
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.first().at(0).toLongLong(), 1);
    QCOMPARE(rows.first().at(1).toBool(), seen);
    QCOMPARE(rows.first().at(2).toInt(), kind);
    QCOMPARE(rows.first().at(3).toLongLong(), qint64(duration));
    QCOMPARE(rows.first().at(4).toString(), storedFileName);
    // event_time is stored as seconds since the epoch and matches the emitted event's time.
    QCOMPARE(rows.first().at(5).toLongLong(), event->time().toSecsSinceEpoch());
    QCOMPARE(rows.first().at(6).toInt(), kAccount);
}

void TestCallEventsDBSaver::failedCallsAreMissedOrDialed()
{
    CallEventsDBSaver saver([] { return kAccount; });
    QSignalSpy added(&saver, &CallEventsDBSaver::eventAdded);
    saver.callError(description(true), CallErrors::TYPE {}, QStringLiteral("busy"));
    // The test waits between the two errors so the spy's order is known.
    QTRY_COMPARE_WITH_TIMEOUT(added.size(), 1, kTimeoutMs);
    saver.callError(description(false), CallErrors::TYPE {}, QStringLiteral("busy"));
    QTRY_COMPARE_WITH_TIMEOUT(added.size(), 2, kTimeoutMs);

    const CallEvent *missed = callOf(added.at(0));
    // An incoming call that failed is Missed and unseen, with zero duration and no dtmf.
    QCOMPARE(missed->callKind(), CallEvent::Missed);
    QVERIFY(!missed->isSeen());
    QCOMPARE(missed->durationSeconds(), 0);
    QVERIFY(missed->dtmf().isEmpty());
    const CallEvent *dialed = callOf(added.at(1));
    QCOMPARE(dialed->callKind(), CallEvent::Dialed);
    // An outgoing call that failed is Dialed and seen.
    QVERIFY(dialed->isSeen());
}

void TestCallEventsDBSaver::twoEndsInOneTurnGetTwoStoredEvents()
{
    {
        InspectionConnection inspect(m_path);
        // A row with id 41 already exists, so the new events must get ids 42 and 43.
        QVERIFY(inspect.exec(
            QStringLiteral("insert into events_history (event_id, event_time, event_kind, "
                           "contact_phone, event_seen, account_id) values (41, 0, 0, '1', 1, ?)"),
            {kAccount}));
    }
    CallEventsDBSaver saver([] { return kAccount; });
    QSignalSpy added(&saver, &CallEventsDBSaver::eventAdded);
    // Both ends arrive before control returns to the event loop.
    saver.callTerminated(description(false, QStringLiteral("100")), {},
                         PhoneTerminateParams(5, {}, false, false));
    saver.callError(description(true, QStringLiteral("200")), CallErrors::TYPE {}, {});
    QTRY_COMPARE_WITH_TIMEOUT(added.size(), 2, kTimeoutMs);

    // Each end gets its own id, in the order the ends arrived.
    QCOMPARE(callOf(added.at(0))->id(), 42);
    QCOMPARE(QString(callOf(added.at(0))->number()), QStringLiteral("100"));
    QCOMPARE(callOf(added.at(1))->id(), 43);
    QCOMPARE(QString(callOf(added.at(1))->number()), QStringLiteral("200"));
    InspectionConnection inspect(m_path);
    QCOMPARE(
        inspect.rows(QStringLiteral("select event_id, contact_phone from events_history where event_id > 41 "
                                    "order by event_id")),
        (QList<QVariantList> {{42, QStringLiteral("100")}, {43, QStringLiteral("200")}}));
    // Each event also has its own calls_history row.
    QCOMPARE(inspect.count(QStringLiteral("calls_history")), 2);
}

void TestCallEventsDBSaver::noCurrentAccountRecordsNothing()
{
    // -1 stands for no current account.
    CallEventsDBSaver saver([] { return -1; });
    QSignalSpy added(&saver, &CallEventsDBSaver::eventAdded);
    saver.callTerminated(description(true), {}, PhoneTerminateParams(5, {}, false, false));
    saver.callError(description(false), CallErrors::TYPE {}, {});
    // The settle barrier waits for any posted command. processEvents then delivers any queued
    // eventAdded before the checks.
    QVERIFY(settle());
    QCoreApplication::processEvents();
    QVERIFY(added.isEmpty());
    InspectionConnection inspect(m_path);
    // Nothing was emitted and nothing was stored.
    QCOMPARE(inspect.count(QStringLiteral("events_history")), 0);
}

QTEST_GUILESS_MAIN(TestCallEventsDBSaver)
#include "tst_calleventsdbsaver.moc"

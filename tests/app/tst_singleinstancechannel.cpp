/*
 * Checks SingleInstanceChannel, where a first start listens on a local socket and a later start
 * reaches it, sends the handed-over text as a length-prefixed frame, and waits for an answer.
 * Tests run both sides in one process, or stand in for the running instance with a raw
 * QLocalServer that never answers, or stand in for a launch with a raw QLocalSocket that writes
 * frames by hand. ManualTimer replaces the answer wait where a test fires it itself; elsewhere the
 * channel's own QTimer is found and triggered. Expectations cover quitRequested for normal and
 * forced launches, stale socket files, split and oversized frames, and the per-user socket path.
 */
#include "manualtimer.h"
#include "singleinstancechannel.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QtEndian>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

QString uniqueName()
{
    // Each call gives a new name, such as zeltest-1 and then zeltest-2, so no test meets a socket
    // left by another.
    static int counter = 0;
    return QStringLiteral("zeltest-%1").arg(++counter);
}

// Leaves a socket file nobody listens on, as a killed instance does.
bool leaveStaleSocketFile(const QString &path)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    // Zeroed, so the copied path stays terminated.
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    const QByteArray encoded = QFile::encodeName(path);
    // sun_path must also hold the terminating zero, hence the >= check.
    if (fd < 0 || size_t(encoded.size()) >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, encoded.constData(), size_t(encoded.size()));
    // bind creates the socket file, and closing without unlinking leaves it on disk with nothing
    // listening.
    const bool bound = ::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0;
    ::close(fd);
    return bound && QFile::exists(path);
}

QByteArray frame(const QByteArray &payload)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    // QDataStream writes a QByteArray as a 32-bit big-endian length followed by the bytes, so 123
    // becomes 00 00 00 03 and then its three bytes, 7 in all.
    stream << payload;
    return bytes;
}

} // namespace

class TestSingleInstanceChannel : public QObject
{
    Q_OBJECT

private slots:
    void firstInstanceListens();
    void secondLaunchHandsOver_data();
    void secondLaunchHandsOver();
    void forcedInstanceRunsOnAfterTheFirstEnds();
    void forcedInstanceStillHandsOver();
    void staleSocketFileIsReplaced();
    void framesSplitAcrossWritesArriveWhole();
    void oversizedFrameIsDropped();
    void socketPathIsPerUser();
    void silentRunningInstanceIsGivenUp_data();
    void silentRunningInstanceIsGivenUp();
    void ownTimerGivesUpOnASilentInstance_data();
    void ownTimerGivesUpOnASilentInstance();
};

void TestSingleInstanceChannel::firstInstanceListens()
{
    const QString name = uniqueName();
    SingleInstanceChannel channel;
    QSignalSpy quit(&channel, &SingleInstanceChannel::quitRequested);
    // No text to hand over and not forced; with nobody listening yet, this instance starts
    // listening.
    channel.start(name, {}, false);
    QVERIFY(channel.isListening());
    QVERIFY(!channel.reachedRunningInstance());
    QVERIFY(QFile::exists(SingleInstanceChannel::serverPathFor(name)));
    QCOMPARE(quit.count(), 0);
}

void TestSingleInstanceChannel::secondLaunchHandsOver_data()
{
    QTest::addColumn<QString>("handedOver");
    QTest::addColumn<QStringList>("delivered");

    QTest::newRow("number") << QStringLiteral("123") << QStringList {QStringLiteral("123")};
    QTest::newRow("tel URL") << QStringLiteral("tel:+7 (495) 123-45-67")
                             << QStringList {QStringLiteral("tel:+7 (495) 123-45-67")};
    // A null text hands nothing over.
    QTest::newRow("nothing") << QString() << QStringList {};
    // dummy itself delivers nothing while Dummy does, so the match is case-sensitive.
    QTest::newRow("the word itself") << QStringLiteral("dummy") << QStringList {};
    QTest::newRow("capitalised") << QStringLiteral("Dummy") << QStringList {QStringLiteral("Dummy")};
    QTest::newRow("non-Latin text") << QStringLiteral("sip:пользователь@example.org")
                                    << QStringList {QStringLiteral("sip:пользователь@example.org")};
}

void TestSingleInstanceChannel::secondLaunchHandsOver()
{
    QFETCH(QString, handedOver);
    QFETCH(QStringList, delivered);
    const QString name = uniqueName();

    SingleInstanceChannel running;
    running.start(name, {}, false);
    QSignalSpy received(&running, &SingleInstanceChannel::messageReceived);

    SingleInstanceChannel second;
    ManualTimer wait;
    // The manual timer records the answer wait instead of running it, so nothing depends on real
    // time.
    second.setAnswerWait(wait.timer());
    QSignalSpy answered(&second, &SingleInstanceChannel::runningInstanceAnswered);
    QSignalSpy quit(&second, &SingleInstanceChannel::quitRequested);
    second.start(
        name, [handedOver] { return handedOver; }, false);
    QVERIFY(second.reachedRunningInstance());
    QVERIFY(!second.isListening());

    QTRY_COMPARE_WITH_TIMEOUT(answered.count(), 1, 5000);
    // The answer ended the wait.
    QCOMPARE(wait.waiting(), 0);
    // Both channels live in this process, so the answer carries this process's id.
    QCOMPARE(answered.at(0).at(0).toULongLong(), quint64(QCoreApplication::applicationPid()));
    // A launch that is not forced is asked to quit once the running instance has answered.
    QCOMPARE(quit.count(), 1);
    QStringList texts;
    for (const QList<QVariant> &arguments : std::as_const(received))
        texts << arguments.at(0).toString();
    QCOMPARE(texts, delivered);
}

void TestSingleInstanceChannel::forcedInstanceRunsOnAfterTheFirstEnds()
{
    const QString name = uniqueName();
    // Held by pointer so that the running instance can be destroyed midway.
    auto running = std::make_unique<SingleInstanceChannel>();
    running->start(name, {}, false);

    SingleInstanceChannel forced;
    QSignalSpy answered(&forced, &SingleInstanceChannel::runningInstanceAnswered);
    QSignalSpy quit(&forced, &SingleInstanceChannel::quitRequested);
    forced.start(
        name, [] { return QStringLiteral("123"); }, true);
    QTRY_COMPARE_WITH_TIMEOUT(answered.count(), 1, 5000);

    // Destroying the running instance closes its end of the connection.
    running.reset();
    // A fixed wait: proves that no late socket error asks the forced instance
    // to quit. Kept: the forced instance has let go of the connection, so no
    // later event of its own could follow such an error.
    QTest::qWait(200);
    QCOMPARE(quit.count(), 0);
}

void TestSingleInstanceChannel::forcedInstanceStillHandsOver()
{
    const QString name = uniqueName();
    SingleInstanceChannel running;
    running.start(name, {}, false);
    QSignalSpy received(&running, &SingleInstanceChannel::messageReceived);

    SingleInstanceChannel forced;
    forced.start(
        name, [] { return QStringLiteral("123"); }, true);
    // Forcing does not stop the text from arriving.
    QTRY_COMPARE_WITH_TIMEOUT(received.count(), 1, 5000);
    QCOMPARE(received.at(0).at(0).toString(), QStringLiteral("123"));
}

void TestSingleInstanceChannel::staleSocketFileIsReplaced()
{
    const QString name = uniqueName();
    // The start below must find this file, fail to connect to it and take the path over.
    QVERIFY(leaveStaleSocketFile(SingleInstanceChannel::serverPathFor(name)));

    SingleInstanceChannel first;
    // The failed connection to the stale file is expected to be reported as a warning.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("local socket connection failed")));
    first.start(name, {}, false);
    QVERIFY(first.isListening());

    // The guard works again: a later launch reaches the new instance.
    SingleInstanceChannel second;
    QSignalSpy answered(&second, &SingleInstanceChannel::runningInstanceAnswered);
    second.start(
        name, [] { return QStringLiteral("123"); }, false);
    QTRY_COMPARE_WITH_TIMEOUT(answered.count(), 1, 5000);
}

void TestSingleInstanceChannel::framesSplitAcrossWritesArriveWhole()
{
    const QString name = uniqueName();
    SingleInstanceChannel running;
    running.start(name, {}, false);
    QSignalSpy received(&running, &SingleInstanceChannel::messageReceived);

    QLocalSocket client;
    // A raw client, so the test controls how the bytes are split.
    client.connectToServer(SingleInstanceChannel::serverPathFor(name));
    QVERIFY(client.waitForConnected(5000));
    // The first frame is 4 length bytes plus 16 text bytes, 20 in all. The writes below send bytes
    // 0 to 2, then 3 to 12, then 13 onward, and the last write holds the first frame's final 7
    // text bytes and the whole second frame.
    const QByteArray bytes = frame(QStringLiteral("tel:+74951234567").toUtf8())
        + frame(QStringLiteral("sip:ёж@example.org").toUtf8());
    // The length, part of the first text, then the rest.
    client.write(bytes.left(3));
    QVERIFY(client.waitForBytesWritten(5000));
    // A fixed wait: proves that part of a frame delivers nothing. Kept: the
    // running instance shows no sign of having read a part; a slow machine
    // only lets the parts arrive together, which the final check still covers.
    QTest::qWait(50);
    QCOMPARE(received.count(), 0);
    // The last length byte and the first nine text bytes.
    client.write(bytes.mid(3, 10));
    QVERIFY(client.waitForBytesWritten(5000));
    // A fixed wait: proves that part of a frame delivers nothing.
    QTest::qWait(50);
    QCOMPARE(received.count(), 0);
    client.write(bytes.mid(13));
    QVERIFY(client.waitForBytesWritten(5000));

    // Both messages come out whole and in order once all the bytes are in.
    QTRY_COMPARE_WITH_TIMEOUT(received.count(), 2, 5000);
    QCOMPARE(received.at(0).at(0).toString(), QStringLiteral("tel:+74951234567"));
    QCOMPARE(received.at(1).at(0).toString(), QStringLiteral("sip:ёж@example.org"));
}

void TestSingleInstanceChannel::oversizedFrameIsDropped()
{
    const QString name = uniqueName();
    SingleInstanceChannel running;
    running.start(name, {}, false);
    QSignalSpy received(&running, &SingleInstanceChannel::messageReceived);

    QLocalSocket client;
    QSignalSpy disconnected(&client, &QLocalSocket::disconnected);
    client.connectToServer(SingleInstanceChannel::serverPathFor(name));
    QVERIFY(client.waitForConnected(5000));
    QByteArray length(4, '\0');
    // Declares a 10 MiB payload but sends only 64 bytes, so the channel must drop the connection
    // from the length alone, without waiting for the body.
    qToBigEndian<quint32>(10u * 1024 * 1024, length.data());
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("dropping a connection")));
    client.write(length + QByteArray(64, 'x'));
    QTRY_COMPARE_WITH_TIMEOUT(disconnected.count(), 1, 5000);
    QCOMPARE(received.count(), 0);
    // Dropping one connection leaves the server listening for others.
    QVERIFY(running.isListening());
}

void TestSingleInstanceChannel::socketPathIsPerUser()
{
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    QVERIFY(!runtime.isEmpty());
    // With XDG_RUNTIME_DIR set, the name is placed directly in that directory.
    QCOMPARE(SingleInstanceChannel::serverPathFor(QStringLiteral("zelbusiness")),
             QDir(QString::fromLocal8Bit(runtime)).absolutePath() + QStringLiteral("/zelbusiness"));

    // Without it, the path falls back to the temp directory with the user id appended, for example
    // zelbusiness-1000.
    qunsetenv("XDG_RUNTIME_DIR");
    const QString fallback = SingleInstanceChannel::serverPathFor(QStringLiteral("zelbusiness"));
    // Restored before comparing, because a failing QCOMPARE returns at once and would leave the
    // variable unset for later tests.
    qputenv("XDG_RUNTIME_DIR", runtime);
    QCOMPARE(fallback,
             QDir::temp().absolutePath() + QStringLiteral("/zelbusiness-") + QString::number(::getuid()));
}

void TestSingleInstanceChannel::silentRunningInstanceIsGivenUp_data()
{
    QTest::addColumn<bool>("forced");
    QTest::newRow("hand-over launch ends") << false;
    QTest::newRow("forced launch runs on") << true;
}

// A running instance that takes the connection and never answers (hung): the
// new instance gives up once its answer time has passed, and a later error
// of that connection changes nothing.
void TestSingleInstanceChannel::silentRunningInstanceIsGivenUp()
{
    QFETCH(bool, forced);
    const QString name = uniqueName();
    QLocalServer silent;
    // Taking the channel's path makes the silent server look like a running instance.
    QVERIFY(silent.listen(SingleInstanceChannel::serverPathFor(name)));
    QList<QLocalSocket *> taken;
    // Connections are kept open and never answered, as a hung instance would.
    connect(&silent, &QLocalServer::newConnection, &silent, [&silent, &taken] {
        while (QLocalSocket *connection = silent.nextPendingConnection())
            taken << connection;
    });

    SingleInstanceChannel second;
    ManualTimer wait;
    second.setAnswerWait(wait.timer());
    QSignalSpy answered(&second, &SingleInstanceChannel::runningInstanceAnswered);
    QSignalSpy quit(&second, &SingleInstanceChannel::quitRequested);
    second.start(
        name, [] { return QStringLiteral("123"); }, forced);
    QVERIFY(second.reachedRunningInstance());
    // By default the launch asks for one answer wait of 10 s, which matches the warning text
    // below.
    QCOMPARE(wait.pauses(), QList<std::chrono::milliseconds> {std::chrono::seconds(10)});
    // Still waiting while the answer time lasts.
    QTRY_VERIFY_WITH_TIMEOUT(!taken.isEmpty() && taken.first()->bytesAvailable() > 0, 5000);
    QCOMPARE(quit.count(), 0);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("did not answer within 10000 ms")));
    // Fires the recorded wait as if the 10 s had passed.
    QVERIFY(wait.runNext());
    // Giving up closes the launch's end, which the server side sees as leaving the connected
    // state.
    QTRY_VERIFY_WITH_TIMEOUT(!taken.isEmpty() && taken.first()->state() != QLocalSocket::ConnectedState,
                             5000);
    // Only the launch that is not forced is asked to quit.
    QCOMPARE(quit.count(), forced ? 0 : 1);
    QCOMPARE(answered.count(), 0);
    // What was sent is still there for the running instance, when it comes back.
    QCOMPARE(taken.first()->readAll(), frame(QByteArrayLiteral("123")));

    // Closing and deleting the server's connections after giving up must not ask for a second
    // quit.
    silent.close();
    qDeleteAll(taken);
    QCoreApplication::processEvents();
    QCOMPARE(quit.count(), forced ? 0 : 1);
}

void TestSingleInstanceChannel::ownTimerGivesUpOnASilentInstance_data()
{
    QTest::addColumn<bool>("forced");
    QTest::addColumn<int>("answerTimeMs");
    QTest::newRow("hand-over launch ends") << false << 0;
    QTest::newRow("forced launch runs on") << true << 0;
    QTest::newRow("answer time set") << false << 250;
}

// The channel's own timer, not a test's wait: it is set to the answer time,
// and once it fires the launch gives up on the running instance that took
// the connection and never answered. Not waited for: the test fires it.
void TestSingleInstanceChannel::ownTimerGivesUpOnASilentInstance()
{
    QFETCH(bool, forced);
    QFETCH(int, answerTimeMs);
    const QString name = uniqueName();
    QLocalServer silent;
    QVERIFY(silent.listen(SingleInstanceChannel::serverPathFor(name)));
    std::unique_ptr<QLocalSocket> taken;
    connect(&silent, &QLocalServer::newConnection, &silent,
            [&silent, &taken] { taken.reset(silent.nextPendingConnection()); });

    SingleInstanceChannel second;
    if (answerTimeMs > 0)
        second.setAnswerTime(std::chrono::milliseconds(answerTimeMs));
    // With no answer time set, the default of 10000 ms applies; the 250 row sets its own.
    const int expectedMs = answerTimeMs > 0 ? answerTimeMs : 10000;
    QSignalSpy quit(&second, &SingleInstanceChannel::quitRequested);
    second.start(
        name, [] { return QStringLiteral("123"); }, forced);
    QVERIFY(second.reachedRunningInstance());
    // Exactly one QTimer child, the answer timer, started single-shot with that interval.
    const QList<QTimer *> timers = second.findChildren<QTimer *>();
    QCOMPARE(timers.size(), 1);
    QTimer *timer = timers.first();
    QCOMPARE(timer->interval(), expectedMs);
    QVERIFY(timer->isSingleShot());
    QVERIFY(timer->isActive());
    // Waits until the whole frame for 123, 7 bytes, has reached the silent server.
    QTRY_VERIFY_WITH_TIMEOUT(taken && taken->bytesAvailable() >= frame(QByteArrayLiteral("123")).size(),
                             5000);
    QCOMPARE(quit.count(), 0);

    // Example: the 250 row expects the text did not answer within 250 ms, giving up.
    QTest::ignoreMessage(
        QtWarningMsg,
        QRegularExpression(QStringLiteral("did not answer within %1 ms, giving up").arg(expectedMs)));
    // Emits timeout directly, so the test needs no real wait.
    QVERIFY(QMetaObject::invokeMethod(timer, "timeout", Qt::DirectConnection));
    QCOMPARE(quit.count(), forced ? 0 : 1);
    // The launch let go of the connection; what it sent stays to be read.
    QTRY_VERIFY_WITH_TIMEOUT(taken->state() != QLocalSocket::ConnectedState, 5000);
    QCOMPARE(taken->readAll(), frame(QByteArrayLiteral("123")));
    QCOMPARE(quit.count(), forced ? 0 : 1);
}

QTEST_GUILESS_MAIN(TestSingleInstanceChannel)
#include "tst_singleinstancechannel.moc"

/*
 * Checks QtLocalPeer, QtLockedFile and QtSingleCoreApplication, the last one across real
 * processes. Cases that need a second process relaunch this test binary with a scenario name in
 * its environment. runScenario then plays the holder or the sender and reports through its exit
 * code and standard output. The in-process cases check how the socket and lock file names are
 * built, that the lock holder receives another process's message, and that a locked file refuses
 * use before it is opened.
 */
#include "childscenario.h"
#include "qtlocalpeer.h"
#include "qtlockedfile.h"
#include "qtsinglecoreapplication.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QSignalSpy>
#include <QTest>
#include <QTextStream>
#include <QTimer>

#include <unistd.h>

namespace {
const QString kAppId = QStringLiteral("zelbusiness");
// Non-ASCII letters and a long dash, so the text must cross between processes unchanged.
const QString kMessage = QStringLiteral("tel:+7 495 — ёжик");
// The command-line programs' base, kept apart from the peers above.
const QString kCoreAppId = QStringLiteral("zelcoretest");
// The line the core holder prints once it can receive, which tells the parent when to start the
// sender.
constexpr char kListening[] = "listening";

// This test program again, running one of its scenarios.
void startScenario(QProcess &process, const QString &scenario)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The variable names the scenario that the child runs.
    environment.insert(QString::fromLatin1(ChildScenario::kScenarioVariable), scenario);
    process.setProcessEnvironment(environment);
    process.start(QCoreApplication::applicationFilePath(), {});
}
} // namespace

class TestQtLocalPeer : public QObject
{
    Q_OBJECT

private slots:
    void socketNameAndLockFile();
    void emptyIdUsesTheExecutable();
    void lockHolderReceivesAnotherProcessMessage();
    void lockedFileRefusesMisuse();
    void coreApplicationsOfOneIdTalk();
};

void TestQtLocalPeer::socketNameAndLockFile()
{
    QtLocalPeer peer(nullptr, kAppId);
    const QByteArray idBytes = kAppId.toUtf8();
    // Example: id zelbusiness gives zelbus, its first six letters, followed by the hex checksum of
    // its UTF-8 bytes and the hex user id, such as 3e8 for uid 1000.
    const QString expected =
        QStringLiteral("qtsingleapp-zelbus-%1-%2")
            .arg(QString::number(qChecksum(QByteArrayView(idBytes)), 16), QString::number(::getuid(), 16));
    QCOMPARE(peer.socketName(), expected);
    QCOMPARE(peer.lockFileName(),
             QDir::temp().absolutePath() + u'/' + expected + QStringLiteral("-lockfile"));
    // Constructing the peer already creates the lock file.
    QVERIFY(QFile::exists(peer.lockFileName()));
    QCOMPARE(peer.applicationId(), kAppId);
}

void TestQtLocalPeer::emptyIdUsesTheExecutable()
{
    QtLocalPeer peer;
    const QString path = QCoreApplication::applicationFilePath();
    // Example: an executable named tst_qtlocalpeer loses its non-letters, becoming tstqtlocalpeer,
    // and is then cut to tstqtl.
    QString prefix = QFileInfo(path).fileName();
    prefix.remove(QRegularExpression(QStringLiteral("[^a-zA-Z]")));
    prefix.truncate(6);
    QVERIFY(peer.socketName().startsWith(QStringLiteral("qtsingleapp-") + prefix + u'-'));
    // With no id given, the executable's full path becomes the id.
    QCOMPARE(peer.applicationId(), path);
}

void TestQtLocalPeer::lockHolderReceivesAnotherProcessMessage()
{
    QtLocalPeer holder(nullptr, kAppId);
    QSignalSpy received(&holder, &QtLocalPeer::messageReceived);
    QVERIFY(!holder.isClient()); // takes the lock and listens
    QVERIFY(!holder.isClient()); // already held

    QProcess sender;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(ChildScenario::kScenarioVariable), QStringLiteral("send"));
    sender.setProcessEnvironment(environment);
    sender.start(QCoreApplication::applicationFilePath(), {});
    QVERIFY(sender.waitForStarted(5000));
    // The holder answers from this event loop while the child waits.
    QTRY_COMPARE_WITH_TIMEOUT(sender.state(), QProcess::NotRunning, 20000);
    QCOMPARE(sender.exitCode(), 0);
    // Exactly one message arrives, with the non-ASCII text intact.
    QCOMPARE(received.count(), 1);
    QCOMPARE(received.at(0).at(0).toString(), kMessage);
}

void TestQtLocalPeer::lockedFileRefusesMisuse()
{
    const QString path = QDir::temp().absoluteFilePath(QStringLiteral("locked-file-test"));
    QtLP_Private::QtLockedFile file(path);
    // Locking before open is refused with a warning, and so is opening with Truncate; only a plain
    // ReadWrite open can then be locked.
    QTest::ignoreMessage(QtWarningMsg, "QtLockedFile::lock(): file is not opened");
    QVERIFY(!file.lock(QtLP_Private::QtLockedFile::WriteLock, false));
    QTest::ignoreMessage(QtWarningMsg, "QtLockedFile::open(): Truncate mode not allowed.");
    QVERIFY(!file.open(QIODevice::ReadWrite | QIODevice::Truncate));
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.lock(QtLP_Private::QtLockedFile::WriteLock, false));
    QCOMPARE(file.lockMode(), QtLP_Private::QtLockedFile::WriteLock);
    QVERIFY(file.unlock());
    QVERIFY(!file.isLocked());
}

// Two command-line programs of one id: the first holds the lock and
// listens, the second finds it running and hands it a message.
void TestQtLocalPeer::coreApplicationsOfOneIdTalk()
{
    QProcess holder;
    startScenario(holder, QStringLiteral("coreHolder"));
    QVERIFY(holder.waitForStarted(5000));
    // Kills the holder on any early return, so a failed check leaves no child running.
    const auto stopHolder = qScopeGuard([&holder] {
        if (holder.state() != QProcess::NotRunning) {
            holder.kill();
            holder.waitForFinished(5000);
        }
    });
    QByteArray output;
    // Reading drains the child's buffer, so output keeps everything seen so far.
    const auto heard = [&holder, &output](const char *text) {
        output += holder.readAllStandardOutput();
        return output.contains(text);
    };
    // Also stops once the holder has exited, for example with code 3 after finding the lock taken,
    // so the next check reports that instead of waiting out the timeout.
    QTRY_VERIFY_WITH_TIMEOUT(heard(kListening) || holder.state() == QProcess::NotRunning, 20000);
    QCOMPARE(holder.state(), QProcess::Running);

    const ChildScenario::Result sender = ChildScenario::run(QStringLiteral("coreSender"));
    QVERIFY(sender.finished);
    QCOMPARE(sender.exitCode, 0);
    QVERIFY(holder.waitForFinished(20000));
    QCOMPARE(holder.exitCode(), 0);
    // Collects whatever the holder wrote after the last poll, before comparing.
    heard(kListening);
    // Exactly two lines: the ready line, then the received message.
    QCOMPARE(QString::fromUtf8(output).split(u'\n', Qt::SkipEmptyParts),
             QStringList({QString::fromLatin1(kListening), kMessage}));
}

namespace {
// Exit codes: 0 for success, 2 for an unknown scenario, 3 when the lock is in the wrong hands, 4
// when sending failed or no message came within 20 s.
int runScenario(int argc, char **argv, const QString &scenario)
{
    if (scenario == QLatin1String("coreHolder")) {
        QtSingleCoreApplication application(kCoreAppId, argc, argv);
        if (application.id() != kCoreAppId || application.isRunning())
            return 3; // another instance held the lock
        QTextStream out(stdout);
        out << kListening << Qt::endl;
        QObject::connect(&application, &QtSingleCoreApplication::messageReceived, &application,
                         [&out](const QString &message) {
                             out << message << Qt::endl;
                             QCoreApplication::exit(0);
                         });
        // Exits with 4 if no message arrives, so a lost sender cannot keep the holder alive.
        QTimer::singleShot(20000, &application, [] { QCoreApplication::exit(4); });
        return application.exec();
    }
    if (scenario == QLatin1String("coreSender")) {
        QtSingleCoreApplication application(kCoreAppId, argc, argv);
        if (!application.isRunning())
            return 3; // nobody held the lock
        return application.sendMessage(kMessage, 10000) ? 0 : 4;
    }
    // The plain-peer scenario and unknown names share this application object.
    QCoreApplication application(argc, argv);
    if (scenario != QLatin1String("send"))
        return 2;
    QtLocalPeer peer(nullptr, kAppId);
    if (!peer.isClient())
        return 3; // nobody held the lock
    return peer.sendMessage(kMessage, 10000) ? 0 : 4;
}
} // namespace

ZEL_TEST_MAIN_WITH_SCENARIOS(TestQtLocalPeer, runScenario)
#include "tst_qtlocalpeer.moc"

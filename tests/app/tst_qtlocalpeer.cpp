#include "childscenario.h"
#include "qtlocalpeer.h"
#include "qtlockedfile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QSignalSpy>
#include <QTest>

#include <unistd.h>

namespace {
const QString kAppId = QStringLiteral("zelbusiness");
const QString kMessage = QStringLiteral("tel:+7 495 — ёжик");
} // namespace

class TestQtLocalPeer : public QObject
{
    Q_OBJECT

private slots:
    void socketNameAndLockFile();
    void emptyIdUsesTheExecutable();
    void lockHolderReceivesAnotherProcessMessage();
    void lockedFileRefusesMisuse();
};

void TestQtLocalPeer::socketNameAndLockFile()
{
    QtLocalPeer peer(nullptr, kAppId);
    const QByteArray idBytes = kAppId.toUtf8();
    const QString expected =
        QStringLiteral("qtsingleapp-zelbus-%1-%2")
            .arg(QString::number(qChecksum(QByteArrayView(idBytes)), 16), QString::number(::getuid(), 16));
    QCOMPARE(peer.socketName(), expected);
    QCOMPARE(peer.lockFileName(),
             QDir::temp().absolutePath() + u'/' + expected + QStringLiteral("-lockfile"));
    QVERIFY(QFile::exists(peer.lockFileName()));
    QCOMPARE(peer.applicationId(), kAppId);
}

void TestQtLocalPeer::emptyIdUsesTheExecutable()
{
    QtLocalPeer peer;
    const QString path = QCoreApplication::applicationFilePath();
    QString prefix = QFileInfo(path).fileName();
    prefix.remove(QRegularExpression(QStringLiteral("[^a-zA-Z]")));
    prefix.truncate(6);
    QVERIFY(peer.socketName().startsWith(QStringLiteral("qtsingleapp-") + prefix + u'-'));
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
    QCOMPARE(received.count(), 1);
    QCOMPARE(received.at(0).at(0).toString(), kMessage);
}

void TestQtLocalPeer::lockedFileRefusesMisuse()
{
    const QString path = QDir::temp().absoluteFilePath(QStringLiteral("locked-file-test"));
    QtLP_Private::QtLockedFile file(path);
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

namespace {
int runScenario(int argc, char **argv, const QString &scenario)
{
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

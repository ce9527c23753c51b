#include "childscenario.h"
#include "fakenetworkpath.h"
#include "linuxnetworkaccessibilityimpl.h"
#include "networkaccessibility.h"
#include "networkpathreports.h"

#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>
#include <QThread>

#include <atomic>

using namespace Platform;
using Platform::Private::Linux::NetworkAccessibilityImpl;

class tst_NetworkAccessibility : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { NetworkAccessibility::setImplFactory({}); }

    void reportRules_data();
    void reportRules();
    void interfacesThatTellNothingCountAsReachable();
    void interfacesOfThisMachine();
    void resolvConf();
    void linuxWatcherKnowsItsStateAtStart();
    void fakePathDrivesEveryStartedWatcher();
    void samePathKindsOverAnotherAddressIsAPathChange();
    void stateChangedCrossesThreads();
    void kernelAnnouncementReachesTheWatcher();
};

namespace {

QString systemProgram(const QString &name)
{
    const QString found = QStandardPaths::findExecutable(name);
    return found.isEmpty()
        ? QStandardPaths::findExecutable(name, {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")})
        : found;
}

// In a network namespace of its own (a loopback that is down, nothing else),
// the Linux watcher started on a worker thread, as the engine starts it;
// then two connected interfaces appear and come up with an address, as a
// cable plugged in does. 0: the watcher followed the kernel's announcements
// and reported a wired network.
int networkChangeScenario(int argc, char *argv[], const QString &scenario)
{
    QCoreApplication application(argc, argv);
    if (scenario != QLatin1String("networkChange"))
        return 10;
    QThread worker;
    worker.start();
    QObject context;
    context.moveToThread(&worker);
    NetworkAccessibilityImpl watcher;
    std::atomic<NetworkAccessibilityState> reported {NetworkAccessibilityBits::None};
    std::atomic<int> stateReports {0};
    std::atomic<NetworkAccessibilityState> movedTo {NetworkAccessibilityBits::None};
    std::atomic<int> pathReports {0};
    QMetaObject::invokeMethod(
        &context,
        [&] {
            watcher.setPathSink([&movedTo, &pathReports](NetworkAccessibilityState state) {
                movedTo = state;
                ++pathReports;
            });
            watcher.start(
                [&reported, &stateReports](NetworkAccessibilityState state) {
                    reported = state;
                    ++stateReports;
                },
                {});
        },
        Qt::BlockingQueuedConnection);
    const auto end = [&](int code) {
        QMetaObject::invokeMethod(
            &context, [&watcher] { watcher.stop(); }, Qt::BlockingQueuedConnection);
        worker.quit();
        worker.wait();
        return code;
    };
    if (!watcher.followsAnnouncements())
        return end(2);
    if (watcher.state() != NetworkAccessibilityBits::None)
        return end(3);
    const QString ip = systemProgram(QStringLiteral("ip"));
    const QList<QStringList> commands {
        {QStringLiteral("link"), QStringLiteral("add"), QStringLiteral("v0"), QStringLiteral("type"),
         QStringLiteral("veth"), QStringLiteral("peer"), QStringLiteral("name"), QStringLiteral("v1")},
        {QStringLiteral("addr"), QStringLiteral("add"), QStringLiteral("10.200.0.1/24"),
         QStringLiteral("dev"), QStringLiteral("v0")},
        {QStringLiteral("link"), QStringLiteral("set"), QStringLiteral("v1"), QStringLiteral("up")},
        {QStringLiteral("link"), QStringLiteral("set"), QStringLiteral("v0"), QStringLiteral("up")},
    };
    for (const QStringList &command : commands) {
        if (QProcess::execute(ip, command) != 0)
            return end(4);
    }
    const bool wired =
        QTest::qWaitFor([&reported] { return reported == NetworkAccessibilityBits::Wired; }, 10000);
    if (!wired)
        return end(5);

    // The cable now leads to another network: a new address, the same kind
    // of link. Told as a new path, not as a new state.
    const int statesBefore = stateReports;
    const QList<QStringList> renumber {
        {QStringLiteral("addr"), QStringLiteral("add"), QStringLiteral("10.201.0.1/24"),
         QStringLiteral("dev"), QStringLiteral("v0")},
        {QStringLiteral("addr"), QStringLiteral("del"), QStringLiteral("10.200.0.1/24"),
         QStringLiteral("dev"), QStringLiteral("v0")},
    };
    for (const QStringList &command : renumber) {
        if (QProcess::execute(ip, command) != 0)
            return end(4);
    }
    const bool moved =
        QTest::qWaitFor([&] { return pathReports > 0 && movedTo == NetworkAccessibilityBits::Wired; }, 10000);
    if (!moved)
        return end(6);
    return end(stateReports == statesBefore && reported == NetworkAccessibilityBits::Wired ? 0 : 7);
}

} // namespace

void tst_NetworkAccessibility::reportRules_data()
{
    // A look is "<state>@<address>"; the first is the one at the start. Told:
    // S a new state, P the same state over another path, - nothing.
    QTest::addColumn<QStringList>("looks");
    QTest::addColumn<QString>("told");
    QTest::addColumn<int>("finalState");
    QTest::newRow("wired unchanged is dropped")
        << QStringList {u"4@a"_qs, u"4@a"_qs, u"4@a"_qs} << u"--"_qs << 4;
    QTest::newRow("wi-fi is told every time")
        << QStringList {u"2@a"_qs, u"2@a"_qs, u"2@a"_qs} << u"SS"_qs << 2;
    QTest::newRow("wi-fi with cellular too") << QStringList {u"3@a"_qs, u"3@a"_qs} << u"S"_qs << 3;
    QTest::newRow("no path is told every time")
        << QStringList {u"4@a"_qs, u"0@"_qs, u"0@"_qs} << u"SS"_qs << 0;
    QTest::newRow("a new kind of link") << QStringList {u"4@a"_qs, u"6@b"_qs, u"4@a"_qs} << u"SS"_qs << 4;
    QTest::newRow("a VPN comes up") << QStringList {u"4@a"_qs, u"20@a+t"_qs} << u"S"_qs << 20;
    QTest::newRow("back from no path") << QStringList {u"0@"_qs, u"4@a"_qs} << u"S"_qs << 4;
    QTest::newRow("wired over a new address")
        << QStringList {u"4@a"_qs, u"4@b"_qs, u"4@b"_qs, u"4@a"_qs} << u"P-P"_qs << 4;
    QTest::newRow("wi-fi over a new address is told as a state")
        << QStringList {u"2@a"_qs, u"2@b"_qs} << u"S"_qs << 2;
}

void tst_NetworkAccessibility::reportRules()
{
    QFETCH(QStringList, looks);
    QFETCH(QString, told);
    QFETCH(int, finalState);
    using Platform::Private::NetworkPathReports;
    const auto parse = [](const QString &look) {
        const QStringList parts = look.split(u'@');
        return std::make_pair(parts.at(0).toUInt(), parts.at(1).toLatin1());
    };
    NetworkPathReports reports;
    const auto first = parse(looks.takeFirst());
    reports.start(first.first, first.second);
    QCOMPARE(reports.state(), first.first);
    QString seen;
    for (const QString &look : std::as_const(looks)) {
        const auto [state, path] = parse(look);
        switch (reports.update(state, path)) {
        case NetworkPathReports::State:
            seen += u'S';
            break;
        case NetworkPathReports::Path:
            seen += u'P';
            break;
        case NetworkPathReports::Nothing:
            seen += u'-';
            break;
        }
    }
    QCOMPARE(seen, told);
    QCOMPARE(reports.state(), NetworkAccessibilityState(finalState));
    reports.stop();
    QCOMPARE(reports.state(), 0u);
}

void tst_NetworkAccessibility::interfacesThatTellNothingCountAsReachable()
{
    QCOMPARE(NetworkAccessibilityImpl::stateFromInterfaces({}), NetworkAccessibilityBits::Other);
}

void tst_NetworkAccessibility::interfacesOfThisMachine()
{
    const QList<QNetworkInterface> all = QNetworkInterface::allInterfaces();
    const NetworkAccessibilityState state = NetworkAccessibilityImpl::stateFromInterfaces(all);
    // Loopback sets no bit, and 8 is never produced.
    QCOMPARE(state & 8u, 0u);
    bool onlyLoopback = true;
    for (const QNetworkInterface &interface : all)
        onlyLoopback = onlyLoopback && interface.flags().testFlag(QNetworkInterface::IsLoopBack);
    if (!all.isEmpty() && onlyLoopback)
        QCOMPARE(state, NetworkAccessibilityBits::None);
}

void tst_NetworkAccessibility::resolvConf()
{
    const QByteArray text = "# generated\nsearch example.test\nnameserver 10.0.0.1\n  nameserver\t::1 \n"
                            "options ndots:1\nnameserver\n";
    QCOMPARE(NetworkAccessibilityImpl::dnsServersFromResolvConf(text),
             (QStringList {QStringLiteral("10.0.0.1"), QStringLiteral("::1")}));
}

void tst_NetworkAccessibility::linuxWatcherKnowsItsStateAtStart()
{
    NetworkAccessibility accessibility;
    QSignalSpy changes(&accessibility, &NetworkAccessibility::stateChanged);
    QCOMPARE(accessibility.state(), 0u);
    accessibility.start();
    accessibility.start(); // a second start changes nothing
    // The first state is known at once and is not signalled.
    QCOMPARE(changes.size(), 0);
    QCOMPARE(accessibility.state() & 8u, 0u);
    accessibility.stop();
    QCOMPARE(accessibility.state(), 0u);
    accessibility.stop(); // stopping twice is harmless
    QCOMPARE(changes.size(), 0);
}

void tst_NetworkAccessibility::fakePathDrivesEveryStartedWatcher()
{
    FakeNetworkPath path(NetworkAccessibilityBits::Wired);
    NetworkAccessibility::setImplFactory(path.factory());
    NetworkAccessibility first;
    NetworkAccessibility second;
    NetworkAccessibility notStarted;
    first.start();
    second.start();
    QSignalSpy firstChanges(&first, &NetworkAccessibility::stateChanged);
    QSignalSpy secondChanges(&second, &NetworkAccessibility::stateChanged);
    QSignalSpy idleChanges(&notStarted, &NetworkAccessibility::stateChanged);

    path.setState(NetworkAccessibilityBits::None);
    path.setState(NetworkAccessibilityBits::Wifi | NetworkAccessibilityBits::Other);
    QCOMPARE(firstChanges.size(), 2);
    QCOMPARE(firstChanges.at(0).at(0).toUInt(), 0u);
    QCOMPARE(firstChanges.at(1).at(0).toUInt(), 18u);
    QCOMPARE(secondChanges.size(), 2);
    QCOMPARE(idleChanges.size(), 0);
    QCOMPARE(notStarted.state(), 0u);
    QCOMPARE(first.state(), 18u);

    first.stop();
    QCOMPARE(first.state(), 0u);
    path.setState(NetworkAccessibilityBits::Wired);
    QCOMPARE(firstChanges.size(), 2);
    QCOMPARE(secondChanges.size(), 3);

    // A restart works again, silently for the current state.
    first.start();
    QCOMPARE(first.state(), NetworkAccessibilityBits::Wired);
    QCOMPARE(firstChanges.size(), 2);
}

// The facade tells a path over another address by pathChanged, and only
// what the rules drop from stateChanged.
void tst_NetworkAccessibility::samePathKindsOverAnotherAddressIsAPathChange()
{
    FakeNetworkPath path(NetworkAccessibilityBits::Wired);
    NetworkAccessibility::setImplFactory(path.factory());
    NetworkAccessibility accessibility;
    accessibility.start();
    QSignalSpy states(&accessibility, &NetworkAccessibility::stateChanged);
    QSignalSpy moves(&accessibility, &NetworkAccessibility::pathChanged);

    path.setPath(NetworkAccessibilityBits::Wired, "another address");
    QCOMPARE(moves.count(), 1);
    QCOMPARE(moves.at(0).at(0).toUInt(), NetworkAccessibilityBits::Wired);
    QCOMPARE(states.count(), 0);
    path.setState(NetworkAccessibilityBits::Wired);
    QCOMPARE(moves.count(), 1);

    path.setPath(NetworkAccessibilityBits::Wifi, "a third address");
    path.setState(NetworkAccessibilityBits::Wifi);
    QCOMPARE(states.count(), 2);
    QCOMPARE(moves.count(), 1);
    QCOMPARE(accessibility.state(), NetworkAccessibilityBits::Wifi);

    // Stopped, it tells nothing.
    accessibility.stop();
    path.setPath(NetworkAccessibilityBits::Wired, "a fourth address");
    QCOMPARE(moves.count(), 1);
    QCOMPARE(states.count(), 2);
}

void tst_NetworkAccessibility::stateChangedCrossesThreads()
{
    QCOMPARE(QMetaType::fromName("Platform::NetworkAccessibilityState"),
             QMetaType::fromType<NetworkAccessibilityState>());
    FakeNetworkPath path(NetworkAccessibilityBits::Wired);
    NetworkAccessibility::setImplFactory(path.factory());
    NetworkAccessibility accessibility;
    accessibility.start();
    QObject receiver;
    QThread *seenOn = nullptr;
    connect(&accessibility, &NetworkAccessibility::stateChanged, &receiver,
            [&seenOn] { seenOn = QThread::currentThread(); });
    std::unique_ptr<QThread> other(
        QThread::create([&path] { path.setState(NetworkAccessibilityBits::None); }));
    other->start();
    QVERIFY(other->wait(5000));
    QTRY_COMPARE(seenOn, QThread::currentThread());
}

void tst_NetworkAccessibility::kernelAnnouncementReachesTheWatcher()
{
    const QString unshare = systemProgram(QStringLiteral("unshare"));
    const QString ip = systemProgram(QStringLiteral("ip"));
    // An environment's limit, not a fault: said in the run's output, since
    // the kernel's path of the watcher then goes untested here.
    const QString untested =
        QStringLiteral("; the kernel's announcement of a network change is NOT tested here");
    if (unshare.isEmpty() || ip.isEmpty()) {
        const QString reason =
            QStringLiteral("unshare and ip are needed for a network of the test's own") + untested;
        qWarning("%s", qPrintable(reason));
        QSKIP(qPrintable(reason));
    }
    // Nothing of this machine's network is touched: the namespace is the child's.
    const ChildScenario::Result own =
        ChildScenario::runProgram(unshare, {QStringLiteral("-rn"), QStringLiteral("true")});
    if (!own.finished || own.exitCode != 0) {
        const QString reason = QStringLiteral("no network namespace can be made here (unshare -rn: %1)")
                                   .arg(own.finished ? QString::fromLocal8Bit(own.standardError.trimmed())
                                                     : QStringLiteral("did not finish"))
            + untested;
        qWarning("%s", qPrintable(reason));
        QSKIP(qPrintable(reason));
    }
    const ChildScenario::Result result = ChildScenario::runProgram(
        unshare,
        {QStringLiteral("-rn"), QStringLiteral("env"),
         QStringLiteral("%1=networkChange").arg(QLatin1String(ChildScenario::kScenarioVariable)),
         QCoreApplication::applicationFilePath()});
    QVERIFY2(result.finished, result.standardError.constData());
    QCOMPARE(result.exitCode, 0);
}

ZEL_TEST_MAIN_WITH_SCENARIOS(tst_NetworkAccessibility, networkChangeScenario)
#include "tst_networkaccessibility.moc"

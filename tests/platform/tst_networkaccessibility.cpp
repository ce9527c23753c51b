#include "childscenario.h"
#include "fakenetworkpath.h"
#include "kernelroutesource.h"
#include "linuxnetworkaccessibilityimpl.h"
#include "networkaccessibility.h"
#include "networkpathreports.h"
#include "trafficpath.h"

#include <QFile>
#include <QHash>
#include <QNetworkInterface>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>
#include <QThread>
#include <QtEndian>

#include <atomic>

using namespace Platform;
using Platform::Private::Linux::KernelRouteSource;
using Platform::Private::Linux::NetworkAccessibilityImpl;
using Platform::Private::Linux::RouteSource;
using Platform::Private::Linux::TrafficPath;

class tst_NetworkAccessibility : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { NetworkAccessibility::setImplFactory({}); }

    void reportRules_data();
    void reportRules();
    void interfacesThatTellNothingCountAsReachable();
    void interfacesOfThisMachine();
    void routeTables();
    void pathFollowsTheTraffic_data();
    void pathFollowsTheTraffic();
    void resolvConf();
    void linuxWatcherKnowsItsStateAtStart();
    void fakePathDrivesEveryStartedWatcher();
    void samePathKindsOverAnotherAddressIsAPathChange();
    void stateChangedCrossesThreads();
    void kernelAnnouncementReachesTheWatcher();
    void kernelTellsTheRouteToLoopback();
    void watcherFollowsTheRouteTheKernelTakes();
    void pathIsTheRouteToTheRegistrar();
    void fullTunnelByRulesIsANewPath();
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

// Runs `ip` with each of `commands`; false at the first that fails.
bool runIp(const QList<QStringList> &commands)
{
    const QString ip = systemProgram(QStringLiteral("ip"));
    for (const QStringList &command : commands) {
        if (QProcess::execute(ip, command) != 0)
            return false;
    }
    return true;
}

QStringList words(const char *text)
{
    return QString::fromLatin1(text).split(QLatin1Char(' '));
}

// In a network namespace of its own: a cable with a default route, watched;
// then a full tunnel as wg-quick sets one up, a default route in a table of
// its own and a rule that sends all traffic there, with nothing changed in
// the main table; then the rule goes. 0: both were told as a path change.
int fullTunnelScenario(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    // Nothing but the rule may announce itself once the watcher runs: no
    // IPv6 addresses that come up late.
    for (const char *path :
         {"/proc/sys/net/ipv6/conf/all/disable_ipv6", "/proc/sys/net/ipv6/conf/default/disable_ipv6"}) {
        QFile setting(QString::fromLatin1(path));
        if (setting.exists() && (!setting.open(QIODevice::WriteOnly) || setting.write("1\n") != 2))
            return 7;
    }
    const bool cable = runIp({
        words("link add v0 type veth peer name v1"),
        words("addr add 10.200.0.1/24 dev v0"),
        words("link set v1 up"),
        words("link set v0 up"),
        words("route add default via 10.200.0.254 dev v0"),
        words("link add tun0 type veth peer name tun1"),
        words("addr add 10.8.0.6/24 dev tun0"),
        words("link set tun1 up"),
        words("link set tun0 up"),
        words("route add default via 10.8.0.1 dev tun0 table 51820"),
    });
    if (!cable)
        return 4;
    // The kernel tells a link's carrier a moment after it comes up.
    const auto running = [](const char *name) {
        return QNetworkInterface::interfaceFromName(QString::fromLatin1(name))
            .flags()
            .testFlag(QNetworkInterface::IsRunning);
    };
    if (!QTest::qWaitFor([&] { return running("v0") && running("tun0"); }, 10000))
        return 8;
    NetworkAccessibilityImpl watcher;
    std::atomic<int> reports {0};
    watcher.setPathSink([&reports](NetworkAccessibilityState) { ++reports; });
    watcher.start([&reports](NetworkAccessibilityState) { ++reports; }, {});
    const auto end = [&watcher](int code) {
        watcher.stop();
        return code;
    };
    if (!watcher.followsAnnouncements())
        return end(2);
    // The watcher hears only what comes after its start: its next report
    // is the tunnel's.
    const int before = reports;
    if (!runIp({words("rule add table 51820 priority 100")}))
        return end(4);
    if (!QTest::qWaitFor([&] { return reports > before; }, 10000))
        return end(5);
    const int up = reports;
    if (!runIp({words("rule del priority 100")}))
        return end(4);
    if (!QTest::qWaitFor([&] { return reports > up; }, 10000))
        return end(6);
    return end(0);
}

int scenarios(int argc, char *argv[], const QString &scenario)
{
    if (scenario == QLatin1String("fullTunnel"))
        return fullTunnelScenario(argc, argv);
    return networkChangeScenario(argc, argv, scenario);
}

// Runs a scenario of this program in a network namespace of its own; false
// (with the test skipped and the reason said) where none can be made.
bool runInOwnNetwork(const char *scenario, ChildScenario::Result *result)
{
    const QString unshare = systemProgram(QStringLiteral("unshare"));
    const QString ip = systemProgram(QStringLiteral("ip"));
    // An environment's limit, not a fault: said in the run's output, since
    // the kernel's path of the watcher then goes untested here.
    const QString untested = QStringLiteral("; the kernel's side of the watcher is NOT tested here");
    if (unshare.isEmpty() || ip.isEmpty()) {
        const QString reason =
            QStringLiteral("unshare and ip are needed for a network of the test's own") + untested;
        qWarning("%s", qPrintable(reason));
        QTest::qSkip(qPrintable(reason), __FILE__, __LINE__);
        return false;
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
        QTest::qSkip(qPrintable(reason), __FILE__, __LINE__);
        return false;
    }
    *result = ChildScenario::runProgram(
        unshare,
        {QStringLiteral("-rn"), QStringLiteral("env"),
         QStringLiteral("%1=%2").arg(QLatin1String(ChildScenario::kScenarioVariable),
                                     QLatin1String(scenario)),
         QCoreApplication::applicationFilePath()});
    return true;
}

// Routes as the tests write them, changed between looks: one for every
// IPv4 destination but those given routes of their own; none for IPv6.
class FakeRouteSource : public RouteSource
{
public:
    Answer routeTo(const QHostAddress &destination) override
    {
        asked.append(destination);
        if (destination.protocol() != QAbstractSocket::IPv4Protocol)
            return Answer {true, std::nullopt};
        return Answer {true, byDestination.contains(destination) ? byDestination.value(destination) : ipv4};
    }
    std::optional<Route> ipv4;
    QHash<QHostAddress, Route> byDestination;
    QList<QHostAddress> asked;
};

RouteSource::Route kernelRoute(const char *interface, const char *gateway, const char *source)
{
    return RouteSource::Route {QString::fromLatin1(interface), QHostAddress(QLatin1String(gateway)),
                               QHostAddress(QLatin1String(source))};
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
    QCOMPARE(TrafficPath({}, {}).state(), NetworkAccessibilityBits::Other);
}

void tst_NetworkAccessibility::interfacesOfThisMachine()
{
    const QList<QNetworkInterface> all = QNetworkInterface::allInterfaces();
    const NetworkAccessibilityState state = TrafficPath::fromSystem().state();
    // Loopback sets no bit, and 8 is never produced.
    QCOMPARE(state & 8u, 0u);
    bool onlyLoopback = true;
    for (const QNetworkInterface &interface : all)
        onlyLoopback = onlyLoopback && interface.flags().testFlag(QNetworkInterface::IsLoopBack);
    if (!all.isEmpty() && onlyLoopback)
        QCOMPARE(state, NetworkAccessibilityBits::None);
}

// The kernel's tables as /proc writes them: words in network order, IPv4
// in the machine's byte order, IPv6 as 32 digits; routes down or refusing
// traffic are left out.
void tst_NetworkAccessibility::routeTables()
{
    const auto word = [](const char *address) {
        return QByteArray::number(qToBigEndian(QHostAddress(QLatin1String(address)).toIPv4Address()), 16)
            .rightJustified(8, '0')
            .toUpper();
    };
    const QByteArray ipv4 =
        "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n"
        "eth0\t00000000\t"
        + word("192.168.1.1")
        + "\t0003\t0\t0\t100\t00000000\t0\t0\t0\n"
          "eth0\t"
        + word("192.168.1.0") + "\t00000000\t0001\t0\t0\t100\t" + word("255.255.255.0")
        + "\t0\t0\t0\n"
          "docker0\t"
        + word("172.17.0.0") + "\t00000000\t0000\t0\t0\t0\t" + word("255.255.0.0")
        + "\t0\t0\t0\n"
          "eth0\t"
        + word("10.9.0.0") + "\t00000000\t0201\t0\t0\t0\t" + word("255.255.0.0")
        + "\t0\t0\t0\n"
          "garbage line\n";
    const QByteArray ipv6 = "00000000000000000000000000000000 00 00000000000000000000000000000000 00 "
                            "fe800000000000000000000000000001 00000400 00000001 00000000 00000003 wlan0\n"
                            "20010db8000100000000000000000000 40 00000000000000000000000000000000 00 "
                            "00000000000000000000000000000000 00000100 00000001 00000000 00000001 wlan0\n"
                            "00000000000000000000000000000000 00 00000000000000000000000000000000 00 "
                            "00000000000000000000000000000000 ffffffff 00000001 00000000 00200200 lo\n";
    const QList<TrafficPath::Route> routes = TrafficPath::routesFromProc(ipv4, ipv6);
    QCOMPARE(routes.size(), 4);
    QCOMPARE(routes.at(0).interface, QStringLiteral("eth0"));
    QCOMPARE(routes.at(0).destination, QHostAddress(QStringLiteral("0.0.0.0")));
    QCOMPARE(routes.at(0).prefixLength, 0);
    QCOMPARE(routes.at(0).gateway, QHostAddress(QStringLiteral("192.168.1.1")));
    QCOMPARE(routes.at(0).metric, 100u);
    QCOMPARE(routes.at(1).destination, QHostAddress(QStringLiteral("192.168.1.0")));
    QCOMPARE(routes.at(1).prefixLength, 24);
    QVERIFY(routes.at(1).gateway.isNull());
    QCOMPARE(routes.at(2).interface, QStringLiteral("wlan0"));
    QCOMPARE(routes.at(2).destination, QHostAddress(QStringLiteral("::")));
    QCOMPARE(routes.at(2).gateway, QHostAddress(QStringLiteral("fe80::1")));
    QCOMPARE(routes.at(2).metric, 1024u);
    QCOMPARE(routes.at(3).destination, QHostAddress(QStringLiteral("2001:db8:1::")));
    QCOMPARE(routes.at(3).prefixLength, 64);
}

namespace {

TrafficPath::Interface link(const char *name, NetworkAccessibilityState kind,
                            QList<TrafficPath::Address> addresses)
{
    return TrafficPath::Interface {QString::fromLatin1(name), kind, true, std::move(addresses)};
}

TrafficPath::Address address(const char *ip, int prefixLength, bool temporary = false)
{
    return TrafficPath::Address {QHostAddress(QLatin1String(ip)), prefixLength, temporary};
}

TrafficPath::Route route(const char *interface, const char *destination, int prefixLength,
                         const char *gateway, quint32 metric = 100)
{
    return TrafficPath::Route {QString::fromLatin1(interface),
                               QHostAddress(QLatin1String(destination)),
                               prefixLength,
                               gateway ? QHostAddress(QLatin1String(gateway)) : QHostAddress(),
                               metric,
                               false,
                               QHostAddress()};
}

// A laptop on a cable with a Wi-Fi link beside it; both families go out
// through the cable.
struct Machine
{
    QList<TrafficPath::Interface> interfaces {
        TrafficPath::Interface {QStringLiteral("lo"),
                                NetworkAccessibilityBits::None,
                                false,
                                {address("127.0.0.1", 8), address("::1", 128)}},
        link("eth0", NetworkAccessibilityBits::Wired,
             {address("192.168.1.20", 24), address("2001:db8:1::20", 64),
              address("2001:db8:1::a1b2", 64, true), address("fe80::20", 64)}),
        link("wlan0", NetworkAccessibilityBits::Wifi, {address("10.0.0.7", 24)}),
    };
    QList<TrafficPath::Route> routes {
        route("eth0", "0.0.0.0", 0, "192.168.1.1", 100), route("eth0", "192.168.1.0", 24, nullptr),
        route("wlan0", "0.0.0.0", 0, "10.0.0.1", 600),   route("wlan0", "10.0.0.0", 24, nullptr),
        route("eth0", "::", 0, "fe80::1", 1024),
    };

    TrafficPath path() const { return TrafficPath(interfaces, routes); }
};

} // namespace

void tst_NetworkAccessibility::pathFollowsTheTraffic_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("newPath");
    QTest::addColumn<NetworkAccessibilityState>("stateAfter");
    const NetworkAccessibilityState wired = NetworkAccessibilityBits::Wired;
    // What carries no traffic out is no part of the path.
    QTest::newRow("a container's bridge comes up") << QStringLiteral("bridge") << false << wired;
    QTest::newRow("a VPN for its own networks") << QStringLiteral("split VPN") << false << wired;
    QTest::newRow("the daily IPv6 privacy address") << QStringLiteral("privacy address") << false << wired;
    QTest::newRow("the idle Wi-Fi gets another address")
        << QStringLiteral("other link renumbered") << false << wired;
    QTest::newRow("a second address on the cable") << QStringLiteral("secondary address") << false << wired;
    // What moves the traffic is a new path.
    QTest::newRow("the cable leads to another network") << QStringLiteral("new lease") << true << wired;
    QTest::newRow("the cable is unplugged")
        << QStringLiteral("cable out") << true << NetworkAccessibilityBits::Wifi;
    QTest::newRow("a VPN takes all traffic")
        << QStringLiteral("full VPN") << true << (wired | NetworkAccessibilityBits::Other);
    QTest::newRow("another IPv6 prefix") << QStringLiteral("new prefix") << true << wired;
}

// The path key and state follow the interfaces and routes that carry the
// traffic out; what changes beside them leaves both as they were, so the
// line does not register again nor calls re-invite.
void tst_NetworkAccessibility::pathFollowsTheTraffic()
{
    QFETCH(QString, change);
    QFETCH(bool, newPath);
    QFETCH(NetworkAccessibilityState, stateAfter);
    const Machine before;
    QCOMPARE(before.path().state(), NetworkAccessibilityBits::Wired);
    QVERIFY(!before.path().key().isEmpty());

    Machine after = before;
    TrafficPath::Interface &cable = after.interfaces[1];
    if (change == QLatin1String("bridge")) {
        after.interfaces.append(
            link("docker0", NetworkAccessibilityBits::Wired, {address("172.17.0.1", 16)}));
        after.routes.append(route("docker0", "172.17.0.0", 16, nullptr, 0));
    } else if (change == QLatin1String("split VPN")) {
        after.interfaces.append(link("tun0", NetworkAccessibilityBits::Other, {address("10.8.0.6", 24)}));
        after.routes.append(route("tun0", "10.8.0.0", 24, nullptr, 0));
        after.routes.append(route("tun0", "172.16.0.0", 12, "10.8.0.1", 0));
    } else if (change == QLatin1String("privacy address")) {
        cable.addresses[2] = address("2001:db8:1::c3d4", 64, true);
    } else if (change == QLatin1String("other link renumbered")) {
        after.interfaces[2].addresses = {address("10.1.0.9", 24)};
        after.routes[2] = route("wlan0", "0.0.0.0", 0, "10.1.0.1", 600);
        after.routes[3] = route("wlan0", "10.1.0.0", 24, nullptr);
    } else if (change == QLatin1String("secondary address")) {
        cable.addresses.append(address("192.168.1.99", 24));
    } else if (change == QLatin1String("new lease")) {
        cable.addresses[0] = address("192.168.7.20", 24);
        after.routes[0] = route("eth0", "0.0.0.0", 0, "192.168.7.1", 100);
    } else if (change == QLatin1String("cable out")) {
        cable.usable = false;
    } else if (change == QLatin1String("full VPN")) {
        after.interfaces.append(link("tun0", NetworkAccessibilityBits::Other, {address("10.8.0.6", 24)}));
        after.routes.append(route("tun0", "0.0.0.0", 1, "10.8.0.1", 0));
        after.routes.append(route("tun0", "128.0.0.0", 1, "10.8.0.1", 0));
    } else if (change == QLatin1String("new prefix")) {
        cable.addresses[1] = address("2001:db8:2::20", 64);
    }
    QCOMPARE(after.path().key() != before.path().key(), newPath);
    QCOMPARE(after.path().state(), stateAfter);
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
    ChildScenario::Result result;
    if (!runInOwnNetwork("networkChange", &result))
        return;
    QVERIFY2(result.finished, result.standardError.constData());
    QCOMPARE(result.exitCode, 0);
}

// The kernel is asked without privileges; its route to this machine's own
// address is the loopback.
void tst_NetworkAccessibility::kernelTellsTheRouteToLoopback()
{
    KernelRouteSource kernel;
    const RouteSource::Answer answer = kernel.routeTo(QHostAddress::LocalHost);
    QVERIFY(answer.answered);
    QVERIFY(answer.route.has_value());
    QCOMPARE(answer.route->interface, QStringLiteral("lo"));
    QCOMPARE(answer.route->source, QHostAddress(QHostAddress::LocalHost));
    QVERIFY(answer.route->gateway.isNull());
}

// The watcher reports the path the kernel says the traffic takes: a tunnel
// coming up is a change, and so is its going; a look that finds the same
// route reports nothing.
void tst_NetworkAccessibility::watcherFollowsTheRouteTheKernelTakes()
{
    auto routes = std::make_shared<FakeRouteSource>();
    routes->ipv4 = kernelRoute("wan0", "192.0.2.1", "192.0.2.10");
    NetworkAccessibilityImpl watcher(routes);
    int reports = 0;
    watcher.setPathSink([&reports](NetworkAccessibilityState) { ++reports; });
    watcher.start([&reports](NetworkAccessibilityState) { ++reports; }, {});
    watcher.lookAgain();
    QCOMPARE(reports, 0);

    routes->ipv4 = kernelRoute("tun0", "10.8.0.1", "10.8.0.6");
    watcher.lookAgain();
    QCOMPARE(reports, 1);
    watcher.lookAgain();
    QCOMPARE(reports, 1);

    routes->ipv4 = kernelRoute("wan0", "192.0.2.1", "192.0.2.10");
    watcher.lookAgain();
    QCOMPARE(reports, 2);
    watcher.stop();
}

// The path is the route to the registrar: a tunnel that carries only the
// operator's network moves the line as much as a full one.
void tst_NetworkAccessibility::pathIsTheRouteToTheRegistrar()
{
    const QHostAddress registrar(QStringLiteral("198.51.100.7"));
    auto routes = std::make_shared<FakeRouteSource>();
    routes->ipv4 = kernelRoute("wan0", "192.0.2.1", "192.0.2.10");
    routes->byDestination.insert(registrar, kernelRoute("tun0", "10.8.0.1", "10.8.0.6"));
    NetworkAccessibilityImpl watcher(routes);
    int reports = 0;
    watcher.setPathSink([&reports](NetworkAccessibilityState) { ++reports; });
    watcher.start([&reports](NetworkAccessibilityState) { ++reports; }, {});
    QVERIFY(!routes->asked.contains(registrar));
    // A registrar on this machine (a local rig) tells nothing of the network.
    watcher.setRouteDestinations({QHostAddress(QHostAddress::LocalHost)});
    QVERIFY(!routes->asked.contains(QHostAddress(QHostAddress::LocalHost)));
    QCOMPARE(reports, 0);

    watcher.setRouteDestinations({QHostAddress(QStringLiteral("2001:db8::7")), registrar});
    QVERIFY(routes->asked.contains(registrar));
    QCOMPARE(reports, 1);
    // The same destinations again: nothing to look at.
    watcher.setRouteDestinations({QHostAddress(QStringLiteral("2001:db8::7")), registrar});
    watcher.lookAgain();
    QCOMPARE(reports, 1);

    // The operator's tunnel goes: its traffic takes the cable.
    routes->byDestination.clear();
    watcher.lookAgain();
    QCOMPARE(reports, 2);
    watcher.stop();
}

// A full tunnel set up by rules, as wg-quick does, leaves the main table
// as it was; the kernel's answer tells it coming and going.
void tst_NetworkAccessibility::fullTunnelByRulesIsANewPath()
{
    ChildScenario::Result result;
    if (!runInOwnNetwork("fullTunnel", &result))
        return;
    QVERIFY2(result.finished, result.standardError.constData());
    QCOMPARE(result.exitCode, 0);
}

ZEL_TEST_MAIN_WITH_SCENARIOS(tst_NetworkAccessibility, scenarios)
#include "tst_networkaccessibility.moc"

#include "fakenetworkpath.h"
#include "linuxnetworkaccessibilityimpl.h"
#include "networkaccessibility.h"

#include <QSignalSpy>
#include <QTest>
#include <QThread>

using namespace Platform;
using Platform::Private::Linux::NetworkAccessibilityImpl;

class tst_NetworkAccessibility : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { NetworkAccessibility::setImplFactory({}); }

    void interfacesThatTellNothingCountAsReachable();
    void interfacesOfThisMachine();
    void resolvConf();
    void linuxWatcherKnowsItsStateAtStart();
    void fakePathDrivesEveryStartedWatcher();
    void stateChangedCrossesThreads();
};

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

QTEST_GUILESS_MAIN(tst_NetworkAccessibility)
#include "tst_networkaccessibility.moc"

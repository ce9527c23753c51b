/*
 * Checks NetApiBase: every client shares one QNetworkAccessManager, each client relays
 * reachability changes, and a NAMRecreateEvent replaces the shared manager while the old one waits
 * for deferred deletion. initTestCase installs the fake path's factory once, so each client here
 * sees the state m_path is given. Tests move the path with setState and watch each client's
 * isNetworkReachableChanged.
 */
#include "fakenetworkpath.h"
#include "netapibase.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

class tst_NetApiBase : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void reachableRightAfterTheFirstClient();
    void oneManagerForEveryClient();
    void everyClientRelaysReachability();
    void recreateEventReplacesTheManager();
    void recreateEventType();
    void otherEventsBehaveAsForQObject();

private:
    // It starts wired, so a new client is reachable at once. Its state carries over from one test
    // to the next, because no test puts it back.
    Platform::FakeNetworkPath m_path {Platform::NetworkAccessibilityBits::Wired};
};

void tst_NetApiBase::initTestCase()
{
    // This is installed once, before the first test, and no cleanup removes it, so every
    // NetApiBase below is built over m_path.
    Platform::NetworkAccessibility::setImplFactory(m_path.factory());
}

void tst_NetApiBase::reachableRightAfterTheFirstClient()
{
    NetApiBase client;
    QSignalSpy changes(&client, &NetApiBase::isNetworkReachableChanged);
    // The state is known as soon as the client exists, and that first state is not signalled as a
    // change.
    QVERIFY(client.isNetworkReachable());
    QCoreApplication::processEvents();
    QCOMPARE(changes.size(), 0);
}

void tst_NetApiBase::oneManagerForEveryClient()
{
    NetApiBase first;
    NetApiBase second;
    QNetworkAccessManager *manager = first.netManager();
    QVERIFY(manager);
    QCOMPARE(second.netManager(), manager);
    // The shared manager can also be reached statically, with no client at hand.
    QCOMPARE(NetApiBase::netManager(), manager);
}

void tst_NetApiBase::everyClientRelaysReachability()
{
    NetApiBase first;
    NetApiBase second;
    QSignalSpy firstChanges(&first, &NetApiBase::isNetworkReachableChanged);
    QSignalSpy secondChanges(&second, &NetApiBase::isNetworkReachableChanged);
    m_path.setState(Platform::NetworkAccessibilityBits::None);
    QVERIFY(!first.isNetworkReachable());
    m_path.setState(Platform::NetworkAccessibilityBits::Wifi);
    QVERIFY(second.isNetworkReachable());
    // QTRY waits until both changes arrive, in order: unreachable first, then reachable again.
    QTRY_COMPARE(firstChanges.size(), 2);
    QCOMPARE(firstChanges.at(0).at(0).toBool(), false);
    QCOMPARE(firstChanges.at(1).at(0).toBool(), true);
    QTRY_COMPARE(secondChanges.size(), 2);
}

void tst_NetApiBase::recreateEventReplacesTheManager()
{
    NetApiBase client;
    QPointer<QNetworkAccessManager> old = NetApiBase::netManager();
    QSignalSpy destroyed(old.data(), &QObject::destroyed);
    NAMRecreateEvent event;
    QVERIFY(QCoreApplication::sendEvent(&client, &event));
    QNetworkAccessManager *fresh = NetApiBase::netManager();
    QVERIFY(fresh != old.data());
    QVERIFY(old); // dropped later, from the event loop
    // Only deferred deletions are delivered here, which is what destroys the old manager.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(destroyed.size(), 1);
    QVERIFY(!old);

    // Two in a row with no request between: the second finds nothing to drop.
    NAMRecreateEvent again;
    QVERIFY(QCoreApplication::sendEvent(&client, &again));
    NAMRecreateEvent once_more;
    QVERIFY(QCoreApplication::sendEvent(&client, &once_more));
    QVERIFY(NetApiBase::netManager());
}

void tst_NetApiBase::recreateEventType()
{
    const QEvent::Type type = NAMRecreateEvent::type();
    // The type is registered once: asking again gives the same value, inside the user event range.
    QCOMPARE(NAMRecreateEvent::type(), type);
    QVERIFY(type >= QEvent::User && type <= QEvent::MaxUser);
    QCOMPARE(NAMRecreateEvent().type(), type);
}

void tst_NetApiBase::otherEventsBehaveAsForQObject()
{
    NetApiBase client;
    QObject plain;
    QNetworkAccessManager *manager = NetApiBase::netManager();
    // Neither a timer event nor a newly registered type is a NAMRecreateEvent, so the client must
    // answer each as a plain QObject does and keep its manager.
    for (const QEvent::Type type : {QEvent::Timer, static_cast<QEvent::Type>(QEvent::registerEventType())}) {
        QEvent forClient(type);
        QEvent forPlain(type);
        QCOMPARE(QCoreApplication::sendEvent(&client, &forClient),
                 QCoreApplication::sendEvent(&plain, &forPlain));
    }
    QCOMPARE(NetApiBase::netManager(), manager);
}

QTEST_GUILESS_MAIN(tst_NetApiBase)
#include "tst_netapibase.moc"

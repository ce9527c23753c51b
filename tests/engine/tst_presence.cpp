#include "manualtimer.h"
#include "registeredrig.h"
#include "statusfilter.h"
#include "statusmanager.h"

#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <algorithm>

namespace {

struct FriendState
{
    QString name;
    bool subscribed = false;

    bool operator==(const FriendState &other) const
    {
        return name == other.name && subscribed == other.subscribed;
    }
};

// By name: the library keeps its own order.
QList<FriendState> friendsOf(LinphoneCore *core)
{
    QList<FriendState> states;
    for (const bctbx_list_t *item =
             linphone_friend_list_get_friends(linphone_core_get_default_friend_list(core));
         item; item = bctbx_list_next(item)) {
        const auto *watched = static_cast<const LinphoneFriend *>(bctbx_list_get_data(item));
        states.append({QString::fromUtf8(linphone_address_get_username(linphone_friend_get_address(watched))),
                       bool(linphone_friend_subscribes_enabled(watched))});
    }
    std::sort(states.begin(), states.end(),
              [](const FriendState &a, const FriendState &b) { return a.name < b.name; });
    return states;
}

LinphoneFriend *friendNamed(LinphoneCore *core, const QString &name)
{
    for (const bctbx_list_t *item =
             linphone_friend_list_get_friends(linphone_core_get_default_friend_list(core));
         item; item = bctbx_list_next(item)) {
        auto *watched = static_cast<LinphoneFriend *>(bctbx_list_get_data(item));
        if (QString::fromUtf8(linphone_address_get_username(linphone_friend_get_address(watched))) == name)
            return watched;
    }
    return nullptr;
}

// A friend put in place before the manager works on the list.
void addFriend(LinphoneCore *core, const QString &uri, bool subscribed, LinphoneSubscribePolicy policy)
{
    LinphoneFriend *watched = linphone_core_create_friend_with_address(core, uri.toLatin1().constData());
    linphone_friend_enable_subscribes(watched, subscribed);
    linphone_friend_set_inc_subscribe_policy(watched, policy);
    linphone_friend_list_add_friend(linphone_core_get_default_friend_list(core), watched);
    linphone_friend_unref(watched);
}

} // namespace

namespace QTest {
template<> char *toString(const FriendState &state)
{
    return qstrdup(qPrintable(state.name + (state.subscribed ? u" subscribed"_qs : u" not subscribed"_qs)));
}
} // namespace QTest

Q_DECLARE_METATYPE(QList<FriendState>)

// Presence of watched contacts: the friend list kept in step with the watched
// numbers, and a real subscription between two cores registered at kamailio.
class TestPresence : public QObject
{
    Q_OBJECT

private slots:
    void filterReportsOnlyChanges();
    void watchedListDecidesSubscriptions_data();
    void watchedListDecidesSubscriptions();
    void operationsWithoutCoreOnlyWarn();
    void productDefersTenSecondsOfACoarseTimer();
    void earlierDeferralEndingLateAppliesNothing();
    void watcherSeesThePeersPresence();
};

void TestPresence::filterReportsOnlyChanges()
{
    StatusFilter filter;
    const PhoneNumberString number(u"1002"_qs);
    QVERIFY(filter.checkNeedUpdate(number, 1));
    QVERIFY(!filter.checkNeedUpdate(number, 1));
    QVERIFY(filter.checkNeedUpdate(number, 0));
    QVERIFY(filter.checkNeedUpdate(PhoneNumberString(u"1003"_qs), 0));
    QVERIFY(!filter.checkNeedUpdate(number, 0));
}

void TestPresence::watchedListDecidesSubscriptions_data()
{
    QTest::addColumn<QList<FriendState>>("before");
    QTest::addColumn<QStringList>("watched");
    QTest::addColumn<QList<FriendState>>("after");
    const QList<FriendState> mixed {{u"201"_qs, true}, {u"202"_qs, false}, {u"203"_qs, true}};
    QTest::newRow("kept, switched on, switched off, added")
        << mixed << QStringList {u"201"_qs, u"+202"_qs, u"+00204"_qs}
        << QList<FriendState> {{u"201"_qs, true}, {u"202"_qs, true}, {u"203"_qs, false}, {u"204"_qs, true}};
    QTest::newRow("empty list switches every friend off")
        << mixed << QStringList {}
        << QList<FriendState> {{u"201"_qs, false}, {u"202"_qs, false}, {u"203"_qs, false}};
    QTest::newRow("plus inside a number goes too")
        << QList<FriendState> {} << QStringList {u"2+05"_qs} << QList<FriendState> {{u"205"_qs, true}};
}

void TestPresence::watchedListDecidesSubscriptions()
{
    QFETCH(QList<FriendState>, before);
    QFETCH(QStringList, watched);
    QFETCH(QList<FriendState>, after);

    // An account that does not register: the numbers need only its domain. The
    // subscriptions go to a port where nobody answers.
    SipTestCore alice({u"alice"_qs});
    alice.addAccount(u"sip:alice@127.0.0.1:9"_qs, u"sip:127.0.0.1:9"_qs, false);
    for (const FriendState &state : std::as_const(before))
        addFriend(alice.core(), u"sip:%1@127.0.0.1:9"_qs.arg(state.name), state.subscribed, LinphoneSPAccept);

    StatusManager manager;
    manager.Initialize(alice.core());
    manager.SetContactsDefferedProcessing(watched);
    QCOMPARE(friendsOf(alice.core()), after);
    QCOMPARE(int(linphone_core_get_consolidated_presence(alice.core())),
             int(LinphoneConsolidatedPresenceOnline));
}

void TestPresence::operationsWithoutCoreOnlyWarn()
{
    StatusManager manager;
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"SetStatus.*Object not initialized"_qs));
    manager.SetStatus(true);
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(u"SetContactsDefferedProcessing.*Object not initialized"_qs));
    manager.SetContactsDefferedProcessing({u"1002"_qs});
}

// The product's own timer: the one case that keeps it, and it does not wait for it.
void TestPresence::productDefersTenSecondsOfACoarseTimer()
{
    StatusManager manager;
    manager.SetContacts({u"1002"_qs});
    manager.SetContacts({u"1003"_qs});
    QTRY_COMPARE(manager.findChildren<QTimer *>().size(), 1);
    QTimer *deferral = manager.findChildren<QTimer *>().constFirst();
    QCOMPARE(deferral->interval(), 10000);
    QVERIFY(deferral->isSingleShot());
    QVERIFY(deferral->isActive());
    QCOMPARE(deferral->timerType(), Qt::CoarseTimer);
    // Its end applies the last list: to a manager without a core, a warning.
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(u"SetContactsDefferedProcessing.*Object not initialized"_qs));
    QVERIFY(QMetaObject::invokeMethod(deferral, "timeout", Qt::DirectConnection));
    QTRY_VERIFY(manager.findChildren<QTimer *>().isEmpty());
}

// A newer list lets the deferral of the one before go. Should that deferral
// end before it is deleted, it applies nothing: the list is applied once, when
// the newer deferral ends.
void TestPresence::earlierDeferralEndingLateAppliesNothing()
{
    SipTestCore alice({u"alice"_qs});
    alice.addAccount(u"sip:alice@127.0.0.1:9"_qs, u"sip:127.0.0.1:9"_qs, false);
    StatusManager manager;
    manager.Initialize(alice.core());
    ManualTimer deferral;
    manager.setTimer(deferral.timer());
    manager.SetContacts({u"201"_qs});
    manager.SetContacts({u"202"_qs});

    QVERIFY(deferral.runNextBeforeDeletions());
    QVERIFY(friendsOf(alice.core()).isEmpty());
    QCOMPARE(deferral.waiting(), 1);
    QVERIFY(deferral.runNext());
    QCOMPARE(friendsOf(alice.core()), (QList<FriendState> {{u"202"_qs, true}}));
    QCOMPARE(deferral.waiting(), 0);
}

void TestPresence::watcherSeesThePeersPresence()
{
    RegisteredRig rig;
    QVERIFY(rig.start());
    SipTestCore alice({u"1001"_qs});
    SipTestCore bob({u"1002"_qs});
    // Bob lets alice watch him (her address as it arrives, without the port),
    // without watching her in turn.
    addFriend(bob.core(), u"sip:1001@127.0.0.1"_qs, false, LinphoneSPAccept);
    rig.enrol(alice, u"1001"_qs);
    rig.enrol(bob, u"1002"_qs);
    QVERIFY(RegisteredRig::registered(alice));
    QVERIFY(RegisteredRig::registered(bob));

    StatusManager watcher;
    watcher.Initialize(alice.core());
    StatusManager watched;
    watched.Initialize(bob.core());
    watched.SetStatus(true);

    // Only the last list of a burst is applied, once, after the deferral,
    // which the test ends.
    ManualTimer deferral;
    watcher.setTimer(deferral.timer());
    watcher.SetContacts({u"1003"_qs});
    watcher.SetContacts({u"+001002"_qs});
    QCOMPARE(deferral.pauses(),
             QList<std::chrono::milliseconds>(
                 {std::chrono::milliseconds(10000), std::chrono::milliseconds(10000)}));
    QCOMPARE(deferral.waiting(), 1);
    QVERIFY(friendsOf(alice.core()).isEmpty());
    QVERIFY(deferral.runNext());
    QTRY_COMPARE_WITH_TIMEOUT(friendsOf(alice.core()), (QList<FriendState> {{u"1002"_qs, true}}), 5000);
    QCOMPARE(deferral.waiting(), 0);

    LinphoneFriend *bobAtAlice = friendNamed(alice.core(), u"1002"_qs);
    QVERIFY(bobAtAlice);
    QTRY_COMPARE_WITH_TIMEOUT(int(linphone_friend_get_consolidated_presence(bobAtAlice)),
                              int(LinphoneConsolidatedPresenceOnline), 10000);
    watched.SetStatus(false);
    QTRY_COMPARE_WITH_TIMEOUT(int(linphone_friend_get_consolidated_presence(bobAtAlice)),
                              int(LinphoneConsolidatedPresenceOffline), 10000);

    // Watching nobody switches the subscription off; the friend stays.
    watcher.SetContactsDefferedProcessing({});
    QCOMPARE(friendsOf(alice.core()), (QList<FriendState> {{u"1002"_qs, false}}));
    watcher.Deinitialize();
    watched.Deinitialize();
}

QTEST_GUILESS_MAIN(TestPresence)
#include "tst_presence.moc"

// The profile tab's and the notification cards' view models without a
// signed-in account: what their pages read and the navigation they ask for.
#include "../interactor/actionqueuetesting.h"
#include "accountavatarmanager.h"
#include "accountavatarrequest.h"
#include "accountbase.h"
#include "connectionstates.h"
#include "interactorowner.h"
#include "profilenotificationsviewmodel.h"
#include "profileviewmodel.h"
#include "registertypes.h"
#include "requestcurrentaccount.h"
#include "takenactions.h"
#include "typeregistratorprocessor.h"
#include "wireframemain.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>

// Each private slot is a QtTest case, run in the order declared between initTestCase and
// cleanupTestCase; no case here signs an account in, so the view models see none.
class tst_ProfileViewModels : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void profileReadsItsConstantsAndLoadsUntilBothStatesArrive();
    void signOutAndThePopUpsCloseFollowTheTokenState();
    void ownAvatarIsAskedForUnlessOneIsBeingInstalled();
    void notificationCardsOpenTheirPagesAndTakeTheBackKey_data();
    void notificationCardsOpenTheirPagesAndTakeTheBackKey();
};

void tst_ProfileViewModels::initTestCase()
{
    // Profile::version() is expected to return exactly this string in
    // profileReadsItsConstantsAndLoadsUntilBothStatesArrive, so it is set before any view model is
    // built.
    QCoreApplication::setApplicationVersion(QStringLiteral("5.24.0.1"));
    Zadedodev::RegisterTypes();
    // Type registration runs once here, before any case builds a view model, and the processor is
    // released right after.
    TypeRegistratorProcessor::instance()->RegisterAllTypes();
    TypeRegistratorProcessor::destroy();
}

void tst_ProfileViewModels::cleanupTestCase()
{
    // Only an owner that some case brought up is stopped; the ten-second bound fails the run
    // instead of letting it hang on the worker thread.
    if (Interactor::Owner::exists())
        QVERIFY(Interactor::Owner::instance()->stopWorkerThread(std::chrono::seconds(10)));
}

void tst_ProfileViewModels::profileReadsItsConstantsAndLoadsUntilBothStatesArrive()
{
    ViewModel::Profile first;
    ViewModel::Profile second;
    QCOMPARE(first.product(), QStringLiteral("zelbusiness"));
    // Read through the meta-object, as a page would, on a second instance, so the value is checked
    // as a readable property and not only as a getter.
    QCOMPARE(second.property("product").toString(), QStringLiteral("zelbusiness"));
    QCOMPARE(first.version(), QStringLiteral("5.24.0.1"));
    // With no account neither state arrives, so loading stays true.
    QVERIFY(first.loading());
    // An unknown balance asks for no top-up.
    QVERIFY(!first.topUpNeeded());
    QCOMPARE(first.tokenState(), ViewModel::Profile::PushTokenState::Unknown);
}

void tst_ProfileViewModels::signOutAndThePopUpsCloseFollowTheTokenState()
{
    ViewModel::Profile profile;
    QSignalSpy tokenState(&profile, &ViewModel::Profile::tokenStateChanged);
    // A plain and a forced sign-out must behave alike; the spy is cleared each round so the counts
    // below are per round.
    for (const bool force : {false, true}) {
        tokenState.clear();
        // Sign-out sets the token state to Deleted at once, with a single change signal, and puts
        // the page back to loading.
        profile.signout(force);
        QCOMPARE(profile.tokenState(), ViewModel::Profile::PushTokenState::Deleted);
        QCOMPARE(tokenState.count(), 1);
        QVERIFY(profile.loading());
        profile.logoutPopupClosed();
        QCOMPARE(profile.tokenState(), ViewModel::Profile::PushTokenState::Unknown);
        QCOMPARE(tokenState.count(), 2);
        // A second close finds the state already Unknown and emits nothing: the count goes 1, 2,
        // then stays 2.
        profile.logoutPopupClosed();
        QCOMPARE(tokenState.count(), 2);
    }
    // Only an administrator asks for the balance.
    profile.requestBalanceManage(true);
    // The router is the WireFrame::Main singleton, so the spy sees the navigation the view model
    // asks for without any page.
    QSignalSpy purchase(WireFrame::Main::instance(), &WireFrame::Main::startPhoneSelection);
    profile.buyNumberClicked();
    QCOMPARE(purchase.count(), 1);
}

// Each showing of the page asks for the own avatar, except while a new one is
// being installed: that one is already the server's.
void tst_ProfileViewModels::ownAvatarIsAskedForUnlessOneIsBeingInstalled()
{
    using namespace Interactor::Action;
    ViewModel::Profile profile;
    // The subscription to the avatar manager went to the real queue.
    QVERIFY(ActionQueueTesting::drainQueue());
    // Draining first keeps the construction's subscription out of what queue counts; from here the
    // counts start at zero.
    TakenActions queue(&profile);

    // Two calls make two requests: while no avatar is being installed nothing is merged or
    // skipped.
    profile.requestAvatar();
    profile.requestAvatar();
    QCOMPARE(queue.count<IA_AccountAvatarRequest>(), 2);

    // The manager starts changing the own avatar.
    QVERIFY(ActionQueueTesting::onFacade(
        [](Interactor::Interactor &facade) { Q_EMIT facade.accountAvatarManager().updated(); }));
    // updated() is emitted on the facade's side, so the flag reaches the view model only once that
    // delivery runs; QTRY_VERIFY spins the event loop until it does.
    QTRY_VERIFY(profile.avatarUpdating());
    profile.requestAvatar();
    // The third call is dropped while the flag is set.
    QCOMPARE(queue.count<IA_AccountAvatarRequest>(), 2);

    // The account read afterwards holds no picture: the change is over.
    profile.requestCurrentAccount();
    auto *read = queue.last<IA_RequestCurrentAccount>();
    QVERIFY(read);
    // The test answers the taken read itself with an empty account, with no server involved; an
    // account without a picture ends the updating state.
    Q_EMIT read->currentAccount(Model::Accounts::AccountConstPtr_t(new Model::Accounts::Base));
    // The flag drops within the emit, before control returns, so no wait is needed here.
    QVERIFY(!profile.avatarUpdating());
    profile.requestAvatar();
    QCOMPARE(queue.count<IA_AccountAvatarRequest>(), 3);
}

void tst_ProfileViewModels::notificationCardsOpenTheirPagesAndTakeTheBackKey_data()
{
    QTest::addColumn<ProfileNotificationModel::Type>("type");
    QTest::addColumn<int>("purchases");
    QTest::addColumn<int>("updates");
    // Each card type with the number of phone-selection and update navigations its action must
    // cause: a number card buys, an update card updates, a welcome card does neither.
    QTest::newRow("number") << ProfileNotificationModel::Number << 1 << 0;
    QTest::newRow("update") << ProfileNotificationModel::UpdateAvailable << 0 << 1;
    QTest::newRow("welcome") << ProfileNotificationModel::Welcome << 0 << 0;
}

void tst_ProfileViewModels::notificationCardsOpenTheirPagesAndTakeTheBackKey()
{
    QFETCH(ProfileNotificationModel::Type, type);
    QFETCH(int, purchases);
    QFETCH(int, updates);
    ViewModel::ProfileNotifications cards;
    auto *router = WireFrame::Main::instance();
    QSignalSpy purchase(router, &WireFrame::Main::startPhoneSelection);
    QSignalSpy update(router, &WireFrame::Main::updateApplication);
    QSignalSpy pop(router, &WireFrame::Main::popFromStack);
    QSignalSpy backKey(&cards, &ViewModel::ProfileNotifications::backKey);
    // handleAction is reached by name through the meta-object, as a page calls it; the check fails
    // if the name or its (int, Type) signature stops matching.
    QVERIFY(QMetaObject::invokeMethod(&cards, "handleAction", Q_ARG(int, 3),
                                      Q_ARG(ProfileNotificationModel::Type, type)));
    QCOMPARE(purchase.count(), purchases);
    QCOMPARE(update.count(), updates);
    // Whatever the card, the back key is taken, emits backKey once and pops the main stack once.
    QVERIFY(cards.backKeyPressed());
    QCOMPARE(backKey.count(), 1);
    QCOMPARE(pop.count(), 1);
    QVERIFY(cards.notifyModel());
}

// QTEST_MAIN makes the application object and runs the slots; the moc include below supplies the
// Q_OBJECT code for this class, which lives only in the .cpp.
QTEST_MAIN(tst_ProfileViewModels)
#include "tst_profileviewmodels.moc"

// The actions over the profile notification cards, driven through the queue
// and the worker thread against the facade's card list, its accounts list and
// the settings store and accounts of a new database file in the test's home.
#include "../database/databasetestsupport.h"
#include "../database/storedaccounts.h"
#include "accountsmodel.h"
#include "actionqueuetesting.h"
#include "addnewversionnotification.h"
#include "checkwelcomenotification.h"
#include "databasepath.h"
#include "databasethreadservice.h"
#include "dbc_accountinserter.h"
#include "deactivatebatteryhelp.h"
#include "deactivatenotificationwelcome.h"
#include "deactivetafeaturenotification.h"
#include "getprofilenotificationsmodel.h"
#include "notificationscountobserver.h"
#include "profilenotificationmodel.h"
#include "removenotificationbyid.h"
#include "setnotificationaccountcreation.h"
#include "setnotificationbatteryhelp.h"
#include "setnotificationcontractstate.h"
#include "setnotificationlowbalance.h"
#include "setruntimenotification.h"
#include "settings.h"
#include "testenvironment.h"
#include "updatebackgroundmodenotification.h"

#include <QAbstractItemModelTester>
#include <QLoggingCategory>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

using namespace Interactor::Action;
using namespace ActionQueueTesting;
using Model::Accounts::AccountPtr_t;
using Type = ProfileNotificationModel::Type;

namespace {

// Reads the accounts back from the database file and returns the first whose login matches, or a
// null pointer when none does; the checks use it to prove a change reached the file and not only
// the listed copy.
AccountPtr_t storedAccount(const QString &login)
{
    for (const AccountPtr_t &stored : loadStoredAccounts(kTimeoutMs)) {
        if (stored->login() == login)
            return stored;
    }
    return {};
}

} // namespace

// The test functions share the facade's card list and accounts list; init empties both before each
// one, so every test starts with no cards and no current account.
class tst_NotificationActions : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void modelHandedOutIsTheFacadesList();
    void countObserverFollowsEveryChange();
    void countObserverWithDeadContextDeliversNothing();
    void lowBalanceOnlyForAdministrators_data();
    void lowBalanceOnlyForAdministrators();
    void welcomeFollowsTheAccountsFlag();
    void welcomeDismissalIsStoredWithTheAccount();
    void batteryHelpDismissalIsStoredWithTheAccount();
    void featureDismissalRemovesEveryFeatureCardAndStoresTheVersion();
    void plainCardActions();

private:
    // Stores an account and lists it in the facade's list as current, or
    // empties the list when login is empty.
    AccountPtr_t makeCurrent(const QString &login,
                             Model::Accounts::Base::Type type = Model::Accounts::Base::USER_TYPE_ADMIN,
                             bool needShowWelcome = true);
    // The type of every card, from the top row down, read through TypeRole, so comparisons check
    // both which cards there are and their order.
    QList<int> cards();
    // Queues the action and waits until the queue has run dry; a failed wait is recorded against
    // the running test, although the caller carries on with its next line.
    void run(InteractorBase *action)
    {
        owner()->inqueueAction(action);
        QVERIFY(drainQueue());
    }

    // The facade's own card list, taken once in initTestCase; the test reads it but does not own
    // it.
    ProfileNotificationModel *m_cards = nullptr;
    // The facade's accounts list, used to read the current account after an action changed it.
    AccountsModel *m_accounts = nullptr;
};

void tst_NotificationActions::initTestCase()
{
    // Stops at once unless the home is the test's own, since the run writes a database file and
    // settings there.
    QVERIFY(TestEnvironment::homeIsIsolated());
    QLoggingCategory::setFilterRules(QStringLiteral("zel.database.debug=false"));
    // Both pointers are taken on the facade and kept for the whole run.
    QVERIFY(onFacade([this](Interactor::Interactor &facade) {
        m_accounts = &facade.accountsModel();
        m_cards = facade.getProfileNotificationsModel();
    }));
    QVERIFY(m_accounts && m_cards);
    // The list lives in the views' thread, this test's.
    QCOMPARE(m_cards->thread(), QThread::currentThread());
}

void tst_NotificationActions::init()
{
    // Clears the cards and the accounts on the facade, so no account is current until a test calls
    // makeCurrent.
    QVERIFY(onFacade([](Interactor::Interactor &facade) {
        facade.profileNotificationsModel().clearNotifications();
        facade.accountsModel().setItems({});
    }));
}

void tst_NotificationActions::cleanupTestCase()
{
    // The worker is stopped only if an owner was ever made, with a ten-second limit, and before
    // the database service is released.
    if (Interactor::Owner::exists())
        QVERIFY(owner()->stopWorkerThread(std::chrono::seconds(10)));
    DatabaseThreadService::release();
}

// Inserts the account through the database thread and waits for its new id; on timeout it returns
// a null pointer without touching the facade. Otherwise a copy carrying that id is added to the
// facade's list and made current, and that copy is returned.
AccountPtr_t tst_NotificationActions::makeCurrent(const QString &login, Model::Accounts::Base::Type type,
                                                  bool needShowWelcome)
{
    auto record = AccountPtr_t::create();
    record->setLogin(login);
    // The password is derived from the login, for example "pw-admin@x" for "admin@x".
    record->setPassword(u"pw-"_qs + login);
    record->setKind(Model::Accounts::Base::VERIFIED);
    record->setType(type);
    record->setShowWelcome(needShowWelcome);
    // The relay lives in this thread, so the queued lambda runs here during qWaitFor's event
    // processing; when the relay goes at return, the connection goes with it and a late id can no
    // longer write to the dead local.
    QObject relay;
    // -1 stands for no id yet; the wait ends on any other value.
    int id = -1;
    auto *inserter = new DBC_AccountInserter(record);
    QObject::connect(
        inserter, &DBC_AccountInserter::newIdReady, &relay, [&id](int newId) { id = newId; },
        Qt::QueuedConnection);
    // Hands the insert to the database thread; only the newIdReady signal reports back.
    DatabaseThreadService::instanceExecuteCommand(inserter);
    if (!QTest::qWaitFor([&id] { return id != -1; }, kTimeoutMs))
        return {};
    AccountPtr_t listed;
    const bool ran = onFacade([&](Interactor::Interactor &facade) {
        // The listed account is a copy, so what actions change on it never shows in record.
        listed = AccountPtr_t(new Model::Accounts::Base(*record));
        listed->setId(id);
        facade.accountsModel().add(listed);
        facade.accountsModel().setCurrent(listed);
    });
    // A facade call that did not run yields a null pointer, which the callers' QVERIFY turns into
    // a failure.
    return ran ? listed : AccountPtr_t();
}

QList<int> tst_NotificationActions::cards()
{
    QList<int> types;
    for (int row = 0; row < m_cards->rowCount(); ++row)
        types << m_cards->data(m_cards->index(row), ProfileNotificationModel::TypeRole).toInt();
    return types;
}

void tst_NotificationActions::modelHandedOutIsTheFacadesList()
{
    // The action must hand out exactly one model, and it must be the very pointer the facade gave
    // in initTestCase.
    auto *action = new IA_GetProfileNotificationsModel;
    QObject receiver;
    QList<QAbstractItemModel *> received;
    connect(action, &IA_GetProfileNotificationsModel::resultModel, &receiver,
            [&received](QAbstractItemModel *model) { received << model; });
    run(action);
    QCOMPARE(received, QList<QAbstractItemModel *>({m_cards}));
    // From here on the tester watches the model's signals and fails the test on any inconsistent
    // change, such as the contract card's insertion below.
    QAbstractItemModelTester tester(received.first());
    run(new IA_SetNotificationContractState(true));
    // Only the contract card is this test's: the facade's start may still
    // offer what is new beside it.
    QVERIFY(cards().contains(ProfileNotificationModel::Contract));
    QCOMPARE(cards().count(ProfileNotificationModel::Contract), 1);
}

void tst_NotificationActions::countObserverFollowsEveryChange()
{
    // The contract card is in place before anyone subscribes, so the first delivery, 1, shows that
    // a subscription reports the current count at once.
    run(new IA_SetNotificationContractState(true));
    QObject context;
    QList<int> counts;
    QList<int> secondCounts;
    owner()->inqueueAction(
        new IA_NotificationsCountObserver(&context, [&counts](int count) { counts << count; }));
    // A second subscription of the same context gets everything as well.
    owner()->inqueueAction(
        new IA_NotificationsCountObserver(&context, [&secondCounts](int count) { secondCounts << count; }));
    QVERIFY(drainQueue());
    QTRY_COMPARE_WITH_TIMEOUT(counts, QList<int>({1}), kTimeoutMs);

    // Trace: the runtime card makes 2, the repeat adds nothing, the removal of id -1 finds no card
    // but still reports 2, and removing the contract card reports 1, giving 1, 2, 2, 1.
    run(new IA_SetRuntimeNotification(true));
    run(new IA_SetRuntimeNotification(true)); // already shown: no change, no count
    // A removal that finds nothing still announces the count.
    run(new IA_RemoveNotificationById(-1));
    run(new IA_SetNotificationContractState(false));
    QTRY_COMPARE_WITH_TIMEOUT(counts, QList<int>({1, 2, 2, 1}), kTimeoutMs);
    // The second subscription on the same context received the very same sequence.
    QCOMPARE(secondCounts, counts);
}

void tst_NotificationActions::countObserverWithDeadContextDeliversNothing()
{
    auto context = std::make_unique<QObject>();
    int deliveries = 0;
    // The observer is made with a live context that is destroyed before the action ever runs.
    auto *observer = new IA_NotificationsCountObserver(context.get(), [&deliveries](int) { ++deliveries; });
    context.reset();
    run(observer);
    run(new IA_SetNotificationContractState(true));
    // Lets any queued delivery arrive before the count is checked.
    QCoreApplication::processEvents();
    QCOMPARE(deliveries, 0);
}

void tst_NotificationActions::lowBalanceOnlyForAdministrators_data()
{
    QTest::addColumn<QString>("login");
    QTest::addColumn<int>("type");
    QTest::addColumn<QList<int>>("before");
    QTest::addColumn<bool>("low");
    QTest::addColumn<QList<int>>("after");
    const QList<int> none;
    const QList<int> balance {Type::Balance};
    QTest::newRow("administrator, low")
        << u"admin@x"_qs << int(Model::Accounts::Base::USER_TYPE_ADMIN) << none << true << balance;
    QTest::newRow("administrator, topped up")
        << u"admin2@x"_qs << int(Model::Accounts::Base::USER_TYPE_ADMIN) << balance << false << none;
    QTest::newRow("employee, low: the card goes")
        << u"user@x"_qs << int(Model::Accounts::Base::USER_TYPE_USER) << balance << true << none;
    QTest::newRow("type not yet known")
        << u"unknown@x"_qs << int(Model::Accounts::Base::USER_TYPE_UNKNOWN) << none << true << none;
    // An empty login makes no account, and init left the list empty, so no account is current; the
    // type 0 is never used.
    QTest::newRow("no current account: nothing changes") << QString() << 0 << balance << false << balance;
}

void tst_NotificationActions::lowBalanceOnlyForAdministrators()
{
    QFETCH(QString, login);
    QFETCH(int, type);
    QFETCH(QList<int>, before);
    QFETCH(bool, low);
    QFETCH(QList<int>, after);
    // makeCurrent returns a null pointer on failure, so this also checks that the account was
    // stored and listed.
    if (!login.isEmpty())
        QVERIFY(makeCurrent(login, Model::Accounts::Base::Type(type)));
    if (!before.isEmpty())
        QVERIFY(onFacade([](Interactor::Interactor &facade) {
            // Only an administrator's request adds it; put it in place directly.
            ProfileNotificationModel::Notification card;
            card.type = Type::Balance;
            facade.profileNotificationsModel().appendNotification(card);
        }));
    // Whatever the row, the action runs once and the whole card list is compared afterwards.
    run(new IA_SetNotificationLowBalance(low));
    QCOMPARE(cards(), after);
}

void tst_NotificationActions::welcomeFollowsTheAccountsFlag()
{
    // No current account: the list stays as it is.
    run(new IA_CheckWelcomeNotification);
    QVERIFY(cards().isEmpty());

    QVERIFY(makeCurrent(u"new@x"_qs));
    // Running the check twice must still leave a single welcome card.
    run(new IA_CheckWelcomeNotification);
    run(new IA_CheckWelcomeNotification);
    QCOMPARE(cards(), QList<int>({Type::Welcome}));

    // A second account replaces the first as current; its flag is off, so the check removes the
    // welcome card left by the first.
    QVERIFY(makeCurrent(u"seen@x"_qs, Model::Accounts::Base::USER_TYPE_ADMIN, false));
    run(new IA_CheckWelcomeNotification);
    QVERIFY(cards().isEmpty());
}

void tst_NotificationActions::welcomeDismissalIsStoredWithTheAccount()
{
    // Without a current account the card stays.
    QVERIFY(onFacade([](Interactor::Interactor &facade) {
        // Placed directly, since no account is current to make the check add it.
        facade.profileNotificationsModel().setNotificationWelcome(true);
    }));
    run(new IA_DeactivateNotificationWelcome);
    QCOMPARE(cards(), QList<int>({Type::Welcome}));

    const AccountPtr_t listed = makeCurrent(u"dismisses@x"_qs);
    QVERIFY(listed);
    // Now with a current account the dismissal removes the card and clears the flag on the listed
    // copy.
    run(new IA_DeactivateNotificationWelcome);
    QVERIFY(cards().isEmpty());
    QVERIFY(!m_accounts->currentItem()->needShowWelcome());
    // Stored: a start that reads the accounts again shows no card either.
    const AccountPtr_t stored = storedAccount(u"dismisses@x"_qs);
    QVERIFY(stored);
    QCOMPARE(stored->id(), listed->id());
    QVERIFY(!stored->needShowWelcome());
    // The list is replaced by the copy read from the file, as a start would do, and the check then
    // adds no card.
    QVERIFY(onFacade([stored](Interactor::Interactor &facade) {
        facade.accountsModel().setItems({stored});
        facade.accountsModel().setCurrent(stored);
    }));
    run(new IA_CheckWelcomeNotification);
    QVERIFY(cards().isEmpty());
}

void tst_NotificationActions::batteryHelpDismissalIsStoredWithTheAccount()
{
    // With no current account the dismissal must simply finish without stopping the queue.
    run(new IA_DeactivateBatteryHelp);
    QVERIFY(makeCurrent(u"battery@x"_qs));
    // A desktop never shows the card; the dismissal is kept all the same.
    run(new IA_SetNotificationBatteryHelp(true));
    QVERIFY(cards().isEmpty());
    run(new IA_DeactivateBatteryHelp);
    // Although the card was never shown, the dismissal still sets the flag on the listed account
    // and in the file.
    QVERIFY(m_accounts->currentItem()->isBatteryHelpShown());
    const AccountPtr_t stored = storedAccount(u"battery@x"_qs);
    QVERIFY(stored);
    QVERIFY(stored->isBatteryHelpShown());
}

void tst_NotificationActions::featureDismissalRemovesEveryFeatureCardAndStoresTheVersion()
{
    QVERIFY(onFacade([](Interactor::Interactor &facade) {
        ProfileNotificationModel &model = facade.profileNotificationsModel();
        // Two feature cards with the welcome card between them; dismissing with the newer version
        // must remove both, the older one included.
        model.addNotificationNewFunctionality(u"older"_qs, u"5.9"_qs);
        model.setNotificationWelcome(true);
        model.addNotificationNewFunctionality(u"newer"_qs, u"5.24.0.1"_qs);
    }));
    run(new IA_DeactivetaFeatureNotification(u"5.24.0.1"_qs));
    QCOMPARE(cards(), QList<int>({Type::Welcome}));
    QString stored;
    QVERIFY(
        onFacade([&stored](Interactor::Interactor &) { stored = Settings::instance().getLastAppVersion(); }));
    QCOMPARE(stored, u"5.24.0.1"_qs);
    // Checked again in the settings table through a connection of its own; QTRY, since the row may
    // be written after the action ended.
    QTRY_COMPARE_WITH_TIMEOUT(InspectionConnection(DatabasePath::get())
                                  .scalar(u"select svalue from settings where sname = ?"_qs,
                                          {QString::fromUtf8(Settings::lastAppVersion)})
                                  .toString(),
                              u"5.24.0.1"_qs, kTimeoutMs);
    // A later version is offered again; this one and older ones are not.
    QVERIFY(ProfileNotificationModel::isNewerThanOpened(u"5.25"_qs, stored));
    QVERIFY(!ProfileNotificationModel::isNewerThanOpened(u"5.24.0.1"_qs, stored));
    QVERIFY(!ProfileNotificationModel::isNewerThanOpened(u"5.9"_qs, stored));
}

void tst_NotificationActions::plainCardActions()
{
    run(new IA_SetNotificationContractState(true));
    run(new IA_SetNotificationAccountCreation(true));
    run(new IA_SetRuntimeNotification(true));
    // Unlike the runtime card, a second update request adds a second update card.
    run(new IA_AddNewVersionNotification);
    run(new IA_AddNewVersionNotification);
    QCOMPARE(cards(),
             QList<int>({Type::Contract, Type::AccountRequired, Type::RuntimeNotification,
                         Type::UpdateAvailable, Type::UpdateAvailable}));
    // Row 3 holds the first of the two update cards; its id is used to remove just that one.
    const int updateId = m_cards->data(m_cards->index(3), ProfileNotificationModel::IdRole).toInt();
    run(new IA_RemoveNotificationById(updateId));
    run(new IA_SetNotificationContractState(false));
    run(new IA_SetNotificationAccountCreation(false));
    run(new IA_SetRuntimeNotification(false));
    QCOMPARE(cards(), QList<int>({Type::UpdateAvailable}));
    // The remaining update card is the second one, since its id differs from the removed one.
    QVERIFY(m_cards->data(m_cards->index(0), ProfileNotificationModel::IdRole).toInt() != updateId);

    QVERIFY(onFacade([](Interactor::Interactor &facade) {
        // The background-mode card is placed directly; after two runs of the update action only
        // the update card is left in the list.
        facade.profileNotificationsModel().setNotificationBackgroundMode(true);
    }));
    run(new IA_UpdateBackgroundModeNotification);
    run(new IA_UpdateBackgroundModeNotification);
    QCOMPARE(cards(), QList<int>({Type::UpdateAvailable}));
}

// Runs the tests without a GUI application object.
QTEST_GUILESS_MAIN(tst_NotificationActions)
#include "tst_notificationactions.moc"

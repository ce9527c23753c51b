// Signing in and out through the facade, the call history it reloads at
// sign-in, and the services and method objects actions reach through it.
#include "../database/databasetestsupport.h"
#include "../database/databasethreadtestsupport.h"
#include "../database/storedaccounts.h"
#include "accountavatarmanager.h"
#include "accountsmodel.h"
#include "bundlesmanager.h"
#include "callevent.h"
#include "contactsmodel_ref_union.h"
#include "databasepath.h"
#include "databasethreadservice.h"
#include "dbc_accountsloader.h"
#include "dbc_historyinserter.h"
#include "eventconstructor.h"
#include "fakeaccountcontroller.h"
#include "historymanager.h"
#include "kovworkplacesloader.h"
#include "permissions.h"
#include "phoneconfigurator.h"
#include "phonethread.h"
#include "platformcontactsstorage.h"
#include "profilenotificationmodel.h"
#include "settings.h"
#include "testenvironment.h"
#include "workplacesstatusupdater.h"

#include <QLoggingCategory>
#include <QSignalSpy>
#include <QTest>

using Interactor::PrivateAccessor::PrivateMember;
using Model::Accounts::AccountPtr_t;
using namespace DatabaseThreadTestSupport;

namespace {
// The accounts row inserted in initTestCase, the missed call bound to it and the account
// makeCurrentAccount builds all share this id, so the history reloaded at sign-in finds that one
// call.
constexpr int kAccountId = 7;

// What the engine and the controller did, in order.
QStringList *s_steps = nullptr;
// Holds the handler that was in place before recordEngineSteps; every message is passed on to it,
// so test output keeps flowing while steps are recorded.
QtMessageHandler s_previousHandler = nullptr;

// Turns the engine's log line about deactivating an account into a step in the same list the
// controller's sign-out writes to, so the comparison checks order as well as presence. Messages
// that the category filter in initTestCase drops never reach a handler.
void recordEngineSteps(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (s_steps && message.contains(u"PhoneThreadPrivate::DeactivateAccount"_qs))
        s_steps->append(u"engine deactivates"_qs);
    s_previousHandler(type, context, message);
}

// Fills two separate tokens through access, then calls them. It returns the service only when both
// tokens, and the first one called again, give the same address; otherwise it returns nullptr.
// Comparing the result with a public getter therefore proves that actions and getters share one
// instance.
template<typename T> T *serviceTwice(Interactor::Interactor &facade)
{
    PrivateMember<T> first;
    PrivateMember<T> second;
    facade.access(first);
    facade.access(second);
    T *service = &first();
    return &second() == service && &first() == service ? service : nullptr;
}
} // namespace

class tst_FacadeSignIn : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void signInAsksTheController();
    void deactivationOnlyWhileSignedIn_data();
    void deactivationOnlyWhileSignedIn();
    void historyIsReloadedAtSignInUnlessItl_data();
    void historyIsReloadedAtSignInUnlessItl();
    void seenHistoryCallsMakesTheHistory();
    void servicesReachedByActions();
    void fillingCreatesNothing();
    void methodObjectsStoreAccounts();
    void avatarManagerDropsItsRequestsAtEachAuthorizationChange();

private:
    // The billing decides whether sign-in reloads the history (see
    // historyIsReloadedAtSignInUnlessItl_data); the id ties the account to the row seeded in
    // initTestCase.
    AccountPtr_t makeCurrentAccount(Interactor::Interactor &facade, const QString &billing);
    // The database file's path; InspectionConnection reads rows from it directly, bypassing the
    // facade.
    QString m_path;
};

// Prepares state that several cases share: the account row and one missed call with event id 41.
// settle() waits until the posted insert has answered, so later cases find the call already
// stored.
void tst_FacadeSignIn::initTestCase()
{
    // The settings and database writes below land in the user's files, so nothing runs unless the
    // home is reported isolated.
    QVERIFY(TestEnvironment::homeIsIsolated());
    // Keeps engine info messages flowing so recordEngineSteps can see the deactivation line.
    QLoggingCategory::setFilterRules(u"zel.database.debug=false\nzel.engine.info=true"_qs);
    m_path = DatabasePath::get();
    QSignalSpy loaded(&Settings::instance(), &Settings::settingsLoaded);
    QVERIFY(loaded.wait(kTimeoutMs));
    InspectionConnection inspect(m_path);
    QVERIFY(
        inspect.exec(u"insert into accounts (account_id, account_login) values (?, 'a')"_qs, {kAccountId}));
    DatabaseThreadService::instanceExecuteCommand(new DBC_HistoryInserter(
        HistoryEventConstPtr_t(new CallEvent(41, QDateTime::currentDateTimeUtc(),
                                             PhoneNumberString(u"+74950001234"_qs), false, CallEvent::Missed,
                                             0, QString(), QString(), nullptr)),
        kAccountId));
    QVERIFY(settle());
}

void tst_FacadeSignIn::cleanupTestCase()
{
    DatabaseThreadService::release();
}

AccountPtr_t tst_FacadeSignIn::makeCurrentAccount(Interactor::Interactor &facade, const QString &billing)
{
    auto account = AccountPtr_t::create();
    account->setId(kAccountId);
    account->setLogin(u"alice"_qs);
    account->setPassword(u"s3cret-pass"_qs);
    account->setBilling(billing);
    facade.accountsModel().add(account);
    facade.accountsModel().setCurrent(account);
    return account;
}

void tst_FacadeSignIn::signInAsksTheController()
{
    FacadeWithFakeController facade;
    facade.signIn(u"alice"_qs, u"pw-1"_qs);
    facade.activatePhoneAccount(u"bob"_qs, u"pw-2"_qs);
    const QList<FakeAccountController::Authorization> &asked = facade.controller().authorizations;
    QCOMPARE(asked.size(), 2);
    QCOMPARE(asked.at(0).login, u"alice"_qs);
    QCOMPARE(asked.at(0).password, u"pw-1"_qs);
    QCOMPARE(asked.at(1).login, u"bob"_qs);
    QCOMPARE(asked.at(1).password, u"pw-2"_qs);
    QVERIFY(!asked.at(0).silent && !asked.at(1).silent);
}

// Only the signed-in rows expect both steps, engine first and then controller. The signing-in and
// signed-out rows expect nothing, whichever entry point is used.
void tst_FacadeSignIn::deactivationOnlyWhileSignedIn_data()
{
    QTest::addColumn<AccountController::AuthorizationState>("state");
    QTest::addColumn<bool>("viaSignOut");
    QTest::addColumn<QStringList>("steps");
    const QStringList both {u"engine deactivates"_qs, u"controller signs out"_qs};
    QTest::newRow("signed in") << AccountController::AuthorizedState << false << both;
    QTest::newRow("signed in, sign-out") << AccountController::AuthorizedState << true << both;
    QTest::newRow("signing in") << AccountController::AuthorizingState << false << QStringList();
    QTest::newRow("signed out") << AccountController::UnauthorizedState << true << QStringList();
}

void tst_FacadeSignIn::deactivationOnlyWhileSignedIn()
{
    QFETCH(AccountController::AuthorizationState, state);
    QFETCH(bool, viaSignOut);
    QFETCH(QStringList, steps);
    FacadeWithFakeController facade;
    // Called only for its effect, so the phone exists before deactivation is asked of it.
    facade.phone();
    FakeAccountController &controller = facade.controller();
    controller.setAuthorizationState(state);

    QStringList recorded;
    controller.onUnauthorize = [&recorded] {
        recorded.append(u"controller signs out"_qs);
    };
    // The list is set before the handler goes in, so the first message already finds it.
    s_steps = &recorded;
    s_previousHandler = qInstallMessageHandler(recordEngineSteps);
    if (viaSignOut)
        facade.signOut();
    else
        facade.deactivatePhoneAccount();
    // Restored before the compare: a failing QCOMPARE returns from the function, which would leave
    // the handler writing into a list that no longer exists.
    qInstallMessageHandler(s_previousHandler);
    s_steps = nullptr;
    QCOMPARE(recorded, steps);
}

// The check is not case-sensitive: "itl" and "ITL" both skip the reload, while an empty billing
// still reloads.
void tst_FacadeSignIn::historyIsReloadedAtSignInUnlessItl_data()
{
    QTest::addColumn<QString>("billing");
    QTest::addColumn<bool>("reloaded");
    QTest::newRow("zel") << u"zel"_qs << true;
    QTest::newRow("no billing yet") << QString() << true;
    QTest::newRow("itl") << u"itl"_qs << false;
    QTest::newRow("ITL") << u"ITL"_qs << false;
}

void tst_FacadeSignIn::historyIsReloadedAtSignInUnlessItl()
{
    QFETCH(QString, billing);
    QFETCH(bool, reloaded);
    FacadeWithFakeController facade;
    makeCurrentAccount(facade, billing);
    // Called only for its effect, so the contacts list exists before sign-in.
    facade.contactsModel();
    FakeAccountController &controller = facade.controller();
    // The const getters answer with pointers that stay null until the object is made, instead of
    // creating it, so they can observe when the history manager appears.
    const Interactor::Interactor &readOnly = facade;
    controller.setAuthorizationState(AccountController::AuthorizingState);
    // Entering AuthorizingState alone makes no history manager; only the move to AuthorizedState
    // does.
    QVERIFY(!readOnly.historyManager());
    controller.setAuthorizationState(AccountController::AuthorizedState);
    QCOMPARE(readOnly.historyManager() != nullptr, reloaded);
    if (!reloaded)
        return;
    // The reload goes through the database thread, so the single row from initTestCase arrives
    // later; Qt::UserRole + 7 carries its event id, 41.
    QTRY_COMPARE_WITH_TIMEOUT(readOnly.historyModel()->rowCount(), 1, kTimeoutMs);
    const QModelIndex row = readOnly.historyModel()->index(0, 0);
    QCOMPARE(row.data(Qt::UserRole + 7).toLongLong(), 41);
}

// setSeenHistoryCalls creates the history model when it is missing and stores every event of the
// current account as seen. After settle(), no unseen row remains for kAccountId.
void tst_FacadeSignIn::seenHistoryCallsMakesTheHistory()
{
    Interactor::Interactor facade;
    QVERIFY(!facade.historyModel());
    makeCurrentAccount(facade, u"zel"_qs);
    facade.setSeenHistoryCalls();
    QVERIFY(facade.historyModel());
    QVERIFY(settle());
    InspectionConnection inspect(m_path);
    QCOMPARE(inspect
                 .scalar(u"select count(*) from events_history where account_id = ? and event_seen = 0"_qs,
                         {kAccountId})
                 .toInt(),
             0);
}

// Each service type must reach the same object as its public getter. The two method objects have
// no getter, so AddAccount is compared with itself across two calls, and EditAccount need only be
// non-null.
void tst_FacadeSignIn::servicesReachedByActions()
{
    FacadeWithFakeController facade;
    QCOMPARE(serviceTwice<PhoneConfigurator>(facade), facade.phone().GetConfigurator());
    QCOMPARE(serviceTwice<KovWorkplacesLoader>(facade), &facade.kovWorkplacesLoader());
    QCOMPARE(serviceTwice<AccountAvatarManager>(facade), &facade.accountAvatarManager());
    QCOMPARE(serviceTwice<ContactsModel_ref_union>(facade), &facade.contactsModel());
    QCOMPARE(serviceTwice<AccountController>(facade), &facade.accountController());
    QCOMPARE(serviceTwice<Platform::Permissions>(facade), &facade.permissions());
    QCOMPARE(serviceTwice<Utility::PlatformContactsStorage>(facade), &facade.contactsStorage());
    QCOMPARE(serviceTwice<WorkplacesStatusUpdater>(facade), &facade.workplacesStatusUpdater());
    QCOMPARE(serviceTwice<BundlesManager>(facade), &facade.bundlesManager());
    QCOMPARE(serviceTwice<EventConstructor>(facade), &facade.eventConstructor());
    QCOMPARE(serviceTwice<ProfileNotificationModel>(facade), &facade.profileNotificationsModel());
    QCOMPARE(serviceTwice<Interactor::AddAccount::Method>(facade),
             serviceTwice<Interactor::AddAccount::Method>(facade));
    QVERIFY(serviceTwice<Interactor::EditAccount::Method>(facade));
}

// Filling a token only prepares it: no contacts list exists yet and the facade has no children.
// The list is made when the token is first called.
void tst_FacadeSignIn::fillingCreatesNothing()
{
    Interactor::Interactor facade;
    const Interactor::Interactor &readOnly = facade;
    PrivateMember<ContactsModel_ref_union> list;
    PrivateMember<AccountAvatarManager> avatar;
    PrivateMember<Utility::PlatformContactsStorage> storage;
    PrivateMember<AccountController> controller;
    facade.access(list);
    facade.access(avatar);
    facade.access(storage);
    facade.access(controller);
    QVERIFY(list.isFilled() && avatar.isFilled() && storage.isFilled() && controller.isFilled());
    QVERIFY(!readOnly.contactsModel());
    QVERIFY(facade.children().isEmpty());
    // Called, the list is the facade's one, made then.
    ContactsModel_ref_union *made = &list();
    QCOMPARE(made, readOnly.contactsModel());
}

void tst_FacadeSignIn::methodObjectsStoreAccounts()
{
    Interactor::Interactor facade;
    PrivateMember<Interactor::AddAccount::Method> add;
    PrivateMember<Interactor::EditAccount::Method> edit;
    facade.access(add);
    facade.access(edit);

    auto account = AccountPtr_t::create();
    account->setLogin(u"carol"_qs);
    account->setPassword(u"pw-3"_qs);
    add()(account);
    QCOMPARE(facade.accountsModel().rowCount(), 1);
    // Remembered as the last and the previously connected account.
    QTRY_VERIFY_WITH_TIMEOUT(Settings::instance().getLastAccountId() > 0, kTimeoutMs);
    // Read after the wait, since the id is assigned when the database stores the account.
    const int id = Settings::instance().getLastAccountId();
    QCOMPARE(Settings::instance().getPreviousConnectedAccountId(), id);

    // Edits a copy, not the listed item, so a count of 9 in the list can only come from the edit
    // method applying it.
    AccountPtr_t changed(new Model::Accounts::Base(*facade.accountsModel().itemByIndex(0)));
    changed->setBestCallsCount(9);
    edit()(changed);
    QCOMPARE(facade.accountsModel().itemByIndex(0)->bestCallsCount(), 9);
    bool answered = false;
    // Reads the accounts back from the database; answered becomes true only if the reply arrives
    // within the timeout.
    const auto stored = loadStoredAccounts(kTimeoutMs, &answered);
    QVERIFY(answered);
    const auto carol = std::find_if(stored.cbegin(), stored.cend(),
                                    [id](const AccountPtr_t &record) { return record->id() == id; });
    QVERIFY(carol != stored.cend());
    QCOMPARE((*carol)->login(), u"carol"_qs);
    QCOMPARE((*carol)->bestCallsCount(), 9);
}

// The manager is parented to the facade and resets its loading at each real change of
// authorization state. Two changes give two resets, and setting the same state again gives none.
void tst_FacadeSignIn::avatarManagerDropsItsRequestsAtEachAuthorizationChange()
{
    FacadeWithFakeController facade;
    AccountAvatarManager &manager = facade.accountAvatarManager();
    QCOMPARE(manager.parent(), &facade);
    QSignalSpy reset(&manager, &AccountAvatarManager::resetLoading);
    facade.controller().setAuthorizationState(AccountController::AuthorizingState);
    facade.controller().setAuthorizationState(AccountController::AuthorizedState);
    facade.controller().setAuthorizationState(AccountController::AuthorizedState); // no change
    QCOMPARE(reset.size(), 2);
}

QTEST_GUILESS_MAIN(tst_FacadeSignIn)
#include "tst_facadesignin.moc"

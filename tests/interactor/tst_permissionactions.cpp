// The permission and platform actions, driven through the queue and the
// worker thread against the facade's permissions object over a platform the
// test decides for, and the facade's accounts list.
#include "accountsmodel.h"
#include "actionqueuetesting.h"
#include "androidlightstatusbar.h"
#include "checkbatteryoptimization.h"
#include "needuseraccesspermissionsrequester.h"
#include "permissions.h"
#include "permissionsgeolocationobserver.h"
#include "permissionsimplbase.h"
#include "showbatterysettings.h"
#include "showsystemsettings.h"
#include "statusbarheight.h"
#include "testenvironment.h"
#include "useraccesspermission.h"

#include <QGuiApplication>
#include <QHash>
#include <QMutex>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include <thread>

using namespace Interactor::Action;
using namespace ActionQueueTesting;
using Platform::PermissionKind;
using Platform::Permissions;
using Platform::PermissionState;

namespace {

// The system as the test decides it: states by kind (granted unless set),
// and the microphone question held until the test answers it, from a thread
// of its own as a real system would.
class TestPlatform
{
public:
    // Every member is read and written under the mutex, since the worker thread, the test thread
    // and the system thread all reach this object.
    void setState(PermissionKind kind, PermissionState state)
    {
        QMutexLocker lock(&m_mutex);
        m_states[kind] = state;
    }
    PermissionState state(PermissionKind kind) const
    {
        QMutexLocker lock(&m_mutex);
        // A kind that was never set reads as granted.
        return m_states.value(kind, PermissionState::Granted);
    }
    // Only a request for an undecided microphone is kept for later; any other request is dropped
    // without an answer, so the action must answer from the current state itself.
    void ask(PermissionKind kind, Platform::Private::PermissionsImplBase::Answer answer)
    {
        QMutexLocker lock(&m_mutex);
        // Only an undecided microphone is ever asked, as on the real system.
        if (kind == PermissionKind::Microphone
            && m_states.value(kind, PermissionState::Granted) == PermissionState::NotDetermined)
            m_questions.append(std::move(answer));
    }
    // The number of microphone questions still waiting for decide.
    int openQuestions() const
    {
        QMutexLocker lock(&m_mutex);
        return int(m_questions.size());
    }
    // The user decides; the answer comes from a system thread.
    void decide(PermissionState state)
    {
        // The state is set and the waiting questions are taken under the lock, then answered with
        // the lock free, so an answer that reads the state again cannot block on it.
        QList<Platform::Private::PermissionsImplBase::Answer> questions;
        {
            QMutexLocker lock(&m_mutex);
            m_states[PermissionKind::Microphone] = state;
            questions.swap(m_questions);
        }
        // The lambda captures the questions by reference; the join below keeps the list alive
        // until every answer has been called.
        std::thread system([&questions, state] {
            for (const auto &answer : questions)
                answer(state);
        });
        // decide returns only after every answer has been delivered from the other thread.
        system.join();
    }
    int settingsShown() const
    {
        QMutexLocker lock(&m_mutex);
        return m_settingsShown;
    }
    // Counts each call that opens the system's permission settings.
    void showSettings()
    {
        QMutexLocker lock(&m_mutex);
        ++m_settingsShown;
    }

private:
    // Mutable so that the const readers can lock it as well.
    mutable QMutex m_mutex;
    QHash<PermissionKind, PermissionState> m_states;
    QList<Platform::Private::PermissionsImplBase::Answer> m_questions;
    int m_settingsShown = 0;
};

// Passes each platform call on to the TestPlatform it holds by reference, which belongs to the
// test object.
class TestPermissionsImpl : public Platform::Private::PermissionsImplBase
{
public:
    explicit TestPermissionsImpl(TestPlatform &platform)
        : m_platform(platform)
    { }
    PermissionState kindState(PermissionKind kind) const override { return m_platform.state(kind); }
    void requestKindState(PermissionKind kind, Answer answer) override
    {
        m_platform.ask(kind, std::move(answer));
    }
    void showPermissionSettings() const override { m_platform.showSettings(); }

private:
    TestPlatform &m_platform;
};

// What a permission action answered, in this thread.
struct Answers
{
    // The states a permission action reported, in the order they arrived.
    QList<PermissionState> states;
};

} // namespace

class tst_PermissionActions : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void permissionScreenOnlyForASignedInAccount_data();
    void permissionScreenOnlyForASignedInAccount();
    void readingAndRequestingAKind_data();
    void readingAndRequestingAKind();
    void microphoneRequestWaitsForTheUser_data();
    void microphoneRequestWaitsForTheUser();
    void geolocationFollowsTheApplicationWhileTheContextLives();
    void desktopAnswers();

private:
    void makeCurrent(int kind);

    // Shared by every test function; each one that changes a state puts it back to granted through
    // a scope guard.
    TestPlatform m_platform;
};

void tst_PermissionActions::initTestCase()
{
    QVERIFY(TestEnvironment::homeIsIsolated());
    // Before the facade makes its permissions object on first use.
    Permissions::setImplFactory([this] { return std::make_unique<TestPermissionsImpl>(m_platform); });
}

void tst_PermissionActions::cleanupTestCase()
{
    if (Interactor::Owner::exists())
        QVERIFY(owner()->stopWorkerThread(std::chrono::seconds(10)));
    // Cleared after the worker has stopped, so no later permissions object uses this test's
    // platform.
    Permissions::setImplFactory({});
}

// kind -1: no current account.
void tst_PermissionActions::makeCurrent(int kind)
{
    QVERIFY(onFacade([kind](Interactor::Interactor &facade) {
        AccountsModel &accounts = facade.accountsModel();
        accounts.setItems({});
        if (kind < 0)
            return;
        auto account = Model::Accounts::AccountPtr_t::create();
        account->setLogin(QStringLiteral("user%1@example.org").arg(kind));
        account->setKind(Model::Accounts::Base::Kind(kind));
        accounts.add(account);
        accounts.setCurrent(account);
    }));
}

void tst_PermissionActions::permissionScreenOnlyForASignedInAccount_data()
{
    QTest::addColumn<int>("kind");
    // noNeedAnswers counts the "no need" signals expected; only a verified account gets one, and
    // no row expects the "need" signal.
    QTest::addColumn<int>("noNeedAnswers");
    QTest::newRow("no current account") << -1 << 0;
    QTest::newRow("not verified") << int(Model::Accounts::Base::NOT_VERIFIED) << 0;
    QTest::newRow("verified") << int(Model::Accounts::Base::VERIFIED) << 1;
    QTest::newRow("registration running") << int(Model::Accounts::Base::CHECK_REGISTER) << 0;
    QTest::newRow("demo") << int(Model::Accounts::Base::DEMO) << 0;
}

void tst_PermissionActions::permissionScreenOnlyForASignedInAccount()
{
    QFETCH(int, kind);
    QFETCH(int, noNeedAnswers);
    // The current account, or none for -1, is set up before the action is queued.
    makeCurrent(kind);
    // An undecided microphone is asked for before the first call, never on
    // the permission screen.
    m_platform.setState(PermissionKind::Microphone, PermissionState::NotDetermined);
    const auto restore =
        qScopeGuard([this] { m_platform.setState(PermissionKind::Microphone, PermissionState::Granted); });

    auto *requester = new IA_NeedUserAccessPermissionsRequester;
    // The QPointer turns null once the action is deleted, which the wait below takes as its end.
    QPointer<IA_NeedUserAccessPermissionsRequester> alive(requester);
    QSignalSpy noNeed(requester, &IA_NeedUserAccessPermissionsRequester::noNeedUserAccessPermissions);
    QSignalSpy need(requester, &IA_NeedUserAccessPermissionsRequester::needUserAccessPermissions);
    owner()->inqueueAction(requester);
    QTRY_VERIFY_WITH_TIMEOUT(alive.isNull(), kTimeoutMs);
    QCOMPARE(noNeed.size(), noNeedAnswers);
    // Even with the microphone undecided, the screen is never asked for.
    QCOMPARE(need.size(), 0);
}

void tst_PermissionActions::readingAndRequestingAKind_data()
{
    QTest::addColumn<PermissionKind>("kind");
    QTest::addColumn<PermissionState>("platformState");
    QTest::addColumn<bool>("request");
    QTest::newRow("read undecided microphone")
        << PermissionKind::Microphone << PermissionState::NotDetermined << false;
    QTest::newRow("read refused microphone")
        << PermissionKind::Microphone << PermissionState::Refused << false;
    QTest::newRow("read camera") << PermissionKind::Camera << PermissionState::Granted << false;
    QTest::newRow("read location") << PermissionKind::Location << PermissionState::Granted << false;
    // Nothing to ask: the state now is the answer, not a silence.
    QTest::newRow("request camera") << PermissionKind::Camera << PermissionState::Granted << true;
    QTest::newRow("request contacts") << PermissionKind::Contacts << PermissionState::Granted << true;
    QTest::newRow("request refused microphone")
        << PermissionKind::Microphone << PermissionState::Refused << true;
    QTest::newRow("request granted microphone")
        << PermissionKind::Microphone << PermissionState::Granted << true;
}

void tst_PermissionActions::readingAndRequestingAKind()
{
    QFETCH(PermissionKind, kind);
    QFETCH(PermissionState, platformState);
    QFETCH(bool, request);
    // Sets the platform state the action should report, restored to granted when the row ends.
    m_platform.setState(kind, platformState);
    const auto restore = qScopeGuard([this, kind] { m_platform.setState(kind, PermissionState::Granted); });

    auto *action = new IA_UserAccessPermission(kind, request);
    QPointer<IA_UserAccessPermission> alive(action);
    Answers answers;
    QObject receiver;
    connect(action, &IA_UserAccessPermission::stateAccess, &receiver,
            [&answers](PermissionState state) { answers.states << state; });
    owner()->inqueueAction(action);
    QTRY_VERIFY_WITH_TIMEOUT(alive.isNull(), kTimeoutMs);
    // Drains the queue after the action is gone, so every delivery has arrived before the answers
    // are counted.
    QVERIFY(drainQueue());
    // Exactly one answer, equal to the platform state, whether the kind was read or requested.
    QCOMPARE(answers.states, QList<PermissionState>({platformState}));
    // No question stays open: none of these rows requests an undecided microphone.
    QCOMPARE(m_platform.openQuestions(), 0);
}

void tst_PermissionActions::microphoneRequestWaitsForTheUser_data()
{
    QTest::addColumn<PermissionState>("decision");
    QTest::newRow("consent") << PermissionState::Granted;
    QTest::newRow("refusal") << PermissionState::Refused;
}

void tst_PermissionActions::microphoneRequestWaitsForTheUser()
{
    QFETCH(PermissionState, decision);
    m_platform.setState(PermissionKind::Microphone, PermissionState::NotDetermined);
    const auto restore =
        qScopeGuard([this] { m_platform.setState(PermissionKind::Microphone, PermissionState::Granted); });

    // A request for an undecided microphone, which the test platform keeps open until decide.
    auto *action = new IA_UserAccessPermission(PermissionKind::Microphone, true);
    QPointer<IA_UserAccessPermission> alive(action);
    Answers answers;
    QObject receiver;
    connect(action, &IA_UserAccessPermission::stateAccess, &receiver,
            [&answers](PermissionState state) { answers.states << state; });
    // An answer about another kind is not this action's.
    auto *other = new IA_UserAccessPermission(PermissionKind::Camera, false);
    owner()->inqueueAction(action);
    owner()->inqueueAction(other);
    QVERIFY(drainQueue());
    // The question is open, the action still lives and nothing has been answered yet.
    QTRY_COMPARE_WITH_TIMEOUT(m_platform.openQuestions(), 1, kTimeoutMs);
    QVERIFY(!alive.isNull());
    QVERIFY(answers.states.isEmpty());

    // The answer comes from another thread; the action must report it here and then be deleted.
    m_platform.decide(decision);
    QTRY_VERIFY_WITH_TIMEOUT(alive.isNull(), kTimeoutMs);
    QVERIFY(drainQueue());
    QCOMPARE(answers.states, QList<PermissionState>({decision}));
}

void tst_PermissionActions::geolocationFollowsTheApplicationWhileTheContextLives()
{
    auto context = std::make_unique<QObject>();
    QList<Permissions::Access> received;
    QList<QThread *> threads;
    // The first delivery comes on subscription with the location's default, granted.
    owner()->inqueueAction(new IA_PermissionsGeolocationObserver(
        context.get(), [&received, &threads](Permissions::Access access) {
            received << access;
            threads << QThread::currentThread();
        }));
    QVERIFY(drainQueue());
    QTRY_COMPARE_WITH_TIMEOUT(received.size(), 1, kTimeoutMs);
    QCOMPARE(received.first(), Permissions::Granted);

    // Coming back to the application reads the access again; leaving it does
    // not.
    m_platform.setState(PermissionKind::Location, PermissionState::Refused);
    const auto restore =
        qScopeGuard([this] { m_platform.setState(PermissionKind::Location, PermissionState::Granted); });
    // Emits the application's state signal directly in this thread: going inactive brings no
    // delivery, becoming active again reads the access anew.
    QVERIFY(QMetaObject::invokeMethod(qApp, "applicationStateChanged",
                                      Q_ARG(Qt::ApplicationState, Qt::ApplicationInactive)));
    QVERIFY(QMetaObject::invokeMethod(qApp, "applicationStateChanged",
                                      Q_ARG(Qt::ApplicationState, Qt::ApplicationActive)));
    QCOMPARE(received, QList<Permissions::Access>({Permissions::Granted, Permissions::Restricted}));
    // Both deliveries ran in this test's thread, not on the worker.
    QCOMPARE(threads, QList<QThread *>({QThread::currentThread(), QThread::currentThread()}));

    // With the context gone, becoming active again delivers nothing, even after pending events are
    // processed.
    context.reset();
    QVERIFY(QMetaObject::invokeMethod(qApp, "applicationStateChanged",
                                      Q_ARG(Qt::ApplicationState, Qt::ApplicationActive)));
    QCoreApplication::processEvents();
    QCOMPARE(received.size(), 2);
}

void tst_PermissionActions::desktopAnswers()
{
    QObject receiver;
    QList<bool> battery;
    QList<bool> optimisation;
    QList<int> heights;
    auto *show = new IA_ShowBatterySettings;
    connect(show, &IA_ShowBatterySettings::requested, &receiver,
            [&battery](bool success) { battery << success; });
    auto *check = new IA_CheckBatteryOptimization;
    connect(check, &IA_CheckBatteryOptimization::batteryOptimizationStatus, &receiver,
            [&optimisation](bool ignoring) { optimisation << ignoring; });
    auto *height = new IA_StatusBarHeight;
    connect(height, &IA_StatusBarHeight::result, &receiver, [&heights](int value) { heights << value; });
    // A baseline for the settings counter, which the shared platform keeps across tests.
    const int shownBefore = m_platform.settingsShown();
    // All seven actions are queued in this order and drained together.
    for (InteractorBase *action : std::initializer_list<InteractorBase *> {
             show, check, height, new IA_ShowSystemSettings,
             new IA_AndroidLightStatusBar(IA_AndroidLightStatusBar::SetLight),
             new IA_AndroidLightStatusBar(IA_AndroidLightStatusBar::ClearLight),
             new IA_AndroidLightStatusBar(IA_AndroidLightStatusBar::UndoLastChange)})
        owner()->inqueueAction(action);
    QVERIFY(drainQueue());
    QCOMPARE(battery, QList<bool>({true}));
    QCOMPARE(optimisation, QList<bool>({true}));
    QCOMPARE(heights, QList<int>({0}));
    // Of these actions, exactly one call reached the platform's permission settings.
    QCOMPARE(m_platform.settingsShown(), shownBefore + 1);
}

// A full GUI application, since the geolocation test emits the application-state signal of
// QGuiApplication.
QTEST_MAIN(tst_PermissionActions)
#include "tst_permissionactions.moc"

// The back end run as the program runs it, in one process: the interactor's
// worker thread, the first batch on a fresh home with a stored account, the
// operator stand-in for the web API, a kamailio registrar with digest
// authentication and a peer SIP core that answers by itself. A call placed
// through the facade ends up in the local history; stopping the worker
// thread takes the line off the registrar.
#include "../database/databasetestsupport.h"
#include "../webapi/webapitestsupport.h"
#include "accountbase.h"
#include "actionbase.h"
#include "calldescription.h"
#include "callevent.h"
#include "databasepath.h"
#include "databasequeries.h"
#include "databasethreadservice.h"
#include "databaseutility.h"
#include "facadetestsetup.h"
#include "historymodel.h"
#include "interactor.h"
#include "interactorinitializedinformer.h"
#include "interactorowner.h"
#include "networkaccessibility.h"
#include "phoneactivationobserver.h"
#include "phoneactivationobserveraction.h"
#include "phonethread.h"
#include "pulseserver.h"
#include "registeredrig.h"
#include "startupbatch.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QTemporaryDir>

#include <atomic>
#include <memory>

using namespace WebApiTest;
using Interactor::Action::IA_InteractorInitializedInformer;
using Interactor::Action::IA_PhoneActivationObserver;
using Model::Accounts::AccountPtr_t;

namespace {
constexpr int kTimeoutMs = 10000;
// Everyone's password at the registrar.
const QString kSipPassword = QStringLiteral("secret");
const QString kWebLogin = QStringLiteral("owner@example.test");
const QString kWebPassword = QStringLiteral("web-pass-E2e");
const QString kToken = QStringLiteral("token-e2e-41");
const QString kOwnUser = QStringLiteral("e2e");
const QString kPeerUser = QStringLiteral("bob");

// Runs a piece of work with the facade on the worker thread.
class FacadeWork : public Interactor::Action::InteractorBase
{
public:
    using Work = std::function<void(Interactor::Interactor &)>;
    explicit FacadeWork(Work work)
        : m_work(std::move(work))
    { }

protected:
    void runWithInteractor(QPointer<Interactor::Interactor> &interactor) override
    {
        if (interactor)
            m_work(*interactor);
    }

private:
    Work m_work;
};

// Queues the work and waits, bounded, until it has run.
bool onFacade(const FacadeWork::Work &work)
{
    const auto done = std::make_shared<std::atomic_bool>(false);
    Interactor::Owner::instance()->inqueueAction(new FacadeWork([work, done](Interactor::Interactor &facade) {
        work(facade);
        done->store(true);
    }));
    return QTest::qWaitFor([done] { return done->load(); }, kTimeoutMs);
}
} // namespace

class tst_FacadeEndToEnd : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void startSignsTheStoredAccountInAndRegistersTheLine();
    void callToThePeerEndsUpInTheHistory();
    void stoppingTheWorkerThreadTakesTheLineOff();

private:
    QString identity(const QString &user) const { return m_rig.identityOf(user); }
    QJsonObject scenario() const;
    bool seedStoredAccount();
    // The call events of an account in the database file: kind and duration.
    QList<QPair<int, int>> storedCalls(int accountId) const;

    QTemporaryDir m_work;
    StandInProcess m_standIn;
    Platform::FakeNetworkPath m_network;
    // Devices the engine finds whatever the machine has: a call is refused
    // without a microphone where the sound system offers playback only.
    PulseServer m_pulse;
    RegisteredRig m_rig;
    std::unique_ptr<SipTestCore> m_peer;
    int m_storedAccountId = -1;

    std::unique_ptr<StartUpBatch> m_startUp;
    int m_initializedReports = 0;
    QList<PhoneActivationObserver::ActivationState> m_lineStates;
    QList<CallDescription> m_established;
    QList<CallDescription> m_terminated;
    // The seconds the engine counted for each call it reported ended.
    QList<int> m_terminatedSeconds;
    QList<CallDescription> m_failed;
    // The errors the facade reported while a call was placed.
    QList<int> m_refusals;
    bool m_workerStopped = false;
};

QJsonObject tst_FacadeEndToEnd::scenario() const
{
    const QJsonObject info {{QStringLiteral("workplace_id"), qint64(8589934593)},
                            {QStringLiteral("user_type"), QStringLiteral("user")},
                            {QStringLiteral("customer_type"), QStringLiteral("juridical")},
                            {QStringLiteral("scheme_type"), QStringLiteral("credit")},
                            {QStringLiteral("name"), QStringLiteral("Owner")},
                            {QStringLiteral("dial_id"), QStringLiteral("101")}};
    const QJsonObject methods {
        {QStringLiteral("getToken"), tokenAnswer(kToken)},
        {QStringLiteral("getSipPassword"),
         sipPasswordAnswer(QStringLiteral("%1@127.0.0.1:%2").arg(kOwnUser).arg(m_rig.port()), kSipPassword)},
        {QStringLiteral("getAccountInfo"), result({{QStringLiteral("accountInfo"), info}})},
        {QStringLiteral("getWorkplaceList"), result({{QStringLiteral("records_list"), QJsonArray()}})}};
    return {{QStringLiteral("methods"), methods}};
}

// What an earlier run left: the account it signed in, remembered as the last
// one, in a database file of the current version.
bool tst_FacadeEndToEnd::seedStoredAccount()
{
    const QString path = DatabasePath::get();
    if (!QDir().mkpath(QFileInfo(path).absolutePath()) || !DatabaseUtility::connect(path, true))
        return false;
    bool seeded = DatabaseUtility::applyInitialScheme();
    if (seeded) {
        auto account = AccountPtr_t::create();
        account->setLogin(kWebLogin);
        account->setPassword(kWebPassword);
        account->setKind(Model::Accounts::Base::VERIFIED);
        account->setBilling(QStringLiteral("zel"));
        account->setName(QStringLiteral("Owner"));
        account->setSipLogin(kOwnUser);
        account->setSipPassword(kSipPassword);
        account->setSipDomain(QStringLiteral("127.0.0.1:%1").arg(m_rig.port()));
        m_storedAccountId = DatabaseQueries().addAccount(account);
        QSqlQuery remember = DatabaseUtility::query();
        remember.prepare(QStringLiteral("update settings set svalue = ? where sname in (?, ?)"));
        remember.addBindValue(QString::number(m_storedAccountId));
        remember.addBindValue(QStringLiteral("lastAccountId"));
        remember.addBindValue(QStringLiteral("previousConnectedAccountId"));
        seeded = m_storedAccountId > 0 && remember.exec() && remember.numRowsAffected() == 2;
    }
    DatabaseUtility::close();
    return seeded;
}

QList<QPair<int, int>> tst_FacadeEndToEnd::storedCalls(int accountId) const
{
    InspectionConnection inspection(DatabasePath::get());
    QList<QPair<int, int>> calls;
    const QList<QVariantList> rows = inspection.rows(
        QStringLiteral("select c.event_kind, c.duration from events_history e join calls_history c "
                       "on c.event_id = e.event_id where e.account_id = %1 order by e.event_id")
            .arg(accountId));
    for (const QVariantList &row : rows)
        calls.append({row.at(0).toInt(), row.at(1).toInt()});
    return calls;
}

void tst_FacadeEndToEnd::initTestCase()
{
    QVERIFY(TestEnvironment::homeIsIsolated());
    QVERIFY(!Interactor::Owner::exists());
    prepareFacadeTest(m_network);

    QVERIFY2(m_pulse.start(), qPrintable(m_pulse.errorText()));
    QVERIFY(m_rig.start());
    QVERIFY(m_work.isValid());
    QVERIFY2(m_standIn.start(scenario(), m_work.path()), qPrintable(m_standIn.errorText()));
    // Read once, when the product settings are first asked for.
    QVERIFY(writeDebugSettings(m_standIn.baseUrl().resolved(QUrl(QStringLiteral("/api")))));

    m_peer = m_rig.registeredPeer({kPeerUser, 440, 1000, true});
    QVERIFY(m_peer);

    QVERIFY(seedStoredAccount());
}

void tst_FacadeEndToEnd::cleanupTestCase()
{
    if (!m_workerStopped && Interactor::Owner::exists())
        Interactor::Owner::instance()->stopWorkerThread(std::chrono::seconds(10));
    m_startUp.reset();
    m_peer.reset();
    m_rig = {};
    m_standIn.stop();
    DatabaseThreadService::release();
    Platform::NetworkAccessibility::setImplFactory({});
}

// The program's first batch and the stored account: the facade reports its
// start once, signs the remembered account in again through the web API and
// registers the line it was given.
void tst_FacadeEndToEnd::startSignsTheStoredAccountInAndRegistersTheLine()
{
    Interactor::Owner *owner = Interactor::Owner::instance();
    m_startUp = std::make_unique<StartUpBatch>();
    auto *informer = new IA_InteractorInitializedInformer;
    connect(informer, &IA_InteractorInitializedInformer::initialized, this,
            [this] { ++m_initializedReports; });
    owner->inqueueAction(informer);
    owner->inqueueAction(new IA_PhoneActivationObserver(
        this, [this](PhoneActivationObserver::ActivationState state) { m_lineStates.append(state); }));

    QTRY_COMPARE_WITH_TIMEOUT(m_initializedReports, 1, kTimeoutMs);
    QTRY_VERIFY_WITH_TIMEOUT(!m_lineStates.isEmpty()
                                 && m_lineStates.constLast() == PhoneActivationObserver::ActivatedState,
                             PhoneActivationObserver::activationTimeoutMs);
    QVERIFY(!m_lineStates.contains(PhoneActivationObserver::ActivationErrorState));

    const QList<QJsonObject> tokenRequests = m_standIn.bodiesOf(QStringLiteral("getToken"));
    QCOMPARE(tokenRequests.size(), 1);
    const QJsonObject params = tokenRequests.constFirst().value(QStringLiteral("params")).toObject();
    QCOMPARE(params.value(QStringLiteral("username")).toString(), kWebLogin);
    QCOMPARE(params.value(QStringLiteral("password")).toString(), kWebPassword);
    QTRY_COMPARE_WITH_TIMEOUT(m_standIn.bodiesOf(QStringLiteral("getSipPassword")).size(), 1, kTimeoutMs);

    int currentId = 0;
    bool lineIsOurs = false;
    QVERIFY(onFacade([&currentId, &lineIsOurs, this](Interactor::Interactor &facade) {
        const QSharedPointer<Model::Accounts::Base> current = facade.getCurrentAccount();
        currentId = current ? current->id() : -1;
        lineIsOurs = facade.phone().CheckValidActivatedAccount(identity(kOwnUser), kSipPassword);
    }));
    QCOMPARE(currentId, m_storedAccountId);
    QVERIFY(lineIsOurs);

    // Reported once, however long the run goes on: whatever the worker
    // thread had sent before a later action's turn has arrived.
    QVERIFY(onFacade([](Interactor::Interactor &) {}));
    QCoreApplication::sendPostedEvents();
    QCOMPARE(m_initializedReports, 1);
}

// A call placed and ended through the facade is answered by the peer and
// recorded as dialled, in the database file and in the facade's history.
void tst_FacadeEndToEnd::callToThePeerEndsUpInTheHistory()
{
    QVERIFY(!m_lineStates.isEmpty() && m_lineStates.constLast() == PhoneActivationObserver::ActivatedState);
    PhoneThread *engine = nullptr;
    QVERIFY(onFacade([&engine](Interactor::Interactor &facade) { engine = &facade.phone(); }));
    QVERIFY(engine);
    // Heard in this thread, queued.
    connect(engine, &PhoneThread::callEstablished, this,
            [this](const CallDescription &call) { m_established.append(call); });
    connect(engine, &PhoneThread::callTerminated, this,
            [this](const CallDescription &call, const QString &, const PhoneTerminateParams &params) {
                m_terminated.append(call);
                m_terminatedSeconds.append(params.duration);
            });
    connect(engine, &PhoneThread::callError, this,
            [this](const CallDescription &call) { m_failed.append(call); });

    // A call the facade refuses ends the wait with its reason.
    QVERIFY(onFacade([this](Interactor::Interactor &facade) {
        connect(&facade, &Interactor::Interactor::errorOccured, this,
                [this](Interactor::InteractorErrors error) { m_refusals.append(int(error)); });
        facade.callToNumber(kPeerUser, {});
    }));
    QTRY_VERIFY_WITH_TIMEOUT(m_established.size() == 1 || !m_refusals.isEmpty() || !m_failed.isEmpty(),
                             kTimeoutMs);
    QVERIFY2(m_refusals.isEmpty(),
             qPrintable(QStringLiteral("the facade refused the call: error %1").arg(m_refusals.value(0))));
    QCOMPARE(m_established.size(), 1);
    QTRY_COMPARE_WITH_TIMEOUT(int(m_peer->lastCallState()), int(LinphoneCallStateStreamsRunning), kTimeoutMs);
    const CallDescription call = m_established.constFirst();
    QCOMPARE(call.direction(), CallDescription::OUTGOING);

    // The call runs until the engine counts a second of it, which its
    // record must keep: the seconds the engine reports with its end.
    const auto countedSeconds = [&call] {
        int seconds = -1;
        if (!onFacade([&call, &seconds](Interactor::Interactor &facade) {
                seconds = facade.phone().GetCallDuration(call.id());
            }))
            return -1;
        return seconds;
    };
    QTRY_VERIFY_WITH_TIMEOUT(countedSeconds() >= 1, kTimeoutMs);
    QVERIFY(onFacade([&call](Interactor::Interactor &facade) { facade.terminateCall(call.id(), false); }));
    QTRY_COMPARE_WITH_TIMEOUT(m_terminated.size(), 1, kTimeoutMs);
    QCOMPARE(m_terminated.constFirst().id(), call.id());
    const int seconds = m_terminatedSeconds.constFirst();
    QVERIFY2(seconds >= 1, qPrintable(QString::number(seconds)));
    QVERIFY(m_failed.isEmpty());
    QTRY_VERIFY_WITH_TIMEOUT(m_peer->callStates().contains(LinphoneCallStateEnd), kTimeoutMs);

    // The database file, through a connection of its own.
    QTRY_COMPARE_WITH_TIMEOUT(storedCalls(m_storedAccountId).size(), 1, kTimeoutMs);
    const QPair<int, int> stored = storedCalls(m_storedAccountId).constFirst();
    QCOMPARE(stored.first, int(CallEvent::Dialed));
    QCOMPARE(stored.second, seconds);

    // The facade's history: a model of the views' thread, this one.
    QAbstractItemModel *history = nullptr;
    QVERIFY(onFacade([&history](Interactor::Interactor &facade) { history = facade.historyModel(); }));
    QVERIFY(history);
    QCOMPARE(history->thread(), thread());
    QTRY_COMPARE_WITH_TIMEOUT(history->rowCount(), 1, kTimeoutMs);
    const QModelIndex row = history->index(0, 0);
    QCOMPARE(history->data(row, HistoryModel::CallEventKindRole).toInt(), int(CallEvent::Dialed));
    // Shown as a time of day.
    QCOMPARE(QTime(0, 0).secsTo(history->data(row, HistoryModel::CallEventDurationRole).toTime()), seconds);
    QVERIFY(history->data(row, HistoryModel::ContactNumberRole).toString().contains(kPeerUser));
}

// The registrar routes to the line while it runs and no longer once the
// worker thread, and the facade with it, has gone.
void tst_FacadeEndToEnd::stoppingTheWorkerThreadTakesTheLineOff()
{
    QVERIFY(!m_lineStates.isEmpty() && m_lineStates.constLast() == PhoneActivationObserver::ActivatedState);
    m_peer->setAutoAnswer(false);
    QVERIFY(m_peer->invite(identity(kOwnUser)));
    QTRY_COMPARE_WITH_TIMEOUT(int(m_peer->lastCallState()), int(LinphoneCallStateOutgoingRinging),
                              kTimeoutMs);
    m_peer->terminate();
    QTRY_VERIFY_WITH_TIMEOUT(m_peer->lastCallState() == LinphoneCallStateReleased
                                 || m_peer->lastCallState() == LinphoneCallStateEnd,
                             kTimeoutMs);

    QSignalSpy finished(Interactor::Owner::instance(), &Interactor::Owner::workerThreadFinished);
    QVERIFY(Interactor::Owner::instance()->stopWorkerThread(std::chrono::seconds(10)));
    m_workerStopped = true;
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, kTimeoutMs);

    const int ringingBefore = m_peer->callStates().count(LinphoneCallStateOutgoingRinging);
    LinphoneCall *call = m_peer->invite(identity(kOwnUser));
    QVERIFY(call);
    QTRY_VERIFY_WITH_TIMEOUT(m_peer->callStates().constLast() == LinphoneCallStateError
                                 || m_peer->callStates().constLast() == LinphoneCallStateReleased,
                             kTimeoutMs);
    QCOMPARE(m_peer->callStates().count(LinphoneCallStateOutgoingRinging), ringingBefore);
    QCOMPARE(int(linphone_call_get_reason(m_peer->lastCall())), int(LinphoneReasonNotFound));
}

QTEST_GUILESS_MAIN(tst_FacadeEndToEnd)
#include "tst_facadeendtoend.moc"

// The calls tab's view model over the real queue, facade and history, with
// the line registered at the SIP rig: the missed calls counted for the tab's
// badge and marked seen, and a call back that dials each row's own party.
#include "accountsmodel.h"
#include "aggregatehistorymodelbase.h"
#include "callactiontesting.h"
#include "callevent.h"
#include "facadeonrig.h"
#include "historymanager.h"
#include "historytesting.h"
#include "historyviewmodel.h"
#include "siptestcore.h"
#include "terminatecall.h"
#include "wireframemain.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

using namespace CallActionTesting;
using namespace Interactor::Action;
using ActionQueueTesting::onFacade;
using HistoryTesting::call;

namespace {

constexpr int kTimeoutMs = 10000;

QStringList dialledNumbers()
{
    QStringList numbers;
    for (const CallStatusPair &engineCall : FacadeOnRig::engineCalls())
        numbers << QString(engineCall.callDescription.number());
    numbers.sort();
    return numbers;
}

bool rings(const SipTestCore &peer)
{
    return QTest::qWaitFor([&peer] { return peer.callStates().contains(LinphoneCallStateIncomingReceived); },
                           kTimeoutMs);
}

// The last count the main window's badge was sent.
int lastCount(const QSignalSpy &counts)
{
    return counts.isEmpty() ? -1 : counts.constLast().constFirst().toInt();
}

} // namespace

class tst_HistoryOnRig : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();
    void missedCallsCountOnTheBadgeUntilSeen();
    void callBackDialsEachRowsOwnParty();
    void callingOnesOwnNumberIsRefused_data();
    void callingOnesOwnNumberIsRefused();

private:
    // The history the facade holds, replaced by these calls, newest first.
    bool seed(const HistoryEventPtrList_t &calls);
    // A row's number in the grouped list, by the party's name.
    static QString numberOf(const QAbstractItemModel &model, const QString &party);

    FacadeOnRig m_rig;
    std::unique_ptr<SipTestCore> m_bob;
    std::unique_ptr<SipTestCore> m_carol;
};

void tst_HistoryOnRig::initTestCase()
{
    // The signed-in account "alice" (extension 101) with its line registered.
    QVERIFY(m_rig.start(QStringLiteral("alice"), [](Interactor::Interactor &facade) {
        auto account = Model::Accounts::AccountPtr_t::create();
        account->setId(1);
        account->setLogin(QStringLiteral("alice@company.test"));
        account->setSipLogin(QStringLiteral("alice"));
        account->setExtensionNumber(QStringLiteral("101"));
        facade.accountsModel().add(account);
        facade.accountsModel().setCurrentIndex(0);
    }));
}

void tst_HistoryOnRig::init()
{
    m_bob = m_rig.peer(QStringLiteral("bob"), 900, 1300, false);
    m_carol = m_rig.peer(QStringLiteral("carol"), 900, 1300, false);
    QVERIFY(m_bob);
    QVERIFY(m_carol);
}

void tst_HistoryOnRig::cleanup()
{
    const bool callsEnded = FacadeOnRig::endEngineCalls();
    m_bob.reset();
    m_carol.reset();
    QVERIFY(callsEnded);
}

void tst_HistoryOnRig::cleanupTestCase()
{
    m_rig.stop();
}

bool tst_HistoryOnRig::seed(const HistoryEventPtrList_t &calls)
{
    return onFacade([calls](Interactor::Interactor &facade) {
        HistoryManager &history = facade.historyManager();
        history.clear();
        for (auto event = calls.crbegin(); event != calls.crend(); ++event)
            history.addHistoryEvent(*event);
    });
}

QString tst_HistoryOnRig::numberOf(const QAbstractItemModel &model, const QString &party)
{
    for (int row = 0; row < model.rowCount(); ++row) {
        const QString number = model.index(row, 0).data(AggregateHistoryModelBase::RolePhone).toString();
        if (number.contains(party))
            return number;
    }
    return {};
}

void tst_HistoryOnRig::missedCallsCountOnTheBadgeUntilSeen()
{
    const QDateTime now = QDateTime::currentDateTime();
    QVERIFY(seed({call(5, QStringLiteral("erin"), now, CallEvent::Received),
                  call(4, QStringLiteral("dave"), now.addSecs(-60), CallEvent::Missed),
                  call(3, QStringLiteral("carol"), now.addSecs(-120), CallEvent::Missed, true),
                  call(2, QStringLiteral("bob"), now.addSecs(-180), CallEvent::Missed),
                  call(1, QStringLiteral("bob"), now.addSecs(-240), CallEvent::Missed)}));
    QSignalSpy badge(WireFrame::Main::instance(), &WireFrame::Main::sendMissedUnreadCallsCountChanged);
    ViewModel::History history;
    auto *events = qobject_cast<QAbstractItemModel *>(history.eventsModel());
    auto *missed = qobject_cast<QAbstractItemModel *>(history.missedModel());
    QAbstractItemModelTester eventsTester(events, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QAbstractItemModelTester missedTester(missed, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QVERIFY(history.busy());
    QTRY_VERIFY_WITH_TIMEOUT(!history.busy(), kTimeoutMs);

    // Unseen missed calls, one per call: bob twice and dave.
    QTRY_COMPARE_WITH_TIMEOUT(lastCount(badge), 3, kTimeoutMs);
    QCOMPARE(events->rowCount(), 4);
    QCOMPARE(missed->rowCount(), 3);
    QCOMPARE(missed->index(2, 0).data(AggregateHistoryModelBase::RoleCount).toInt(), 2);

    // The main window's calls tab chosen: every call seen, the badge empty.
    emit WireFrame::Main::instance()->callsHistoryTabSelected();
    QTRY_COMPARE_WITH_TIMEOUT(lastCount(badge), 0, kTimeoutMs);
    for (int row = 0; row < missed->rowCount(); ++row)
        QVERIFY(missed->index(row, 0).data(AggregateHistoryModelBase::RoleEventSeen).toBool());

    // A call missed now counts again.
    QVERIFY(onFacade([now](Interactor::Interactor &facade) {
        facade.historyManager().addHistoryEvent(
            call(6, QStringLiteral("frank"), now.addSecs(5), CallEvent::Missed));
    }));
    QTRY_COMPARE_WITH_TIMEOUT(lastCount(badge), 1, kTimeoutMs);
    QCOMPARE(missed->rowCount(), 4);
}

// A call back dials the party of its own row. Two requests made back to back
// each carry their number: the first rings its own party, not the one asked
// for second (the engine then refuses a second call while one is being set
// up, so only the first goes out).
void tst_HistoryOnRig::callBackDialsEachRowsOwnParty()
{
    const QDateTime now = QDateTime::currentDateTime();
    QVERIFY(seed({call(2, QStringLiteral("carol"), now, CallEvent::Missed),
                  call(1, QStringLiteral("bob"), now.addSecs(-60), CallEvent::Received)}));
    ViewModel::History history;
    QSignalSpy refused(&history, &ViewModel::History::activationError);
    auto *events = qobject_cast<QAbstractItemModel *>(history.eventsModel());
    QTRY_COMPARE_WITH_TIMEOUT(events->rowCount(), 2, kTimeoutMs);
    QTRY_VERIFY_WITH_TIMEOUT(history.callsAvailable(), kTimeoutMs);
    const QStringList tags {QStringLiteral("long_tap"), QStringLiteral("history_all")};

    history.callToNumber(numberOf(*events, QStringLiteral("bob")), tags);
    history.callToNumber(numberOf(*events, QStringLiteral("carol")), tags);
    QVERIFY(rings(*m_bob));
    QCOMPARE(dialledNumbers(), QStringList {QStringLiteral("bob")});
    for (const CallStatusPair &engineCall : FacadeOnRig::engineCalls())
        QVERIFY(deliver(new IA_TerminateCall(engineCall.callDescription.id())));
    QTRY_VERIFY_WITH_TIMEOUT(FacadeOnRig::engineCalls().isEmpty(), kTimeoutMs);

    history.callToNumber(numberOf(*events, QStringLiteral("carol")), tags);
    QVERIFY(rings(*m_carol));
    QCOMPARE(dialledNumbers(), QStringList {QStringLiteral("carol")});
    QCOMPARE(refused.size(), 0);
}

void tst_HistoryOnRig::callingOnesOwnNumberIsRefused_data()
{
    QTest::addColumn<QString>("number");
    QTest::newRow("SIP login") << QStringLiteral("alice");
    QTest::newRow("extension") << QStringLiteral("101");
}

void tst_HistoryOnRig::callingOnesOwnNumberIsRefused()
{
    QFETCH(QString, number);
    ViewModel::History history;
    QSignalSpy refused(&history, &ViewModel::History::activationError);
    history.callToNumber(number);
    QVERIFY(refused.wait(kTimeoutMs));
    QCOMPARE(refused.constFirst().at(2).toInt(), 1);
    QVERIFY(drainQueue());
    QVERIFY(FacadeOnRig::engineCalls().isEmpty());
    QCOMPARE(m_bob->callStates().size(), 0);
}

QTEST_MAIN(tst_HistoryOnRig)
#include "tst_historyonrig.moc"

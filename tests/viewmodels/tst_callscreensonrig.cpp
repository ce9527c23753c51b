// The main window's and the contact rows' call handling against real peers: a
// kamailio registrar with digest authentication, peer SIP cores and a sipp
// server that answers without sending a sound. The facade runs on the
// interactor's worker thread as in the program, with a signed-in account
// and the company list filled as its loaders would; the view models live in
// this (the GUI) thread and hear the engine through the call signals
// observer.
#include "../interactor/actionqueuetesting.h"
#include "acceptincall.h"
#include "accountcontroller.h"
#include "accountsmodel.h"
#include "activationviewmodel.h"
#include "callsignalsobserver.h"
#include "contactfactory.h"
#include "contactinforequester.h"
#include "contactsmodel_ref_union.h"
#include "contactworkplace.h"
#include "facadeonrig.h"
#include "listdelegateextensionviewmodel.h"
#include "mainviewmodel.h"
#include "makecall.h"
#include "manualtimer.h"
#include "peerwaits.h"
#include "phonenumber.h"
#include "phonethread.h"
#include "sipprig.h"
#include "terminatecall.h"
#include "voicelinemodel.h"
#include "voicelinesmodels.h"
#include "wireframedtmf.h"

#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <optional>

using namespace ActionQueueTesting;
using namespace Interactor::Action;
using Model::Contacts::Identity;
using Model::Contacts::Kinds;
using PeerWaits::ended;
using PeerWaits::runs;
using ViewModel::ListDelegateExtension;
using ViewModel::Main;

namespace {

// The signed-in line and its peers, by the numbers they are dialled with.
const QString kOwnLine = QStringLiteral("2000");
const QString kOwnExtension = QStringLiteral("500");
const QString kOwnClientNumber = QStringLiteral("+7 495 222-33-44");
const QString kBobNumber = QStringLiteral("2001");
const QString kCarolNumber = QStringLiteral("2002");
const Identity kBobAndCarol {quint8(Kinds::Workplace), QStringLiteral("31")};
const Identity kNobody {quint8(Kinds::Workplace), QStringLiteral("32")};
// A colleague listed as the web API lists a workplace: the extension is the
// only number, the lines the workplace calls from stand beside it.
const Identity kIvan {quint8(Kinds::Workplace), QStringLiteral("33")};

Model::Contacts::ContactPtr_t colleague(const Identity &identity, const QString &name,
                                        const QStringList &numbers)
{
    const auto contact =
        Model::Contacts::Factory::create(Kinds::Workplace).objectCast<Model::Contacts::Workplace>();
    contact->setId(identity.second);
    contact->setName(name);
    qint64 numberId = 0;
    for (const QString &number : numbers)
        contact->addNumber(PhoneNumber(number, QString(), QString(), ++numberId));
    return contact;
}

} // namespace

class tst_CallScreensOnRig : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();
    void answerLinkAnswersOnlyThroughTheOwnScheme_data();
    void answerLinkAnswersOnlyThroughTheOwnScheme();
    void endedSeriesIsReported_data();
    void endedSeriesIsReported();
    void ownNumberIsTold_data();
    void ownNumberIsTold();
    void rowCallsReachTheirPeer_data();
    void rowCallsReachTheirPeer();
    void twoQuickRowCallsDialTheirOwnNumbers();
    void signInPageTellsTheEnginesPushFailure_data();
    void signInPageTellsTheEnginesPushFailure();
    void colleagueIsNamedByAnyWritingOfTheirNumber_data();
    void colleagueIsNamedByAnyWritingOfTheirNumber();

private:
    // Registers the peers a case calls.
    bool startPeers();
    // The id of the incoming call bob places to the signed-in line, once it rings.
    QString ringFromBob();

    FacadeOnRig m_rig;
    std::unique_ptr<SipTestCore> m_bob;
    std::unique_ptr<SipTestCore> m_carol;
    Model::Accounts::AccountPtr_t m_account;
};

void tst_CallScreensOnRig::initTestCase()
{
    // A demo account needs no token: signed in without the web API. Its line
    // registers at the rig as the facade's start would register it.
    m_account = Model::Accounts::AccountPtr_t::create();
    m_account->setKind(Model::Accounts::Base::DEMO);
    m_account->setLogin(QStringLiteral("anna@example.invalid"));
    m_account->setSipLogin(kOwnLine);
    m_account->setExtensionNumber(kOwnExtension);
    m_account->setClientNumber(kOwnClientNumber);
    ContactsModel_ref_union *contacts = nullptr;
    QVERIFY(m_rig.start(kOwnLine, [this, &contacts](Interactor::Interactor &facade) {
        contacts = &facade.contactsModel();
        facade.accountsModel().add(m_account);
        facade.accountsModel().setCurrent(m_account);
    }));

    // The list lives in this thread: filled here, as its loaders would.
    QVERIFY(contacts);
    const int services = contacts->rowCount();
    QVERIFY(contacts->add(colleague(kBobAndCarol, QStringLiteral("Bob"), {kBobNumber, kCarolNumber}),
                          ContactsModel_ref::Undefined));
    QVERIFY(contacts->add(colleague(kNobody, QStringLiteral("Nobody"), {}), ContactsModel_ref::Undefined));
    const auto ivan = colleague(kIvan, QStringLiteral("Ivan Orlov"), {QStringLiteral("103")})
                          .objectCast<Model::Contacts::Workplace>();
    ivan->setDialId(QStringLiteral("103"));
    ivan->setSipId(QStringLiteral("+74951230103"));
    ivan->setLocationSip(QStringLiteral("74951230103"));
    ivan->setLocationSoftPhone(QStringLiteral("74951230203"));
    ivan->setPercentOfCreation(100);
    QVERIFY(contacts->add(ivan, ContactsModel_ref::Undefined));
    QTRY_COMPARE_WITH_TIMEOUT(contacts->rowCount(), services + 3, kTimeoutMs);

    // Made once the engine is up; its connector follows the engine from now on.
    CallSignalsObserver::instance();
    QVERIFY(drainQueue());
}

void tst_CallScreensOnRig::init()
{
    WireFrame::Dtmf::instance()->setDtmf(QString());
}

// The peers a case calls, registered afresh for it; a case that calls none
// starts without them.
bool tst_CallScreensOnRig::startPeers()
{
    // Each listens for the tone the other plays.
    m_bob = m_rig.peer(kBobNumber, 900, 1300);
    m_carol = m_rig.peer(kCarolNumber, 1300, 900);
    return m_bob && m_carol;
}

void tst_CallScreensOnRig::cleanup()
{
    const bool callsEnded = FacadeOnRig::endEngineCalls();
    m_bob.reset();
    m_carol.reset();
    QVERIFY(callsEnded);
}

void tst_CallScreensOnRig::cleanupTestCase()
{
    m_rig.stop();
}

QString tst_CallScreensOnRig::ringFromBob()
{
    QSignalSpy ringing(CallSignalsObserver::instance(), &CallSignalsObserver::callTryCalling);
    if (!m_bob->invite(m_rig.rig().identityOf(kOwnLine)))
        return {};
    if (!QTest::qWaitFor([&ringing] { return !ringing.isEmpty(); }, kTimeoutMs))
        return {};
    if (!QTest::qWaitFor([this] { return m_bob->lastCallState() == LinphoneCallStateOutgoingRinging; },
                         kTimeoutMs))
        return {};
    return ringing.constFirst().constFirst().value<CallDescription>().id();
}

void tst_CallScreensOnRig::colleagueIsNamedByAnyWritingOfTheirNumber_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("displayName");
    QTest::addColumn<QString>("lineNumber"); // as the engine reads the caller
    QTest::newRow("the SIP line's digits")
        << QStringLiteral("74951230103") << QString() << QStringLiteral("74951230103");
    QTest::newRow("international with plus")
        << QStringLiteral("+74951230103") << QString() << QStringLiteral("+74951230103");
    QTest::newRow("trunk prefix") << QStringLiteral("84951230103") << QString()
                                  << QStringLiteral("84951230103");
    QTest::newRow("the extension") << QStringLiteral("103") << QString() << QStringLiteral("103");
    QTest::newRow("the softphone") << QStringLiteral("74951230203") << QString()
                                   << QStringLiteral("74951230203");
    QTest::newRow("written for people in the display name")
        << QStringLiteral("ivan") << QStringLiteral("+7 (495) 123-01-03") << QStringLiteral("74951230103");
}

// A colleague rings: the call's line names them (the call screens, the
// return-to-call bar and the tray read the line's contact information), and
// so does the history row of the call, which looks up the number it keeps.
void tst_CallScreensOnRig::colleagueIsNamedByAnyWritingOfTheirNumber()
{
    QFETCH(QString, user);
    QFETCH(QString, displayName);
    QFETCH(QString, lineNumber);
    // An ended line leaves its row when the case has seen what it wants of it.
    ManualTimer removals;
    VoiceLinesModels lines;
    static_cast<VoiceLineModel *>(lines.allVoiceLinesModel())->setRemovalTimer(removals.timer());
    auto ivan = std::make_unique<SipTestCore>(SipTestCore::Options {user, 900, 1300, true});
    m_rig.rig().enrol(*ivan, user, displayName);
    QVERIFY(RegisteredRig::registered(*ivan));

    QSignalSpy ringing(CallSignalsObserver::instance(), &CallSignalsObserver::callTryCalling);
    QVERIFY(ivan->invite(m_rig.rig().identityOf(kOwnLine)));
    QTRY_COMPARE_WITH_TIMEOUT(lines.allVoiceLinesCount(), 1, kTimeoutMs);
    const CallDescription call = ringing.constFirst().constFirst().value<CallDescription>();
    QCOMPARE(QString(call.number()), lineNumber);
    QAbstractItemModel *model = lines.allVoiceLinesModel();
    auto *information = qobject_cast<ContactInfoRequester *>(
        model->index(0, 0).data(VoiceLineModel::ContactInfoRole).value<QObject *>());
    QVERIFY(information);
    const auto nameOf = [](ContactInfoRequester &requester) {
        const auto *contact = qobject_cast<const Model::Contacts::Base *>(requester.contact());
        return contact ? contact->fullName() : QString();
    };
    QTRY_COMPARE_WITH_TIMEOUT(nameOf(*information), QStringLiteral("Ivan Orlov"), kTimeoutMs);
    QCOMPARE(information->foundContactIdentity(), kIvan);

    // Talked and ended: the history keeps the number the call came from, and
    // its row names the colleague by it.
    owner()->inqueueAction(new IA_AcceptIncall(call.id(), false));
    QVERIFY(runs(*ivan));
    ivan->terminate();
    QVERIFY(ended(*ivan));
    QTRY_VERIFY_WITH_TIMEOUT(removals.waiting() > 0, kTimeoutMs);
    QVERIFY(removals.runNext());
    QCOMPARE(lines.allVoiceLinesCount(), 0);
    ContactInfoRequester historyRow;
    historyRow.setIdentity(QVariant(QString(call.number())));
    QTRY_COMPARE_WITH_TIMEOUT(nameOf(historyRow), QStringLiteral("Ivan Orlov"), kTimeoutMs);
}

void tst_CallScreensOnRig::answerLinkAnswersOnlyThroughTheOwnScheme_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<bool>("answers");
    QTest::newRow("own scheme") << QStringLiteral("zelbusiness://acceptcall?id=%1") << true;
    // A dial link that reads like the program's own request answers nothing.
    QTest::newRow("tel") << QStringLiteral("tel://acceptcall?id=%1") << false;
    QTest::newRow("sip") << QStringLiteral("sip://acceptcall?id=%1") << false;
    QTest::newRow("callto") << QStringLiteral("callto://acceptcall?id=%1") << false;
    QTest::newRow("own scheme, no id") << QStringLiteral("zelbusiness://acceptcall?call=%1") << false;
    QTest::newRow("own scheme, another host") << QStringLiteral("zelbusiness://history-all?id=%1") << false;
}

void tst_CallScreensOnRig::answerLinkAnswersOnlyThroughTheOwnScheme()
{
    QFETCH(QString, link);
    QFETCH(bool, answers);
    QVERIFY(startPeers());
    m_bob->setAutoAnswer(false);
    Main main;
    QVERIFY(drainQueue());
    const QString call = ringFromBob();
    QVERIFY(!call.isEmpty());

    main.onDeeplinkReceived(link.arg(call));
    if (answers) {
        QVERIFY(runs(*m_bob));
        return;
    }
    // Whatever the link queued has run; the call rings on.
    QVERIFY(drainQueue());
    QVERIFY(drainQueue());
    const CallStatusContainer calls = FacadeOnRig::engineCalls();
    QCOMPARE(calls.size(), 1);
    QCOMPARE(calls.constFirst().callDescription.id(), call);
    QCOMPARE(int(m_bob->lastCallState()), int(LinphoneCallStateOutgoingRinging));
}

void tst_CallScreensOnRig::endedSeriesIsReported_data()
{
    QTest::addColumn<bool>("silentPeer");
    QTest::newRow("sound both ways") << false;
    QTest::newRow("peer sends no sound") << true;
}

void tst_CallScreensOnRig::endedSeriesIsReported()
{
    QFETCH(bool, silentPeer);
    QVERIFY(startPeers());
    Main main;
    ManualTimer reportPause;
    main.setCallReportTimer(reportPause.timer());
    QSignalSpy alerts(&main, &Main::showPoorCallQualityAlert);
    QSignalSpy ratings(&main, &Main::showRateAppScreen);
    QVERIFY(drainQueue());

    QString number = kBobNumber;
    std::unique_ptr<PeerProcess> server;
    if (silentPeer) {
        // A scripted server answers and stays silent until the call is
        // ended; another sipp registers it under its number.
        number = QStringLiteral("2009");
        int serverPort = 0;
        server =
            SipRig::startListeningSippOnFreePort(QStringLiteral("uas_answer_silent.xml"), serverPort, {});
        QVERIFY(server);
        const QString registrar = m_rig.rig().identityOf(QString()).section(QLatin1Char('@'), 1);
        std::unique_ptr<PeerProcess> registration = SipRig::startSipp(
            QStringLiteral("uac_register.xml"), PeerProcess::freeUdpPort(), registrar,
            {{QStringLiteral("user"), number}, {QStringLiteral("contactPort"), QString::number(serverPort)}});
        QVERIFY(registration);
        QTRY_VERIFY_WITH_TIMEOUT(!registration->isRunning(), kTimeoutMs);
        QVERIFY2(registration->process().exitCode() == 0, registration->output().constData());
    }

    QSignalSpy terminated(CallSignalsObserver::instance(), &CallSignalsObserver::callTerminated);
    QSignalSpy lastEnded(CallSignalsObserver::instance(), &CallSignalsObserver::lastCallEnded);
    // Whether the engine's statistics have seen sound go both ways, and
    // how often it has judged the call's sound.
    bool soundBothWays = false;
    int statisticsUpdates = 0;
    QObject statisticsScope;
    connect(CallSignalsObserver::instance(), &CallSignalsObserver::callStatisticsUpdated, &statisticsScope,
            [&](const CallDescription &, const CallStatistics &statistics) {
                soundBothWays |= statistics.packetsReceived > 0 && statistics.mediaPacketsSent > 0;
                ++statisticsUpdates;
            });
    owner()->inqueueAction(new IA_MakeCall(number, {QStringLiteral("key_enter")}));
    QTRY_COMPARE_WITH_TIMEOUT(FacadeOnRig::engineCalls().size(), 1, kTimeoutMs);
    const QString callId = FacadeOnRig::engineCalls().constFirst().callDescription.id();
    const auto countedSeconds = [&callId] {
        int seconds = -1;
        if (!onFacade([&callId, &seconds](Interactor::Interactor &facade) {
                seconds = facade.phone().GetCallDuration(callId);
            }))
            return -1;
        return seconds;
    };
    // Each call is ended once the engine has judged its sound and counted a
    // second of it: a call without either leaves nothing to report.
    if (silentPeer) {
        QTRY_VERIFY_WITH_TIMEOUT(statisticsUpdates > 0 && countedSeconds() >= 1, kTimeoutMs);
        owner()->inqueueAction(new IA_TerminateCall(callId));
        QTRY_COMPARE_WITH_TIMEOUT(terminated.count(), 1, kTimeoutMs);
        QTRY_VERIFY_WITH_TIMEOUT(!server->isRunning(), kTimeoutMs);
        QVERIFY2(server->process().exitCode() == 0, server->output().constData());
    } else {
        QVERIFY(runs(*m_bob));
        QTRY_VERIFY_WITH_TIMEOUT(soundBothWays && countedSeconds() >= 1, kTimeoutMs);
        m_bob->terminate();
        QVERIFY(ended(*m_bob));
        QTRY_COMPARE_WITH_TIMEOUT(terminated.count(), 1, kTimeoutMs);
    }
    QTRY_COMPARE_WITH_TIMEOUT(lastEnded.count(), 1, kTimeoutMs);
    // Reported once the series' pause has passed.
    QTRY_VERIFY_WITH_TIMEOUT(reportPause.waiting() > 0, kTimeoutMs);
    QCOMPARE(alerts.count() + ratings.count(), 0);
    while (reportPause.runNext()) { }
    QCOMPARE(alerts.count() + ratings.count(), 1);

    if (!silentPeer) {
        QCOMPARE(ratings.count(), 1);
        return;
    }
    QCOMPARE(alerts.count(), 1);
    const QJsonObject data = alerts.constFirst().constFirst().toJsonObject();
    QCOMPARE(data.value(QStringLiteral("incoming")).toBool(), false);
    QVERIFY(data.value(QStringLiteral("number")).toString().contains(number));
    QCOMPARE(data.value(QStringLiteral("incomingRtp")).toBool(), false);
    QCOMPARE(data.value(QStringLiteral("outgoingRtp")).toBool(), true);
    const int duration = terminated.constFirst().at(2).value<PhoneTerminateParams>().duration;
    QVERIFY(duration > 0);
    QCOMPARE(data.value(QStringLiteral("duration")).toString(),
             QStringLiteral("%1:%2")
                 .arg(duration / 60, 2, 10, QLatin1Char('0'))
                 .arg(duration % 60, 2, 10, QLatin1Char('0')));
}

void tst_CallScreensOnRig::ownNumberIsTold_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<bool>("own");
    QTest::newRow("SIP login") << kOwnLine << true;
    QTest::newRow("extension") << kOwnExtension << true;
    QTest::newRow("client number as stored") << kOwnClientNumber << true;
    QTest::newRow("client number, national prefix") << QStringLiteral("8 (495) 222-33-44") << true;
    QTest::newRow("client number, digits only") << QStringLiteral("74952223344") << true;
    QTest::newRow("client number, one digit off") << QStringLiteral("+7 495 222-33-45") << false;
    QTest::newRow("a colleague") << kBobNumber << false;
    QTest::newRow("extension inside a longer number") << QStringLiteral("5001") << false;
}

void tst_CallScreensOnRig::ownNumberIsTold()
{
    QFETCH(QString, number);
    QFETCH(bool, own);
    QCOMPARE(ListDelegateExtension::isOwnNumber(number, *m_account), own);
    if (!own)
        return;

    ListDelegateExtension row;
    QSignalSpy refused(&row, &ListDelegateExtension::activationError);
    QSignalSpy digits(&row, &ListDelegateExtension::setDtmfs);
    row.callToNumber(number, QStringList {QStringLiteral("contacts_list_sub_menu")});
    QTRY_COMPARE_WITH_TIMEOUT(refused.count(), 1, kTimeoutMs);
    QCOMPARE(refused.constFirst().at(2).toInt(), 1);
    QCOMPARE(refused.constFirst().at(1).toString(),
             QStringLiteral("You are trying to call yourself. This operation can not be performed."));
    QVERIFY(drainQueue());
    QVERIFY(FacadeOnRig::engineCalls().isEmpty());
    QCOMPARE(digits.count(), 0);
}

void tst_CallScreensOnRig::rowCallsReachTheirPeer_data()
{
    QTest::addColumn<bool>("byIdentity");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("digits");
    QTest::newRow("a number") << false << kCarolNumber << QString();
    QTest::newRow("a number with digits to send") << false << kCarolNumber + QStringLiteral(",55#") << "55#";
    // The contact's first number: bob, never carol.
    QTest::newRow("a contact") << true << QString() << QString();
}

void tst_CallScreensOnRig::rowCallsReachTheirPeer()
{
    QFETCH(bool, byIdentity);
    QFETCH(QString, number);
    QFETCH(QString, digits);
    QVERIFY(startPeers());
    ListDelegateExtension row;
    QSignalSpy refused(&row, &ListDelegateExtension::activationError);
    QSignalSpy tails(&row, &ListDelegateExtension::setDtmfs);
    if (byIdentity)
        row.callByIdentity(kBobAndCarol,
                           QStringList {QStringLiteral("long_tap"), QStringLiteral("workplaces_list")});
    else
        row.callToNumber(number, QStringList {QStringLiteral("contacts_list_sub_menu")});

    SipTestCore &reached = byIdentity ? *m_bob : *m_carol;
    SipTestCore &other = byIdentity ? *m_carol : *m_bob;
    QVERIFY(runs(reached));
    QCOMPARE(tails.count(), 1);
    QCOMPARE(tails.constFirst().constFirst().toString(), digits);
    // The digits wait in the router for the in-call screen, under the id of
    // the call they were dialled with.
    const CallStatusContainer calls = FacadeOnRig::engineCalls();
    QCOMPARE(calls.size(), 1);
    QCOMPARE(WireFrame::Dtmf::instance()->dtmf(), QString());
    QCOMPARE(WireFrame::Dtmf::instance()->takeForCall(calls.constFirst().callDescription.id()), digits);
    QVERIFY(other.callStates().isEmpty());
    QCOMPARE(refused.count(), 0);
}

void tst_CallScreensOnRig::twoQuickRowCallsDialTheirOwnNumbers()
{
    QVERIFY(startPeers());
    ListDelegateExtension row;
    QSignalSpy refused(CallSignalsObserver::instance(), &CallSignalsObserver::callError);
    // The second tap comes before the first tap's account check has answered.
    row.callToNumber(kBobNumber, QStringList {QStringLiteral("contacts_list_sub_menu")});
    row.callToNumber(kCarolNumber, QStringList {QStringLiteral("contacts_list_sub_menu")});
    // The first call reaches bob. The library places no second call while the
    // first is being set up: the engine refuses it, for carol's number.
    QVERIFY(runs(*m_bob));
    QTRY_COMPARE_WITH_TIMEOUT(refused.count(), 1, kTimeoutMs);
    QCOMPARE(QString(refused.constFirst().constFirst().value<CallDescription>().number()), kCarolNumber);
    QVERIFY(m_carol->callStates().isEmpty());
    QCOMPARE(FacadeOnRig::engineCalls().size(), 1);

    // A contact without numbers, or one the list does not hold, calls nobody.
    row.callByIdentity(kNobody, QVariant());
    row.callByIdentity({quint8(Kinds::Workplace), QStringLiteral("404")}, QVariant());
    QVERIFY(drainQueue());
    QVERIFY(drainQueue());
    QCOMPARE(FacadeOnRig::engineCalls().size(), 1);
    QCOMPARE(refused.count(), 1);
}

void tst_CallScreensOnRig::signInPageTellsTheEnginesPushFailure_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("told");
    QTest::newRow("incoming-call notifications not set up") << 1 << true;
    QTest::newRow("another failure") << 4 << false;
}

void tst_CallScreensOnRig::signInPageTellsTheEnginesPushFailure()
{
    QFETCH(int, code);
    QFETCH(bool, told);
    ViewModel::Activation page;
    QSignalSpy pushErrors(&page, &ViewModel::Activation::enginePushErrorOccurred);
    // Subscribed before the engine fails.
    QVERIFY(drainQueue());
    const QString text = QStringLiteral("push set-up failed (%1)").arg(code);
    QVERIFY(onFacade([code, text](Interactor::Interactor &facade) {
        emit facade.phone().errorOccurred({code, text});
    }));
    QVERIFY(drainQueue());
    if (told) {
        QTRY_COMPARE_WITH_TIMEOUT(pushErrors.count(), 1, kTimeoutMs);
        QCOMPARE(pushErrors.constFirst().constFirst().toString(), text);
    } else {
        QCOMPARE(pushErrors.count(), 0);
    }
}

QTEST_MAIN(tst_CallScreensOnRig)
#include "tst_callscreensonrig.moc"

// The number pad and the incoming-call pop-up over the back end as the
// program runs it, against real peers: a kamailio registrar with digest
// authentication, peer SIP cores and sipp servers. The facade runs on the
// interactor's worker thread; the view models and the call signals observer
// in this (the GUI) thread. Where the in-call screen would take a call's
// DTMF tail once the line has connected, the test does.
#include "../interactor/actionqueuetesting.h"
#include "accountbase.h"
#include "accountcontroller.h"
#include "accountsmodel.h"
#include "callsignalsobserver.h"
#include "dtmfsender.h"
#include "facadeonrig.h"
#include "incomingpendingcallviewmodel.h"
#include "numberpadviewmodel.h"
#include "peerwaits.h"
#include "phonethread.h"
#include "sipprig.h"
#include "terminatecall.h"
#include "wireframedtmf.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <optional>

using namespace ActionQueueTesting;
using namespace Interactor::Action;
using PeerWaits::ended;
using PeerWaits::runs;

namespace {

const QString kOwnExtension = QStringLiteral("101");
// The client number stored on the test account; the refusal rows expect other spellings of it,
// with or without spaces, brackets, dashes or a leading 8 or +7, to be refused as well.
const QString kOwnClientNumber = QStringLiteral("+7 495 123-45-67");

// Queues the action with the interactor owner, then returns what drainQueue reports, so the action
// has run on the worker thread before the case goes on.
bool deliver(InteractorBase *action)
{
    owner()->inqueueAction(action);
    return drainQueue();
}

// What the GUI thread heard of the calls, in order.
struct CallLog
{
    // Each spy starts listening to the observer singleton when the log is built, and init builds a
    // new log for every case, so all counts start at zero per case.
    CallLog()
        : started(CallSignalsObserver::instance(), &CallSignalsObserver::callTryCalling)
        , established(CallSignalsObserver::instance(), &CallSignalsObserver::callEstablished)
        , terminated(CallSignalsObserver::instance(), &CallSignalsObserver::callTerminated)
        , failed(CallSignalsObserver::instance(), &CallSignalsObserver::callError)
    { }

    // Reads the first argument of the emission at index as a CallDescription; the spy must already
    // hold more than index emissions, or QList::at fails.
    static CallDescription call(const QSignalSpy &spy, int index)
    {
        return spy.at(index).constFirst().value<CallDescription>();
    }
    // The id of the outgoing call to a number that has started.
    QString outgoingTo(const QString &number) const
    {
        // Scans the started calls in the order they were signalled and returns the first outgoing
        // one to that exact number; the empty result is what the tests poll on while the call has
        // not started yet.
        for (const QList<QVariant> &arguments : started) {
            const auto call = arguments.constFirst().value<CallDescription>();
            if (!call.incoming() && call.number() == number)
                return call.id();
        }
        return {};
    }
    bool hasEnded(const QString &callId) const
    {
        // A call counts as ended whether it was terminated or failed, so a case can wait for the
        // end without caring which way it went.
        for (const QSignalSpy *spy : {&terminated, &failed}) {
            for (const QList<QVariant> &arguments : *spy) {
                if (arguments.constFirst().value<CallDescription>().id() == callId)
                    return true;
            }
        }
        return false;
    }

    // The first argument of every emission each spy records is a CallDescription, which is what
    // call, outgoingTo and hasEnded read.
    QSignalSpy started;
    QSignalSpy established;
    QSignalSpy terminated;
    QSignalSpy failed;
};

} // namespace

class tst_NumberPadCalls : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void dtmfTailIsEverythingAfterTheFirstComma_data();
    void dtmfTailIsEverythingAfterTheFirstComma();
    void ownNumberIsRefused_data();
    void ownNumberIsRefused();
    void dialledCallConnectsAndEnds_data();
    void dialledCallConnectsAndEnds();
    void failedCallEndsWithItsErrorAndKeepsNoDigits_data();
    void failedCallEndsWithItsErrorAndKeepsNoDigits();
    void dtmfTailReachesThePeerAfterConnection();
    void twoQuickCallsDialTheirOwnNumbers();
    void incomingCallAnsweredOrDeclined_data();
    void incomingCallAnsweredOrDeclined();
    void noCallWithoutAnAccount();

private:
    // Registers the peers a case calls.
    bool startPeers();
    // The registered server a scripted sipp answers for, as user.
    bool startScriptedServer(const QString &user, const QString &code, const QString &reason);
    // With present true, stores an account and makes it current; with false, empties the accounts
    // model. Either way the queue is drained before returning true.
    bool setAccount(bool present);

    // The rig lives for the whole run; the peers, the scripted server, the log and the pad are
    // made per case and released in cleanup.
    FacadeOnRig m_rig;
    std::unique_ptr<SipTestCore> m_bob;
    std::unique_ptr<SipTestCore> m_carol;
    std::unique_ptr<PeerProcess> m_server;
    std::unique_ptr<CallLog> m_calls;
    std::unique_ptr<ViewModel::NumberPad> m_pad;
};

void tst_NumberPadCalls::initTestCase()
{
    // The observer's connector runs ahead of the calls of this case.
    CallSignalsObserver::instance();
    // The facade signs in as alice; the incoming-call case invites this identity, and the refusal
    // rows dial the SIP login set below.
    QVERIFY(m_rig.start(QStringLiteral("alice")));
    QVERIFY(setAccount(true));
}

bool tst_NumberPadCalls::setAccount(bool present)
{
    if (!present) {
        // The items are cleared on the worker, and the drain makes sure the change has landed
        // before the caller dials.
        return onFacade([](Interactor::Interactor &facade) { facade.accountsModel().setItems({}); })
            && drainQueue();
    }
    // Stored, as a signed-in account is: the local history keeps the calls
    // of a stored account.
    auto account = Model::Accounts::AccountPtr_t::create();
    account->setKind(Model::Accounts::Base::VERIFIED);
    account->setLogin(QStringLiteral("alice@example.test"));
    account->setSipLogin(QStringLiteral("alice"));
    account->setExtensionNumber(kOwnExtension);
    account->setClientNumber(kOwnClientNumber);
    // The lambda holds its own copy of the shared pointer, so the account stays alive until the
    // worker has run it.
    if (!onFacade([account](Interactor::Interactor &facade) { facade.addAccount(account, false); }))
        return false;
    // The id stays -1 until the model lists the account; stored reads id right after onFacade
    // returns, which relies on the lambda having run by then.
    int id = -1;
    const auto stored = [&id] {
        onFacade([&id](Interactor::Interactor &facade) {
            const auto listed = facade.accountsModel().lastAccount();
            id = listed ? listed->id() : -1;
        });
        return id >= 0;
    };
    // Polls stored until the account is listed or kTimeoutMs runs out; a timeout fails the whole
    // setup.
    if (!QTest::qWaitFor(stored, kTimeoutMs))
        return false;
    // Makes the account just stored the current one, so the number pad has an account to call
    // from.
    return onFacade([](Interactor::Interactor &facade) {
               facade.accountsModel().setCurrent(facade.accountsModel().lastAccount());
           })
        && drainQueue();
}

void tst_NumberPadCalls::init()
{
    m_calls = std::make_unique<CallLog>();
    // A new pad for each case; the drain lets anything its construction queued finish before the
    // case starts.
    m_pad = std::make_unique<ViewModel::NumberPad>();
    QVERIFY(drainQueue());
    // Clears pending digits so an earlier case's tail cannot show up in this one;
    // ownNumberIsRefused relies on starting from a known value.
    WireFrame::Dtmf::instance()->setDtmf(QString());
}

// The peers a case calls, registered afresh for it; a case that calls none
// starts without them.
bool tst_NumberPadCalls::startPeers()
{
    // Each listens for the tone the other plays.
    m_bob = m_rig.peer(QStringLiteral("bob"), 900, 1300);
    // Carol's tones are the reverse of bob's, so each peer plays the tone the other one listens
    // for.
    m_carol = m_rig.peer(QStringLiteral("carol"), 1300, 900);
    // peer returns an empty pointer when a peer cannot be started, and that fails the case.
    return m_bob && m_carol;
}

void tst_NumberPadCalls::cleanup()
{
    // Calls are ended before the peers they talk to are destroyed. The QVERIFY comes last because
    // it returns from the function on failure, and placing it there means every member is still
    // reset.
    const bool callsEnded = FacadeOnRig::endEngineCalls();
    m_pad.reset();
    m_bob.reset();
    m_carol.reset();
    m_server.reset();
    m_calls.reset();
    QVERIFY(callsEnded);
}

void tst_NumberPadCalls::cleanupTestCase()
{
    m_rig.stop();
}

bool tst_NumberPadCalls::startScriptedServer(const QString &user, const QString &code, const QString &reason)
{
    int serverPort = 0;
    // Code 408 gets a server that rings (ringMs 200) and never answers, so the network ends the
    // call. Every other code gets a server that rejects with that code and reason.
    m_server = code == QLatin1String("408")
        ? SipRig::startListeningSippOnFreePort(QStringLiteral("uas_ring_noanswer.xml"), serverPort,
                                               {{QStringLiteral("ringMs"), QStringLiteral("200")}})
        : SipRig::startListeningSippOnFreePort(
            QStringLiteral("uas_reject.xml"), serverPort,
            {{QStringLiteral("code"), code}, {QStringLiteral("reason"), reason}});
    // startListeningSippOnFreePort also writes the port it bound into serverPort, which the
    // registration below points the contact to.
    if (!m_server)
        return false;
    // The registrar is the text after the first '@' of the rig's identity; for example "user@reg"
    // gives "reg".
    const QString registrar = m_rig.rig().identityOf(QString()).section(QLatin1Char('@'), 1);
    // Registers user with a contact on the scripted server's port, so a call to user is routed to
    // that server.
    std::unique_ptr<PeerProcess> registration = SipRig::startSipp(
        QStringLiteral("uac_register.xml"), PeerProcess::freeUdpPort(), registrar,
        {{QStringLiteral("user"), user}, {QStringLiteral("contactPort"), QString::number(serverPort)}});
    // Waits for the one-shot registration to exit; an exit code of 0 counts as a successful
    // registration.
    if (!registration || !QTest::qWaitFor([&] { return !registration->isRunning(); }, kTimeoutMs))
        return false;
    return registration->process().exitCode() == 0;
}

void tst_NumberPadCalls::dtmfTailIsEverythingAfterTheFirstComma_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("tail");
    // With no comma, the tail is empty.
    QTest::newRow("no comma") << QStringLiteral("84951234567") << QString();
    QTest::newRow("one group") << QStringLiteral("84951234567,678") << QStringLiteral("678");
    // A further comma is a pause, sent as none: the in-call screen's business.
    QTest::newRow("two groups") << QStringLiteral("84951234567,4,5") << QStringLiteral("4,5");
    // Letters before the comma and signs such as '#' after it are kept as they are.
    QTest::newRow("signs") << QStringLiteral("bob,1234#") << QStringLiteral("1234#");
    // A comma with nothing after it gives an empty tail, not a tail that holds only a pause.
    QTest::newRow("trailing comma") << QStringLiteral("bob,") << QString();
}

void tst_NumberPadCalls::dtmfTailIsEverythingAfterTheFirstComma()
{
    QFETCH(QString, number);
    QFETCH(QString, tail);
    // dtmfTailOf is static, so this check needs no pad, account or call.
    QCOMPARE(ViewModel::NumberPad::dtmfTailOf(number), tail);
}

void tst_NumberPadCalls::ownNumberIsRefused_data()
{
    QTest::addColumn<QString>("number");
    QTest::newRow("SIP login") << QStringLiteral("alice");
    QTest::newRow("extension") << kOwnExtension;
    // The digits after the comma do not hide the number before it; that number is still matched as
    // the account's own.
    QTest::newRow("extension with digits") << kOwnExtension + QStringLiteral(",55");
    QTest::newRow("client number, another writing") << QStringLiteral("8 (495) 123-45-67");
    QTest::newRow("client number, international") << QStringLiteral("+74951234567");
}

void tst_NumberPadCalls::ownNumberIsRefused()
{
    QFETCH(QString, number);
    QSignalSpy errors(m_pad.get(), &ViewModel::NumberPad::error);
    QSignalSpy tails(m_pad.get(), &ViewModel::NumberPad::setDtmfs);
    auto *router = WireFrame::Dtmf::instance();
    // Preset digits let the check at the end prove that a refused call leaves the router
    // untouched.
    router->setDtmf(QStringLiteral("77"));

    m_pad->makeCall(number);
    // The refusal comes back asynchronously, through the queue, so the case waits for it.
    QVERIFY(errors.wait(kTimeoutMs));
    QCOMPARE(errors.count(), 1);
    QCOMPARE(errors.constFirst().at(0).toString(), QStringLiteral("Attention"));
    QCOMPARE(errors.constFirst().at(1).toString(),
             QStringLiteral("You are dialing your current number. Try different one."));
    // Draining twice lets any action queued while the first drain ran also finish before the
    // checks below, which assert that nothing happened.
    QVERIFY(drainQueue());
    QVERIFY(drainQueue());
    QCOMPARE(tails.count(), 0);
    QCOMPARE(router->dtmf(), QStringLiteral("77"));
    QCOMPARE(m_calls->started.count(), 0);
    QVERIFY(FacadeOnRig::engineCalls().isEmpty());
}

void tst_NumberPadCalls::dialledCallConnectsAndEnds_data()
{
    QTest::addColumn<bool>("endedHere");
    QTest::newRow("ended here") << true;
    QTest::newRow("ended by the peer") << false;
}

void tst_NumberPadCalls::dialledCallConnectsAndEnds()
{
    QFETCH(bool, endedHere);
    QVERIFY(startPeers());
    QSignalSpy tails(m_pad.get(), &ViewModel::NumberPad::setDtmfs);
    m_pad->makeCall(QStringLiteral("bob"));
    // runs waits until bob reports that the call is running on his side.
    QVERIFY(runs(*m_bob));
    QTRY_VERIFY_WITH_TIMEOUT(m_calls->established.count() == 1, kTimeoutMs);
    const QString callId = m_calls->outgoingTo(QStringLiteral("bob"));
    QVERIFY(!callId.isEmpty());
    // The established call is the same call the pad started, matched by id.
    QCOMPARE(CallLog::call(m_calls->established, 0).id(), callId);
    // A number without digits clears what an earlier one left.
    QCOMPARE(tails.count(), 1);
    // Even a number without a tail emits setDtmfs exactly once, and it carries an empty string.
    QCOMPARE(tails.constFirst().constFirst().toString(), QString());
    QCOMPARE(WireFrame::Dtmf::instance()->takeForCall(callId), QString());

    // Both ways of ending the call are covered: the local action, or bob hanging up.
    if (endedHere)
        QVERIFY(deliver(new IA_TerminateCall(callId)));
    else
        m_bob->terminate();
    QVERIFY(ended(*m_bob));
    QTRY_VERIFY_WITH_TIMEOUT(m_calls->hasEnded(callId), kTimeoutMs);
    // A normal hang-up from either side ends through callTerminated, never through callError.
    QCOMPARE(m_calls->failed.count(), 0);
    // The finished call is the number pad's last dialled number.
    QTRY_COMPARE_WITH_TIMEOUT(m_pad->lastCallNumber(), QStringLiteral("bob"), kTimeoutMs);
}

void tst_NumberPadCalls::failedCallEndsWithItsErrorAndKeepsNoDigits_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<CallErrors::TYPE>("error");
    // Each row names the code the scripted server answers with and the error the call must end
    // with.
    QTest::newRow("486 busy") << QStringLiteral("486") << QStringLiteral("Busy Here") << CallErrors::BUSY;
    QTest::newRow("480 not available") << QStringLiteral("480") << QStringLiteral("Temporarily Unavailable")
                                       << CallErrors::TEMPORARILY_UNAVAILABLE;
    QTest::newRow("403 forbidden") << QStringLiteral("403") << QStringLiteral("Forbidden")
                                   << CallErrors::FORBIDDEN;
    // Ringing until the network gives up.
    QTest::newRow("no answer") << QStringLiteral("408") << QStringLiteral("Request Timeout")
                               << CallErrors::UNKNOWN;
}

void tst_NumberPadCalls::failedCallEndsWithItsErrorAndKeepsNoDigits()
{
    QFETCH(QString, code);
    QFETCH(QString, reason);
    QFETCH(CallErrors::TYPE, error);
    // The counter gives every row its own user (pad1, pad2, and so on), so a registration left
    // from an earlier row cannot answer a later row's call.
    static int row = 0;
    const QString user = QStringLiteral("pad%1").arg(++row);
    QVERIFY(startScriptedServer(user, code, reason));

    // The tail ",1234#" is dialled to prove that a failed call drops its digits.
    m_pad->makeCall(user + QStringLiteral(",1234#"));
    QTRY_VERIFY_WITH_TIMEOUT(!m_calls->outgoingTo(user).isEmpty(), kTimeoutMs);
    const QString callId = m_calls->outgoingTo(user);
    // Three timeouts are allowed because the 408 row keeps ringing until the network gives up.
    QTRY_COMPARE_WITH_TIMEOUT(m_calls->failed.count(), 1, 3 * kTimeoutMs);
    const QList<QVariant> failure = m_calls->failed.constFirst();
    QCOMPARE(failure.at(0).value<CallDescription>().id(), callId);
    QCOMPARE(failure.at(1).value<CallErrors::TYPE>(), error);
    QCOMPARE(m_calls->established.count(), 0);
    // The failed call's digits are gone: neither it nor the next call has them.
    auto *router = WireFrame::Dtmf::instance();
    // Nothing is kept under the failed call's id, and nothing is left pending for the next call.
    QCOMPARE(router->takeForCall(callId), QString());
    QCOMPARE(router->dtmf(), QString());
    // The scripted server exits when its script is done; its output is printed if the exit code is
    // not 0.
    QTRY_VERIFY_WITH_TIMEOUT(!m_server->isRunning(), kTimeoutMs);
    QVERIFY2(m_server->process().exitCode() == 0, m_server->output().constData());
}

void tst_NumberPadCalls::dtmfTailReachesThePeerAfterConnection()
{
    QVERIFY(startPeers());
    QSignalSpy tails(m_pad.get(), &ViewModel::NumberPad::setDtmfs);
    m_pad->makeCall(QStringLiteral("bob,1234#"));
    QVERIFY(runs(*m_bob));
    QTRY_COMPARE_WITH_TIMEOUT(m_calls->established.count(), 1, kTimeoutMs);
    // The tail is handed on once, when dialling, as setDtmfs("1234#").
    QCOMPARE(tails.count(), 1);
    QCOMPARE(tails.constFirst().constFirst().toString(), QStringLiteral("1234#"));
    // Nothing went out before the line connected.
    QCOMPARE(m_bob->receivedDtmf(), QString());

    // As the in-call screen does once the line has connected.
    const QString callId = CallLog::call(m_calls->established, 0).id();
    // The call that connected is the outgoing call to bob.
    QCOMPARE(callId, m_calls->outgoingTo(QStringLiteral("bob")));
    auto *router = WireFrame::Dtmf::instance();
    // takeForCall removes the digits it returns; the second take below proves this by coming back
    // empty.
    const QString digits = router->takeForCall(callId);
    QCOMPARE(digits, QStringLiteral("1234#"));
    QVERIFY(deliver(new IA_DtmfSender(digits)));
    // Bob hears the digits only after they have been sent explicitly over the connected call.
    QTRY_COMPARE_WITH_TIMEOUT(m_bob->receivedDtmf(), QStringLiteral("1234#"), kTimeoutMs);
    // Sent once.
    QCOMPARE(router->takeForCall(callId), QString());
    QVERIFY(deliver(new IA_TerminateCall(callId)));
    QVERIFY(ended(*m_bob));
}

void tst_NumberPadCalls::twoQuickCallsDialTheirOwnNumbers()
{
    QVERIFY(startPeers());
    // Both requests leave before the account has answered either. The
    // engine places one outgoing call at a time: the second number reaches
    // it and is refused while the first call is being set up.
    m_pad->makeCall(QStringLiteral("bob,11"));
    m_pad->makeCall(QStringLiteral("carol,22"));
    // Only bob's call ever starts; carol's request is refused before any callTryCalling is
    // emitted.
    QTRY_VERIFY_WITH_TIMEOUT(!m_calls->outgoingTo(QStringLiteral("bob")).isEmpty(), kTimeoutMs);
    QVERIFY(runs(*m_bob));
    QTRY_COMPARE_WITH_TIMEOUT(m_calls->failed.count(), 1, kTimeoutMs);
    // The refusal reaches the GUI thread as callError with carol's number.
    QVERIFY(CallLog::call(m_calls->failed, 0).number() == QStringLiteral("carol"));
    QCOMPARE(m_calls->started.count(), 1);
    // Bob received exactly one incoming call, so the second request did not get through to him.
    QCOMPARE(m_bob->callStates().count(LinphoneCallStateIncomingReceived), 1);

    // Each number kept its own digits: bob's call has its own, carol's went
    // with its refusal and reaches no later call.
    auto *router = WireFrame::Dtmf::instance();
    const QString toBob = m_calls->outgoingTo(QStringLiteral("bob"));
    QCOMPARE(router->takeForCall(toBob), QStringLiteral("11"));
    // Carol's 22 was not left pending, where it could have been picked up by the next call.
    QCOMPARE(router->dtmf(), QString());
    QVERIFY(deliver(new IA_TerminateCall(toBob)));
    QVERIFY(ended(*m_bob));

    // Dialled one after the other, both numbers are called.
    m_pad->makeCall(QStringLiteral("carol,22"));
    QVERIFY(runs(*m_carol));
    const QString toCarol = m_calls->outgoingTo(QStringLiteral("carol"));
    QVERIFY(!toCarol.isEmpty());
    QCOMPARE(router->takeForCall(toCarol), QStringLiteral("22"));
    // Bob's count is unchanged, so the new call went to carol only.
    QCOMPARE(m_bob->callStates().count(LinphoneCallStateIncomingReceived), 1);
}

void tst_NumberPadCalls::incomingCallAnsweredOrDeclined_data()
{
    QTest::addColumn<bool>("answer");
    QTest::newRow("answered") << true;
    QTest::newRow("declined") << false;
}

void tst_NumberPadCalls::incomingCallAnsweredOrDeclined()
{
    QFETCH(bool, answer);
    QVERIFY(startPeers());
    // The pop-up is built before the invite, so it exists when the call arrives.
    ViewModel::IncomingPendingCall popup;
    QVERIFY(m_bob->invite(m_rig.rig().identityOf(QStringLiteral("alice"))));
    QTRY_COMPARE_WITH_TIMEOUT(m_calls->started.count(), 1, kTimeoutMs);
    const CallDescription call = CallLog::call(m_calls->started, 0);
    QVERIFY(call.incoming());
    // contains rather than equality, because the number reported for the incoming call may hold
    // more than the bare user name.
    QVERIFY(call.number().contains(QStringLiteral("bob")));
    // The case waits until bob hears ringing before it answers or declines.
    QTRY_COMPARE_WITH_TIMEOUT(int(m_bob->lastCallState()), int(LinphoneCallStateOutgoingRinging), kTimeoutMs);

    if (answer) {
        popup.acceptIncall(call.id());
        QVERIFY(runs(*m_bob));
        QTRY_COMPARE_WITH_TIMEOUT(m_calls->established.count(), 1, kTimeoutMs);
        m_bob->terminate();
    } else {
        // Declining ends the call with no established signal, and bob sees the reason Declined.
        popup.terminateInCall(call.id());
    }
    QVERIFY(ended(*m_bob));
    QTRY_VERIFY_WITH_TIMEOUT(m_calls->hasEnded(call.id()), kTimeoutMs);
    // Only an answered call emits callEstablished, and it does so once.
    QCOMPARE(m_calls->established.count(), answer ? 1 : 0);
    if (!answer)
        QCOMPARE(int(linphone_call_get_reason(m_bob->lastCall())), int(LinphoneReasonDeclined));
}

void tst_NumberPadCalls::noCallWithoutAnAccount()
{
    QVERIFY(startPeers());
    // Removes the account after the peers are up, so the only difference from a normal call is the
    // missing account.
    QVERIFY(setAccount(false));
    QSignalSpy errors(m_pad.get(), &ViewModel::NumberPad::error);
    QSignalSpy tails(m_pad.get(), &ViewModel::NumberPad::setDtmfs);
    m_pad->makeCall(QStringLiteral("bob,12"));
    QVERIFY(drainQueue());
    QVERIFY(drainQueue());
    // Without an account the pad stays silent: no error, unlike the own-number refusal, and no
    // tail.
    QCOMPARE(errors.count(), 0);
    QCOMPARE(tails.count(), 0);
    QVERIFY(FacadeOnRig::engineCalls().isEmpty());
    QCOMPARE(m_bob->callStates().count(), 0);
    // Puts the account back, because initTestCase sets it only once and the cases after this one
    // need it.
    QVERIFY(setAccount(true));
}

QTEST_MAIN(tst_NumberPadCalls)
#include "tst_numberpadcalls.moc"

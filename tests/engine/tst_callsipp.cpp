/*
 * Drives the call manager of an EngineUnderTest against scripted sipp processes. In one case the
 * engine invites a listening sipp that rejects the call; in the other, sipp calls the engine with
 * a diversion. Signal spies on the manager record what it reports, and QTRY waits give the
 * asynchronous SIP exchange up to ten seconds. Each case ends by waiting for sipp to exit and
 * requiring exit code 0, with sipp's output as the failure text.
 */
#include "engineundertest.h"
#include "registertypes.h"
#include "sipprig.h"
#include "typeregistratorprocessor.h"

#include <QSignalSpy>
#include <QTest>

// The call manager against scripted SIP peers (sipp): failure responses with
// their reason phrases, and an incoming call that was diverted.
class TestCallSipp : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void rejectedCallReportsError_data();
    void rejectedCallReportsError();
    void divertedIncomingCallNamesDiverter();
};

void TestCallSipp::initTestCase()
{
    Zadedodev::RegisterTypes();
    TypeRegistratorProcessor::instance()->RegisterAllTypes();
    // The registrator processor is destroyed right after its one RegisterAllTypes pass, so every
    // case runs with the types already registered.
    TypeRegistratorProcessor::destroy();
}

// Each row gives the status and reason phrase sipp answers with, and the CallErrors type the
// manager must report. Two rows use 486 and two use 480, so the reason phrase decides the type:
// 480 with "msg1036" must give NOT_AVAILABLE, while 480 with "Temporarily Unavailable" gives
// TEMPORARILY_UNAVAILABLE.
void TestCallSipp::rejectedCallReportsError_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<CallErrors::TYPE>("error");
    QTest::newRow("486 Busy Here") << QStringLiteral("486") << QStringLiteral("Busy Here")
                                   << CallErrors::BUSY;
    QTest::newRow("480 Temporarily Unavailable")
        << QStringLiteral("480") << QStringLiteral("Temporarily Unavailable")
        << CallErrors::TEMPORARILY_UNAVAILABLE;
    QTest::newRow("486 operator busy code")
        << QStringLiteral("486") << QStringLiteral("MSG1029 Line busy") << CallErrors::BUSY;
    QTest::newRow("480 operator unavailable code")
        << QStringLiteral("480") << QStringLiteral("msg1036") << CallErrors::NOT_AVAILABLE;
    QTest::newRow("403 Forbidden") << QStringLiteral("403") << QStringLiteral("Forbidden")
                                   << CallErrors::FORBIDDEN;
}

void TestCallSipp::rejectedCallReportsError()
{
    QFETCH(QString, code);
    QFETCH(QString, reason);
    QFETCH(CallErrors::TYPE, error);

    EngineUnderTest engine;
    int port = 0;
    // The helper writes the chosen port back into port and passes code and reason to the scenario
    // as variables. The invite below must target that same port.
    std::unique_ptr<PeerProcess> sipp = SipRig::startListeningSippOnFreePort(
        QStringLiteral("uas_reject.xml"), port,
        {{QStringLiteral("code"), code}, {QStringLiteral("reason"), reason}});
    QVERIFY(sipp);
    QSignalSpy errors(&engine.manager, &CallManager::callError);
    QSignalSpy terminated(&engine.manager, &CallManager::callTerminated);
    QSignalSpy lastEnded(&engine.manager, &CallManager::lastCallEnded);

    QVERIFY(engine.sip.invite(QStringLiteral("sip:service@127.0.0.1:%1").arg(port)));
    QTRY_COMPARE_WITH_TIMEOUT(errors.count(), 1, 10000);
    // The callError arguments are the call description, the error type and a message text, read
    // here by index 1, 2 and 0.
    QCOMPARE(errors.first().at(1).value<CallErrors::TYPE>(), error);
    QVERIFY2(errors.first().at(2).toString().contains(reason, Qt::CaseInsensitive),
             qPrintable(errors.first().at(2).toString()));
    QCOMPARE(errors.first().at(0).value<CallDescription>().number(),
             PhoneNumberString(QStringLiteral("service")));
    // A rejected call is reported through callError and lastCallEnded only; it must never emit
    // callTerminated.
    QCOMPARE(lastEnded.count(), 1);
    QVERIFY(terminated.isEmpty());
    QTRY_VERIFY_WITH_TIMEOUT(!sipp->isRunning(), 10000);
    // sipp exits 0 only when its scenario completed, so a mismatch in the exchange fails here even
    // if the manager's signals looked right.
    QVERIFY2(sipp->process().exitCode() == 0, sipp->output().constData());
}

void TestCallSipp::divertedIncomingCallNamesDiverter()
{
    EngineUnderTest engine;
    QSignalSpy newCalls(&engine.manager, &CallManager::callNew);
    QSignalSpy established(&engine.manager, &CallManager::callEstablished);
    QSignalSpy terminated(&engine.manager, &CallManager::callTerminated);

    // Here sipp is the caller: it binds its own free UDP port and is pointed at the engine's SIP
    // port.
    const int port = PeerProcess::freeUdpPort();
    std::unique_ptr<PeerProcess> sipp = SipRig::startSipp(
        QStringLiteral("uac_diversion.xml"), port, QStringLiteral("127.0.0.1:%1").arg(engine.sip.sipPort()),
        {{QStringLiteral("service"), QStringLiteral("engine")},
         {QStringLiteral("caller"), QStringLiteral("74951234567")},
         {QStringLiteral("diverted"), QStringLiteral("7001")}});
    QVERIFY(sipp);

    QTRY_COMPARE_WITH_TIMEOUT(newCalls.count(), 1, 10000);
    const auto call = newCalls.first().first().value<CallDescription>();
    QVERIFY(call.incoming());
    QCOMPARE(call.number(), PhoneNumberString(QStringLiteral("74951234567")));
    // The number comes from the "caller" value and the diversion from the "diverted" value given
    // to the scenario.
    QCOMPARE(call.diversion(), QStringLiteral("7001"));

    engine.manager.AcceptInCall(call.id(), true);
    QTRY_COMPARE_WITH_TIMEOUT(established.count(), 1, 5000);
    // The diversion must survive into the description carried by callEstablished, not just the one
    // from callNew.
    QCOMPARE(established.first().first().value<CallDescription>().diversion(), QStringLiteral("7001"));
    // The caller hangs up.
    QTRY_COMPARE_WITH_TIMEOUT(terminated.count(), 1, 10000);
    QTRY_VERIFY_WITH_TIMEOUT(!sipp->isRunning(), 10000);
    QVERIFY2(sipp->process().exitCode() == 0, sipp->output().constData());
}

QTEST_GUILESS_MAIN(TestCallSipp)
#include "tst_callsipp.moc"

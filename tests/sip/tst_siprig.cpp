#include "peerprocess.h"
#include "peerwaits.h"
#include "sipprig.h"
#include "siptestcore.h"

#include <QHostAddress>
#include <QNetworkDatagram>
#include <QRegularExpression>
#include <QTest>
#include <QUdpSocket>

#include <algorithm>

// The rig itself: the registrar asks for and checks digest credentials, the
// measuring sound card hears the tone of the other side and not its own, and
// every process the rig starts is gone when its owner is.
class TestSipRig : public QObject
{
    Q_OBJECT

private slots:
    void registrarChecksDigestCredentials_data();
    void registrarChecksDigestCredentials();
    void registrarMovesOffAPortTakenBeforeItBinds();
    void registrarRelaysASendersRequestsInOrder();
    void toneCrossesACallBothWays();
    void registeredCoresCallThroughRegistrar();
};

void TestSipRig::registrarChecksDigestCredentials_data()
{
    QTest::addColumn<QString>("password");
    QTest::addColumn<int>("expectedState");
    QTest::newRow("right password") << QStringLiteral("secret") << int(LinphoneRegistrationOk);
    QTest::newRow("wrong password") << QStringLiteral("guess") << int(LinphoneRegistrationFailed);
}

void TestSipRig::registrarChecksDigestCredentials()
{
    QFETCH(QString, password);
    QFETCH(int, expectedState);

    int port = 0;
    {
        std::unique_ptr<PeerProcess> kamailio = SipRig::startKamailioOnFreePort(port, true);
        QVERIFY(kamailio);
        QVERIFY(port > 0);

        SipTestCore alice({QStringLiteral("alice")});
        alice.addAccount(QStringLiteral("sip:alice@127.0.0.1:%1").arg(port),
                         QStringLiteral("sip:127.0.0.1:%1;transport=udp").arg(port), true, password);
        QTRY_COMPARE_WITH_TIMEOUT(int(alice.registrationState()), expectedState, 10000);
        QVERIFY(kamailio->isRunning());
    }
    // The registrar went with its owner: the port is free again.
    const auto portIsFree = [port] {
        return QUdpSocket().bind(QHostAddress::LocalHost, quint16(port));
    };
    QTRY_VERIFY_WITH_TIMEOUT(portIsFree(), 3000);
}

// Another program binds the port drawn for the registrar before the registrar
// does: the registrar comes up on another, and the caller learns which.
void TestSipRig::registrarMovesOffAPortTakenBeforeItBinds()
{
    QUdpSocket taker;
    QVERIFY(taker.bind(QHostAddress::LocalHost, 0));
    const int taken = taker.localPort();
    int draws = 0;
    const auto drawPort = [&draws, taken] {
        return ++draws == 1 ? taken : PeerProcess::freeUdpPort();
    };

    int port = 0;
    std::unique_ptr<PeerProcess> kamailio = SipRig::startKamailioOnFreePort(port, true, drawPort);
    QVERIFY(kamailio);
    QCOMPARE(draws, 2);
    QVERIFY(port > 0 && port != taken);
    SipTestCore alice({QStringLiteral("alice")});
    alice.addAccount(QStringLiteral("sip:alice@127.0.0.1:%1").arg(port),
                     QStringLiteral("sip:127.0.0.1:%1;transport=udp").arg(port), true,
                     QStringLiteral("secret"));
    QTRY_COMPARE_WITH_TIMEOUT(int(alice.registrationState()), int(LinphoneRegistrationOk), 10000);
    QVERIFY(kamailio->isRunning());
}

// A peer that receives a dialog's requests out of order refuses the later
// one (a REFER that overtakes the ACK of the call's 200 gets 491): what one
// sender puts on the wire back to back reaches the next hop in that order.
void TestSipRig::registrarRelaysASendersRequestsInOrder()
{
    int port = 0;
    std::unique_ptr<PeerProcess> kamailio = SipRig::startKamailioOnFreePort(port, false);
    QVERIFY(kamailio);
    QUdpSocket sender;
    QUdpSocket receiver;
    QVERIFY(sender.bind(QHostAddress::LocalHost, 0));
    QVERIFY(receiver.bind(QHostAddress::LocalHost, 0));

    // The registrar resends what is not answered: only the first copy counts.
    QList<int> arrived;
    QObject::connect(&receiver, &QUdpSocket::readyRead, &receiver, [&receiver, &arrived] {
        static const QRegularExpression sequence(QStringLiteral("\\r\\nCSeq: (\\d+) OPTIONS\\r\\n"));
        while (receiver.hasPendingDatagrams()) {
            const QString text = QString::fromLatin1(receiver.receiveDatagram().data());
            const QRegularExpressionMatch match = sequence.match(text);
            if (match.hasMatch() && !arrived.contains(match.captured(1).toInt()))
                arrived << match.captured(1).toInt();
        }
    });
    // Sent in rounds of requests back to back, each round once the one before
    // has arrived: nothing resends what the test sends, and a burst of
    // hundreds outgrows the socket buffers while the registrar's one worker
    // or this thread is busy, so the kernel drops the rest.
    constexpr int kRequests = 200;
    constexpr int kRound = 20;
    for (int number = 1; number <= kRequests; ++number) {
        const QByteArray request =
            QStringLiteral("OPTIONS sip:peer@127.0.0.1:%1 SIP/2.0\r\n"
                           "Via: SIP/2.0/UDP 127.0.0.1:%2;branch=z9hG4bK-order-%3;rport\r\n"
                           "Max-Forwards: 70\r\n"
                           "From: <sip:tester@127.0.0.1>;tag=order\r\n"
                           "To: <sip:peer@127.0.0.1>\r\n"
                           "Call-ID: order@127.0.0.1\r\n"
                           "CSeq: %3 OPTIONS\r\n"
                           "Content-Length: 0\r\n\r\n")
                .arg(receiver.localPort())
                .arg(sender.localPort())
                .arg(number)
                .toLatin1();
        QCOMPARE(sender.writeDatagram(request, QHostAddress::LocalHost, quint16(port)), request.size());
        if (number % kRound == 0)
            QTRY_COMPARE_WITH_TIMEOUT(arrived.size(), number, 10000);
    }
    QCOMPARE(arrived.size(), kRequests);
    QList<int> inOrder = arrived;
    std::sort(inOrder.begin(), inOrder.end());
    QCOMPARE(arrived, inOrder);
}

void TestSipRig::toneCrossesACallBothWays()
{
    SipTestCore alice({QStringLiteral("alice"), 440, 1000});
    SipTestCore bob({QStringLiteral("bob"), 1000, 440, true});
    QVERIFY(alice.invite(bob.addressOf(QStringLiteral("bob"))));
    QTRY_COMPARE_WITH_TIMEOUT(int(alice.lastCallState()), int(LinphoneCallStateStreamsRunning), 10000);
    // Each side hears the other's tone, loud, over a stretch of audio.
    QVERIFY(PeerWaits::hearsTone(alice, 0.8));
    QVERIFY(PeerWaits::hearsTone(bob, 0.8));
    const TestSoundCard::Reception atAlice = alice.soundCard()->reception();
    const TestSoundCard::Reception atBob = bob.soundCard()->reception();
    QVERIFY2(atAlice.rms() > 500, qPrintable(QString::number(atAlice.rms())));
    QVERIFY2(atBob.rms() > 500, qPrintable(QString::number(atBob.rms())));

    // A detector tuned elsewhere hears almost nothing of the tone.
    TestSoundCard probe(linphone_core_get_ms_factory(alice.core()), 0, 700);
    std::vector<short> tone(800);
    for (size_t i = 0; i < tone.size(); ++i)
        tone[i] = short(6000 * std::sin(2 * M_PI * 1000 * double(i) / 8000));
    probe.account(tone.data(), int(tone.size()), 8000);
    QVERIFY(probe.reception().toneShare() < 0.05);

    alice.terminate();
    QTRY_COMPARE_WITH_TIMEOUT(int(bob.lastCallState()), int(LinphoneCallStateReleased), 10000);
}

void TestSipRig::registeredCoresCallThroughRegistrar()
{
    int port = 0;
    std::unique_ptr<PeerProcess> kamailio = SipRig::startKamailioOnFreePort(port, true);
    QVERIFY(kamailio);
    const QString server = QStringLiteral("sip:127.0.0.1:%1;transport=udp").arg(port);
    SipTestCore alice({QStringLiteral("alice")});
    SipTestCore bob({QStringLiteral("bob"), 1000, 440, true});
    alice.addAccount(QStringLiteral("sip:alice@127.0.0.1:%1").arg(port), server, true,
                     QStringLiteral("secret"));
    bob.addAccount(QStringLiteral("sip:bob@127.0.0.1:%1").arg(port), server, true, QStringLiteral("secret"));
    QTRY_COMPARE_WITH_TIMEOUT(int(alice.registrationState()), int(LinphoneRegistrationOk), 10000);
    QTRY_COMPARE_WITH_TIMEOUT(int(bob.registrationState()), int(LinphoneRegistrationOk), 10000);

    // Found by its registration, and in-dialog requests (hold, resume, bye) routed back.
    QVERIFY(alice.invite(QStringLiteral("sip:bob@127.0.0.1:%1").arg(port)));
    QTRY_COMPARE_WITH_TIMEOUT(int(alice.lastCallState()), int(LinphoneCallStateStreamsRunning), 10000);
    alice.pause();
    QTRY_COMPARE_WITH_TIMEOUT(int(bob.lastCallState()), int(LinphoneCallStatePausedByRemote), 5000);
    QTRY_COMPARE_WITH_TIMEOUT(int(alice.lastCallState()), int(LinphoneCallStatePaused), 5000);
    alice.resume();
    QTRY_COMPARE_WITH_TIMEOUT(int(bob.lastCallState()), int(LinphoneCallStateStreamsRunning), 5000);
    bob.terminate();
    QTRY_COMPARE_WITH_TIMEOUT(int(alice.lastCallState()), int(LinphoneCallStateReleased), 5000);
}

QTEST_GUILESS_MAIN(TestSipRig)
#include "tst_siprig.moc"

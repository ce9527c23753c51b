#include "peerprocess.h"
#include "peerwaits.h"
#include "sipprig.h"
#include "siptestcore.h"

#include <QHostAddress>
#include <QTest>
#include <QUdpSocket>

// The rig itself: the registrar asks for and checks digest credentials, the
// measuring sound card hears the tone of the other side and not its own, and
// every process the rig starts is gone when its owner is.
class TestSipRig : public QObject
{
    Q_OBJECT

private slots:
    void registrarChecksDigestCredentials_data();
    void registrarChecksDigestCredentials();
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

    const int port = PeerProcess::freeUdpPort();
    QVERIFY(port > 0);
    {
        std::unique_ptr<PeerProcess> kamailio = SipRig::startKamailio(port, true);
        QVERIFY(kamailio);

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

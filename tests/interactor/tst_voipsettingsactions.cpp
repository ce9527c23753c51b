// The VoIP-settings actions through the queue and the worker thread, against
// the facade's engine with a SIP core and a sound card of known name, and the
// settings store of a new database file in the test's home.
#include "actionqueuetesting.h"
#include "facadetestsetup.h"
#include "fakenetworkpath.h"
#include "getaudiocapturedevices.h"
#include "getaudioplaydevices.h"
#include "getcurrentaudiocapturedevice.h"
#include "getcurrentaudioplaydevice.h"
#include "geticeenabled.h"
#include "getmicgaindb.h"
#include "getnoisesuppression.h"
#include "getzadedodevtransport.h"
#include "networkaccessibility.h"
#include "phoneconfigurator.h"
#include "phonethread.h"
#include "phonethreadprivate.h"
#include "productapplicationsettings.h"
#include "registertypes.h"
#include "setaudiocapturedevice.h"
#include "setaudioplaydevice.h"
#include "seticeenabled.h"
#include "setmicgaindb.h"
#include "setnoisesuppression.h"
#include "settings.h"
#include "setzadedodevtransport.h"
#include "testenvironment.h"
#include "testsoundcard.h"

#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include <mediastreamer2/msfactory.h>

#include <memory>

using namespace Interactor::Action;
using namespace ActionQueueTesting;

namespace {

// Queues an action whose one result signal carries one value, and answers
// the values that reached this thread.
template<typename Action, typename Value, typename Signal>
QList<Value> answersOf(Action *action, Signal signal)
{
    // The lambda is tied to this local receiver, so the connection ends when the receiver is
    // destroyed at return and a late signal can never write into the returned list. The receiver
    // lives on this thread, so a signal the action emits on the worker thread arrives here queued.
    // Only values delivered before drainQueue returns are answered, so a list of exactly one value
    // shows the action answered once.
    QObject receiver;
    QList<Value> values;
    QObject::connect(action, signal, &receiver, [&values](Value value) { values << value; });
    owner()->inqueueAction(action);
    drainQueue();
    return values;
}

// Reads something on the worker thread, where the engine and the store live.
template<typename T> T onWorker(std::function<T(Interactor::Interactor &)> read)
{
    // T{} is what comes back if onFacade never runs the read; onFacade's own result is not checked
    // here.
    T value {};
    onFacade([&](Interactor::Interactor &facade) { value = read(facade); });
    return value;
}

} // namespace

class tst_VoipSettingsActions : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void transportFromFlags_data();
    void transportFromFlags();
    void transportWithoutUdpOrTcpIsRefused_data();
    void transportWithoutUdpOrTcpIsRefused();
    void fixedPortCountsAsOn();
    void microphoneGain_data();
    void microphoneGain();
    void noiseSuppression_data();
    void noiseSuppression();
    void iceAndStunMoveTogetherWithTheProductsServer();
    void audioDevices();

private:
    // Kept for the whole run, since prepareFacadeTest is handed it by reference in initTestCase.
    std::unique_ptr<Platform::FakeNetworkPath> m_network;
    // Made on the engine's media factory once the phone is up, and dropped in cleanupTestCase only
    // after the phone is deinitialized.
    std::unique_ptr<TestSoundCard> m_card;
};

void tst_VoipSettingsActions::initTestCase()
{
    // Checked before anything is created, so a failure stops the run before any settings database
    // is made outside the test's home.
    QVERIFY(TestEnvironment::homeIsIsolated());
    m_network = std::make_unique<Platform::FakeNetworkPath>();
    prepareFacadeTest(*m_network);
    bool initialized = false;
    QVERIFY(onFacade([this, &initialized](Interactor::Interactor &facade) {
        // Settings::instance() is called on the worker thread, where the store is read later,
        // before the phone initializes.
        Settings::instance();
        facade.initializePhoneCallEvents();
        facade.initializePhone();
        // A phone that fails to start leaves the card unmade: the lambda returns early and the
        // QVERIFY after onFacade fails the whole case.
        initialized = facade.phone().IsInitialized();
        if (!initialized)
            return;
        // The card joins the core's media-streamer factory first, and only then are the sound
        // devices reloaded. That order is what puts TestSoundCard::deviceId() into the device
        // lists that audioDevices checks.
        m_card = std::make_unique<TestSoundCard>(
            linphone_core_get_ms_factory(facade.phone().d_func()->GetCore()), 440, 1000);
        facade.phone().GetConfigurator()->ReloadSoundDevices();
    }));
    QVERIFY(initialized);
}

void tst_VoipSettingsActions::cleanupTestCase()
{
    // The engine is shut on its own thread before the card it uses is destroyed on this one.
    QVERIFY(onFacade([](Interactor::Interactor &facade) { facade.phone().Deinit(); }));
    m_card.reset();
    // The worker thread is stopped only if an owner was made, and it must stop within ten seconds.
    if (Interactor::Owner::exists())
        QVERIFY(owner()->stopWorkerThread(std::chrono::seconds(10)));
    // An empty network-accessibility factory is set before the test object, and with it the fake
    // network path, goes away.
    Platform::NetworkAccessibility::setImplFactory({});
}

// Bit 1 is UDP, bit 2 TCP and bit 4 IPv6 off. The store keeps a four-item list: -1 marks UDP or
// TCP on and 0 off, the third item is 0 in every row, and the last holds IPv6 off. For 5 (1|4),
// UDP is on, TCP off and IPv6 off, giving [-1,0,0,true].
void tst_VoipSettingsActions::transportFromFlags_data()
{
    QTest::addColumn<int>("flags");
    QTest::addColumn<QString>("stored");
    QTest::newRow("UDP") << 1 << u"[-1,0,0,false]"_qs;
    QTest::newRow("TCP") << 2 << u"[0,-1,0,false]"_qs;
    QTest::newRow("UDP and TCP") << 3 << u"[-1,-1,0,false]"_qs;
    QTest::newRow("UDP, IPv6 off") << 5 << u"[-1,0,0,true]"_qs;
    QTest::newRow("everything") << 7 << u"[-1,-1,0,true]"_qs;
    // Higher bits mean nothing.
    QTest::newRow("TCP with a high bit") << (2 | 64) << u"[0,-1,0,false]"_qs;
}

// The flags go through the queue, the stored text is then read on the worker thread, and the
// getter's single answer is compared with the flags masked to their three known bits. For 66
// (2|64) it reports 2.
void tst_VoipSettingsActions::transportFromFlags()
{
    QFETCH(int, flags);
    QFETCH(QString, stored);
    owner()->inqueueAction(new IA_SetZadedodevTransport(flags));
    QVERIFY(drainQueue());
    QCOMPARE(onWorker<QString>([](Interactor::Interactor &) {
                 return Settings::instance().voipTransport().value_or(QString());
             }),
             stored);
    const QList<int> reported = answersOf<IA_GetZadedodevTransport, int>(
        new IA_GetZadedodevTransport, &IA_GetZadedodevTransport::transport);
    QCOMPARE(reported, QList<int>({flags & 7}));
}

// No row has bit 1 or bit 2 set, so none of them names a SIP transport.
void tst_VoipSettingsActions::transportWithoutUdpOrTcpIsRefused_data()
{
    QTest::addColumn<int>("flags");
    QTest::newRow("nothing") << 0;
    QTest::newRow("IPv6 off only") << 4;
    QTest::newRow("a high bit only") << 8;
}

// Flags 3 are set first, so the state the refusal must leave behind is known. ignoreMessage also
// fails the row if the refusal warning is never logged.
void tst_VoipSettingsActions::transportWithoutUdpOrTcpIsRefused()
{
    QFETCH(int, flags);
    owner()->inqueueAction(new IA_SetZadedodevTransport(3));
    QVERIFY(drainQueue());
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"refused: no SIP transport"_qs));
    owner()->inqueueAction(new IA_SetZadedodevTransport(flags));
    QVERIFY(drainQueue());
    // The line stays reachable, now and at the next start.
    QCOMPARE(onWorker<QString>([](Interactor::Interactor &) {
                 return Settings::instance().voipTransport().value_or(QString());
             }),
             u"[-1,-1,0,false]"_qs);
    QCOMPARE((answersOf<IA_GetZadedodevTransport, int>(new IA_GetZadedodevTransport,
                                                       &IA_GetZadedodevTransport::transport)),
             QList<int>({3}));
}

// Sets the engine's transport directly, without the store: UDP 0, TCP on port 45127, a third value
// of 0 and IPv6 off true. The getter counts a real port as on, just like -1, so it reports TCP (2)
// plus IPv6 off (4), which is 6, and not UDP.
void tst_VoipSettingsActions::fixedPortCountsAsOn()
{
    QVERIFY(onFacade([](Interactor::Interactor &facade) {
        facade.phone().GetConfigurator()->SetTransport(Transport(0, 45127, 0, true));
    }));
    QCOMPARE((answersOf<IA_GetZadedodevTransport, int>(new IA_GetZadedodevTransport,
                                                       &IA_GetZadedodevTransport::transport)),
             QList<int>({2 | 4}));
}

// -15 is the lowest gain on offer. No row may use -100, which the read below gives for a missing
// stored row.
void tst_VoipSettingsActions::microphoneGain_data()
{
    QTest::addColumn<int>("gain");
    QTest::newRow("the least offered") << -15;
    QTest::newRow("none") << 0;
    QTest::newRow("more") << 6;
}

void tst_VoipSettingsActions::microphoneGain()
{
    QFETCH(int, gain);
    owner()->inqueueAction(new IA_SetMicGainDb(gain));
    QVERIFY(drainQueue());
    // value_or(-100) makes a missing stored row read as a gain that no data row uses, so it fails
    // the comparison.
    QCOMPARE(onWorker<int>([](Interactor::Interactor &) {
                 return Settings::instance().voipMicGainDb().value_or(-100);
             }),
             gain);
    QCOMPARE((answersOf<IA_GetMicGainDb, int>(new IA_GetMicGainDb, &IA_GetMicGainDb::gainDb)),
             QList<int>({gain}));

    // The engine's fraction is cut off, toward zero.
    QVERIFY(onFacade(
        [](Interactor::Interactor &facade) { facade.phone().GetConfigurator()->SetMicGainDb(-4.5f); }));
    // Written straight to the engine, the gain is read back from the engine rather than from the
    // store, which still holds the row's gain. -4.5 gives -4, not the -5 of rounding down, and 2.9
    // gives 2, not 3.
    QCOMPARE((answersOf<IA_GetMicGainDb, int>(new IA_GetMicGainDb, &IA_GetMicGainDb::gainDb)),
             QList<int>({-4}));
    QVERIFY(onFacade(
        [](Interactor::Interactor &facade) { facade.phone().GetConfigurator()->SetMicGainDb(2.9f); }));
    QCOMPARE((answersOf<IA_GetMicGainDb, int>(new IA_GetMicGainDb, &IA_GetMicGainDb::gainDb)),
             QList<int>({2}));
}

// Off is -1, and low, medium and high follow as 0, 1 and 2; each int is cast to the enum as it is.
void tst_VoipSettingsActions::noiseSuppression_data()
{
    QTest::addColumn<int>("mode");
    QTest::newRow("off") << -1;
    QTest::newRow("low") << 0;
    QTest::newRow("medium") << 1;
    QTest::newRow("high") << 2;
}

void tst_VoipSettingsActions::noiseSuppression()
{
    QFETCH(int, mode);
    owner()->inqueueAction(new IA_SetNoiseSuppression(Zadedodev::NoiseSuppressionMode(mode)));
    QVERIFY(drainQueue());
    // As with the gain, -100 marks a missing stored row, and the getter's one answer must be the
    // same mode.
    QCOMPARE(onWorker<int>([](Interactor::Interactor &) {
                 return Settings::instance().noiseSuppressionMode().value_or(-100);
             }),
             mode);
    QCOMPARE((answersOf<IA_GetNoiseSuppression, Zadedodev::NoiseSuppressionMode>(
                 new IA_GetNoiseSuppression, &IA_GetNoiseSuppression::nsMode)),
             QList<Zadedodev::NoiseSuppressionMode>({Zadedodev::NoiseSuppressionMode(mode)}));
}

void tst_VoipSettingsActions::iceAndStunMoveTogetherWithTheProductsServer()
{
    // The product's own ICE/STUN server, which both the store and the engine must end up holding;
    // it must be non-empty for the comparison to prove anything.
    const QString productServer = ProductApplicationSettings::instance()
                                      ->pValueP(ProductApplicationSettings::IceStunServer, QVariant())
                                      .toString();
    QVERIFY(!productServer.isEmpty());
    // Another server is stored just before each setter, yet turning ICE on and turning it off must
    // both put the product's server back. In both cases the ICE flag, the STUN flag and the
    // engine's STUN state all end up equal to on.
    for (const bool on : {true, false}) {
        QVERIFY(onFacade([](Interactor::Interactor &) {
            Settings::instance().setVoipStunServer(u"other.example.org"_qs);
        }));
        auto *setter = new IA_SetIceEnabled(on);
        // The spy is attached before the action is queued, so a done signal emitted as soon as the
        // worker runs the action is still caught.
        QSignalSpy done(setter, &IA_SetIceEnabled::done);
        owner()->inqueueAction(setter);
        QVERIFY(drainQueue());
        QCOMPARE(done.size(), 1);
        const QVariantList stored = onWorker<QVariantList>([on](Interactor::Interactor &facade) {
            Settings &settings = Settings::instance();
            PhoneConfigurator *engine = facade.phone().GetConfigurator();
            // A missing row reads as the opposite, so it shows.
            return QVariantList {settings.voipIceEnabled().value_or(!on),
                                 settings.voipStunEnabled().value_or(!on),
                                 settings.voipStunServer().value_or(QString()), engine->GetStunEnabled(),
                                 engine->GetStunServer()};
        });
        QCOMPARE(stored, QVariantList({on, on, productServer, on, productServer}));
        // The getter reports the ICE state as an int, 1 or 0.
        QCOMPARE((answersOf<IA_GetIceEnabled, int>(new IA_GetIceEnabled, &IA_GetIceEnabled::iceEnbled)),
                 QList<int>({on ? 1 : 0}));
    }
}

void tst_VoipSettingsActions::audioDevices()
{
    const QString card = QString::fromUtf8(TestSoundCard::deviceId());
    // Each getter must answer exactly one list, and the test card's id must be in both.
    const QList<QStringList> capture = answersOf<IA_GetAudioCaptureDevices, QStringList>(
        new IA_GetAudioCaptureDevices, &IA_GetAudioCaptureDevices::resultDevices);
    const QList<QStringList> play = answersOf<IA_GetAudioPlayDevices, QStringList>(
        new IA_GetAudioPlayDevices, &IA_GetAudioPlayDevices::resultDevices);
    QCOMPARE(capture.size(), 1);
    QCOMPARE(play.size(), 1);
    QVERIFY(capture.first().contains(card));
    QVERIFY(play.first().contains(card));

    // Both setters are queued before a single drain, and each must complete exactly once per pass.
    // On the second pass the card is already the current device.
    for (int twice = 0; twice < 2; ++twice) {
        // Choosing the device in use again still completes.
        auto *setCapture = new IA_SetAudioCaptureDevice(card);
        QSignalSpy captureDone(setCapture, &IA_SetAudioCaptureDevice::completed);
        auto *setPlay = new IA_SetAudioPlayDevice(card);
        QSignalSpy playDone(setPlay, &IA_SetAudioPlayDevice::completed);
        owner()->inqueueAction(setCapture);
        owner()->inqueueAction(setPlay);
        QVERIFY(drainQueue());
        QCOMPARE(captureDone.size(), 1);
        QCOMPARE(playDone.size(), 1);
    }
    // Afterwards the current devices must all be the card, both as the getters report them and as
    // the store keeps them.
    QCOMPARE((answersOf<IA_GetCurrentAudioCaptureDevice, QString>(
                 new IA_GetCurrentAudioCaptureDevice, &IA_GetCurrentAudioCaptureDevice::resultDevice)),
             QList<QString>({card}));
    QCOMPARE((answersOf<IA_GetCurrentAudioPlayDevice, QString>(new IA_GetCurrentAudioPlayDevice,
                                                               &IA_GetCurrentAudioPlayDevice::resultDevice)),
             QList<QString>({card}));
    const QStringList stored = onWorker<QStringList>([](Interactor::Interactor &) {
        return QStringList {Settings::instance().captureDevice(), Settings::instance().playDevice()};
    });
    QCOMPARE(stored, QStringList({card, card}));
}

QTEST_GUILESS_MAIN(tst_VoipSettingsActions)
#include "tst_voipsettingsactions.moc"

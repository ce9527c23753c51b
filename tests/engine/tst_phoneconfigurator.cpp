/*
 * Tests PhoneConfigurator, CodecSorter, DeviceConfigurator and the noise-suppression attachment
 * against a live local SIP core that is paired with a peer core. Each test gets fresh cores and a
 * configurator from init(). The configurator reaches the local core only through m_getter.
 * cleanup() tears down in a fixed order: configurator first, then calls and suppression on the
 * still-living core, then the cores. Call tests go through establishCall and endCall, so audio is
 * really flowing before anything is measured and the call is fully released before the next one.
 * audioPayloadOrder turns the core's payload list into strings, so order and enabled state compare
 * as plain lists.
 */
#include "codecsorter.h"
#include "deviceconfigurator.h"
#include "icoregetter.h"
#include "peerwaits.h"
#include "phoneconfigurator.h"
#include "phoneconfiguratorprivate.h"
#include "sdk/noisesuppression.h"
#include "siptestcore.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

// Hands out whatever core is stored in `core`. With the default null, a configurator built on it
// has no core at all, as withoutCoreEverythingIsNeutral relies on.
class CoreGetter final : public ICoreGetter
{
public:
    LinphoneCore *GetCore() const override { return core; }
    LinphoneCore *core = nullptr;
};

// Each payload becomes "mime/rate", with " off" appended when disabled, for example "PCMU/8000
// off". Entries keep the core's own order, so two calls can be compared to detect reordering.
QStringList audioPayloadOrder(LinphoneCore *core)
{
    QStringList order;
    bctbx_list_t *payloads = linphone_core_get_audio_payload_types(core);
    for (const bctbx_list_t *node = payloads; node; node = bctbx_list_next(node)) {
        auto *payload = static_cast<LinphonePayloadType *>(bctbx_list_get_data(node));
        order.append(QStringLiteral("%1/%2%3")
                         .arg(QString::fromUtf8(linphone_payload_type_get_mime_type(payload)))
                         .arg(linphone_payload_type_get_clock_rate(payload))
                         .arg(linphone_payload_type_enabled(payload) ? QString() : QStringLiteral(" off")));
    }
    // The returned list holds a reference to each payload, so the list and those references are
    // released together.
    bctbx_list_free_with_data(payloads, reinterpret_cast<bctbx_list_free_func>(linphone_payload_type_unref));
    return order;
}

} // namespace

class TestPhoneConfigurator : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void withoutCoreEverythingIsNeutral();
    void defaultConfigSettings();

    void codecsSwitchByMimeTypeInAnyCase();
    void codecOrderIsLeftToTheLibrary();
    void blackListedCodec();

    void approximateDeviceMatch_data();
    void approximateDeviceMatch();
    void devicesOfTheCore();
    void defaultEntryChangesNoCoreDevice();
    void destroyedCoreIsForgotten();
    void noiseSuppressionReadBack_data();
    void noiseSuppressionReadBack();
    void dtmfAmplitudeDefault();

    void suppressionCleansEveryCallsReceivedAudio();
    void suppressionOffLeavesCallsAlone();
    void changeDuringCallWaitsForTheNextCall();
    void echoCancellationChoiceSurvivesSuppression();
    void suppressionWithEchoCancellationKeepsBothDirections();

    void transportRoundTrip_data();
    void transportRoundTrip();

private:
    // Calls the peer and waits for audio both ways.
    bool establishCall();
    void endCall();

    // The core under test; its calls, devices and codecs are what the checks read.
    std::unique_ptr<SipTestCore> m_local;
    std::unique_ptr<SipTestCore> m_peer;
    // Declared before m_configurator, so on destruction the configurator goes first and never
    // outlives the getter it reads through.
    CoreGetter m_getter;
    std::unique_ptr<PhoneConfigurator> m_configurator;
};

void TestPhoneConfigurator::init()
{
    // The two cores get the same pair of numbers in swapped order, and only the peer has the last
    // option set.
    m_local = std::make_unique<SipTestCore>(SipTestCore::Options {QStringLiteral("local"), 440, 1000, false});
    m_peer = std::make_unique<SipTestCore>(SipTestCore::Options {QStringLiteral("peer"), 1000, 440, true});
    m_getter.core = m_local->core();
    // The private object gets the getter rather than the core, so the configurator follows
    // whatever m_getter.core holds.
    m_configurator = std::make_unique<PhoneConfigurator>(new PhoneConfiguratorPrivate(nullptr, &m_getter));
}

void TestPhoneConfigurator::cleanup()
{
    // Reset before anything else, so the configurator never touches a core that is being torn
    // down.
    m_configurator.reset();
    if (m_local) {
        linphone_core_terminate_all_calls(m_local->core());
        // Detached while the core still exists; destroyedCoreIsForgotten covers a core that goes
        // away without this step.
        ZelSdk::detachNoiseSuppression(m_local->core());
    }
    m_peer.reset();
    m_local.reset();
    // Cleared so no test sees a pointer to the destroyed core.
    m_getter.core = nullptr;
}

void TestPhoneConfigurator::destroyedCoreIsForgotten()
{
    // A core that goes without being detached: a later core's filters made
    // in a factory at the same address must not reach the dead one.
    auto gone = std::make_unique<SipTestCore>(SipTestCore::Options {QStringLiteral("gone")});
    ZelSdk::attachNoiseSuppression(gone->core());
    QVERIFY(ZelSdk::noiseSuppressionAttached(gone->core()));
    MSFactory *factory = linphone_core_get_ms_factory(gone->core());
    // Only the return value is checked; the policy written through the pointer is ignored.
    int policy = 0;
    QVERIFY(ZelSdk::noiseSuppressionPolicyFor(factory, &policy));
    // Destroyed without a detach: lookups by the old factory address must then fail rather than
    // reach the freed core.
    gone.reset();
    QVERIFY(!ZelSdk::noiseSuppressionPolicyFor(factory, &policy));
    QVERIFY(!ZelSdk::echoCancellationFor(factory));

    // Detaching and attaching again follows the core as before.
    ZelSdk::attachNoiseSuppression(m_local->core());
    ZelSdk::detachNoiseSuppression(m_local->core());
    QVERIFY(!ZelSdk::noiseSuppressionAttached(m_local->core()));
    ZelSdk::attachNoiseSuppression(m_local->core());
    QVERIFY(ZelSdk::noiseSuppressionAttached(m_local->core()));
}

bool TestPhoneConfigurator::establishCall()
{
    m_local->invite(m_peer->addressOf(QStringLiteral("peer")));
    // Ten seconds to reach StreamsRunning, which means the media is negotiated but not that audio
    // has arrived.
    if (!QTest::qWaitFor([this] { return m_local->lastCallState() == LinphoneCallStateStreamsRunning; },
                         10000))
        return false;
    // More than 8000 received samples shows that sound actually reaches the local card, not just
    // that the streams are set up.
    return QTest::qWaitFor([this] { return m_local->soundCard()->reception().samples > 8000; }, 10000);
}

void TestPhoneConfigurator::endCall()
{
    m_local->terminate();
    // Released is the last call state, so the next establishCall starts with no call left on
    // either side.
    QTRY_COMPARE_WITH_TIMEOUT(m_local->lastCallState(), LinphoneCallStateReleased, 10000);
}

void TestPhoneConfigurator::withoutCoreEverythingIsNeutral()
{
    CoreGetter none;
    PhoneConfigurator configurator(new PhoneConfiguratorPrivate(nullptr, &none));
    QCOMPARE(configurator.GetNoiseSuppressionMode(), Zadedodev::NoiseSuppressionOff);
    // With no core every getter falls back to a fixed value: no suppression, this video size,
    // all-zero transport and empty lists.
    QCOMPARE(configurator.GetPreferedVideoSizeRaw(), QSize(352, 328));
    QCOMPARE(configurator.GetTransport(), Transport(0, 0, 0, false));
    QVERIFY(configurator.GetAudioCaptureDevices().isEmpty());
    QVERIFY(configurator.GetCurrentAudioRingerDevice().isEmpty());
    QVERIFY(configurator.GetRingFile().isEmpty());
    QVERIFY(!configurator.SetAudioPlayDevice(QStringLiteral("x")));
    QVERIFY(configurator.GetCodecList().isEmpty());
    QSignalSpy muted(&configurator, &PhoneConfigurator::microphoneMuteChanged);
    // Even without a core the mute request emits its signal once. The signal carries false,
    // because the microphone could not be muted.
    configurator.muteMicrophone(true);
    QCOMPARE(muted.count(), 1);
    QCOMPARE(muted.first().first().toBool(), false);

    // Built without a core: the DTMF amplitude reads 0 and setting any capture device fails.
    DeviceConfigurator devices;
    QCOMPARE(devices.GetDtmfPlayerAmplitude(), 0.0f);
    QVERIFY(!devices.SetAudioCaptureDevice(QString()));
}

void TestPhoneConfigurator::defaultConfigSettings()
{
    // Switched on first, so defaultConfig's switching it off is a real change and emits exactly
    // one signal.
    linphone_core_enable_echo_cancellation(m_local->core(), true);
    QSignalSpy echo(m_configurator.get(), &PhoneConfigurator::systemEchoCancellationChanged);
    m_configurator->defaultConfig();
    QCOMPARE(echo.count(), 1);
    QCOMPARE(echo.first().first().toBool(), false);
    QVERIFY(!linphone_core_echo_cancellation_enabled(m_local->core()));
    // These are the incoming-call and no-RTP timeouts in seconds that defaultConfig sets.
    QCOMPARE(linphone_core_get_inc_timeout(m_local->core()), 90);
    QCOMPARE(linphone_core_get_nortp_timeout(m_local->core()), 30);
    QVERIFY(!m_configurator->VideoEnabled());
    // The lists put the system entry first, then the library's devices.
    const QStringList capture = m_configurator->GetAudioCaptureDevices();
    // At least the system entry plus the test sound card.
    QVERIFY(capture.size() >= 2);
    QVERIFY(capture.first().startsWith(QStringLiteral("Same as System (")));
    QVERIFY(capture.contains(QString::fromUtf8(TestSoundCard::deviceId())));
    // Right after defaultConfig the current capture device is reported as the system entry.
    QCOMPARE(m_configurator->GetCurrentAudioCaptureDevice(), capture.first());
}

void TestPhoneConfigurator::codecsSwitchByMimeTypeInAnyCase()
{
    CodecSorter codecs(m_local->core());
    const QStringList before = audioPayloadOrder(m_local->core());
    QVERIFY(before.contains(QStringLiteral("PCMU/8000")));

    codecs.EnableCodec(QStringLiteral("PCMU"), false);
    QVERIFY(audioPayloadOrder(m_local->core()).contains(QStringLiteral("PCMU/8000 off")));
    // The lookup ignores letter case: "pcmu" finds the PCMU payload disabled above.
    QVERIFY(!codecs.GetCodecEnabled(QStringLiteral("pcmu")));

    // Every rate of one MIME type goes together; one enabled rate is enough.
    const QStringList speex = before.filter(QStringLiteral("speex/"));
    // Needs several speex rates, otherwise the "all rates together" check would prove nothing.
    QVERIFY(speex.size() > 1);
    codecs.EnableCodec(QStringLiteral("Speex"), false);
    const QStringList speexAfter = audioPayloadOrder(m_local->core()).filter(QStringLiteral("speex/"));
    // A single EnableCodec call turned off every speex rate, not just one.
    QCOMPARE(speexAfter.filter(QStringLiteral(" off")).size(), speex.size());
    // One speex rate is switched back on directly through the library, bypassing CodecSorter, to
    // show that GetCodecEnabled reports true when any rate of the type is on.
    bctbx_list_t *payloads = linphone_core_get_audio_payload_types(m_local->core());
    for (const bctbx_list_t *node = payloads; node; node = bctbx_list_next(node)) {
        auto *payload = static_cast<LinphonePayloadType *>(bctbx_list_get_data(node));
        if (qstrcmp(linphone_payload_type_get_mime_type(payload), "speex") == 0) {
            linphone_payload_type_enable(payload, true);
            break;
        }
    }
    bctbx_list_free_with_data(payloads, reinterpret_cast<bctbx_list_free_func>(linphone_payload_type_unref));
    QVERIFY(codecs.GetCodecEnabled(QStringLiteral("SPEEX")));

    const QStringList unchanged = audioPayloadOrder(m_local->core());
    // An unknown name changes nothing in the payload list and reads back as disabled.
    codecs.EnableCodec(QStringLiteral("no-such-codec"), false);
    QCOMPARE(audioPayloadOrder(m_local->core()), unchanged);
    QVERIFY(!codecs.GetCodecEnabled(QStringLiteral("no-such-codec")));

    // The configurator reaches the same core.
    m_configurator->EnableCodec(QStringLiteral("pcmu"), true);
    QVERIFY(m_configurator->GetCodecEnabled(QStringLiteral("PCMU")));
}

void TestPhoneConfigurator::codecOrderIsLeftToTheLibrary()
{
    CodecSorter codecs(m_local->core());
    // The built-in priority table: ten names, with opus first at 0 and g729 last at 9.
    const PhoneContainers::CodecPriorityContainer defaults = codecs.GetDefaultCodecsPriority();
    QCOMPARE(defaults.size(), 10);
    QCOMPARE(defaults.value(QStringLiteral("opus")), 0);
    QCOMPARE(defaults.value(QStringLiteral("g729")), 9);

    const QStringList before = audioPayloadOrder(m_local->core());
    // None of the three resort calls, including the one made through the configurator, changes the
    // core's order.
    codecs.ResortAudioCodecsByDefault();
    codecs.ResortAudioCodecs({{QStringLiteral("pcma"), 0}, {QStringLiteral("pcmu"), 1}});
    m_configurator->ResortAudioCodecs({{QStringLiteral("gsm"), 0}});
    QCOMPARE(audioPayloadOrder(m_local->core()), before);
    QVERIFY(codecs.GetCodecList().isEmpty());
}

void TestPhoneConfigurator::blackListedCodec()
{
    // The match is on the whole name and ignores letter case: "l160" and "l1" do not match, and a
    // null name is not blacklisted.
    QVERIFY(checkCodecOnBlack("l16"));
    QVERIFY(checkCodecOnBlack("L16"));
    QVERIFY(!checkCodecOnBlack("l160"));
    QVERIFY(!checkCodecOnBlack("l1"));
    QVERIFY(!checkCodecOnBlack(nullptr));
}

void TestPhoneConfigurator::approximateDeviceMatch_data()
{
    QTest::addColumn<QStringList>("devices");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("match");
    const QStringList devices {QStringLiteral("PulseAudio: Built-in Audio Analog Stereo"),
                               QStringLiteral("PulseAudio: USB Headset Analog Stereo"),
                               QStringLiteral("ALSA: default device")};
    // "analog STEREO" matches both PulseAudio entries regardless of case; the earlier one in the
    // list wins.
    QTest::newRow("first of two, any case") << devices << QStringLiteral("analog STEREO") << devices.at(0);
    QTest::newRow("part of one") << devices << QStringLiteral("usb headset") << devices.at(1);
    // An empty name picks the first device, and an empty list gives an empty string whatever the
    // name.
    QTest::newRow("empty picks the first") << devices << QString() << devices.at(0);
    QTest::newRow("none") << devices << QStringLiteral("Bluetooth") << QString();
    QTest::newRow("empty list") << QStringList() << QString() << QString();
}

void TestPhoneConfigurator::approximateDeviceMatch()
{
    QFETCH(QStringList, devices);
    QFETCH(QString, name);
    QFETCH(QString, match);
    // A configurator without a core is enough, since the match works only on the list it is given.
    QCOMPARE(DeviceConfigurator().SelectApproximateDevice(devices, name), match);
}

void TestPhoneConfigurator::devicesOfTheCore()
{
    // A second DeviceConfigurator on the same core sees what m_configurator sets, because both
    // read the core itself.
    DeviceConfigurator devices(m_local->core());
    const QString card = QString::fromUtf8(TestSoundCard::deviceId());
    QVERIFY(devices.GetAudioCaptureDevices().contains(card));
    QVERIFY(devices.GetAudioPlayDevices().contains(card));
    // A part of the name in another letter case is enough.
    QVERIFY(m_configurator->SetAudioPlayDevice(QStringLiteral("tonecard")));
    QCOMPARE(devices.GetCurrentAudioPlayDevice(), card);
    // After the play device is set, the ringer also reads back as the test card.
    QCOMPARE(devices.GetCurrentAudioRingerDevice(), card);
    QVERIFY(m_configurator->SetAudioCaptureDevice(QStringLiteral("TONECARD")));
    QCOMPARE(m_configurator->GetCurrentAudioCaptureDevice(), card);
    // A failed set leaves the previous ringer device in place.
    QVERIFY(!devices.SetAudioRingerDevice(QStringLiteral("no such card")));
    QCOMPARE(devices.GetCurrentAudioRingerDevice(), card);

    // Level, microphone gain and ring file each read back exactly as set.
    m_configurator->SetPlayLevel(70);
    QCOMPARE(m_configurator->GetPlayLevel(), 70);
    m_configurator->SetMicGainDb(-3.5f);
    QCOMPARE(m_configurator->GetMicGainDb(), -3.5f);
    m_configurator->SetRingFile(QStringLiteral("/tmp/ring.wav"));
    QCOMPARE(m_configurator->GetRingFile(), QStringLiteral("/tmp/ring.wav"));
}

void TestPhoneConfigurator::defaultEntryChangesNoCoreDevice()
{
    // Run first so the capture list starts with the system entry used below.
    m_configurator->defaultConfig();
    const QString card = QString::fromUtf8(TestSoundCard::deviceId());
    // The core is set to the card directly, so the later failed set can be seen to leave the core
    // untouched.
    linphone_core_set_capture_device(m_local->core(), TestSoundCard::deviceId());
    QVERIFY(m_configurator->SetAudioCaptureDevice(QStringLiteral("ToneCard")));
    QCOMPARE(m_configurator->GetCurrentAudioCaptureDevice(), card);

    const QString systemEntry = m_configurator->GetAudioCaptureDevices().first();
    // Choosing the system entry returns false and does not change the core's capture device.
    QVERIFY(!m_configurator->SetAudioCaptureDevice(systemEntry));
    QCOMPARE(QString::fromUtf8(linphone_core_get_capture_device(m_local->core())), card);
    // The choice is reported as the system entry whatever the core uses.
    QCOMPARE(m_configurator->GetCurrentAudioCaptureDevice(), systemEntry);
}

void TestPhoneConfigurator::noiseSuppressionReadBack_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("read");
    // Modes -1, 0 and 2 read back unchanged; 3 and -5 are out of range and read back as -1, that
    // is, off.
    QTest::newRow("off") << -1 << -1;
    QTest::newRow("mild") << 0 << 0;
    QTest::newRow("strong") << 2 << 2;
    QTest::newRow("3") << 3 << -1;
    QTest::newRow("-5") << -5 << -1;
}

void TestPhoneConfigurator::noiseSuppressionReadBack()
{
    QFETCH(int, stored);
    QFETCH(int, read);
    linphone_core_set_audio_noise_suppression(m_local->core(), stored);
    // The core stores the value as given, out-of-range ones included. The default of 99 would show
    // up if the key were missing.
    QCOMPARE(linphone_config_get_int(linphone_core_get_config(m_local->core()), "sound", "ns_mode", 99),
             stored);
    // The mapping to off for out-of-range values happens in GetNoiseSuppressionMode, not in the
    // stored setting.
    QCOMPARE(int(m_configurator->GetNoiseSuppressionMode()), read);
}

void TestPhoneConfigurator::dtmfAmplitudeDefault()
{
    DeviceConfigurator devices(m_local->core());
    // With a core the default DTMF amplitude is 0.1, unlike the 0 seen without one.
    QCOMPARE(devices.GetDtmfPlayerAmplitude(), 0.1f);
    devices.SetDtmfPlayerAmplitude(0.25f);
    QCOMPARE(devices.GetDtmfPlayerAmplitude(), 0.25f);
}

void TestPhoneConfigurator::suppressionCleansEveryCallsReceivedAudio()
{
    m_configurator->defaultConfig();
    // Set before the call, because a mode change only takes effect at the start of a call.
    m_configurator->SetNoiseSuppressionMode(Zadedodev::NoiseSuppressionModerate);
    QVERIFY(establishCall());
    // The filter works on what arrives from the peer, and the audio goes on
    // to the speaker.
    QTRY_VERIFY_WITH_TIMEOUT(ZelSdk::cleanedFrames(m_local->core()) > 50, 5000);
    QVERIFY(m_local->soundCard()->reception().rms() > 0);
    endCall();

    // The counter adds up across calls, so the second call is judged against the first call's
    // total plus 50.
    const unsigned long long afterFirst = ZelSdk::cleanedFrames(m_local->core());
    QVERIFY(establishCall());
    QTRY_VERIFY_WITH_TIMEOUT(ZelSdk::cleanedFrames(m_local->core()) > afterFirst + 50, 5000);
    endCall();
}

void TestPhoneConfigurator::suppressionOffLeavesCallsAlone()
{
    m_configurator->defaultConfig();
    QCOMPARE(m_configurator->GetNoiseSuppressionMode(), Zadedodev::NoiseSuppressionOff);
    QVERIFY(establishCall());
    // A second of the microphone's audio reaches the peer; each of its frames
    // would have passed the suppressor on the way.
    QVERIFY(PeerWaits::receivesAudio(*m_peer, 50));
    // With suppression off, the counter stays at zero even though a full second of audio passed.
    QCOMPARE(ZelSdk::cleanedFrames(m_local->core()), 0ull);
    // defaultConfig leaves the core's echo cancellation switched off.
    QVERIFY(!linphone_core_echo_cancellation_enabled(m_local->core()));
    endCall();
}

void TestPhoneConfigurator::changeDuringCallWaitsForTheNextCall()
{
    m_configurator->defaultConfig();
    QVERIFY(establishCall());
    // Changed while the call is running, so the current call should keep going without the filter.
    m_configurator->SetNoiseSuppressionMode(Zadedodev::NoiseSuppressionStrong);
    // A second of the microphone's audio after the change reaches the peer.
    QVERIFY(PeerWaits::receivesAudio(*m_peer, 50));
    QCOMPARE(ZelSdk::cleanedFrames(m_local->core()), 0ull);
    endCall();
    // The next call starts with the strong mode in effect and frames get cleaned.
    QVERIFY(establishCall());
    QTRY_VERIFY_WITH_TIMEOUT(ZelSdk::cleanedFrames(m_local->core()) > 50, 5000);
    endCall();
}

void TestPhoneConfigurator::echoCancellationChoiceSurvivesSuppression()
{
    m_configurator->defaultConfig();
    LinphoneCore *core = m_local->core();
    // The core's canceller name is recorded before any change, so it can be checked for
    // restoration at the end.
    const QByteArray ownCanceller = linphone_core_get_echo_canceller_filter_name(core);
    QVERIFY(ownCanceller != "MSWebRTCNS");

    m_configurator->enableSystemEchoCancellation(true);
    QVERIFY(linphone_core_echo_cancellation_enabled(core));
    m_configurator->SetNoiseSuppressionMode(Zadedodev::NoiseSuppressionMild);
    // Turning suppression on replaces the core's echo canceller filter with MSWebRTCNS.
    QCOMPARE(QByteArray(linphone_core_get_echo_canceller_filter_name(core)), QByteArray("MSWebRTCNS"));
    m_configurator->enableSystemEchoCancellation(false);
    // The user's echo-cancellation choice is off, while the core's switch stays on for the
    // suppressor.
    QVERIFY(!m_configurator->systemEchoCancellationEnabled());
    // The slot stays on for the suppressor.
    QVERIFY(linphone_core_echo_cancellation_enabled(core));

    m_configurator->enableSystemEchoCancellation(true);
    m_configurator->SetNoiseSuppressionMode(Zadedodev::NoiseSuppressionOff);
    // Turning suppression off brings back the canceller recorded at the start. The user's choice,
    // set to true again just before, is kept in both the core and the configurator.
    QCOMPARE(QByteArray(linphone_core_get_echo_canceller_filter_name(core)), ownCanceller);
    QVERIFY(linphone_core_echo_cancellation_enabled(core));
    QVERIFY(m_configurator->systemEchoCancellationEnabled());
}

void TestPhoneConfigurator::suppressionWithEchoCancellationKeepsBothDirections()
{
    m_configurator->defaultConfig();
    m_configurator->enableSystemEchoCancellation(true);
    m_configurator->SetNoiseSuppressionMode(Zadedodev::NoiseSuppressionModerate);
    QVERIFY(establishCall());
    QTRY_VERIFY_WITH_TIMEOUT(ZelSdk::cleanedFrames(m_local->core()) > 50, 5000);
    // The microphone, now through the echo canceller of the same filter,
    // still reaches the peer.
    m_peer->soundCard()->resetReception();
    QTRY_VERIFY_WITH_TIMEOUT(m_peer->soundCard()->reception().samples > 8000, 5000);
    QVERIFY(m_peer->soundCard()->reception().rms() > 0);
    endCall();
}

void TestPhoneConfigurator::transportRoundTrip_data()
{
    QTest::addColumn<Transport>("set");
    QTest::addColumn<Transport>("read");
    // A UDP-only setting, and a UDP port of -1 with TCP 5061, each read back exactly as set.
    QTest::newRow("udp only") << Transport(5060, 0, 0, false) << Transport(5060, 0, 0, false);
    QTest::newRow("random udp, tcp") << Transport(-1, 5061, 0, false) << Transport(-1, 5061, 0, false);
}

void TestPhoneConfigurator::transportRoundTrip()
{
    QFETCH(Transport, set);
    QFETCH(Transport, read);
    m_configurator->SetTransport(set);
    QCOMPARE(m_configurator->GetTransport(), read);

    // No open port: only IPv6 changes.
    m_configurator->SetTransport(Transport(0, 0, 0, true));
    Transport expected = read;
    expected.disableIPv6(true);
    QCOMPARE(m_configurator->GetTransport(), expected);
}

QTEST_MAIN(TestPhoneConfigurator)
#include "tst_phoneconfigurator.moc"

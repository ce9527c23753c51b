#include "audiodevices.h"
#include "icoregetter.h"
#include "peerprocess.h"
#include "phoneconfigurator.h"
#include "phoneconfiguratorprivate.h"
#include "siptestcore.h"

#include <QAudioDevice>
#include <QDir>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>

#include <chrono>
#include <memory>

namespace {

constexpr int kWaitMs = 5000;
// The server's start-up: generous, for a machine whose other cores are busy.
constexpr int kStartWaitMs = 60000;
// A watch that looks at the system far more often than the product's.
constexpr std::chrono::milliseconds kQuickWatch {10};

// A PulseAudio server of the test's own, with null sinks for devices: the
// system's device set changes under the test's control, and no real sound
// device is ever touched.
class PulseServer
{
public:
    bool start()
    {
        const QString program = QStandardPaths::findExecutable(QStringLiteral("pulseaudio"));
        if (program.isEmpty())
            return false;
        m_socket = QDir(m_server.folder()).filePath(QStringLiteral("native"));
        qputenv("PULSE_SERVER", QByteArray("unix:") + QFile::encodeName(m_socket));
        m_server.process().setProcessEnvironment(QProcessEnvironment::systemEnvironment());
        if (!m_server.start(
                program,
                {QStringLiteral("-n"), QStringLiteral("--daemonize=no"),
                 QStringLiteral("--exit-idle-time=-1"), QStringLiteral("--disable-shm=yes"),
                 QStringLiteral("--use-pid-file=no"), QStringLiteral("--system=no"), QStringLiteral("-L"),
                 QStringLiteral("module-native-protocol-unix auth-anonymous=1 socket=%1").arg(m_socket)}))
            return false;
        return QTest::qWaitFor([this] { return pactl({QStringLiteral("info")}); }, kStartWaitMs);
    }

    // The module index of a new null sink described as `description`.
    int addSink(const QString &name, const QString &description)
    {
        QByteArray out;
        if (!pactl({QStringLiteral("load-module"), QStringLiteral("module-null-sink"),
                    QStringLiteral("sink_name=%1").arg(name),
                    QStringLiteral("sink_properties=device.description=%1").arg(description)},
                   &out))
            return -1;
        return out.trimmed().toInt();
    }
    bool removeModule(int module)
    {
        return pactl({QStringLiteral("unload-module"), QString::number(module)});
    }
    bool setDefaultSink(const QString &name) { return pactl({QStringLiteral("set-default-sink"), name}); }

private:
    bool pactl(const QStringList &arguments, QByteArray *out = nullptr)
    {
        QProcess process;
        process.start(QStringLiteral("pactl"), arguments);
        if (!process.waitForFinished(kWaitMs) || process.exitCode() != 0)
            return false;
        if (out)
            *out = process.readAllStandardOutput();
        return true;
    }

    PeerProcess m_server;
    QString m_socket;
};

class CoreGetter final : public ICoreGetter
{
public:
    LinphoneCore *GetCore() const override { return core; }
    LinphoneCore *core = nullptr;
};

QString defaultOutput()
{
    return QMediaDevices::defaultAudioOutput().description();
}

// The playback cards the SIP library itself lists ("PulseAudio: Alpha"),
// asked directly rather than through the code under test.
QStringList libraryPlaybackCards(LinphoneCore *core)
{
    QStringList cards;
    bctbx_list_t *devices = linphone_core_get_extended_audio_devices(core);
    for (bctbx_list_t *item = devices; item; item = bctbx_list_next(item)) {
        const auto *device = static_cast<const LinphoneAudioDevice *>(bctbx_list_get_data(item));
        if (linphone_audio_device_has_capability(device, LinphoneAudioDeviceCapabilityPlay))
            cards << QString::fromUtf8(linphone_audio_device_get_driver_name(device)) + QStringLiteral(": ")
                    + QString::fromUtf8(linphone_audio_device_get_device_name(device));
    }
    bctbx_list_free_with_data(devices, [](void *device) {
        linphone_audio_device_unref(static_cast<LinphoneAudioDevice *>(device));
    });
    return cards;
}

} // namespace

class TestAudioDevices : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();

    void initAnnouncesTheSystemDefault();
    void listsPutTheSystemEntryFirst();
    void choosingAnEntry();
    void followsTheSystemDefaultWhileChosen();
    void fixedDeviceStaysWhilePresent();
    void goneDeviceFallsBackToTheSystemDefault();
    void configuratorHandsTheDefaultToTheCore();

private:
    PulseServer m_pulse;
    int m_alpha = -1;
    int m_beta = -1;
};

void TestAudioDevices::initTestCase()
{
    // Before Qt Multimedia first asks for devices, so that it asks this server.
    QVERIFY2(m_pulse.start(), "pulseaudio did not start");
}

void TestAudioDevices::init()
{
    // Every case starts from two sinks, Alpha the default.
    if (m_alpha < 0)
        m_alpha = m_pulse.addSink(QStringLiteral("alpha"), QStringLiteral("Alpha"));
    if (m_beta < 0)
        m_beta = m_pulse.addSink(QStringLiteral("beta"), QStringLiteral("Beta"));
    QVERIFY(m_alpha >= 0 && m_beta >= 0);
    QVERIFY(m_pulse.setDefaultSink(QStringLiteral("alpha")));
    QTRY_COMPARE_WITH_TIMEOUT(defaultOutput(), QStringLiteral("Alpha"), kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(QMediaDevices::audioOutputs().size(), 2, kWaitMs);
}

void TestAudioDevices::initAnnouncesTheSystemDefault()
{
    AudioDevices outputs(AudioDevices::Output);
    QSignalSpy announced(&outputs, &AudioDevices::defaultDeviceChanged);
    outputs.init();
    QCOMPARE(announced.count(), 1);
    QCOMPARE(announced.first().first().toString(), QStringLiteral("Alpha"));
    QCOMPARE(outputs.devices(), QStringList {QStringLiteral("Same as System (Alpha)")});
    QVERIFY(outputs.currentDeviceIsDefault());
    // Qt Multimedia announces no change of the system's devices: the list
    // looks for itself, once a second.
    QCOMPARE(outputs.systemWatchInterval(), std::chrono::milliseconds(1000));
}

void TestAudioDevices::listsPutTheSystemEntryFirst()
{
    AudioDevices outputs(AudioDevices::Output);
    outputs.setDevices({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    QCOMPARE(outputs.devices(),
             (QStringList {QStringLiteral("Same as System (Alpha)"), QStringLiteral("a"), QStringLiteral("b"),
                           QStringLiteral("c")}));
    outputs.setDevices({});
    QCOMPARE(outputs.devices(), QStringList {QStringLiteral("Same as System (Alpha)")});
}

void TestAudioDevices::choosingAnEntry()
{
    AudioDevices outputs(AudioDevices::Output);
    // Before the list is filled even the system entry's text is a fixed choice.
    outputs.setCurrentDeviceIsDefault(outputs.defaultDeviceDescription());
    QVERIFY(!outputs.currentDeviceIsDefault());

    outputs.setDevices({QStringLiteral("PulseAudio: Alpha")});
    outputs.setCurrentDeviceIsDefault(QStringLiteral("PulseAudio: Alpha"));
    QVERIFY(!outputs.currentDeviceIsDefault());
    outputs.setCurrentDeviceIsDefault(QStringLiteral("Same as System (Alpha)"));
    QVERIFY(outputs.currentDeviceIsDefault());
    // The comparison is exact.
    outputs.setCurrentDeviceIsDefault(QStringLiteral("same as system (alpha)"));
    QVERIFY(!outputs.currentDeviceIsDefault());
}

void TestAudioDevices::followsTheSystemDefaultWhileChosen()
{
    AudioDevices outputs(AudioDevices::Output);
    // The list's own watch finds the change, only sooner than the product's.
    outputs.setSystemWatchInterval(kQuickWatch);
    outputs.init();
    QSignalSpy announced(&outputs, &AudioDevices::defaultDeviceChanged);
    // Qt Multimedia 6.4 reads the server's default again when the device set
    // changes, not when only the default moves: unplugging the default
    // device is the change it sees.
    QVERIFY(m_pulse.removeModule(m_alpha));
    m_alpha = -1;
    QTRY_VERIFY_WITH_TIMEOUT(
        !announced.isEmpty() && announced.last().first().toString() == QStringLiteral("Beta"), kWaitMs);
    QVERIFY(outputs.currentDeviceIsDefault());
    QCOMPARE(announced.count(), 1);
    // While following, the entry itself is rebuilt only with the next filling.
    QCOMPARE(outputs.devices().first(), QStringLiteral("Same as System (Alpha)"));
    outputs.setDevices({});
    QCOMPARE(outputs.devices().first(), QStringLiteral("Same as System (Beta)"));
}

void TestAudioDevices::fixedDeviceStaysWhilePresent()
{
    AudioDevices outputs(AudioDevices::Output);
    outputs.init();
    outputs.setDevices({QStringLiteral("Beta")});
    outputs.setCurrentDeviceIsDefault(QStringLiteral("Beta"));
    QSignalSpy announced(&outputs, &AudioDevices::defaultDeviceChanged);
    const int gamma = m_pulse.addSink(QStringLiteral("gamma"), QStringLiteral("Gamma"));
    QVERIFY(gamma >= 0);
    QTRY_COMPARE_WITH_TIMEOUT(QMediaDevices::audioOutputs().size(), 3, kWaitMs);
    // The list looks once Qt Multimedia sees the new device, and again once
    // it sees it gone: each look finds a change, and the chosen device in place.
    outputs.checkSystemDevices();
    const qsizetype withGamma = announced.count();
    // Gone before anything is judged: the next case starts from two sinks.
    QVERIFY(m_pulse.removeModule(gamma));
    QCOMPARE(withGamma, 0);
    QTRY_COMPARE_WITH_TIMEOUT(QMediaDevices::audioOutputs().size(), 2, kWaitMs);
    outputs.checkSystemDevices();
    QCOMPARE(announced.count(), 0);
    QVERIFY(!outputs.currentDeviceIsDefault());
    QCOMPARE(outputs.devices(),
             (QStringList {QStringLiteral("Same as System (Alpha)"), QStringLiteral("Beta")}));
}

void TestAudioDevices::goneDeviceFallsBackToTheSystemDefault()
{
    AudioDevices outputs(AudioDevices::Output);
    outputs.init();
    outputs.setDevices({QStringLiteral("Alpha"), QStringLiteral("Beta")});
    outputs.setCurrentDeviceIsDefault(QStringLiteral("Alpha"));
    QSignalSpy announced(&outputs, &AudioDevices::defaultDeviceChanged);

    // Unplugging the chosen device, which was also the default; the list
    // looks once Qt Multimedia has seen it go (its own watch may have looked already).
    QVERIFY(m_pulse.removeModule(m_alpha));
    m_alpha = -1;
    QTRY_VERIFY_WITH_TIMEOUT(
        defaultOutput() == QStringLiteral("Beta") && QMediaDevices::audioOutputs().size() == 1, kWaitMs);
    outputs.checkSystemDevices();
    QCOMPARE(announced.count(), 1);
    QCOMPARE(announced.first().first().toString(), QStringLiteral("Beta"));
    QVERIFY(outputs.currentDeviceIsDefault());
    QCOMPARE(outputs.devices(),
             (QStringList {QStringLiteral("Same as System (Beta)"), QStringLiteral("Alpha"),
                           QStringLiteral("Beta")}));
    // A later look at the same system announces nothing more.
    outputs.checkSystemDevices();
    QCOMPARE(announced.count(), 1);
}

void TestAudioDevices::configuratorHandsTheDefaultToTheCore()
{
    // The SIP core's sound cards come from the same server: the system's
    // default device is found among them by its description.
    SipTestCore local(SipTestCore::Options {QStringLiteral("local"), 440, 1000, false});
    CoreGetter getter;
    getter.core = local.core();
    PhoneConfigurator configurator(new PhoneConfiguratorPrivate(nullptr, &getter));
    // The library hears the test's server: a card missing there is a fault
    // of the machine's set-up, told as such; missing in the configurator's
    // list, it is the configurator's.
    const QStringList cards = libraryPlaybackCards(local.core());
    QVERIFY2(cards.contains(QStringLiteral("PulseAudio: Alpha")),
             qPrintable(QStringLiteral("the SIP library lists no PulseAudio card Alpha, only: ")
                        + cards.join(QStringLiteral(", "))));
    configurator.defaultConfig();
    const QStringList outputs = configurator.GetAudioPlayDevices();
    const QString alpha = outputs.mid(1).filter(QStringLiteral("Alpha")).value(0);
    QVERIFY2(!alpha.isEmpty(), qPrintable(outputs.join(QStringLiteral(", "))));
    QCOMPARE(QString::fromUtf8(linphone_core_get_playback_device(local.core())), alpha);

    QVERIFY(m_pulse.removeModule(m_alpha));
    m_alpha = -1;
    QTRY_VERIFY_WITH_TIMEOUT(
        QString::fromUtf8(linphone_core_get_playback_device(local.core())).contains(QStringLiteral("Beta")),
        kWaitMs);
    QVERIFY(
        QString::fromUtf8(linphone_core_get_ringer_device(local.core())).contains(QStringLiteral("Beta")));
    QCOMPARE(configurator.GetCurrentAudioPlayDevice(), QStringLiteral("Same as System (Beta)"));
}

QTEST_MAIN(TestAudioDevices)
#include "tst_audiodevices.moc"

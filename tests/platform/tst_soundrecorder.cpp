// The sound recorder: the facade's answers over a platform of the test's
// making, and the Linux recorder over Qt Multimedia, on a machine without any
// microphone and against a PulseAudio server of the test's own with a tone
// source for one.
#include "childscenario.h"
#include "linuxsoundrecorderimpl.h"
#include "soundrecorder.h"
#include "soundrecorderimplbase.h"

#include <QAudioDevice>
#include <QDir>
#include <QFile>
#include <QMediaDevices>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

using Platform::SoundRecorder;
using Platform::Private::SoundRecorderImplBase;

namespace {

// Upper bound for process starts, pactl calls and QTRY waits. The wait for recorded sound is three
// times this.
constexpr int kWaitMs = 10000;

// A PulseAudio server for this test alone: no device of the machine is touched
// and the set of microphones is the test's to choose.
class PulseServer
{
public:
    // Asks the server to stop and kills it only if it is still running after the wait, so no
    // pulseaudio process outlives the test.
    ~PulseServer()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.terminate();
        if (!m_process.waitForFinished(kWaitMs)) {
            m_process.kill();
            m_process.waitForFinished(kWaitMs);
        }
    }

    bool start()
    {
        // Without a pulseaudio binary or a usable temporary folder there is no server to run, and
        // start reports failure.
        const QString program = QStandardPaths::findExecutable(QStringLiteral("pulseaudio"));
        if (program.isEmpty() || !m_folder.isValid())
            return false;
        const QString socket = m_folder.filePath(QStringLiteral("native"));
        // Set before the server starts, so this process's audio clients and the pactl children all
        // connect to the socket in the temporary folder.
        qputenv("PULSE_SERVER", QByteArray("unix:") + QFile::encodeName(socket));
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        // The flags: -n loads no default configuration; the server stays in the foreground under
        // QProcess, never exits when idle, and uses no shared memory or pid file as a per-user
        // server; -L loads only the native protocol on the test's socket with anonymous access.
        m_process.start(
            program,
            {QStringLiteral("-n"), QStringLiteral("--daemonize=no"), QStringLiteral("--exit-idle-time=-1"),
             QStringLiteral("--disable-shm=yes"), QStringLiteral("--use-pid-file=no"),
             QStringLiteral("--system=no"), QStringLiteral("-L"),
             QStringLiteral("module-native-protocol-unix auth-anonymous=1 socket=%1").arg(socket)});
        // A started process is not yet a ready server, so pactl info is retried until the server
        // answers on the socket, for up to kWaitMs.
        return m_process.waitForStarted(kWaitMs)
            && QTest::qWaitFor([this] { return pactl({QStringLiteral("info")}); }, kWaitMs);
    }

    // A microphone that hears a steady tone.
    bool addToneSource(const QString &name)
    {
        // module-sine-source adds a capture source that produces a sine wave, so a recording gets
        // steady input.
        return pactl({QStringLiteral("load-module"), QStringLiteral("module-sine-source"),
                      QStringLiteral("source_name=%1").arg(name), QStringLiteral("rate=44100")});
    }

private:
    bool pactl(const QStringList &arguments)
    {
        QProcess process;
        process.start(QStringLiteral("pactl"), arguments);
        // A pactl call succeeds only if it finishes in time, was not killed, and exits with code
        // 0.
        return process.waitForFinished(kWaitMs) && process.exitStatus() == QProcess::NormalExit
            && process.exitCode() == 0;
    }

    QTemporaryDir m_folder;
    QProcess m_process;
};

// A platform that answers as the test says.
struct FakeRecorder : SoundRecorderImplBase
{
    // The most recently made fake, so a test can reach the instance the facade's factory created.
    // It is cleared on destruction so that it never points at a deleted fake.
    static inline FakeRecorder *last = nullptr;
    // What record() returns. Only RecordingStarted switches recording on.
    RecordResult answer = RecordingStarted;
    bool recording = false;
    // Counts every stop() call, whether or not a recording was running.
    int stops = 0;

    FakeRecorder() { last = this; }
    ~FakeRecorder() override
    {
        if (last == this)
            last = nullptr;
    }
    bool isRecording() const override { return recording; }
    RecordResult record() override
    {
        recording = answer == RecordingStarted;
        return answer;
    }
    void stop() override
    {
        ++stops;
        if (recording) {
            // Only a stop that ends a running recording sets a file path and a four-second
            // duration. A stop while idle leaves both as they were.
            setLastFilePath(QStringLiteral("file:///cache/VOICE1.m4a"));
            setLastFileDuration(4);
        }
        recording = false;
    }
    // Plays a platform that ends the recording on its own and announces it through the base
    // class's recordingEnded().
    void endByItself()
    {
        recording = false;
        recordingEnded();
    }
};

QStringList voiceFiles()
{
    // Names matching VOICE*.m4a in the application's cache folder, where the Linux recorder is
    // expected to put its files.
    return QDir(QStandardPaths::writableLocation(QStandardPaths::CacheLocation))
        .entryList({QStringLiteral("VOICE*.m4a")}, QDir::Files);
}

// A machine without any sound server, so without any microphone. Failures
// are told on standard error.
int noMicrophoneScenario()
{
    Platform::SoundRecorder recorder;
    int changes = 0;
    QList<Platform::SoundRecorder::Error> errors;
    QObject::connect(&recorder, &Platform::SoundRecorder::isRecordingChanged, [&changes] { ++changes; });
    QObject::connect(&recorder, &Platform::SoundRecorder::error,
                     [&errors](Platform::SoundRecorder::Error error) { errors.append(error); });
    // The scenario relies on PULSE_SERVER leading to no server. If a microphone is still listed,
    // exit code 2 sets a broken setup apart from a failed check.
    if (!QMediaDevices::audioInputs().isEmpty()) {
        qCritical("the machine lists a microphone");
        return 2;
    }
    recorder.record();
    // Exactly one error is expected, the no-microphone one. The recorder must not announce a
    // change or leave a path, a duration or a file behind.
    const bool reported =
        errors == QList<Platform::SoundRecorder::Error> {Platform::SoundRecorder::NoMicrohponeError};
    const bool untouched = changes == 0 && !recorder.isRecording() && recorder.getLastFilePath().isEmpty()
        && recorder.getLastFileDuration() == 0 && voiceFiles().isEmpty();
    if (!reported || !untouched) {
        qCritical("errors %d, changes %d, recording %d, files %d", int(errors.size()), changes,
                  int(recorder.isRecording()), int(voiceFiles().size()));
        // Exit code 1 marks a failed check; the parent shows this process's standard error for the
        // details.
        return 1;
    }
    return 0;
}

} // namespace

class TestSoundRecorder : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void facadeReportsThePlatformsAnswer_data();
    void facadeReportsThePlatformsAnswer();
    void stopAlwaysAnnouncesTheEnd();
    void recordingEndedByThePlatformIsAnnouncedWhileTheFacadeLives();
    void durationsAreWholeSeconds_data();
    void durationsAreWholeSeconds();
    void fileNamesAreVoiceAndUpToSevenDigits();
    void withoutMicrophoneRecordingIsAnError();
    void recordsTheMicrophoneIntoAnM4aFile();

private:
    PulseServer m_pulse;
};

void TestSoundRecorder::initTestCase()
{
    // Before Qt Multimedia first asks for devices, so that it asks this server;
    // a source that comes later is listed but records nothing in Qt 6.4.
    QVERIFY2(m_pulse.start(), "pulseaudio did not start");
    // The tone source is the server's microphone. The wait below ends once Qt Multimedia lists an
    // input from this server.
    QVERIFY(m_pulse.addToneSource(QStringLiteral("tone")));
    QTRY_VERIFY_WITH_TIMEOUT(!QMediaDevices::audioInputs().isEmpty(), kWaitMs);
}

void TestSoundRecorder::facadeReportsThePlatformsAnswer_data()
{
    // answer is the platform's RecordResult, started says whether the facade should report
    // recording, and error is the facade error expected.
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("started");
    QTest::addColumn<int>("error"); // -1: none
    QTest::newRow("started") << int(SoundRecorderImplBase::RecordingStarted) << true << -1;
    QTest::newRow("no capture device")
        << int(SoundRecorderImplBase::NoAudioCaptureDevice) << false << int(SoundRecorder::NoMicrohponeError);
    QTest::newRow("access refused") << int(SoundRecorderImplBase::MicrophoneAccessRefused) << false
                                    << int(SoundRecorder::MicrohponePermissionError);
    // A recorder that could not be made fails without any error signal.
    QTest::newRow("recorder not made") << int(SoundRecorderImplBase::RecorderNotCreated) << false << -1;
}

void TestSoundRecorder::facadeReportsThePlatformsAnswer()
{
    QFETCH(int, answer);
    QFETCH(bool, started);
    QFETCH(int, error);
    // The factory is read when the facade is constructed. It is set just for this construction and
    // cleared right after, so later facades are not built from it.
    SoundRecorder::setImplFactory([] { return std::make_unique<FakeRecorder>(); });
    SoundRecorder recorder;
    SoundRecorder::setImplFactory({});
    // Set after construction but before record(), which is when the fake reads it.
    FakeRecorder::last->answer = SoundRecorderImplBase::RecordResult(answer);
    QSignalSpy changes(&recorder, &SoundRecorder::isRecordingChanged);
    QSignalSpy errors(&recorder, &SoundRecorder::error);

    recorder.record();
    QCOMPARE(changes.count(), started ? 1 : 0);
    if (started)
        QCOMPARE(changes.first().first().toBool(), true);
    QCOMPARE(errors.count(), error < 0 ? 0 : 1);
    if (error >= 0)
        QCOMPARE(errors.first().first().value<SoundRecorder::Error>(), SoundRecorder::Error(error));
    QCOMPARE(recorder.isRecording(), started);
}

void TestSoundRecorder::stopAlwaysAnnouncesTheEnd()
{
    SoundRecorder::setImplFactory([] { return std::make_unique<FakeRecorder>(); });
    SoundRecorder recorder;
    SoundRecorder::setImplFactory({});
    FakeRecorder *platform = FakeRecorder::last;
    QSignalSpy changes(&recorder, &SoundRecorder::isRecordingChanged);

    // The device name reaches the platform and is read back through the facade.
    recorder.setAudioDevice(QStringLiteral("Headset"));
    QCOMPARE(platform->audioDevice(), QStringLiteral("Headset"));
    QCOMPARE(recorder.audioDevice(), QStringLiteral("Headset"));

    // A stop with nothing recording still announces false and leaves no file path or duration.
    recorder.stop();
    QCOMPARE(changes.count(), 1);
    QCOMPARE(changes.takeFirst().first().toBool(), false);
    QCOMPARE(recorder.getLastFilePath(), QString());
    QCOMPARE(recorder.getLastFileDuration(), 0);

    recorder.record();
    recorder.stop();
    // Both stops reach the platform, but only the second, which ends a recording, yields a file.
    QCOMPARE(platform->stops, 2);
    QCOMPARE(changes.last().first().toBool(), false);
    QCOMPARE(recorder.getLastFilePath(), QStringLiteral("file:///cache/VOICE1.m4a"));
    QCOMPARE(recorder.getLastFileDuration(), 4);
}

void TestSoundRecorder::recordingEndedByThePlatformIsAnnouncedWhileTheFacadeLives()
{
    SoundRecorder::setImplFactory([] { return std::make_unique<FakeRecorder>(); });
    auto recorder = std::make_unique<SoundRecorder>();
    SoundRecorder::setImplFactory({});
    FakeRecorder *platform = FakeRecorder::last;
    recorder->record();
    // The spy is made after record(), so it counts only the end announced by the platform.
    QSignalSpy changes(recorder.get(), &SoundRecorder::isRecordingChanged);
    platform->endByItself();
    QCOMPARE(changes.count(), 1);
    QCOMPARE(changes.first().first().toBool(), false);
    QVERIFY(!recorder->isRecording());
}

void TestSoundRecorder::durationsAreWholeSeconds_data()
{
    QTest::addColumn<qint64>("milliseconds");
    QTest::addColumn<int>("seconds");
    // Rounds to the nearest second with halves going up: 2500 ms gives 3, 2499 ms gives 2, and 500
    // ms gives 1.
    QTest::newRow("2.5 s") << qint64(2500) << 3;
    QTest::newRow("2.4 s") << qint64(2400) << 2;
    QTest::newRow("2.499 s") << qint64(2499) << 2;
    QTest::newRow("half a second") << qint64(500) << 1;
    QTest::newRow("nothing") << qint64(0) << 0;
}

void TestSoundRecorder::durationsAreWholeSeconds()
{
    QFETCH(qint64, milliseconds);
    QFETCH(int, seconds);
    QCOMPARE(SoundRecorderImplBase::wholeSeconds(milliseconds), seconds);
}

void TestSoundRecorder::fileNamesAreVoiceAndUpToSevenDigits()
{
    // VOICE followed by 0 or by a number of one to seven digits with no leading zero. Fifty calls
    // check the form over many names.
    const QRegularExpression form(QStringLiteral("^VOICE(0|[1-9]\\d{0,6})\\.m4a$"));
    for (int n = 0; n < 50; ++n) {
        const QString name = Platform::Private::Linux::SoundRecorderImpl::newFileName();
        QVERIFY2(form.match(name).hasMatch(), qPrintable(name));
    }
}

void TestSoundRecorder::withoutMicrophoneRecordingIsAnError()
{
    // An empty temporary folder, so the socket path given in PULSE_SERVER leads to no server and
    // the child sees no microphone.
    QTemporaryDir nowhere;
    // The scenario runs in a child process with its own environment, since this process's Qt
    // Multimedia already uses the test server and its tone source.
    const ChildScenario::Result child =
        ChildScenario::run(QStringLiteral("noMicrophone"), {},
                           {{QStringLiteral("PULSE_SERVER"),
                             QStringLiteral("unix:") + nowhere.filePath(QStringLiteral("none"))}});
    // On failure the message shows the child's standard error, where the scenario writes its
    // qCritical text.
    QVERIFY2(child.finished, child.standardError.constData());
    QVERIFY2(child.exitCode == 0, child.standardError.constData());
}

void TestSoundRecorder::recordsTheMicrophoneIntoAnM4aFile()
{
    // The Linux recorder used directly, without the facade.
    Platform::Private::Linux::SoundRecorderImpl recorder;
    // A name the system does not list records from its default input.
    recorder.setAudioDevice(QStringLiteral("no such microphone"));
    // Records from the server's default input, the tone source.
    QCOMPARE(recorder.record(), SoundRecorderImplBase::RecordingStarted);
    QVERIFY(recorder.isRecording());

    // A second start goes on with the running recording.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Already recording audio")));
    // The warning is expected, and the call still reports RecordingStarted and keeps the running
    // recording.
    QCOMPARE(recorder.record(), SoundRecorderImplBase::RecordingStarted);

    // Sound arrives at its own pace on a busy machine: wait for a second of it.
    QTRY_VERIFY_WITH_TIMEOUT(recorder.recordedMilliseconds() >= 1000, 3 * kWaitMs);
    QVERIFY(recorder.isRecording());
    recorder.stop();
    QVERIFY(!recorder.isRecording());
    // At least a second was recorded and durations are rounded to whole seconds, so the duration
    // is at least 1.
    QVERIFY(recorder.lastFileDuration() >= 1);

    const QDir cache(QStandardPaths::writableLocation(QStandardPaths::CacheLocation));
    const QString lastPath = recorder.lastFilePath();
    const QRegularExpression form(QStringLiteral("^file://%1/VOICE\\d{1,7}\\.m4a$")
                                      .arg(QRegularExpression::escape(cache.absolutePath())));
    // The path must be a file URL in the cache folder. The folder path is escaped because it may
    // contain regular-expression characters.
    QVERIFY2(form.match(lastPath).hasMatch(), qPrintable(lastPath));
    // A single file means the second record() call did not start another recording.
    QCOMPARE(voiceFiles().size(), 1);

    // The file is finished in the background: an MPEG-4 file with AAC audio.
    const QString filePath = QUrl(lastPath).toLocalFile();
    QByteArray content;
    // The file is read again on each try until the moov box appears, which marks the finished
    // MPEG-4 file.
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            QFile file(filePath);
            content = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
            return content.contains("moov");
        }(),
        kWaitMs);
    // Bytes 4 to 7 of an MPEG-4 file hold the first box's type, ftyp, and an mp4a entry marks AAC
    // audio.
    QCOMPARE(content.mid(4, 4), QByteArray("ftyp"));
    QVERIFY(content.contains("mp4a"));

    // Stopping again changes nothing recorded.
    const int duration = recorder.lastFileDuration();
    // A stop while idle must keep the last path and duration.
    recorder.stop();
    QCOMPARE(recorder.lastFilePath(), lastPath);
    QCOMPARE(recorder.lastFileDuration(), duration);
}

int main(int argc, char *argv[])
{
    // The media back end that writes AAC with what Debian installs with Qt, as
    // the program itself chooses it.
    qputenv("QT_MEDIA_BACKEND", "ffmpeg");
    QCoreApplication app(argc, argv);
    // The child run of withoutMicrophoneRecordingIsAnError finds the scenario name in its
    // environment and runs only that scenario, not the test class.
    if (qEnvironmentVariable(ChildScenario::kScenarioVariable) == QStringLiteral("noMicrophone"))
        return noMicrophoneScenario();
    TestSoundRecorder test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_soundrecorder.moc"

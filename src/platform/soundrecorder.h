#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

namespace Platform {

namespace Private {
class SoundRecorderImplBase;
}

// Records voice notes from the microphone into compressed audio files (AAC,
// 44.1 kHz, mono, "VOICE<n>.m4a" in the cache folder). Used on the thread that
// made it.
class SoundRecorder : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool isRecording READ isRecording NOTIFY isRecordingChanged)
    Q_PROPERTY(QString audioDevice READ audioDevice WRITE setAudioDevice)

public:
    // The keys keep the spelling QML and stored names already use.
    enum Error {
        NoMicrohponeError = 0,
        MicrohponePermissionError = 1,
    };
    Q_ENUM(Error)

    using ImplFactory = std::function<std::unique_ptr<Private::SoundRecorderImplBase>()>;

    explicit SoundRecorder(QObject *parent = nullptr);
    ~SoundRecorder() override;

    // The platform behind every recorder made from now on (tests install
    // one); an empty factory restores this desktop's.
    static void setImplFactory(ImplFactory factory);

    bool isRecording() const;
    // The capture device, by its name as the system lists it; an unknown name
    // records from the system's default input.
    QString audioDevice() const;
    void setAudioDevice(const QString &audioDevice);

    // A file URL ("file://…/VOICE<n>.m4a"); empty before the first recording ends.
    Q_INVOKABLE QString getLastFilePath() const;
    // Whole seconds.
    Q_INVOKABLE int getLastFileDuration() const;

public Q_SLOTS:
    // Starts recording (announcing isRecordingChanged(true), also when a
    // recording runs already) or reports why it cannot. A recorder that cannot
    // be made is only logged.
    void record();
    // Ends the recording and announces isRecordingChanged(false), whether one ran or not.
    void stop();

Q_SIGNALS:
    void isRecordingChanged(bool isRecording);
    void error(Platform::SoundRecorder::Error error);

private:
    std::unique_ptr<Private::SoundRecorderImplBase> m_impl;
};

} // namespace Platform

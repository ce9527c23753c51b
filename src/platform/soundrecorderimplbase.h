#pragma once

#include <QString>

#include <functional>

namespace Platform::Private {

// What the sound recorder asks of the platform: record from the microphone
// into a compressed file in the cache folder and tell, once stopped, where the
// file is and how long it runs.
class SoundRecorderImplBase
{
public:
    enum RecordResult {
        // Also when a recording was running already.
        RecordingStarted = 0,
        NoAudioCaptureDevice = 1,
        MicrophoneAccessRefused = 2,
        RecorderNotCreated = 3,
    };

    virtual ~SoundRecorderImplBase();

    virtual void setAudioDevice(const QString &audioDevice);
    QString audioDevice() const { return m_audioDevice; }

    virtual bool isRecording() const = 0;
    virtual RecordResult record() = 0;
    // Finishes a running recording (its path and duration become the last
    // ones); releases a recorder that has stopped by itself; else nothing.
    virtual void stop() = 0;

    // The file URL text of the last finished recording; empty before one.
    QString lastFilePath() const { return m_lastFilePath; }
    // Whole seconds of the last finished recording.
    int lastFileDuration() const { return m_lastFileDuration; }

    // Called when a recording ends without stop(), on the recorder's thread.
    void setRecordingEndedCallback(std::function<void()> callback) { m_recordingEnded = std::move(callback); }

    // Milliseconds to whole seconds, halves away from zero.
    static int wholeSeconds(qint64 milliseconds);

protected:
    void setLastFilePath(const QString &path) { m_lastFilePath = path; }
    void setLastFileDuration(int seconds) { m_lastFileDuration = seconds; }
    void recordingEnded() const
    {
        if (m_recordingEnded)
            m_recordingEnded();
    }

private:
    QString m_lastFilePath;
    QString m_audioDevice;
    int m_lastFileDuration = 0;
    std::function<void()> m_recordingEnded;
};

} // namespace Platform::Private

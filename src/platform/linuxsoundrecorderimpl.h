#pragma once

#include "soundrecorderimplbase.h"

#include <QObject>
#include <QPointer>

class QMediaRecorder;

namespace Platform::Private::Linux {

// The sound recorder over Qt Multimedia: a capture session from the chosen
// (else the default) audio input into an MPEG-4 audio file.
//
// A stopped recorder finishes its file in the background; it is kept until
// then, away from the next recording.
class SoundRecorderImpl : public QObject, public SoundRecorderImplBase
{
    Q_OBJECT

public:
    SoundRecorderImpl();
    ~SoundRecorderImpl() override;

    bool isRecording() const override;
    RecordResult record() override;
    void stop() override;

    // How much sound the running recording holds so far; 0 without one.
    qint64 recordedMilliseconds() const;

    // "VOICE<0..9999999>.m4a".
    static QString newFileName();

private:
    void onError(const QString &description);
    // Lets the current recorder finish its file on its own, then go.
    void release();

    // The session, input and recorder of one recording, all children of this holder.
    QPointer<QObject> m_session;
    QPointer<QMediaRecorder> m_recorder;
    QString m_filePath;
};

} // namespace Platform::Private::Linux

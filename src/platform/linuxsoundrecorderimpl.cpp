/*
 * Records one voice note at a time. record() checks for an input and for an AAC-in-MPEG-4 encoder,
 * builds a capture session, input and recorder as children of one holder object, and starts
 * writing a randomly named file in the cache folder. stop() hands the duration and file URL to the
 * base class. release() then detaches the holder, so a recorder still finishing its file is
 * deleted only once it reports StoppedState. Errors from the current recorder release it and end
 * the recording; errors from an earlier one are ignored.
 */
#include "linuxsoundrecorderimpl.h"

#include "platformlog.h"

#include <QAudioDevice>
#include <QAudioInput>
#include <QDir>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QMediaFormat>
#include <QMediaRecorder>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QUrl>

namespace Platform::Private::Linux {

namespace {

// The input named, else the system's default, else (a system that names no
// default) the first one listed.
QAudioDevice inputNamed(const QString &name)
{
    // A device matches on its description or on its id. An empty name skips the search and goes
    // straight to the default.
    const QList<QAudioDevice> inputs = QMediaDevices::audioInputs();
    for (const QAudioDevice &input : inputs) {
        if (!name.isEmpty() && (input.description() == name || QString::fromUtf8(input.id()) == name))
            return input;
    }
    const QAudioDevice preferred = QMediaDevices::defaultAudioInput();
    // With no inputs at all, the null default is returned.
    return preferred.isNull() && !inputs.isEmpty() ? inputs.first() : preferred;
}

} // namespace

SoundRecorderImpl::SoundRecorderImpl() = default;

SoundRecorderImpl::~SoundRecorderImpl()
{
    // Only the current holder goes at once. Holders released earlier are children of this object
    // and go with it.
    delete m_session.data();
}

QString SoundRecorderImpl::newFileName()
{
    // bounded(10000000) gives 0..9999999 without padding, so "VOICE42.m4a" is possible.
    return QStringLiteral("VOICE%1.m4a").arg(QRandomGenerator::global()->bounded(10000000));
}

bool SoundRecorderImpl::isRecording() const
{
    return m_recorder && m_recorder->recorderState() == QMediaRecorder::RecordingState;
}

qint64 SoundRecorderImpl::recordedMilliseconds() const
{
    return m_recorder ? m_recorder->duration() : 0;
}

SoundRecorderImplBase::RecordResult SoundRecorderImpl::record()
{
    // A second call while recording reports success without starting anything new.
    if (m_recorder) {
        qCWarning(lcPlatform) << Q_FUNC_INFO << " Already recording audio!!!";
        return RecordingStarted;
    }
    if (QMediaDevices::audioInputs().isEmpty())
        return NoAudioCaptureDevice;

    QMediaFormat format(QMediaFormat::Mpeg4Audio);
    if (!format.supportedAudioCodecs(QMediaFormat::Encode).contains(QMediaFormat::AudioCodec::AAC)) {
        qCWarning(lcPlatform) << "Audio Recording Error:"
                              << "this system's media back end writes no AAC in MPEG-4 audio";
        return RecorderNotCreated;
    }
    format.setAudioCodec(QMediaFormat::AudioCodec::AAC);

    const QDir cache(QStandardPaths::writableLocation(QStandardPaths::CacheLocation));
    if (!cache.mkpath(QStringLiteral("."))) {
        qCWarning(lcPlatform) << "Audio Recording Error:"
                              << "no cache folder" << cache.path();
        return RecorderNotCreated;
    }
    m_filePath = cache.absoluteFilePath(newFileName());

    // Parented to this object, so a holder never outlives the recorder object.
    auto *holder = new QObject(this);
    auto *session = new QMediaCaptureSession(holder);
    auto *input = new QAudioInput(inputNamed(audioDevice()), holder);
    auto *recorder = new QMediaRecorder(holder);
    session->setAudioInput(input);
    session->setRecorder(recorder);
    recorder->setMediaFormat(format);
    recorder->setAudioSampleRate(44100);
    recorder->setAudioChannelCount(1);
    recorder->setOutputLocation(QUrl::fromLocalFile(m_filePath));
    connect(recorder, &QMediaRecorder::errorOccurred, this,
            [this, recorder](QMediaRecorder::Error, const QString &description) {
                // Checked against m_recorder so that a released recorder still finishing its file
                // cannot end the current recording.
                if (recorder == m_recorder)
                    onError(description);
            });
    // Made current before record(), so an error signalled during record() is recognised as this
    // recording's.
    m_session = holder;
    m_recorder = recorder;
    recorder->record();
    // An error right after record() undoes everything and reports no recorder.
    if (recorder->error() != QMediaRecorder::NoError) {
        qCWarning(lcPlatform) << "Audio Recording Error:" << recorder->errorString();
        release();
        return RecorderNotCreated;
    }
    return RecordingStarted;
}

void SoundRecorderImpl::stop()
{
    if (!m_recorder)
        return;
    if (m_recorder->recorderState() == QMediaRecorder::RecordingState) {
        // Read before stop(), in whole seconds.
        setLastFileDuration(wholeSeconds(m_recorder->duration()));
        m_recorder->stop();
        // The file is reported only if it was actually recording.
        setLastFilePath(QUrl::fromLocalFile(m_filePath).toString());
    }
    release();
}

void SoundRecorderImpl::onError(const QString &description)
{
    qCWarning(lcPlatform) << "Audio Recording Error:" << description;
    release();
    recordingEnded();
}

void SoundRecorderImpl::release()
{
    QPointer<QObject> holder = m_session;
    QMediaRecorder *recorder = m_recorder;
    m_session.clear();
    m_recorder.clear();
    if (!holder)
        return;
    // A recorder already stopped, or gone, lets the holder go now. Otherwise the holder waits for
    // StoppedState, and the connection ends with the holder.
    if (!recorder || recorder->recorderState() == QMediaRecorder::StoppedState) {
        holder->deleteLater();
        return;
    }
    connect(recorder, &QMediaRecorder::recorderStateChanged, holder.data(),
            [holder](QMediaRecorder::RecorderState state) {
                if (state == QMediaRecorder::StoppedState && holder)
                    holder->deleteLater();
            });
}

} // namespace Platform::Private::Linux

/*
 * A facade that forwards every property and slot to a platform recorder chosen once, in the
 * constructor: the installed factory's product if a factory is set, else the Linux recorder.
 * record() turns the recorder's result into QML signals. The factory is one process-wide value, so
 * changing it affects only recorders made afterwards.
 */
#include "soundrecorder.h"

#include "linuxsoundrecorderimpl.h"
#include "typeregistrars.h"

#include <QPointer>

namespace Platform {

namespace {

const QmlTypeRegistrar<SoundRecorder> s_recorderQmlRegistrar("ZEL.Platform", 1, 0, "SoundRecorder");
const TypeRegistrar<SoundRecorder::Error> s_recorderErrorRegistrar("SoundRecorder::Error");

SoundRecorder::ImplFactory &recorderImplFactory()
{
    // A function-local static, so setImplFactory() and every constructor reach the same object
    // whatever order the statics of different files are initialised in.
    static SoundRecorder::ImplFactory factory;
    return factory;
}

} // namespace

SoundRecorder::SoundRecorder(QObject *parent)
    : QObject(parent)
    , m_impl(recorderImplFactory() ? recorderImplFactory()()
                                   : std::make_unique<Private::Linux::SoundRecorderImpl>())
{
    // A recording that ends by itself (its device went away) ends for QML too.
    const QPointer<SoundRecorder> self(this);
    // The callback holds a QPointer rather than this, so a call that arrives once the QObject is
    // gone emits nothing.
    m_impl->setRecordingEndedCallback([self] {
        if (self)
            emit self->isRecordingChanged(false);
    });
}

SoundRecorder::~SoundRecorder() = default;

void SoundRecorder::setImplFactory(ImplFactory factory)
{
    recorderImplFactory() = std::move(factory);
}

bool SoundRecorder::isRecording() const
{
    return m_impl->isRecording();
}

QString SoundRecorder::audioDevice() const
{
    return m_impl->audioDevice();
}

void SoundRecorder::setAudioDevice(const QString &audioDevice)
{
    m_impl->setAudioDevice(audioDevice);
}

QString SoundRecorder::getLastFilePath() const
{
    return m_impl->lastFilePath();
}

int SoundRecorder::getLastFileDuration() const
{
    return m_impl->lastFileDuration();
}

void SoundRecorder::record()
{
    switch (m_impl->record()) {
    case Private::SoundRecorderImplBase::RecordingStarted:
        emit isRecordingChanged(true);
        break;
    case Private::SoundRecorderImplBase::NoAudioCaptureDevice:
        emit error(NoMicrohponeError);
        break;
    case Private::SoundRecorderImplBase::MicrophoneAccessRefused:
        emit error(MicrohponePermissionError);
        break;
    // Emits neither signal, so QML sees no change and no error.
    case Private::SoundRecorderImplBase::RecorderNotCreated:
        break;
    }
}

void SoundRecorder::stop()
{
    m_impl->stop();
    emit isRecordingChanged(false);
}

} // namespace Platform

/*
 * Shared state of recorder implementations and the rounding of their durations.
 */
#include "soundrecorderimplbase.h"

#include <QtMath>

namespace Platform::Private {

SoundRecorderImplBase::~SoundRecorderImplBase() = default;

void SoundRecorderImplBase::setAudioDevice(const QString &audioDevice)
{
    m_audioDevice = audioDevice;
}

int SoundRecorderImplBase::wholeSeconds(qint64 milliseconds)
{
    // E.g. 1499 ms gives 1, 1500 ms gives 2 and -1500 ms gives -2.
    return int(std::round(double(milliseconds) / 1000.0));
}

} // namespace Platform::Private

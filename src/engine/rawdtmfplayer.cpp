/*
 * Plays a precomputed tone for each dial-pad key on the default audio output. The constructor
 * first checks that the output takes 16 kHz mono 16-bit audio. It then builds the tone cache on
 * the global thread pool and hands it to the player's thread through a watcher, which sets m_ready
 * and emits ready. Each playDtmf starts a fresh QAudioSink and winds down the previous one through
 * stopPlayingLastDtmf. Every sink deletes itself once it is suspended, stopped or idle.
 */
#include "rawdtmfplayer.h"

#include "enginelog.h"

#include <QFutureWatcher>
#include <QMediaDevices>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

namespace {

// Sixteen keys, so the cache holds sixteen generators, each 1000 ms long at 16000 Hz.
const QString kKeys = QStringLiteral("1234567890ABCD*#");
constexpr int kToneMs = 1000;
constexpr short kSampleRate = 16000;
constexpr int kMuteAfterMs = 950;
constexpr int kWindDownMuteMs = 100;
constexpr int kWindDownSuspendMs = 150;

} // namespace

RawDtmfPlayer::RawDtmfPlayer(QObject *parent)
    : QObject(parent)
{
    m_format.setSampleRate(kSampleRate);
    m_format.setChannelCount(1);
    m_format.setSampleFormat(QAudioFormat::Int16);

    const QAudioDevice output = QMediaDevices::defaultAudioOutput();
    // On this path no watcher is made, so m_ready stays false and every playDtmf returns at once.
    if (output.isNull() || !output.isFormatSupported(m_format)) {
        qCWarning(lcEngine).noquote() << "Raw audio format not supported by backend, cannot play dtmf audio.";
        return;
    }
    auto *watcher = new QFutureWatcher<ToneCache>();
    connect(watcher, &QFutureWatcher<ToneCache>::finished, this, [this, watcher] {
        m_toneCache = watcher->result();
        m_ready = true;
        watcher->deleteLater();
        emit ready();
    });
    // Without the player there is nobody to hand the result to.
    connect(this, &QObject::destroyed, watcher, &QObject::deleteLater);
    watcher->setFuture(QtConcurrent::run(&RawDtmfPlayer::buildToneCache));
}

RawDtmfPlayer::~RawDtmfPlayer() = default;

RawDtmfPlayer::ToneCache RawDtmfPlayer::buildToneCache()
{
    ToneCache cache;
    for (const QChar key : kKeys)
        cache.insert(key, QSharedPointer<DtmfRawGenerator>::create(key, kToneMs, kSampleRate));
    return cache;
}

void RawDtmfPlayer::playDtmf(QChar key)
{
    if (!m_ready)
        return;
    // A key outside kKeys makes value() return a null pointer, and the press stays silent.
    const QSharedPointer<DtmfRawGenerator> tone = m_toneCache.value(key);
    if (!tone)
        return;

    auto *sink = new QAudioSink(QMediaDevices::defaultAudioOutput(), m_format);
    sink->setVolume(0.5);
    connect(sink, &QAudioSink::stateChanged, sink, [sink](QAudio::State state) {
        if (state == QAudio::SuspendedState || state == QAudio::StoppedState || state == QAudio::IdleState)
            sink->deleteLater();
    });
    // This runs before m_lastSink is overwritten, so the winding down reaches the previous press's
    // sink.
    stopPlayingLastDtmf();
    m_lastSink = sink;
    // The tones are shared by every press, so the buffer is rewound and a repeated key plays from
    // the start.
    tone->buffer()->reset();
    sink->start(tone->buffer());
    // Mutes the sink at 950 ms, which is 50 ms before the 1000 ms tone ends.
    QTimer::singleShot(kMuteAfterMs, sink, [sink] { sink->setVolume(0); });
}

void RawDtmfPlayer::stopPlayingLastDtmf()
{
    QAudioSink *sink = m_lastSink.data();
    if (!sink)
        return;
    // The old tone is muted after 100 ms and suspended after 150 ms; the suspension triggers its
    // deleteLater.
    QTimer::singleShot(kWindDownMuteMs, sink, [sink] { sink->setVolume(0); });
    QTimer::singleShot(kWindDownSuspendMs, sink, [sink] { sink->suspend(); });
}

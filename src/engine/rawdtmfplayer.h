#pragma once

#include "dtmfrawgenerator.h"

#include <QAudioFormat>
#include <QAudioSink>
#include <QChar>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSharedPointer>

#include <atomic>

// Plays the dial pad's key tones on the default audio output, with no call
// needed. The tones are computed once, in the global thread pool; until then,
// and when there is no output that can play them, a key press is silent.
class RawDtmfPlayer : public QObject
{
    Q_OBJECT
public:
    explicit RawDtmfPlayer(QObject *parent = nullptr);
    ~RawDtmfPlayer() override;

    void playDtmf(QChar key);
    void stopPlayingLastDtmf();

    bool isReady() const { return m_ready; }

signals:
    // The tone cache is filled.
    void ready();

private:
    using ToneCache = QHash<QChar, QSharedPointer<DtmfRawGenerator>>;
    static ToneCache buildToneCache();

    QAudioFormat m_format;
    std::atomic<bool> m_ready {false};
    QPointer<QAudioSink> m_lastSink;
    ToneCache m_toneCache;
};

#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QChar>

#include <memory>

// One DTMF key's dual tone as signed 16-bit mono PCM in the machine's byte
// order, in a buffer ready to play. A character that is no key gives silence.
class DtmfRawGenerator
{
public:
    DtmfRawGenerator(QChar key, int durationMs, short sampleRate);
    virtual ~DtmfRawGenerator();

    DtmfRawGenerator(const DtmfRawGenerator &) = delete;
    DtmfRawGenerator &operator=(const DtmfRawGenerator &) = delete;

    QIODevice *buffer() const { return m_buffer.get(); }

private:
    std::unique_ptr<QByteArray> m_pcm;
    std::unique_ptr<QBuffer> m_buffer;
};

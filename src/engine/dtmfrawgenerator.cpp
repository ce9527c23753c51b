/*
 * Synthesises one DTMF key as raw PCM: a static table maps each key from '#' to 'D' to its pair of
 * angular frequencies. The constructor fills a zeroed byte array with the summed sines and exposes
 * it through a read-only QBuffer. The object owns both the array and the buffer.
 */
#include "dtmfrawgenerator.h"

#include <array>
#include <cmath>

namespace {

constexpr int kFirstCode = '#';
// '#' is 35 and 'D' is 68, so 34 entries cover all sixteen keys; characters in between that are no
// key keep 0 and give silence.
constexpr int kTableSize = 34; // '#' to 'D'
constexpr double kTwoPi = 2.0 * M_PI;

struct FrequencyTables
{
    std::array<double, kTableSize> low {};
    std::array<double, kTableSize> high {};

    FrequencyTables()
    {
        // The ITU-T Q.23 matrix: rows are the low tone, columns the high tone.
        const char *rows[] = {"123A", "456B", "789C", "*0#D"};
        const double lowHz[] = {697, 770, 852, 941};
        const double highHz[] = {1209, 1336, 1477, 1633};
        for (int row = 0; row < 4; ++row) {
            for (int column = 0; column < 4; ++column) {
                const int index = rows[row][column] - kFirstCode;
                low[size_t(index)] = kTwoPi * lowHz[row];
                high[size_t(index)] = kTwoPi * highHz[column];
            }
        }
    }
};

const FrequencyTables &frequencyTables()
{
    static const FrequencyTables tables;
    return tables;
}

} // namespace

DtmfRawGenerator::DtmfRawGenerator(QChar key, int durationMs, short sampleRate)
    : m_pcm(std::make_unique<QByteArray>())
    , m_buffer(std::make_unique<QBuffer>())
{
    // Two bytes per sample: 100 ms at 8000 Hz gives 2*100*8000/1000 = 1600 bytes, 800 samples; the
    // 64-bit product cannot overflow int arithmetic.
    const qsizetype byteCount = qsizetype(2LL * durationMs * sampleRate / 1000);
    m_pcm->resize(byteCount > 0 ? byteCount : 0);
    m_pcm->fill('\0');

    const int index = key.unicode() - kFirstCode;
    double omegaLow = 0;
    double omegaHigh = 0;
    if (index >= 0 && index < kTableSize) {
        omegaLow = frequencyTables().low[size_t(index)];
        omegaHigh = frequencyTables().high[size_t(index)];
    }
    if (sampleRate > 0 && (omegaLow != 0 || omegaHigh != 0)) {
        auto *samples = reinterpret_cast<qint16 *>(m_pcm->data());
        const qsizetype sampleCount = m_pcm->size() / 2;
        for (qsizetype n = 0; n < sampleCount; ++n) {
            const double t = double(n) / sampleRate;
            // Each sine is scaled to 16383, so their sum stays within -32766 to 32766 and fits
            // qint16.
            samples[n] =
                qint16(std::trunc(16383.0 * std::sin(omegaLow * t) + 16383.0 * std::sin(omegaHigh * t)));
        }
    }
    // The buffer reads the array in place; both live exactly as long as this object.
    m_buffer->setBuffer(m_pcm.get());
    m_buffer->open(QIODevice::ReadOnly);
}

DtmfRawGenerator::~DtmfRawGenerator() = default;

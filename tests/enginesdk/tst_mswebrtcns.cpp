#include "mswebrtcns.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <mediastreamer2/msfactory.h>
#include <mediastreamer2/msinterfaces.h>

#include <cmath>

namespace {

constexpr double kToneHz = 1000;
constexpr int kSeconds = 2;
// A steady tone is what a suppressor takes for noise: the test tone comes in
// bursts of 250 ms, with the noise alone between them, as speech would.

// The tone's energy inside the bursts (by a Goertzel detector over whole
// 10 ms blocks) and the energy in the gaps between them, where there is only
// noise; from `from` samples on, keeping clear of the bursts' edges.
struct Split
{
    double tone = 0;
    double noise = 0;
};

Split split(const QVector<qint16> &samples, int rate, int from)
{
    Split result;
    const int block = rate / 100;
    const int period = rate / 2;
    const int burst = rate / 4;
    const int margin = rate / 25;
    const double coefficient = 2 * std::cos(2 * M_PI * kToneHz / rate);
    for (int start = from; start + block <= samples.size(); start += block) {
        const int phase = start % period;
        const bool inBurst = phase >= margin && phase + block <= burst - margin;
        const bool inGap = phase >= burst + margin && phase + block <= period - margin;
        double s1 = 0, s2 = 0, total = 0;
        for (int i = 0; i < block; ++i) {
            const double x = samples[start + i];
            total += x * x;
            const double s0 = x + coefficient * s1 - s2;
            s2 = s1;
            s1 = s0;
        }
        // A tone of amplitude A gives a detector power of A²N²/4 over N
        // samples, and carries the energy A²N/2.
        if (inBurst)
            result.tone += 2 * (s1 * s1 + s2 * s2 - coefficient * s1 * s2) / block;
        else if (inGap)
            result.noise += total;
    }
    return result;
}

// `seconds` of the test tone in its bursts of 250 ms, 250 ms apart, mixed
// with white noise of a sixth of its amplitude (the same noise every run).
QVector<qint16> noisyBursts(int rate, int seconds)
{
    QVector<qint16> samples(rate * seconds);
    quint32 seed = 2024;
    for (int i = 0; i < samples.size(); ++i) {
        const bool inBurst = i % (rate / 2) < rate / 4;
        const double tone = inBurst ? 0.15 * std::sin(2 * M_PI * kToneHz * i / rate) : 0;
        seed = seed * 1664525u + 1013904223u;
        const double noise = 0.025 * (double(seed >> 8) / double(1u << 24) * 2 - 1);
        samples[i] = qint16(std::lround((tone + noise) * 32767));
    }
    return samples;
}

int call(MSFilter *filter, unsigned int method, int value)
{
    return ms_filter_call_method(filter, method, &value);
}

int readRate(MSFilter *filter)
{
    int rate = 0;
    ms_filter_call_method(filter, MS_FILTER_GET_SAMPLE_RATE, &rate);
    return rate;
}

// Drives the filter's own functions on queues of ours, without a ticker, so
// the blocks that come out of one processing call can be counted.
class DirectRun
{
public:
    DirectRun(MSFactory *factory, int rate, int policy, int channels = 1)
    {
        ms_queue_init(&m_input);
        ms_queue_init(&m_output);
        m_filter = ms_factory_create_filter_from_desc(factory, &ms_webrtc_ns_desc);
        call(m_filter, MS_FILTER_SET_SAMPLE_RATE, rate);
        call(m_filter, MS_FILTER_SET_NS_MODE, policy);
        call(m_filter, MS_FILTER_SET_NCHANNELS, channels);
        m_filter->inputs[0] = &m_input;
        m_filter->outputs[0] = &m_output;
        m_filter->desc->preprocess(m_filter);
    }
    ~DirectRun()
    {
        m_filter->desc->postprocess(m_filter);
        ms_queue_flush(&m_input);
        ms_queue_flush(&m_output);
        m_filter->inputs[0] = nullptr;
        m_filter->outputs[0] = nullptr;
        ms_filter_destroy(m_filter);
    }
    QList<int> process(int bytes)
    {
        mblk_t *block = allocb(size_t(bytes), 0);
        memset(block->b_wptr, 0, size_t(bytes));
        block->b_wptr += bytes;
        ms_queue_put(&m_input, block);
        m_filter->desc->process(m_filter);
        QList<int> sizes;
        while (mblk_t *out = ms_queue_get(&m_output)) {
            sizes.append(int(msgdsize(out)));
            freemsg(out);
        }
        return sizes;
    }
    // Hands `samples` over in one block and returns what comes out of it.
    QVector<qint16> process(const QVector<qint16> &samples)
    {
        const size_t bytes = size_t(samples.size()) * 2;
        mblk_t *block = allocb(bytes, 0);
        memcpy(block->b_wptr, samples.constData(), bytes);
        block->b_wptr += bytes;
        ms_queue_put(&m_input, block);
        m_filter->desc->process(m_filter);
        QVector<qint16> out;
        while (mblk_t *m = ms_queue_get(&m_output)) {
            const auto *data = reinterpret_cast<const qint16 *>(m->b_rptr);
            out += QVector<qint16>(data, data + msgdsize(m) / 2);
            freemsg(m);
        }
        return out;
    }
    MSFilter *filter() const { return m_filter; }

private:
    MSQueue m_input;
    MSQueue m_output;
    MSFilter *m_filter;
};

} // namespace

class TestMsWebRtcNs : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void descriptorAndMethods();
    void sampleRates_data();
    void sampleRates();
    void modes_data();
    void modes();
    void tenMillisecondFrames_data();
    void tenMillisecondFrames();
    void bypassPassesAudioUntouched();
    void refusedStreamsPassUntouched();
    void microphonePassesUntouchedByDefault();
    void echoOfTheFarEndIsCancelled();
    void noiseFallsToneStays_data();
    void noiseFallsToneStays();

private:
    QTemporaryDir m_folder;
    MSFactory *m_factory = nullptr;
};

void TestMsWebRtcNs::initTestCase()
{
    QVERIFY(m_folder.isValid());
    // An empty plug-in folder: the system's plug-ins include one linked to Qt 5.
    const QByteArray plugins = QFile::encodeName(m_folder.filePath(QStringLiteral("plugins")));
    QVERIFY(QDir().mkpath(m_folder.filePath(QStringLiteral("plugins"))));
    m_factory = ms_factory_new_with_voip_and_directories(plugins.constData(), plugins.constData());
    ms_factory_register_filter(m_factory, &ms_webrtc_ns_desc);
}

void TestMsWebRtcNs::cleanupTestCase()
{
    ms_factory_destroy(m_factory);
}

void TestMsWebRtcNs::descriptorAndMethods()
{
    QCOMPARE(MS_FILTER_SET_SAMPLE_RATE, 0x20004u);
    QCOMPARE(MS_FILTER_GET_SAMPLE_RATE, 0x20104u);
    QCOMPARE(MS_FILTER_SET_NS_MODE, 0x21d04u);
    MSFilterDesc *found = ms_factory_lookup_filter_by_name(m_factory, "MSWebRTCNS");
    QCOMPARE(found, &ms_webrtc_ns_desc);
    QCOMPARE(QByteArray(found->text), QByteArray("Noise suppression using WebRTC library."));
    MSFilter *filter = ms_factory_create_filter_from_name(m_factory, "MSWebRTCNS");
    QVERIFY(filter);
    QCOMPARE(readRate(filter), 8000);
    ms_filter_destroy(filter);
}

void TestMsWebRtcNs::sampleRates_data()
{
    QTest::addColumn<int>("rate");
    QTest::addColumn<int>("kept");
    QTest::newRow("8000") << 8000 << 8000;
    QTest::newRow("16000") << 16000 << 16000;
    QTest::newRow("32000") << 32000 << 32000;
    QTest::newRow("48000") << 48000 << 48000;
    QTest::newRow("44100 refused") << 44100 << 8000;
    QTest::newRow("0 refused") << 0 << 8000;
}

void TestMsWebRtcNs::sampleRates()
{
    QFETCH(int, rate);
    QFETCH(int, kept);
    MSFilter *filter = ms_factory_create_filter_from_name(m_factory, "MSWebRTCNS");
    QCOMPARE(call(filter, MS_FILTER_SET_SAMPLE_RATE, rate), 0);
    QCOMPARE(readRate(filter), kept);
    ms_filter_destroy(filter);
}

void TestMsWebRtcNs::modes_data()
{
    QTest::addColumn<int>("mode");
    QTest::newRow("mild") << 0;
    QTest::newRow("strong") << 2;
    QTest::newRow("3 keeps the default") << 3;
    QTest::newRow("-1 keeps the default") << -1;
}

void TestMsWebRtcNs::modes()
{
    // Any mode is answered with success; every one of them leaves a working
    // filter that cleans a frame.
    QFETCH(int, mode);
    DirectRun run(m_factory, 8000, mode);
    QCOMPARE(call(run.filter(), MS_FILTER_SET_NS_MODE, mode), 0);
    QCOMPARE(run.process(160), QList<int>({160}));
}

void TestMsWebRtcNs::tenMillisecondFrames_data()
{
    QTest::addColumn<int>("rate");
    QTest::addColumn<int>("inputBytes");
    QTest::addColumn<QList<int>>("firstOutput");
    QTest::addColumn<QList<int>>("secondOutput");
    // 25 ms at 8 kHz: two frames out, 5 ms kept for the next call.
    QTest::newRow("8000, 25 ms") << 8000 << 400 << QList<int>({160, 160}) << QList<int>({160, 160, 160});
    QTest::newRow("16000, 5 ms") << 16000 << 160 << QList<int>() << QList<int>({320});
    QTest::newRow("32000, 10 ms") << 32000 << 640 << QList<int>({640}) << QList<int>({640});
    QTest::newRow("48000, 20 ms") << 48000 << 1920 << QList<int>({960, 960}) << QList<int>({960, 960});
}

void TestMsWebRtcNs::tenMillisecondFrames()
{
    QFETCH(int, rate);
    QFETCH(int, inputBytes);
    QFETCH(QList<int>, firstOutput);
    QFETCH(QList<int>, secondOutput);
    DirectRun run(m_factory, rate, 2);
    QCOMPARE(run.process(inputBytes), firstOutput);
    QCOMPARE(run.process(inputBytes), secondOutput);
}

void TestMsWebRtcNs::bypassPassesAudioUntouched()
{
    DirectRun run(m_factory, 8000, 2);
    bool_t bypass = TRUE;
    QCOMPARE(ms_filter_call_method(run.filter(), MS_ECHO_CANCELLER_SET_BYPASS_MODE, &bypass), 0);
    // Blocks leave as they came, whatever their size.
    QCOMPARE(run.process(400), QList<int>({400}));
    QCOMPARE(run.process(30), QList<int>({30}));
}

namespace {

// Both pin pairs, as in the echo-canceller slot: far end on pins 0,
// microphone on pins 1.
struct SlotRun
{
    SlotRun(MSFactory *factory, int rate, bool cancelEcho)
    {
        for (MSQueue *q : {&farIn, &farOut, &micIn, &micOut})
            ms_queue_init(q);
        filter = ms_factory_create_filter_from_desc(factory, &ms_webrtc_ns_desc);
        call(filter, MS_FILTER_SET_SAMPLE_RATE, rate);
        call(filter, MS_WEBRTC_NS_SET_ECHO_CANCELLATION, cancelEcho ? 1 : 0);
        filter->inputs[0] = &farIn;
        filter->outputs[0] = &farOut;
        filter->inputs[1] = &micIn;
        filter->outputs[1] = &micOut;
        filter->desc->preprocess(filter);
    }
    ~SlotRun()
    {
        filter->desc->postprocess(filter);
        for (MSQueue *q : {&farIn, &farOut, &micIn, &micOut})
            ms_queue_flush(q);
        for (int pin = 0; pin < 2; ++pin)
            filter->inputs[pin] = filter->outputs[pin] = nullptr;
        ms_filter_destroy(filter);
    }
    static void put(MSQueue *queue, const QVector<qint16> &samples)
    {
        const size_t bytes = size_t(samples.size()) * 2;
        mblk_t *block = allocb(bytes, 0);
        memcpy(block->b_wptr, samples.constData(), bytes);
        block->b_wptr += bytes;
        ms_queue_put(queue, block);
    }
    // Processes one block on both pins; returns the microphone's output.
    QVector<qint16> process(const QVector<qint16> &far, const QVector<qint16> &mic)
    {
        put(&farIn, far);
        put(&micIn, mic);
        filter->desc->process(filter);
        ms_queue_flush(&farOut);
        QVector<qint16> out;
        while (mblk_t *m = ms_queue_get(&micOut)) {
            const auto *data = reinterpret_cast<const qint16 *>(m->b_rptr);
            for (size_t i = 0; i < msgdsize(m) / 2; ++i)
                out.append(data[i]);
            freemsg(m);
        }
        return out;
    }

    MSQueue farIn, farOut, micIn, micOut;
    MSFilter *filter;
};

double energy(const QVector<qint16> &samples)
{
    double sum = 0;
    for (const qint16 sample : samples)
        sum += double(sample) * sample;
    return sum;
}

} // namespace

void TestMsWebRtcNs::refusedStreamsPassUntouched()
{
    // A stream at a rate or with channels the suppressor cannot take keeps
    // its audio as it is, in blocks of any size.
    {
        DirectRun run(m_factory, 44100, 1);
        QCOMPARE(readRate(run.filter()), 8000);
        QCOMPARE(run.process(30), QList<int>({30}));
    }
    {
        DirectRun run(m_factory, 16000, 1, 2);
        QCOMPARE(run.process(30), QList<int>({30}));
    }
}

void TestMsWebRtcNs::microphonePassesUntouchedByDefault()
{
    SlotRun run(m_factory, 8000, false);
    QVector<qint16> mic(130);
    for (int i = 0; i < mic.size(); ++i)
        mic[i] = qint16(i * 7);
    QCOMPARE(run.process(QVector<qint16>(80), mic), mic);
}

void TestMsWebRtcNs::echoOfTheFarEndIsCancelled()
{
    // The far end talks (noise of speech-like level, which no suppressor
    // takes for a tone); the microphone hears it back 30 ms later at half
    // strength, and nothing else.
    const int rate = 16000;
    const int block = rate / 100;
    const int delay = 3 * block;
    quint32 seed = 12345;
    QVector<qint16> history(delay, 0);
    double echoIn = 0, echoOut = 0;
    SlotRun run(m_factory, rate, true);
    for (int step = 0; step < 800; ++step) {
        QVector<qint16> far(block);
        for (qint16 &sample : far) {
            seed = seed * 1664525u + 1013904223u;
            sample = qint16(int(seed >> 16) % 6000 - 3000);
        }
        history += far;
        QVector<qint16> mic(block);
        for (int i = 0; i < block; ++i)
            mic[i] = qint16(history[i] / 2);
        history.remove(0, block);
        const QVector<qint16> out = run.process(far, mic);
        QCOMPARE(out.size(), block);
        // After six seconds to adapt, two seconds are measured.
        if (step >= 600) {
            echoIn += energy(mic);
            echoOut += energy(out);
        }
    }
    QVERIFY2(echoOut < echoIn * 0.1,
             qPrintable(QStringLiteral("echo energy %1 -> %2").arg(echoIn).arg(echoOut)));
}

void TestMsWebRtcNs::noiseFallsToneStays_data()
{
    QTest::addColumn<int>("rate");
    QTest::newRow("8000") << 8000;
    QTest::newRow("16000") << 16000;
    QTest::newRow("48000") << 48000;
}

// The whole signal goes through the filter in one call, off any ticker: what
// comes out depends on the samples only, never on how fast a loaded machine runs.
void TestMsWebRtcNs::noiseFallsToneStays()
{
    QFETCH(int, rate);
    const QVector<qint16> before = noisyBursts(rate, kSeconds);
    DirectRun run(m_factory, rate, 2);
    const QVector<qint16> after = run.process(before);
    // Whole 10 ms frames come out; less than one stays in the filter.
    QCOMPARE(after.size(), before.size() / (rate / 100) * (rate / 100));

    // The suppressor learns the noise during the first half second.
    const Split in = split(before, rate, rate / 2);
    const Split out = split(after, rate, rate / 2);
    QVERIFY2(out.noise < in.noise * 0.1,
             qPrintable(QStringLiteral("noise energy %1 -> %2").arg(in.noise).arg(out.noise)));
    QVERIFY2(out.tone > in.tone * 0.6,
             qPrintable(QStringLiteral("tone energy %1 -> %2").arg(in.tone).arg(out.tone)));
}

QTEST_GUILESS_MAIN(TestMsWebRtcNs)
#include "tst_mswebrtcns.moc"

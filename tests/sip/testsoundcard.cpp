/*
 * Implements TestSoundCard as a mediastreamer2 sound-card driver with three parts: a card
 * description whose detect callback adds a card for any manager found in a process-wide registry,
 * a reader filter that emits a sine tone or echoed audio paced by the ticker clock, and a writer
 * filter that passes each received block to account(). The constructor puts the card in the
 * registry under its factory's manager, then registers both filters and the card description. The
 * destructor removes the registry entry. Filters reach their TestSoundCard through the card's data
 * pointer, which is copied into per-filter state when the filter is created. Measurements and kept
 * echo samples pass between the ticker thread and the test thread under the card's mutex.
 */
#include "testsoundcard.h"

#include <QList>
#include <QtGlobal>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include <mediastreamer2/msfactory.h>
#include <mediastreamer2/msfilter.h>
#include <mediastreamer2/mssndcard.h>
#include <mediastreamer2/msticker.h>

namespace {

constexpr char kDriver[] = "ZelTest";
constexpr char kCardName[] = "ToneCard";
constexpr double kAmplitude = 6000.0;
// Half a second at the highest rate a call uses: older audio is dropped, so a
// slow reader never lets an echo fall further and further behind.
constexpr std::size_t kMaxKept = 24000;

// Cards are found from the media stack's callbacks by their manager.
std::mutex registryMutex;
// Built on first use. A later card on the same manager replaces the earlier entry.
std::map<MSSndCardManager *, TestSoundCard *> &registry()
{
    static std::map<MSSndCardManager *, TestSoundCard *> cards;
    return cards;
}

// Per filter instance: produced counts per-channel samples emitted since start, start is the
// ticker time in milliseconds at the first process call, and phase stays within [0, 2π).
struct FilterState
{
    TestSoundCard *card = nullptr;
    int rate = 8000;
    int channels = 1;
    quint64 produced = 0;
    quint64 start = 0;
    bool started = false;
    double phase = 0;
};

FilterState *stateOf(MSFilter *filter)
{
    return static_cast<FilterState *>(filter->data);
}

void filterInit(MSFilter *filter)
{
    filter->data = new FilterState;
}

void filterUninit(MSFilter *filter)
{
    delete stateOf(filter);
    filter->data = nullptr;
}

int setRate(MSFilter *filter, void *arg)
{
    stateOf(filter)->rate = *static_cast<int *>(arg);
    return 0;
}
int getRate(MSFilter *filter, void *arg)
{
    *static_cast<int *>(arg) = stateOf(filter)->rate;
    return 0;
}
// An echo is mono either way: it keeps one channel whatever is asked.
int setChannels(MSFilter *filter, void *arg)
{
    FilterState *state = stateOf(filter);
    // While echoing, channels keeps its default of 1, so the reader emits mono and the writer's
    // blocks are read as plain mono samples.
    if (!(state->card && state->card->echoes()))
        state->channels = *static_cast<int *>(arg);
    return 0;
}
int getChannels(MSFilter *filter, void *arg)
{
    *static_cast<int *>(arg) = stateOf(filter)->channels;
    return 0;
}

MSFilterMethod filterMethods[] = {{MS_FILTER_SET_SAMPLE_RATE, setRate},
                                  {MS_FILTER_GET_SAMPLE_RATE, getRate},
                                  {MS_FILTER_SET_NCHANNELS, setChannels},
                                  {MS_FILTER_GET_NCHANNELS, getChannels},
                                  {0, nullptr}};

// The reader produces exactly as much audio as the ticker's time asks for.
void readerProcess(MSFilter *filter)
{
    FilterState *state = stateOf(filter);
    // Pacing counts from the first tick this filter sees, not from the ticker's own zero.
    if (!state->started) {
        state->start = filter->ticker->time;
        state->started = true;
    }
    const double hz = state->card ? state->card->playedToneHz() : 0;
    // The reader stays one interval ahead. With a 10 ms interval at 8000 Hz, the first tick wants
    // (0+10)*8000/1000 = 80 samples, and the tick 10 ms later wants 160.
    const quint64 wanted =
        (filter->ticker->time - state->start + filter->ticker->interval) * quint64(state->rate) / 1000;
    const int channels = std::max(1, state->channels);
    // Bounded: each pass produces at most 20 ms and the loop ends at 'wanted'.
    while (state->produced < wanted) {
        // rate/50 samples is 20 ms, for example 160 at 8000 Hz.
        const int count = int(std::min<quint64>(wanted - state->produced, quint64(state->rate / 50)));
        std::vector<qint16> mono(std::size_t(count), 0);
        if (!(state->card && state->card->takeEcho(mono.data(), count))) {
            for (qint16 &value : mono) {
                // Phase advances 2π·hz/rate per sample. For 440 Hz at 8000 Hz that is about 0.3456
                // rad, and fmod keeps it bounded over long calls.
                value = qint16(kAmplitude * std::sin(state->phase));
                state->phase = std::fmod(state->phase + 2 * M_PI * hz / state->rate, 2 * M_PI);
            }
        }
        // Two bytes per 16-bit sample per channel. Each mono value is copied into every channel,
        // interleaved.
        mblk_t *block = allocb(size_t(count * 2 * channels), 0);
        auto *out = reinterpret_cast<int16_t *>(block->b_wptr);
        for (const qint16 value : mono) {
            for (int c = 0; c < channels; ++c)
                *out++ = value;
        }
        block->b_wptr += count * 2 * channels;
        ms_queue_put(filter->outputs[0], block);
        state->produced += quint64(count);
    }
}

void writerProcess(MSFilter *filter)
{
    FilterState *state = stateOf(filter);
    // Drains every queued message, walking each message's chained blocks through b_cont. The whole
    // message is freed only after all its blocks are measured.
    while (mblk_t *message = ms_queue_get(filter->inputs[0])) {
        for (mblk_t *block = message; block; block = block->b_cont) {
            const auto *samples = reinterpret_cast<const short *>(block->b_rptr);
            const int count = int((block->b_wptr - block->b_rptr) / 2);
            if (state->card && count > 0)
                state->card->account(samples, count, state->rate);
        }
        freemsg(message);
    }
}

// The reader has no inputs and one output. The writer below has one input and no outputs. Both
// share filterMethods for rate and channels.
MSFilterDesc readerDesc = {MS_FILTER_PLUGIN_ID,
                           "ZelTestToneReader",
                           "Test tone source",
                           MS_FILTER_OTHER,
                           nullptr,
                           0,
                           1,
                           filterInit,
                           nullptr,
                           readerProcess,
                           nullptr,
                           filterUninit,
                           filterMethods,
                           0};

MSFilterDesc writerDesc = {MS_FILTER_PLUGIN_ID,
                           "ZelTestMeasuringWriter",
                           "Test sink measuring received audio",
                           MS_FILTER_OTHER,
                           nullptr,
                           1,
                           0,
                           filterInit,
                           nullptr,
                           writerProcess,
                           nullptr,
                           filterUninit,
                           filterMethods,
                           0};

MSFilter *createFilter(MSSndCard *card, MSFilterDesc *desc)
{
    MSFilter *filter = ms_factory_create_filter_from_desc(ms_snd_card_get_factory(card), desc);
    if (filter)
        stateOf(filter)->card = static_cast<TestSoundCard *>(card->data);
    return filter;
}

MSFilter *createReader(MSSndCard *card)
{
    return createFilter(card, &readerDesc);
}

MSFilter *createWriter(MSSndCard *card)
{
    return createFilter(card, &writerDesc);
}

MSSndCard *makeCard(TestSoundCard *owner);

MSSndCard *duplicateCard(MSSndCard *card)
{
    // A duplicate is a new card with the same owner, so its filters report to the same object.
    return makeCard(static_cast<TestSoundCard *>(card->data));
}

void uninitCard(MSSndCard *card)
{
    // Only the pointer is cleared; the TestSoundCard itself is left alone.
    card->data = nullptr; // owned by the TestSoundCard object
}

void detectCards(MSSndCardManager *manager)
{
    TestSoundCard *owner = nullptr;
    {
        // The owner is looked up under the registry lock, and the card is added after the lock is
        // released.
        std::lock_guard<std::mutex> lock(registryMutex);
        const auto it = registry().find(manager);
        if (it != registry().end())
            owner = it->second;
    }
    if (owner)
        ms_snd_card_manager_add_card(manager, makeCard(owner));
}

MSSndCardDesc cardDesc = [] {
    // Value-initialised, so every callback not set here is null.
    MSSndCardDesc desc {};
    desc.driver_type = kDriver;
    desc.detect = detectCards;
    desc.create_reader = createReader;
    desc.create_writer = createWriter;
    desc.uninit = uninitCard;
    desc.duplicate = duplicateCard;
    return desc;
}();

MSSndCard *makeCard(TestSoundCard *owner)
{
    MSSndCard *card = ms_snd_card_new(&cardDesc);
    card->name = ms_strdup(kCardName);
    card->capabilities = MS_SND_CARD_CAP_CAPTURE | MS_SND_CARD_CAP_PLAYBACK;
    card->latency = 0;
    // Every filter created from this card reaches the owner through this pointer.
    card->data = owner;
    return card;
}

} // namespace

double TestSoundCard::Reception::rms() const
{
    // Returns zero when nothing has been received yet.
    return samples ? std::sqrt(energy / double(samples)) : 0.0;
}

double TestSoundCard::Reception::toneShare() const
{
    // For a pure tone of amplitude A over n samples, energy is A²n/2 and the normalised power
    // 2(An/2)²/n is also A²n/2, so the share is 1.
    return energy > 0 ? tonePower / energy : 0.0;
}

const char *TestSoundCard::deviceId()
{
    // Contains kDriver and kCardName, so it must change with them.
    return "ZelTest Unknown: ToneCard";
}

void TestSoundCard::hideSystemCards(MSFactory *factory)
{
    MSSndCardManager *manager = ms_factory_get_snd_card_manager(factory);
    QList<MSSndCardDesc *> system;
    // Descriptions are collected first and unregistered afterwards, so the manager's list is not
    // modified while it is being walked. cardDesc is skipped so test cards stay available.
    for (const bctbx_list_t *it = manager->descs; it; it = bctbx_list_next(it)) {
        auto *desc = static_cast<MSSndCardDesc *>(bctbx_list_get_data(it));
        if (desc != &cardDesc)
            system.append(desc);
    }
    for (MSSndCardDesc *desc : std::as_const(system))
        ms_snd_card_manager_unregister_desc(manager, desc);
}

TestSoundCard::TestSoundCard(MSFactory *factory, double playedToneHz, double listenedToneHz)
    : m_manager(ms_factory_get_snd_card_manager(factory))
    , m_playedToneHz(playedToneHz)
    , m_listenedToneHz(listenedToneHz)
{
    {
        std::lock_guard<std::mutex> lock(registryMutex);
        // Registered before the description, so that detectCards, when the manager runs it, finds
        // this card.
        registry()[m_manager] = this;
    }
    ms_factory_register_filter(factory, &readerDesc);
    ms_factory_register_filter(factory, &writerDesc);
    ms_snd_card_manager_register_desc(m_manager, &cardDesc);
}

TestSoundCard::~TestSoundCard()
{
    std::lock_guard<std::mutex> lock(registryMutex);
    registry().erase(m_manager);
}

TestSoundCard::Reception TestSoundCard::reception() const
{
    // Returns a copy taken under the lock, so the caller sees a consistent set of sums.
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_reception;
}

void TestSoundCard::resetReception()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_reception = {};
}

void TestSoundCard::account(const short *samples, int count, int sampleRate)
{
    // Goertzel detector at the listened-for frequency over this block.
    const double omega = 2 * M_PI * m_listenedToneHz / sampleRate;
    // For 1000 Hz at 8000 Hz, omega is π/4 and the coefficient is √2, about 1.414.
    const double coefficient = 2 * std::cos(omega);
    double previous = 0;
    double beforePrevious = 0;
    double energy = 0;
    for (int i = 0; i < count; ++i) {
        const double x = samples[i];
        energy += x * x;
        const double current = x + coefficient * previous - beforePrevious;
        beforePrevious = previous;
        previous = current;
    }
    // The Goertzel filter's squared magnitude at omega, taken from its last two states.
    const double power =
        previous * previous + beforePrevious * beforePrevious - coefficient * previous * beforePrevious;
    // A pure tone of amplitude A gives power (A n / 2)^2 and energy A^2 n / 2.
    const double normalisedPower = 2.0 * power / count;

    std::lock_guard<std::mutex> lock(m_mutex);
    m_reception.samples += quint64(count);
    // Seconds are summed as count/rate, so blocks that arrive at different rates add up correctly.
    m_reception.seconds += double(count) / sampleRate;
    m_reception.energy += energy;
    m_reception.tonePower += normalisedPower;
    if (m_echo) {
        m_kept.insert(m_kept.end(), samples, samples + count);
        // Only the newest kMaxKept samples are kept. With 24100 kept, the 100 oldest are erased.
        if (m_kept.size() > kMaxKept)
            m_kept.erase(m_kept.begin(), m_kept.begin() + std::ptrdiff_t(m_kept.size() - kMaxKept));
    }
}

bool TestSoundCard::takeEcho(qint16 *samples, int count)
{
    // m_echo is atomic, so it is checked before taking the lock.
    if (!m_echo)
        return false;
    std::lock_guard<std::mutex> lock(m_mutex);
    const std::size_t taken = std::min(m_kept.size(), std::size_t(count));
    std::copy_n(m_kept.begin(), taken, samples);
    m_kept.erase(m_kept.begin(), m_kept.begin() + std::ptrdiff_t(taken));
    // With 160 wanted and 60 kept, 60 samples are copied and the remaining 100 become silence.
    std::fill(samples + taken, samples + count, qint16(0));
    return true;
}

/*
 * Builds a fake mediastreamer2 sound card that returns a call's audio. Each EchoSoundCard enters
 * itself in a registry keyed by its factory's card manager, because detection gets only the
 * manager; detectCards() then adds a card whose data points at that owner, and the reader and
 * writer filters created from the card copy the owner into their state. On the ticker thread the
 * writer hands arriving samples to keep() and the reader pulls them back with take(), paced by
 * ticker time; the owner's mutex guards the shared deque. The destructor removes the registry
 * entry.
 */
#include "echosoundcard.h"

#include <algorithm>
#include <map>

#include <mediastreamer2/msfactory.h>
#include <mediastreamer2/msfilter.h>
#include <mediastreamer2/mssndcard.h>
#include <mediastreamer2/msticker.h>

namespace {

// deviceId() spells out these two names, so they change together.
constexpr char kDriver[] = "ZelDemo";
constexpr char kCardName[] = "EchoCard";
// Half a second at the highest rate a call uses: older audio is dropped, so
// a slow reader never lets the echo fall further and further behind.
constexpr std::size_t kMaxKept = 24000;

// Guards the registry between construction, destruction and detection.
std::mutex registryMutex;
std::map<MSSndCardManager *, EchoSoundCard *> &registry()
{
    static std::map<MSSndCardManager *, EchoSoundCard *> cards;
    return cards;
}

// Per filter: rate defaults to 8000 Hz until set, produced counts samples sent since the first
// pass, and start is the ticker time of that pass.
struct FilterState
{
    EchoSoundCard *card = nullptr;
    int rate = 8000;
    int channels = 1;
    quint64 produced = 0;
    quint64 start = 0;
    bool started = false;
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
// The card is mono either way: it reports one channel whatever is asked.
int setChannels(MSFilter *, void *)
{
    return 0;
}
int getChannels(MSFilter *filter, void *arg)
{
    *static_cast<int *>(arg) = stateOf(filter)->channels;
    return 0;
}

// The zero entry ends the table.
MSFilterMethod filterMethods[] = {{MS_FILTER_SET_SAMPLE_RATE, setRate},
                                  {MS_FILTER_GET_SAMPLE_RATE, getRate},
                                  {MS_FILTER_SET_NCHANNELS, setChannels},
                                  {MS_FILTER_GET_NCHANNELS, getChannels},
                                  {0, nullptr}};

// The reader produces exactly as much audio as the ticker's time asks for.
void readerProcess(MSFilter *filter)
{
    FilterState *state = stateOf(filter);
    if (!state->started) {
        state->start = filter->ticker->time;
        state->started = true;
    }
    // Adding one interval keeps output a tick ahead. At 8000 Hz with a 10 ms tick, the first pass
    // wants (0 + 10) * 8000 / 1000 = 80 samples and the next 160 in total.
    const quint64 wanted =
        (filter->ticker->time - state->start + filter->ticker->interval) * quint64(state->rate) / 1000;
    // Bounded: each pass produces at most 20 ms and the loop ends at 'wanted'.
    while (state->produced < wanted) {
        // rate / 50 is 20 ms of audio, 160 samples at 8000 Hz; two bytes per 16-bit sample follow.
        const int count = int(std::min<quint64>(wanted - state->produced, quint64(state->rate / 50)));
        mblk_t *block = allocb(size_t(count * 2), 0);
        // A filter with no card sends silence.
        if (state->card)
            state->card->take(reinterpret_cast<qint16 *>(block->b_wptr), count);
        else
            std::fill_n(reinterpret_cast<qint16 *>(block->b_wptr), count, qint16(0));
        block->b_wptr += count * 2;
        ms_queue_put(filter->outputs[0], block);
        state->produced += quint64(count);
    }
}

void writerProcess(MSFilter *filter)
{
    FilterState *state = stateOf(filter);
    while (mblk_t *message = ms_queue_get(filter->inputs[0])) {
        // A message may chain several blocks through b_cont; each block's bytes are halved into a
        // sample count.
        for (mblk_t *block = message; block; block = block->b_cont) {
            const int count = int((block->b_wptr - block->b_rptr) / 2);
            if (state->card && count > 0)
                state->card->keep(reinterpret_cast<const qint16 *>(block->b_rptr), count);
        }
        // Freed whether kept or not; without a card the audio is dropped.
        freemsg(message);
    }
}

// One output and no input; the writer below is the opposite.
MSFilterDesc readerDesc = {MS_FILTER_PLUGIN_ID,
                           "ZelDemoEchoReader",
                           "Plays back what the echo card received",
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
                           "ZelDemoEchoWriter",
                           "Keeps received audio for the echo card",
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
    // The card's data carries its owner into the filter's state.
    if (filter)
        stateOf(filter)->card = static_cast<EchoSoundCard *>(card->data);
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

MSSndCard *makeCard(EchoSoundCard *owner);

// The copy shares the same owner.
MSSndCard *duplicateCard(MSSndCard *card)
{
    return makeCard(static_cast<EchoSoundCard *>(card->data));
}

void uninitCard(MSSndCard *card)
{
    // Only the pointer is cleared; the object stays alive.
    card->data = nullptr; // owned by the EchoSoundCard object
}

void detectCards(MSSndCardManager *manager)
{
    EchoSoundCard *owner = nullptr;
    {
        std::lock_guard<std::mutex> lock(registryMutex);
        const auto it = registry().find(manager);
        // The lock is released before the card is added; a manager with no registered owner gets
        // no card.
        if (it != registry().end())
            owner = it->second;
    }
    if (owner)
        ms_snd_card_manager_add_card(manager, makeCard(owner));
}

MSSndCardDesc cardDesc = [] {
    // Zeroed first, so every callback not set here is null.
    MSSndCardDesc desc {};
    desc.driver_type = kDriver;
    desc.detect = detectCards;
    desc.create_reader = createReader;
    desc.create_writer = createWriter;
    desc.uninit = uninitCard;
    desc.duplicate = duplicateCard;
    return desc;
}();

MSSndCard *makeCard(EchoSoundCard *owner)
{
    MSSndCard *card = ms_snd_card_new(&cardDesc);
    card->name = ms_strdup(kCardName);
    card->capabilities = MS_SND_CARD_CAP_CAPTURE | MS_SND_CARD_CAP_PLAYBACK;
    card->latency = 0;
    card->data = owner;
    return card;
}

} // namespace

const char *EchoSoundCard::deviceId()
{
    return "ZelDemo Unknown: EchoCard";
}

EchoSoundCard::EchoSoundCard(MSFactory *factory)
    : m_factory(factory)
{
    MSSndCardManager *manager = ms_factory_get_snd_card_manager(factory);
    {
        std::lock_guard<std::mutex> lock(registryMutex);
        // One owner per manager: a second card on the same factory replaces the entry.
        registry()[manager] = this;
    }
    ms_factory_register_filter(factory, &readerDesc);
    ms_factory_register_filter(factory, &writerDesc);
    // The registry entry is already set, so detectCards() finds this object whenever the manager
    // runs detection.
    ms_snd_card_manager_register_desc(manager, &cardDesc);
}

EchoSoundCard::~EchoSoundCard()
{
    std::lock_guard<std::mutex> lock(registryMutex);
    registry().erase(ms_factory_get_snd_card_manager(m_factory));
}

void EchoSoundCard::keep(const qint16 *samples, int count)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_kept.insert(m_kept.end(), samples, samples + count);
    // Oldest samples go first: with 23900 kept and 200 arriving, 24100 exceeds the cap and the
    // first 100 are dropped.
    if (m_kept.size() > kMaxKept)
        m_kept.erase(m_kept.begin(), m_kept.begin() + std::ptrdiff_t(m_kept.size() - kMaxKept));
}

void EchoSoundCard::take(qint16 *samples, int count)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Asked for 160 with 100 kept, it copies and removes those 100 and fills the other 60 with
    // zeros.
    const int available = int(std::min<std::size_t>(m_kept.size(), std::size_t(count)));
    std::copy_n(m_kept.begin(), available, samples);
    m_kept.erase(m_kept.begin(), m_kept.begin() + available);
    std::fill(samples + available, samples + count, qint16(0));
}

#include "mswebrtcns.h"

#include "noisesuppression.h"

#include <mediastreamer2/msinterfaces.h>
#include <mediastreamer2/msqueue.h>

#include <webrtc/common.h>
#include <webrtc/modules/audio_processing/include/audio_processing.h>
#include <webrtc/modules/interface/module_common_types.h>

#include <memory>

namespace {

constexpr int kDefaultRate = 8000;
constexpr int kDefaultPolicy = 1;

struct WebRTCNSState
{
    std::unique_ptr<webrtc::AudioProcessing> nsx_inst;
    MSBufferizer bufferizer;
    int framesize = kDefaultRate / 100;
    int samplerate = kDefaultRate;
    bool bypass_mode = false;
    // The core's setting is off for this stream: audio passes untouched.
    bool disabled = false;
    // The stream asked for a rate or channel count the suppressor cannot
    // take (0 when it did not): its audio then passes untouched.
    int refused_rate = 0;
    bool refused_channels = false;
    int policy = kDefaultPolicy;
    webrtc::AudioFrame frame;
    MSFactory *factory = nullptr;
    // Echo cancellation of the microphone pin, with the far end's cleaned
    // audio as its reference.
    bool cancel_echo = false;
    std::unique_ptr<webrtc::AudioProcessing> aec_inst;
    MSBufferizer mic_bufferizer;
    webrtc::AudioFrame mic_frame;
};

WebRTCNSState *stateOf(MSFilter *f)
{
    return static_cast<WebRTCNSState *>(f->data);
}

bool supportedRate(int rate)
{
    return rate == 8000 || rate == 16000 || rate == 32000 || rate == 48000;
}

int webrtc_ns_set_mode(MSFilter *f, void *arg);

void webrtc_ns_init(MSFilter *f)
{
    auto *s = new WebRTCNSState;
    ms_bufferizer_init(&s->bufferizer);
    ms_bufferizer_init(&s->mic_bufferizer);
    s->factory = f->factory;
    f->data = s;
    // Inside a call the filter is created when the call's audio stream is set
    // up, on the core's thread: the core's setting of that moment is the
    // stream's for its whole life.
    int policy = kDefaultPolicy;
    if (ZelSdk::noiseSuppressionPolicyFor(f->factory, &policy)) {
        if (policy < 0) {
            ms_message("Webrtc noise suppression is disabled");
            s->disabled = true;
        } else {
            webrtc_ns_set_mode(f, &policy);
        }
        s->cancel_echo = ZelSdk::echoCancellationFor(f->factory);
    }
}

void webrtc_ns_uninit(MSFilter *f)
{
    WebRTCNSState *s = stateOf(f);
    ms_bufferizer_uninit(&s->bufferizer);
    ms_bufferizer_uninit(&s->mic_bufferizer);
    delete s;
    f->data = nullptr;
}

// The module's suppression levels 0..2 are the suppressor's policies 0..2.
webrtc::NoiseSuppression::Level levelOf(int policy)
{
    switch (policy) {
    case 0:
        return webrtc::NoiseSuppression::kLow;
    case 2:
        return webrtc::NoiseSuppression::kHigh;
    default:
        return webrtc::NoiseSuppression::kModerate;
    }
}

// The echo canceller estimates the delay between speaker and microphone by
// itself: the media stack does not tell the slot's filter the sound card's.
std::unique_ptr<webrtc::AudioProcessing> createEchoCanceller(int rate)
{
    webrtc::Config config;
    config.Set<webrtc::DelayAgnostic>(new webrtc::DelayAgnostic(true));
    config.Set<webrtc::ExtendedFilter>(new webrtc::ExtendedFilter(true));
    std::unique_ptr<webrtc::AudioProcessing> aec(webrtc::AudioProcessing::Create(config));
    const auto mono = webrtc::AudioProcessing::kMono;
    if (!aec || aec->Initialize(rate, rate, rate, mono, mono, mono) != webrtc::AudioProcessing::kNoError
        || aec->echo_cancellation()->enable_drift_compensation(false) != webrtc::AudioProcessing::kNoError
        || aec->echo_cancellation()->set_suppression_level(webrtc::EchoCancellation::kModerateSuppression)
            != webrtc::AudioProcessing::kNoError
        || aec->echo_cancellation()->Enable(true) != webrtc::AudioProcessing::kNoError) {
        ms_error("WebRTC echo cancellation cannot run at %d Hz; the microphone passes untouched", rate);
        return nullptr;
    }
    return aec;
}

void webrtc_ns_preprocess(MSFilter *f)
{
    WebRTCNSState *s = stateOf(f);
    s->framesize = s->samplerate / 100;
    if (s->refused_rate) {
        ms_warning("Noise suppression support does not support sampling rate %iHz, so it has been disabled",
                   s->refused_rate);
        s->disabled = true;
    } else if (s->refused_channels) {
        ms_warning("Noise suppression support supports only one channel audio, so it has been disabled");
        s->disabled = true;
    }
    if (s->disabled)
        return;
    if (s->cancel_echo)
        s->aec_inst = createEchoCanceller(s->samplerate);
    ms_message("Initializing WebRTC noise suppression with framesize=%i and policy=%i", s->framesize,
               s->policy);
    s->nsx_inst.reset(webrtc::AudioProcessing::Create());
    if (!s->nsx_inst) {
        ms_error("WebRtcNsx_Create(): error, returned NULL");
        s->bypass_mode = true;
        return;
    }
    // The module splits wide-band frames into bands itself, so every rate is
    // cleaned across its whole spectrum.
    const int rate = s->samplerate;
    const auto mono = webrtc::AudioProcessing::kMono;
    if (s->nsx_inst->Initialize(rate, rate, rate, mono, mono, mono) != webrtc::AudioProcessing::kNoError
        || s->nsx_inst->noise_suppression()->Enable(true) != webrtc::AudioProcessing::kNoError) {
        ms_error("WebRtcNsx_Init(): WebRTC noise suppression does not support %d samplerate", rate);
        s->bypass_mode = true;
        return;
    }
    if (s->nsx_inst->noise_suppression()->set_level(levelOf(s->policy)) != webrtc::AudioProcessing::kNoError)
        ms_error("WebRtcNsx_set_policy(): failed to set the aggressiveness of the noise suppression %i",
                 s->policy);
}

void prepareFrame(webrtc::AudioFrame &frame, const WebRTCNSState *s)
{
    frame.sample_rate_hz_ = s->samplerate;
    frame.num_channels_ = 1;
    frame.samples_per_channel_ = static_cast<size_t>(s->framesize);
}

void queueFrame(const webrtc::AudioFrame &frame, size_t bytes, MSQueue *output)
{
    mblk_t *om = allocb(bytes, 0);
    memcpy(om->b_wptr, frame.data_, bytes);
    om->b_wptr += bytes;
    ms_queue_put(output, om);
}

void processFrame(WebRTCNSState *s, MSQueue *output)
{
    webrtc::AudioFrame &frame = s->frame;
    const size_t bytes = static_cast<size_t>(s->framesize) * 2;
    prepareFrame(frame, s);
    ms_bufferizer_read(&s->bufferizer, reinterpret_cast<uint8_t *>(frame.data_), bytes);
    // A frame the module refuses is passed on as it came: audio is never lost.
    s->nsx_inst->ProcessStream(&frame);
    ZelSdk::countCleanedFrame(s->factory);
    // What the speaker plays is what the microphone may hear again.
    if (s->aec_inst)
        s->aec_inst->AnalyzeReverseStream(&frame);
    queueFrame(frame, bytes, output);
}

void processMicrophoneFrame(WebRTCNSState *s, MSQueue *output)
{
    webrtc::AudioFrame &frame = s->mic_frame;
    const size_t bytes = static_cast<size_t>(s->framesize) * 2;
    prepareFrame(frame, s);
    ms_bufferizer_read(&s->mic_bufferizer, reinterpret_cast<uint8_t *>(frame.data_), bytes);
    s->aec_inst->set_stream_delay_ms(0);
    s->aec_inst->ProcessStream(&frame);
    queueFrame(frame, bytes, output);
}

// Pin 1, the microphone on its way to the encoder, in the echo-canceller slot.
void processMicrophone(MSFilter *f, WebRTCNSState *s)
{
    if (f->desc->ninputs < 2 || !f->inputs[1])
        return;
    const bool cancel = s->aec_inst && !s->bypass_mode && !s->disabled && f->outputs[1];
    if (!cancel) {
        mblk_t *m;
        while ((m = ms_queue_get(f->inputs[1])) != nullptr) {
            if (f->outputs[1])
                ms_queue_put(f->outputs[1], m);
            else
                freemsg(m);
        }
        return;
    }
    ms_bufferizer_put_from_queue(&s->mic_bufferizer, f->inputs[1]);
    const size_t bytes = static_cast<size_t>(s->framesize) * 2;
    while (ms_bufferizer_get_avail(&s->mic_bufferizer) >= bytes)
        processMicrophoneFrame(s, f->outputs[1]);
}

void webrtc_ns_process(MSFilter *f)
{
    WebRTCNSState *s = stateOf(f);
    if (!f->inputs[0] || !f->outputs[0]) {
        ms_error("webrtc_ns_process(): no inputs or outputs in filter!!!");
        return;
    }
    if (s->bypass_mode || s->disabled || !s->nsx_inst) {
        mblk_t *m;
        while ((m = ms_queue_get(f->inputs[0])) != nullptr)
            ms_queue_put(f->outputs[0], m);
        processMicrophone(f, s);
        return;
    }
    ms_bufferizer_put_from_queue(&s->bufferizer, f->inputs[0]);
    const size_t bytes = static_cast<size_t>(s->framesize) * 2;
    while (ms_bufferizer_get_avail(&s->bufferizer) >= bytes)
        processFrame(s, f->outputs[0]);
    // After the far end, so the canceller has the reference of this cycle.
    processMicrophone(f, s);
}

void webrtc_ns_postprocess(MSFilter *f)
{
    WebRTCNSState *s = stateOf(f);
    ms_bufferizer_flush(&s->bufferizer);
    ms_bufferizer_flush(&s->mic_bufferizer);
    s->nsx_inst.reset();
    s->aec_inst.reset();
}

int webrtc_ns_set_sample_rate(MSFilter *f, void *arg)
{
    const int rate = *static_cast<int *>(arg);
    WebRTCNSState *s = stateOf(f);
    if (supportedRate(rate)) {
        s->samplerate = rate;
        s->refused_rate = 0;
    } else {
        ms_message("Webrtc noise suppression does not support sampling rate %i", rate);
        s->refused_rate = rate;
    }
    return 0;
}

int webrtc_ns_get_sample_rate(MSFilter *f, void *arg)
{
    *static_cast<int *>(arg) = stateOf(f)->samplerate;
    return 0;
}

int webrtc_ns_set_mode(MSFilter *f, void *arg)
{
    const int mode = *static_cast<int *>(arg);
    if (mode >= 0 && mode <= 2)
        stateOf(f)->policy = mode;
    else
        ms_message("Webrtc noise suppression does not support mode %i", mode);
    return 0;
}

// The echo-canceller slot also asks for the channel count; the stream forces
// mono there.
int webrtc_ns_set_nchannels(MSFilter *f, void *arg)
{
    stateOf(f)->refused_channels = *static_cast<int *>(arg) != 1;
    return 0;
}

int webrtc_ns_set_echo_cancellation(MSFilter *f, void *arg)
{
    stateOf(f)->cancel_echo = *static_cast<int *>(arg) != 0;
    return 0;
}

// The echo-canceller slot's own switch: a call without echo cancellation
// turns the slot's filter to pass-through.
int webrtc_ns_set_bypass(MSFilter *f, void *arg)
{
    stateOf(f)->bypass_mode = *static_cast<bool_t *>(arg) != 0;
    return 0;
}

int webrtc_ns_get_bypass(MSFilter *f, void *arg)
{
    *static_cast<bool_t *>(arg) = stateOf(f)->bypass_mode;
    return 0;
}

MSFilterMethod webrtc_ns_methods[] = {
    {MS_FILTER_SET_SAMPLE_RATE, webrtc_ns_set_sample_rate},
    {MS_FILTER_GET_SAMPLE_RATE, webrtc_ns_get_sample_rate},
    {MS_FILTER_SET_NS_MODE, webrtc_ns_set_mode},
    {MS_FILTER_SET_NCHANNELS, webrtc_ns_set_nchannels},
    {MS_WEBRTC_NS_SET_ECHO_CANCELLATION, webrtc_ns_set_echo_cancellation},
    {MS_ECHO_CANCELLER_SET_BYPASS_MODE, webrtc_ns_set_bypass},
    {MS_ECHO_CANCELLER_GET_BYPASS_MODE, webrtc_ns_get_bypass},
    {0, nullptr},
};

} // namespace

MSFilterDesc ms_webrtc_ns_desc = {
    MS_FILTER_PLUGIN_ID,
    "MSWebRTCNS",
    "Noise suppression using WebRTC library.",
    MS_FILTER_OTHER,
    nullptr,
    2,
    2,
    webrtc_ns_init,
    webrtc_ns_preprocess,
    webrtc_ns_process,
    webrtc_ns_postprocess,
    webrtc_ns_uninit,
    webrtc_ns_methods,
    0,
};

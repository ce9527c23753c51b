#pragma once

#include <mediastreamer2/msfilter.h>

// Noise suppression of 16-bit mono audio in 10 ms frames, by WebRTC's audio
// processing module, as a media-stack filter named "MSWebRTCNS".
//
// Pin 0 carries the audio to clean (the far end's voice on its way to the
// speaker). The filter has a second pin pair so that it fits the stream's
// echo-canceller slot, where pin 1 carries the microphone to the encoder: it
// passes through untouched, or is cleaned of the far end's echo when asked.
// In a plain chain only pins 0 are linked.
#define MS_FILTER_SET_NS_MODE MS_FILTER_BASE_METHOD(29, int)
// Int, non-zero: cancel the far end's echo in the microphone audio on pin 1,
// so that the filter keeps the echo canceller's work when it takes its slot.
#define MS_WEBRTC_NS_SET_ECHO_CANCELLATION MS_FILTER_METHOD(MS_FILTER_PLUGIN_ID, 0, int)

#ifdef __cplusplus
extern "C" {
#endif

extern MSFilterDesc ms_webrtc_ns_desc;

#ifdef __cplusplus
}
#endif

#pragma once

#include <linphone/core.h>

typedef struct _MSFactory MSFactory;

// The noise-suppression setting of a SIP core: section "sound", key
// "ns_mode"; -1 off, 0..2 from mildest to strongest. Written only once the
// core is ready, like the library's own setters; read unchecked.
extern "C" {
void linphone_core_set_audio_noise_suppression(LinphoneCore *lc, int mode);
int linphone_core_get_audio_noise_suppression(LinphoneCore *lc);
}

namespace ZelSdk {

// Puts the "MSWebRTCNS" filter into a core's media stack. The library has no
// call to add a filter to a call's receive path; the stream's echo-canceller
// slot is the one place inside the audio stream that takes a filter by name
// and feeds it the far end's audio before the speaker. So while suppression
// is on, the slot holds "MSWebRTCNS" and the slot is enabled, and the filter
// also cancels echo in the microphone audio when the user chose echo
// cancellation; while it is off, the slot holds the library's own echo
// canceller and is enabled as the user chose.
//
// Each call's filter takes the core's setting of the moment its audio stream
// is built, so a change reaches the next call, never a running one.
//
// Call once after linphone_core_start(). A core destroyed without being
// detached is forgotten by itself.
void attachNoiseSuppression(LinphoneCore *lc);
void detachNoiseSuppression(LinphoneCore *lc);
// Whether the core is attached now, for diagnostics and tests.
bool noiseSuppressionAttached(LinphoneCore *lc);

// The user's echo-cancellation choice, kept apart from the slot's state.
void enableEchoCancellation(LinphoneCore *lc, bool enabled);
bool echoCancellationEnabled(LinphoneCore *lc);

// Frames the core's filters have cleaned so far, for diagnostics.
unsigned long long cleanedFrames(LinphoneCore *lc);

// For the filter: the policy of the core that owns the factory; false when
// the factory belongs to no attached core.
bool noiseSuppressionPolicyFor(MSFactory *factory, int *policy);
// Whether the user chose echo cancellation on that core.
bool echoCancellationFor(MSFactory *factory);
void countCleanedFrame(MSFactory *factory);

} // namespace ZelSdk

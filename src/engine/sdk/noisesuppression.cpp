#include "noisesuppression.h"

#include "mswebrtcns.h"

#include <belle-sip/object.h>
#include <mediastreamer2/msfactory.h>

#include <map>
#include <mutex>
#include <string>

namespace {

constexpr char kSection[] = "sound";
constexpr char kModeKey[] = "ns_mode";
// The user's echo-cancellation choice; the library's own key follows the slot.
constexpr char kEchoKey[] = "echocancellation_chosen";
constexpr int kOff = -1;

struct AttachedCore
{
    LinphoneCore *core = nullptr;
    std::string echoCancellerName;
    unsigned long long cleanedFrames = 0;
};

// A core destroyed without being detached: filters of a later core made at
// the same factory address must not reach the dead one.
void forgetDestroyedCore(void *, belle_sip_object_t *destroyed);

// Filters find their core by the media factory they are created in. Cores are
// attached and detached on their own threads, and filters count frames on the
// media ticker, hence the lock.
std::mutex registryMutex;
std::map<MSFactory *, AttachedCore> &registry()
{
    static std::map<MSFactory *, AttachedCore> cores;
    return cores;
}

// The library's setters write the configuration only once start-up is over.
bool coreReady(LinphoneCore *lc)
{
    const LinphoneGlobalState state = linphone_core_get_global_state(lc);
    return state != LinphoneGlobalStartup && state != LinphoneGlobalConfiguring;
}

// False when the core is not attached; else the library's own echo canceller.
bool attachedCanceller(LinphoneCore *lc, std::string *name)
{
    std::lock_guard<std::mutex> lock(registryMutex);
    const auto found = registry().find(linphone_core_get_ms_factory(lc));
    if (found == registry().end())
        return false;
    *name = found->second.echoCancellerName;
    return true;
}

// Puts the filter of the present settings into the echo-canceller slot.
void applySlot(LinphoneCore *lc)
{
    std::string ownCanceller;
    if (!attachedCanceller(lc, &ownCanceller))
        return;
    const bool suppress = linphone_core_get_audio_noise_suppression(lc) >= 0;
    const bool echo = ZelSdk::echoCancellationEnabled(lc);
    linphone_core_set_echo_canceller_filter_name(lc,
                                                 suppress ? ms_webrtc_ns_desc.name : ownCanceller.c_str());
    linphone_core_enable_echo_cancellation(lc, suppress || echo);
}

void forgetDestroyedCore(void *, belle_sip_object_t *destroyed)
{
    const auto *core = reinterpret_cast<const LinphoneCore *>(destroyed);
    std::lock_guard<std::mutex> lock(registryMutex);
    for (auto it = registry().begin(); it != registry().end();) {
        if (it->second.core == core)
            it = registry().erase(it);
        else
            ++it;
    }
}

// True when the core was not attached under any factory yet.
bool attachedNowhere(const LinphoneCore *lc)
{
    for (const auto &entry : registry()) {
        if (entry.second.core == lc)
            return false;
    }
    return true;
}

} // namespace

extern "C" {

void linphone_core_set_audio_noise_suppression(LinphoneCore *lc, int mode)
{
    if (!coreReady(lc))
        return;
    linphone_config_set_int(linphone_core_get_config(lc), kSection, kModeKey, mode);
    applySlot(lc);
}

int linphone_core_get_audio_noise_suppression(LinphoneCore *lc)
{
    return linphone_config_get_int(linphone_core_get_config(lc), kSection, kModeKey, kOff);
}

} // extern "C"

namespace ZelSdk {

void attachNoiseSuppression(LinphoneCore *lc)
{
    MSFactory *factory = linphone_core_get_ms_factory(lc);
    if (!ms_factory_lookup_filter_by_name(factory, ms_webrtc_ns_desc.name))
        ms_factory_register_filter(factory, &ms_webrtc_ns_desc);
    LinphoneConfig *config = linphone_core_get_config(lc);
    if (!linphone_config_has_entry(config, kSection, kEchoKey))
        linphone_config_set_int(config, kSection, kEchoKey, linphone_core_echo_cancellation_enabled(lc));
    const char *canceller = linphone_core_get_echo_canceller_filter_name(lc);
    std::string ownCanceller = canceller && ms_webrtc_ns_desc.name != std::string(canceller) ? canceller : "";
    if (ownCanceller.empty()) {
        const char *factoryDefault = ms_factory_get_echo_canceller_filter_name(factory);
        ownCanceller = factoryDefault && ms_webrtc_ns_desc.name != std::string(factoryDefault)
            ? factoryDefault
            : "MSSpeexEC";
    }
    {
        std::lock_guard<std::mutex> lock(registryMutex);
        // The core (a belle-sip object) tells when it is destroyed; once.
        if (attachedNowhere(lc))
            belle_sip_object_weak_ref(lc, forgetDestroyedCore, nullptr);
        registry()[factory] = AttachedCore {lc, ownCanceller, 0};
    }
    applySlot(lc);
}

void detachNoiseSuppression(LinphoneCore *lc)
{
    std::lock_guard<std::mutex> lock(registryMutex);
    if (registry().erase(linphone_core_get_ms_factory(lc)) > 0 && attachedNowhere(lc))
        belle_sip_object_weak_unref(lc, forgetDestroyedCore, nullptr);
}

bool noiseSuppressionAttached(LinphoneCore *lc)
{
    std::lock_guard<std::mutex> lock(registryMutex);
    return !attachedNowhere(lc);
}

void enableEchoCancellation(LinphoneCore *lc, bool enabled)
{
    linphone_config_set_int(linphone_core_get_config(lc), kSection, kEchoKey, enabled ? 1 : 0);
    std::string ownCanceller;
    if (attachedCanceller(lc, &ownCanceller))
        applySlot(lc);
    else
        linphone_core_enable_echo_cancellation(lc, enabled);
}

bool echoCancellationEnabled(LinphoneCore *lc)
{
    LinphoneConfig *config = linphone_core_get_config(lc);
    if (!linphone_config_has_entry(config, kSection, kEchoKey))
        return linphone_core_echo_cancellation_enabled(lc);
    return linphone_config_get_int(config, kSection, kEchoKey, 0) != 0;
}

unsigned long long cleanedFrames(LinphoneCore *lc)
{
    std::lock_guard<std::mutex> lock(registryMutex);
    const auto found = registry().find(linphone_core_get_ms_factory(lc));
    return found == registry().end() ? 0 : found->second.cleanedFrames;
}

bool noiseSuppressionPolicyFor(MSFactory *factory, int *policy)
{
    LinphoneCore *lc = nullptr;
    {
        std::lock_guard<std::mutex> lock(registryMutex);
        const auto found = registry().find(factory);
        if (found == registry().end())
            return false;
        lc = found->second.core;
    }
    *policy = linphone_core_get_audio_noise_suppression(lc);
    return true;
}

bool echoCancellationFor(MSFactory *factory)
{
    LinphoneCore *lc = nullptr;
    {
        std::lock_guard<std::mutex> lock(registryMutex);
        const auto found = registry().find(factory);
        if (found == registry().end())
            return false;
        lc = found->second.core;
    }
    return echoCancellationEnabled(lc);
}

void countCleanedFrame(MSFactory *factory)
{
    std::lock_guard<std::mutex> lock(registryMutex);
    const auto found = registry().find(factory);
    if (found != registry().end())
        ++found->second.cleanedFrames;
}

} // namespace ZelSdk

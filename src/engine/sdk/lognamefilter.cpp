#include "lognamefilter.h"

#include <bctoolbox/port.h>

#include <cstring>
#include <string>

namespace {

struct NamePair
{
    const char *from;
    const char *to;
};

// Applied in this order, each to the result of the ones before. No neutral
// word contains a later name, so the outcome equals one left-to-right pass.
constexpr NamePair kNeutralNames[] = {
    {"linphone", "voipengine"},
    {"mediastreamer", "mediaengine"},
    {"belle-sip", "sipstack"},
    {"Linphone", "Voipengine"},
    {"Mediastreamer", "Mediaengine"},
    {"bctbx", "voiptbx"},
    {"ortp", "rtpstack"},
    {"oRTP", "Rtpstack"},
    {"belle_sip", "sip_stack"},
    {"bellesip", "sipstack"},
};

void replaceAll(std::string &text, const char *from, const char *to)
{
    const std::size_t fromLength = std::strlen(from);
    const std::size_t toLength = std::strlen(to);
    // The search goes on after the inserted word, never inside it.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + toLength))
        text.replace(at, fromLength, to);
}

} // namespace

extern "C" char *filterMessageString(const char *text, char **out)
{
    if (!text) {
        if (out)
            *out = nullptr;
        return nullptr;
    }
    std::string working(text);
    for (const NamePair &pair : kNeutralNames)
        replaceAll(working, pair.from, pair.to);
    char *copy = bctbx_strdup(working.c_str());
    if (out)
        *out = copy;
    return copy;
}

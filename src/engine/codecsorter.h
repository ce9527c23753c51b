#pragma once

#include "phonecontainers.h"

#include <QString>

typedef struct _LinphoneCore LinphoneCore;

// The engine's view of the SIP core's audio codecs: switching payload types
// on and off by MIME type, and the engine's preferred order of codecs.
//
// The order is kept but not applied: calls offer the SIP library's own codec
// order, and only explicit EnableCodec calls change what is offered.
class CodecSorter
{
public:
    explicit CodecSorter(LinphoneCore *core);
    ~CodecSorter();

    PhoneContainers::CodecPriorityContainer GetCodecList() const;
    void ResortAudioCodecs(const QHash<QString, int> &priorities) const;
    void ResortAudioCodecsByDefault() const;
    PhoneContainers::CodecPriorityContainer GetDefaultCodecsPriority() const;
    PhoneContainers::CodecPriorityContainer GetVideoCodecList() const;

    // Whether any audio payload type of this MIME type (any letter case) is on.
    bool GetCodecEnabled(const QString &mimeType) const;
    // Switches every audio payload type of this MIME type, whatever its rate.
    void EnableCodec(const QString &mimeType, bool enabled) const;

private:
    LinphoneCore *m_core;
};

// The codec no call may use.
extern const char *codecBlackList;
bool checkCodecOnBlack(const char *mimeType);

// Hook for codecs beyond the SIP library's own; there are none.
void AdditionalCodecsInitializer();

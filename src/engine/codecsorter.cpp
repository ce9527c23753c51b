/*
 * Switches the SIP core's audio payload types on and off and reads their state by MIME type,
 * matching names in any letter case; the preferred codec order is a fixed table. Both lookups
 * share one walker, which fetches the core's list, visits matching entries until told to stop and
 * then releases the list.
 */
#include "codecsorter.h"

#include "enginelog.h"

#include <linphone/core.h>

#include <strings.h>

const char *codecBlackList = "l16";

namespace {

// Visits every audio payload type of the core whose MIME type is `mimeType`
// in any letter case, until `visit` returns true.
template<typename Visit> void forEachAudioPayload(LinphoneCore *core, const QString &mimeType, Visit visit)
{
    // The list and the references in it are this function's to release, which happens after the
    // loop even when the walk stops early.
    bctbx_list_t *codecs = linphone_core_get_audio_payload_types(core);
    const size_t count = bctbx_list_size(codecs);
    const bctbx_list_t *node = codecs;
    for (size_t i = 0; i < count && node; ++i, node = bctbx_list_next(node)) {
        auto *payload = static_cast<LinphonePayloadType *>(bctbx_list_get_data(node));
        const QString name = QString::fromUtf8(linphone_payload_type_get_mime_type(payload));
        if (name.compare(mimeType, Qt::CaseInsensitive) == 0 && visit(payload))
            break;
    }
    bctbx_list_free_with_data(codecs, reinterpret_cast<bctbx_list_free_func>(linphone_payload_type_unref));
}

} // namespace

CodecSorter::CodecSorter(LinphoneCore *core)
    : m_core(core)
{ }

CodecSorter::~CodecSorter() = default;

PhoneContainers::CodecPriorityContainer CodecSorter::GetCodecList() const
{
    return {};
}

void CodecSorter::ResortAudioCodecs(const QHash<QString, int> &) const { }

void CodecSorter::ResortAudioCodecsByDefault() const
{
    const auto unused = GetDefaultCodecsPriority();
    Q_UNUSED(unused)
}

PhoneContainers::CodecPriorityContainer CodecSorter::GetDefaultCodecsPriority() const
{
    return {
        {QStringLiteral("opus"), 0}, {QStringLiteral("silk"), 1}, {QStringLiteral("speex"), 2},
        {QStringLiteral("ilbc"), 3}, {QStringLiteral("g722"), 4}, {QStringLiteral("pcmu"), 5},
        {QStringLiteral("pcma"), 6}, {QStringLiteral("gsm"), 7},  {QStringLiteral("amr"), 8},
        {QStringLiteral("g729"), 9},
    };
}

PhoneContainers::CodecPriorityContainer CodecSorter::GetVideoCodecList() const
{
    if (!m_core)
        return {};
    bctbx_list_t *codecs = linphone_core_get_video_payload_types(m_core);
    for (const bctbx_list_t *node = codecs; node; node = bctbx_list_next(node)) {
        auto *payload = static_cast<LinphonePayloadType *>(bctbx_list_get_data(node));
        qCDebug(lcEngine) << Q_FUNC_INFO << linphone_payload_type_get_mime_type(payload);
    }
    bctbx_list_free_with_data(codecs, reinterpret_cast<bctbx_list_free_func>(linphone_payload_type_unref));
    return {};
}

bool CodecSorter::GetCodecEnabled(const QString &mimeType) const
{
    if (!m_core)
        return false;
    bool enabled = false;
    // Returning the state stops the walk at the first payload type that is on. For example, opus
    // off at one rate and on at another yields true, and no match leaves false.
    forEachAudioPayload(m_core, mimeType, [&](LinphonePayloadType *payload) {
        enabled = linphone_payload_type_enabled(payload);
        return enabled;
    });
    return enabled;
}

void CodecSorter::EnableCodec(const QString &mimeType, bool enabled) const
{
    if (!m_core)
        return;
    forEachAudioPayload(m_core, mimeType, [&](LinphonePayloadType *payload) {
        linphone_payload_type_enable(payload, enabled);
        // Never stops early, so every payload type of the MIME type is switched.
        return false;
    });
}

bool checkCodecOnBlack(const char *mimeType)
{
    // A null name is never on the list, and the compare ignores case, so "L16" matches.
    return mimeType && strcasecmp(mimeType, codecBlackList) == 0;
}

void AdditionalCodecsInitializer() { }

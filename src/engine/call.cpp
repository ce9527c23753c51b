/*
 * Wraps one LinphoneCall, holding a counted reference to it, and builds call descriptions. Each
 * statistics update is folded into running jitter and quality minima, maxima and sums and passed
 * to the ICallOperator given at construction. GetCallMetrics() returns nothing until
 * SetCallStatistics() has run once, and terminateParams() attaches metrics only when the duration
 * is nonzero.
 */
#include "call.h"

#include "callerrorextractor.h"
#include "callstatistics.h"
#include "enginelog.h"
#include "icalloperator.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace {

// Clamps to 0..5000 ms and truncates. The test is written as !(x > 0) so that NaN also becomes 0;
// for example, 12.9 gives 12 and 7200 gives 5000.
quint16 limitedJitter(float jitterMs)
{
    if (!(jitterMs > 0))
        return 0;
    if (jitterMs > 5000)
        return 5000;
    return quint16(jitterMs);
}

float limitedQuality(float quality)
{
    if (!(quality > 0))
        return 0;
    return std::min(quality, 5.0f);
}

// The RTP packets (media, not the control reports counted with them) a
// stream has sent: what the end-of-call figures call outgoing media.
quint64 mediaPacketsSent(const rtp_stats_t *rtp)
{
    // Compares as signed so that a sent count at or below the RTCP count gives 0 instead of
    // wrapping; for example, 120 sent with 20 RTCP gives 100.
    if (!rtp || qint64(rtp->packet_sent) <= qint64(rtp->sent_rtcp_packets))
        return 0;
    return quint64(rtp->packet_sent) - quint64(rtp->sent_rtcp_packets);
}

} // namespace

Call::Call(LinphoneCore *core, const PhoneNumberString &number, ICallOperator *callOperator)
    : m_core(core)
    , m_number(number)
    , m_id(NewCallId())
    , m_operator(callOperator)
{ }

Call::~Call()
{
    if (m_call)
        linphone_call_unref(m_call);
}

QString Call::NewCallId()
{
    // Atomic so that callers on different threads still get distinct ids; the first id is "1".
    static std::atomic<quint64> lastId {0};
    return QString::number(++lastId);
}

void Call::SetCall(LinphoneCall *call)
{
    // Returns early for the pointer already held. Otherwise it takes a reference to the new call
    // before releasing the old one, so this object holds one reference to whatever m_call points
    // to.
    if (call == m_call)
        return;
    if (call)
        linphone_call_ref(call);
    if (m_call)
        linphone_call_unref(m_call);
    m_call = call;
}

CallDescription Call::GetCallDescription() const
{
    CallDescription description(GetCallId(), m_number, GetOutgoingFlag(), false, QString(), QString());
    // Only incoming calls report a diversion, and only a SIP address with a non-empty user name
    // sets it.
    if (!GetOutgoingFlag() && m_call) {
        const LinphoneAddress *diversion = linphone_call_get_diversion_address(m_call);
        if (diversion && linphone_address_is_sip(diversion)) {
            const char *user = linphone_address_get_username(diversion);
            if (user && *user)
                description.setDiversion(QString::fromLatin1(user));
        }
    }
    return description;
}

std::optional<std::string> Call::GetCallAudioCodecName() const
{
    const LinphoneCallParams *params = m_call ? linphone_call_get_current_params(m_call) : nullptr;
    if (!params) {
        qCWarning(lcEngine).noquote() << Q_FUNC_INFO << "no call params";
        return std::nullopt;
    }
    const LinphonePayloadType *payload = linphone_call_params_get_used_audio_payload_type(params);
    if (!payload) {
        qCWarning(lcEngine).noquote() << Q_FUNC_INFO << "no payload found";
        return std::nullopt;
    }
    const char *mimeType = linphone_payload_type_get_mime_type(payload);
    if (!mimeType)
        return std::nullopt;
    return std::string(mimeType);
}

void Call::SetCallStatistics(const LinphoneCallStats *stats)
{
    if (!stats || !m_call)
        return;
    const rtp_stats_t *rtp = linphone_call_stats_get_rtp_stats(stats);
    const quint16 jitter = limitedJitter(linphone_call_stats_get_jitter_buffer_size_ms(stats));
    const float quality = limitedQuality(linphone_call_get_current_quality(m_call));
    qCDebug(lcEngine).noquote()
        << Q_FUNC_INFO
        << QStringLiteral("Call with ID = %1 has quality of %2 scores").arg(GetCallId()).arg(double(quality));

    const qint64 packetsReceived = rtp ? qint64(rtp->packet_recv) : 0;
    // The first update seeds the minima, maxima and sums from the raw quality, bypassing the rule
    // that scores a silent stream as 1, and records the codec once.
    if (m_updateCount == 0) {
        m_jitterMin = m_jitterMax = jitter;
        m_jitterSum = jitter;
        m_qualityMin = m_qualityMax = quality;
        m_qualitySum = quality;
        m_audioCodec = GetCallAudioCodecName();
        m_updateCount = 1;
    } else {
        m_jitterMin = std::min(m_jitterMin, jitter);
        m_jitterMax = std::max(m_jitterMax, jitter);
        // A stream that sends nothing has no meaningful score: count it as poor.
        const float sample = (rtp && rtp->packet_sent == 0) ? 1.0f : quality;
        m_qualityMin = std::min(m_qualityMin, sample);
        m_qualityMax = std::max(m_qualityMax, sample);
        m_jitterSum += jitter;
        m_qualitySum += sample;
        // A zero received count leaves m_noNewPackets as it was. Otherwise it becomes true when
        // the count has not moved since the previous update, for example 500 then 500.
        if (packetsReceived != 0)
            m_noNewPackets = packetsReceived == m_lastPacketsReceived;
        ++m_updateCount;
    }
    m_lastPacketsReceived = packetsReceived;

    const float reportedJitter = linphone_call_stats_get_jitter_buffer_size_ms(stats);
    // The operator receives the clamped quality but the jitter as reported, truncated, with NaN or
    // infinity sent as 0.
    CallStatistics figures(quality, linphone_call_stats_get_receiver_loss_rate(stats),
                           quint64(packetsReceived),
                           quint16(std::isfinite(reportedJitter) ? qint64(reportedJitter) : 0));
    figures.mediaPacketsSent = mediaPacketsSent(rtp);
    m_operator->CallStatisticsUpdated(GetCallDescription(), figures);
}

std::optional<PhoneTerminateParams::CallMetrics> Call::GetCallMetrics() const
{
    // Returns nullopt when no update has been counted or no call is attached.
    if (m_updateCount == 0 || !m_call)
        return std::nullopt;
    PhoneTerminateParams::CallMetrics metrics;
    LinphoneCallStats *stats = linphone_call_get_audio_stats(m_call);
    if (stats) {
        const rtp_stats_t *rtp = linphone_call_stats_get_rtp_stats(stats);
        if (rtp) {
            // For example, cum_packet_loss 10, outoftime 2, discarded 0, bad 0 and packet_recv 90
            // give failed 12, expected 100 and loss 0.12. A negative cumulative loss counts as 0.
            const quint64 lost = rtp->cum_packet_loss > 0 ? quint64(rtp->cum_packet_loss) : 0;
            const quint64 failed = lost + rtp->outoftime + rtp->discarded + rtp->bad;
            const quint64 expected = rtp->packet_recv + lost;
            metrics.loss = expected == 0 ? 0.0f : float(double(failed) / double(expected));
            metrics.incomingRtcp = rtp->recv_rtcp_packets != 0;
            metrics.incomingRtp = qint64(rtp->packet_recv) > qint64(rtp->recv_rtcp_packets);
            metrics.outgoingRtcp = rtp->sent_rtcp_packets != 0;
            metrics.outgoingRtp = mediaPacketsSent(rtp) > 0;
            // True only when the last update saw no new packets and the received count is still
            // unchanged now.
            metrics.networkLost = m_noNewPackets && qint64(rtp->packet_recv) == m_lastPacketsReceived;
        }
        linphone_call_stats_unref(stats);
    }
    metrics.jitterMin = m_jitterMin;
    metrics.jitterMax = m_jitterMax;
    // Uses integer division, so jitter values of 10, 11 and 13 over 3 updates average to 11.
    metrics.jitterAvg = quint16(m_jitterSum / m_updateCount);
    metrics.qualityMin = m_qualityMin;
    metrics.qualityMax = m_qualityMax;
    metrics.qualityAvg = float(m_qualitySum / m_updateCount);
    metrics.audioCodec = m_audioCodec.value_or(std::string());
    return metrics;
}

LinphoneReason Call::GetTerminationReason() const
{
    return m_call ? linphone_call_get_reason(m_call) : LinphoneReasonNone;
}

int Call::GetLastCallDuration() const
{
    return (m_connected && m_call) ? linphone_call_get_duration(m_call) : 0;
}

bool Call::UpdateInConferenceFlag()
{
    if (!m_call)
        return false;
    const bool inConference = linphone_call_get_conference(m_call) != nullptr;
    if (inConference == m_inConference)
        return false;
    m_inConference = inConference;
    return true;
}

PhoneTerminateParams Call::terminateParams(bool declined) const
{
    PhoneTerminateParams params(GetLastCallDuration(), GetRecordedFilename(), GetWasRecordedState(),
                                declined);
    // A call never marked connected has duration 0 and so gets no metrics.
    if (params.duration > 0) {
        if (const auto metrics = GetCallMetrics())
            params.setCallMetrics(*metrics);
    }
    return params;
}

void Call::reportError(const char *message)
{
    const QString text = message ? QString::fromUtf8(message) : QString();
    m_operator->CallError(GetCallDescription(), CallErrorExtractor(message).Error(), text);
}

void Call::reportConferenceChange()
{
    // Notifies the operator only when the conference flag actually flips, so repeated reports of
    // the same state produce a single notification.
    if (UpdateInConferenceFlag())
        m_operator->CallInConference(GetCallDescription(), GetInConferenceFlag());
}

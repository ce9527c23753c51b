/*
 * Builds a quality report from an ended call's terminate parameters, and turns it into the JSON
 * the poor-call alert reads.
 */
#include "callqualityreport.h"

#include "datetimeformatter.h"

namespace ViewModel {

std::optional<CallQualityReport> CallQualityReport::fromEndedCall(bool incoming, const QString &number,
                                                                  const PhoneTerminateParams &params,
                                                                  const QDateTime &endTime)
{
    const std::optional<PhoneTerminateParams::CallMetrics> metrics = params.callMetrics();
    // A call without metrics yields no report at all, so callers never get one with default
    // figures.
    if (!metrics)
        return std::nullopt;
    CallQualityReport report;
    report.incoming = incoming;
    report.number = number;
    report.durationSeconds = params.duration;
    // The start is worked back from the end: an end at 10:05:00 with a duration of 300 gives
    // 10:00:00.
    report.startTime = endTime.addSecs(-qint64(params.duration));
    report.metrics = *metrics;
    return report;
}

bool CallQualityReport::mediaFlowedBothWays() const
{
    // Only the two RTP flags count here; the RTCP flags play no part.
    return metrics.incomingRtp && metrics.outgoingRtp;
}

QJsonObject CallQualityReport::toAlertData() const
{
    const DateTimeFormatter formatter;
    // packetLoss multiplies loss by 100 and truncates it, so 0.057 gives 5. delay is jitterAvg
    // truncated to an int, and dateTime shows the start, not the end.
    return {
        {QStringLiteral("incoming"), incoming},
        {QStringLiteral("number"), number},
        {QStringLiteral("duration"),
         formatter.formatSeconds(durationSeconds, DateTimeFormatter::FormatMOnly)},
        {QStringLiteral("dateTime"), formatter.format(startTime, QStringLiteral("dd-MM-yyyy hh:mm"))},
        {QStringLiteral("avgQuality"), double(metrics.qualityAvg)},
        {QStringLiteral("packetLoss"), int(double(metrics.loss) * 100.0)},
        {QStringLiteral("delay"), int(metrics.jitterAvg)},
        {QStringLiteral("incomingRtp"), bool(metrics.incomingRtp)},
        {QStringLiteral("incomingRtcp"), bool(metrics.incomingRtcp)},
        {QStringLiteral("outgoingRtp"), bool(metrics.outgoingRtp)},
        {QStringLiteral("outgoingRtcp"), bool(metrics.outgoingRtcp)},
    };
}

} // namespace ViewModel

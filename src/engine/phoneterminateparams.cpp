/*
 * Implements the end-of-call value type. The public fields are copied one by one, while the
 * optional quality summary lives behind a unique pointer: copy construction and assignment each
 * make a fresh allocation from the source's summary, or leave none when the source has none.
 * callMetrics hands out a copy or nothing. CallMetrics2TextDescription renders one summary as a
 * single-line text for logs.
 */
#include "phoneterminateparams.h"

PhoneTerminateParams::PhoneTerminateParams(int duration_, const QString &recordedFilename_, bool wasRecorded_,
                                           bool declined_)
    : duration(duration_)
    , recordedFilename(recordedFilename_)
    , wasRecorded(wasRecorded_)
    , declined(declined_)
{ }

// The QObject base is built fresh, so the source's parent, object name and connections stay
// behind; only the data members and a deep copy of the summary are taken.
PhoneTerminateParams::PhoneTerminateParams(const PhoneTerminateParams &other)
    : QObject()
    , duration(other.duration)
    , recordedFilename(other.recordedFilename)
    , wasRecorded(other.wasRecorded)
    , declined(other.declined)
    , m_callMetrics(other.m_callMetrics ? std::make_unique<CallMetrics>(*other.m_callMetrics) : nullptr)
{ }

PhoneTerminateParams &PhoneTerminateParams::operator=(const PhoneTerminateParams &other)
{
    // Self-assignment returns at once and leaves the stored summary allocation as it is.
    if (this == &other)
        return *this;
    duration = other.duration;
    recordedFilename = other.recordedFilename;
    wasRecorded = other.wasRecorded;
    declined = other.declined;
    // A source without a summary clears this one's, so after assignment both sides agree on
    // whether metrics exist.
    m_callMetrics = other.m_callMetrics ? std::make_unique<CallMetrics>(*other.m_callMetrics) : nullptr;
    return *this;
}

PhoneTerminateParams::~PhoneTerminateParams() = default;

void PhoneTerminateParams::setCallMetrics(const CallMetrics &metrics)
{
    m_callMetrics = std::make_unique<CallMetrics>(metrics);
}

// Empty until setCallMetrics has run, or after a copy from an object without metrics; otherwise a
// copy, so callers cannot change the stored summary.
std::optional<PhoneTerminateParams::CallMetrics> PhoneTerminateParams::callMetrics() const
{
    if (!m_callMetrics)
        return std::nullopt;
    return *m_callMetrics;
}

QString PhoneTerminateParams::CallMetrics2TextDescription(const CallMetrics &metrics)
{
    const auto yesNo = [](bool flag) {
        return flag ? QStringLiteral("Y") : QStringLiteral("N");
    };
    // Jitter prints as whole numbers; quality and loss use the shortest form with two significant
    // digits, so 3.456 prints as 3.5 and 0.004 as 0.004; each flag prints as Y or N.
    return QStringLiteral("{Jitter(Min:%1;Max:%2,Avg:%3);Quality(Min:%4,Max:%5,Avg:%6);"
                          "Incoming(Rtp:%7,Rtcp:%8,Loss:%9,NwLost:%10);Outgoing(Rtp:%11,Rtcp:%12);"
                          "AudioCodec(Type:%13)}")
        .arg(metrics.jitterMin)
        .arg(metrics.jitterMax)
        .arg(metrics.jitterAvg)
        .arg(double(metrics.qualityMin), 0, 'g', 2)
        .arg(double(metrics.qualityMax), 0, 'g', 2)
        .arg(double(metrics.qualityAvg), 0, 'g', 2)
        .arg(yesNo(metrics.incomingRtp))
        .arg(yesNo(metrics.incomingRtcp))
        .arg(double(metrics.loss), 0, 'g', 2)
        .arg(yesNo(metrics.networkLost))
        .arg(yesNo(metrics.outgoingRtp))
        .arg(yesNo(metrics.outgoingRtcp))
        .arg(QString::fromStdString(metrics.audioCodec));
}

#pragma once

#include "phoneterminateparams.h"

#include <QDateTime>
#include <QJsonObject>
#include <QString>

#include <optional>

namespace ViewModel {

// What one ended call left behind for the quality report: its direction,
// remote number, start, length and media figures.
struct CallQualityReport
{
    bool incoming = false;
    QString number;
    QDateTime startTime;
    int durationSeconds = 0;
    PhoneTerminateParams::CallMetrics metrics;

    // The report of a call that ended at `endTime`; none for a call whose
    // end brought no media figures.
    static std::optional<CallQualityReport> fromEndedCall(bool incoming, const QString &number,
                                                          const PhoneTerminateParams &params,
                                                          const QDateTime &endTime);

    // Media went both ways: the call is no reason to alert the user.
    bool mediaFlowedBothWays() const;

    // The poor-call alert's data. The duration reads as total minutes and
    // seconds, so a call of over an hour is not shown as a short one.
    QJsonObject toAlertData() const;
};

} // namespace ViewModel

#pragma once

#include "accountrecord.h"
#include "analyticsfilterdata.h"
#include "databasecommandbasic.h"

#include <QDateTime>
#include <QJsonObject>
#include <QString>

#include <functional>

// Reads the cached call-statistics report of one key. loaded() comes exactly
// once per run: an empty report means nothing usable is stored (none, outdated,
// unreadable or a failed statement) and the caller fetches it anew.
class DBC_ReportsCacheLoader : public DatabaseCommandBasic
{
    Q_OBJECT

public:
    // The current UTC time, against which a stored report is aged.
    using UtcClock = std::function<QDateTime()>;

    // Without a clock the system's is used.
    DBC_ReportsCacheLoader(const QString &workplaceId, Model::Accounts::Base::Type accountType,
                           AnalyticsFilterData::Range range, UtcClock clock = {});
    ~DBC_ReportsCacheLoader() override;

    void run() override;

Q_SIGNALS:
    // The report and the time it was stored, in UTC.
    void loaded(QJsonObject report, QDateTime updated);

private:
    QString m_workplaceId;
    AnalyticsFilterData::Range m_range;
    Model::Accounts::Base::Type m_accountType;
    UtcClock m_clock;
};

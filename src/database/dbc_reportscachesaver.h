#pragma once

#include "accountrecord.h"
#include "analyticsfilterdata.h"
#include "databasecommandbasic.h"

#include <QJsonObject>
#include <QString>

// Stores a fetched call-statistics report, replacing the earlier one of the
// same key and stamping the current time. Answers nothing.
class DBC_ReportsCacheSaver : public DatabaseCommandBasic
{
    Q_OBJECT

public:
    DBC_ReportsCacheSaver(const QString &workplaceId, Model::Accounts::Base::Type accountType,
                          AnalyticsFilterData::Range range, const QJsonObject &report);
    ~DBC_ReportsCacheSaver() override;

    void run() override;

private:
    QString m_workplaceId;
    AnalyticsFilterData::Range m_range;
    QJsonObject m_report;
    Model::Accounts::Base::Type m_accountType;
};

/*
 * Holds its constructor's arguments until the command runs on the database thread. It then passes
 * them to a single saveReport call, with the range converted to its integer value.
 */
#include "dbc_reportscachesaver.h"

#include "databasequeries.h"

DBC_ReportsCacheSaver::DBC_ReportsCacheSaver(const QString &workplaceId,
                                             Model::Accounts::Base::Type accountType,
                                             AnalyticsFilterData::Range range, const QJsonObject &report)
    : m_workplaceId(workplaceId)
    , m_range(range)
    , m_report(report)
    , m_accountType(accountType)
{ }

DBC_ReportsCacheSaver::~DBC_ReportsCacheSaver() = default;

void DBC_ReportsCacheSaver::run()
{
    DatabaseQueries().saveReport(m_workplaceId, m_accountType, int(m_range), m_report);
}

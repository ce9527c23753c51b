/*
 * Loads the cached report keyed by workplace, account type and range, aged against a clock read
 * once per run, and emits it with its stored time.
 */
#include "dbc_reportscacheloader.h"

#include "databasequeries.h"

DBC_ReportsCacheLoader::DBC_ReportsCacheLoader(const QString &workplaceId,
                                               Model::Accounts::Base::Type accountType,
                                               AnalyticsFilterData::Range range, UtcClock clock)
    : m_workplaceId(workplaceId)
    , m_range(range)
    , m_accountType(accountType)
    , m_clock(clock ? std::move(clock) : UtcClock(&QDateTime::currentDateTimeUtc))
{ }

DBC_ReportsCacheLoader::~DBC_ReportsCacheLoader() = default;

void DBC_ReportsCacheLoader::run()
{
    const QPair<QJsonObject, QDateTime> cached =
        DatabaseQueries().loadReport(m_workplaceId, m_accountType, int(m_range), m_clock());
    emit loaded(cached.first, cached.second);
}

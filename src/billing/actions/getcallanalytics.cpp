/*
 * Fetches one call-statistics report and tries the report cache first. execute() reads the current
 * account and, unless deleted users are counted, has the database thread load a cached copy.
 * onCacheLoaded() uses that copy when it covers the same days as now, else fetch() sends the admin
 * or the workplace request, and its answer is cached and emitted. Each step first checks that the
 * account asked for is still the current one.
 */
#include "getcallanalytics.h"

#include "accountsmodel.h"
#include "billinglog.h"
#include "callanalyticsrequests.h"
#include "databasethreadservice.h"
#include "dbc_reportscachesaver.h"
#include "jsonrpcapi.h"
#include "oneoutcome.h"
#include "send.h"

namespace Interactor::Action {

IA_GetCallAnalytics::IA_GetCallAnalytics(AnalyticsFilterData::Range range, const QString &workplaceId,
                                         const QList<QString> &numbers, bool countDeleted,
                                         DBC_ReportsCacheLoader::UtcClock clock)
    : m_range(range)
    , m_workplaceId(workplaceId)
    , m_numbers(numbers)
    , m_countDeleted(countDeleted)
    , m_clock(clock ? std::move(clock) : DBC_ReportsCacheLoader::UtcClock(&QDateTime::currentDateTimeUtc))
{
    // Off: the cache load and the reply both finish after execute() returns.
    setAutoDelete(false);
}

IA_GetCallAnalytics::CacheKey IA_GetCallAnalytics::cacheKeyFor(const Model::Accounts::Base &account) const
{
    // E.g. an administrator asking for workplace W gets the key {W, USER_TYPE_USER}, the same
    // entry W's own user reads; with no workplace given, the administrator's own workplace and
    // type are used.
    if (account.type() == Model::Accounts::Base::USER_TYPE_ADMIN && !m_workplaceId.isEmpty())
        return {m_workplaceId, Model::Accounts::Base::USER_TYPE_USER};
    return {account.workplaceId(), account.type()};
}

void IA_GetCallAnalytics::execute()
{
    // Kept for the later steps, which run after execute() returns.
    m_accounts = &service<AccountsModel>();
    m_api = &service<JsonRpcApi::v2::JsonRpcApi>();
    m_account = m_accounts->currentItemCopy();
    if (!m_account) {
        qCDebug(lcBilling) << Q_FUNC_INFO << "no current account found";
        end();
        return;
    }
    // The cache holds reports without the calls of deleted users only: its
    // key has no room for the flag, and one report must not stand for both.
    if (m_countDeleted) {
        fetch();
        return;
    }
    const CacheKey key = cacheKeyFor(*m_account);
    auto *loader = new DBC_ReportsCacheLoader(key.workplaceId, key.type, m_range, m_clock);
    // The loader runs through the database thread service; its loaded() signal continues in
    // onCacheLoaded().
    connect(loader, &DBC_ReportsCacheLoader::loaded, this, &IA_GetCallAnalytics::onCacheLoaded);
    DatabaseThreadService::instanceExecuteCommand(loader);
}

void IA_GetCallAnalytics::onCacheLoaded(const QJsonObject &report, const QDateTime &updated)
{
    if (!askedAccountIsCurrent()) {
        end();
        return;
    }
    // A report stored on another day covers other days: yesterday's "Today"
    // is no answer to today's.
    const bool sameDays = updated.isValid()
        && AnalyticsFilterData::datesForRange(m_range, updated.toLocalTime().date())
            == AnalyticsFilterData::datesForRange(m_range, m_clock().toLocalTime().date());
    // An empty report or an invalid timestamp counts as a miss; e.g. a Today report stored
    // yesterday covers other days, so it is fetched again.
    if (!report.isEmpty() && sameDays) {
        qCDebug(lcBilling) << Q_FUNC_INFO << "found cached report, request will not be sent";
        emit success(report, updated);
        end();
        return;
    }
    fetch();
}

void IA_GetCallAnalytics::fetch()
{
    // m_api is null once the API service has gone since execute().
    if (!askedAccountIsCurrent() || !m_api) {
        end();
        return;
    }
    // Read again: the type may have been learnt since.
    m_account = m_accounts->currentItemCopy();
    const CacheKey key = cacheKeyFor(*m_account);
    if (m_account->type() == Model::Accounts::Base::USER_TYPE_ADMIN)
        execute<JsonRpcApi::v2::GetAdminCallAnalytics>(*m_api, key);
    else
        execute<JsonRpcApi::v2::GetWorkplaceCallAnalytics>(*m_api, key);
}

template<typename Request>
void IA_GetCallAnalytics::execute(JsonRpcApi::v2::JsonRpcApi &api, const CacheKey &key)
{
    using Reply = typename Request::ReplyType;
    // The days come from the local date at sending, so a request sent just after midnight asks for
    // the new day.
    const QPair<QDate, QDate> days =
        AnalyticsFilterData::datesForRange(m_range, m_clock().toLocalTime().date());
    const QPointer<Reply> reply = JsonRpcApi::v2::send<Request>(&api, days.first, days.second, m_workplaceId,
                                                                m_numbers, m_countDeleted);
    if (reply) {
        // Taken here so the log names this method, not the lambda.
        const char *where = Q_FUNC_INFO;
        connect(reply, &JsonRpcApi::v2::ReplyBase::error, this,
                [where](int, const QString &message) { qCDebug(lcBilling) << where << "error:" << message; });
    }
    reportOneOutcome(
        this, reply, &Reply::finished,
        [this, key](const QJsonObject &report) {
            // Reports that count deleted users are never stored, which matches execute(), which
            // never looks them up.
            if (!m_countDeleted) {
                DatabaseThreadService::instanceExecuteCommand(
                    new DBC_ReportsCacheSaver(key.workplaceId, key.type, m_range, report));
            }
            // The report is cached even when another account has become current; only the signal
            // is dropped.
            if (askedAccountIsCurrent())
                emit success(report, m_clock());
        },
        [this](ConnectionErrors::Type failure) {
            if (askedAccountIsCurrent())
                emit error(failure);
        });
}

bool IA_GetCallAnalytics::askedAccountIsCurrent() const
{
    // Null before execute() has run, or once the accounts model is gone.
    if (!m_accounts)
        return false;
    const Model::Accounts::AccountPtr_t current = m_accounts->currentItemCopy();
    // Same id, login and workplace; a changed workplace counts as another account.
    return current && m_account && current->id() == m_account->id() && current->login() == m_account->login()
        && current->workplaceId() == m_account->workplaceId();
}

void IA_GetCallAnalytics::end()
{
    deleteLater();
}

} // namespace Interactor::Action

#pragma once

#include "accessoractionbase.h"
#include "accountbase.h"
#include "analyticsfilterdata.h"
#include "connectionerrors.h"
#include "dbc_reportscacheloader.h"

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QPointer>
#include <QString>

class AccountsModel;
namespace JsonRpcApi::v2 {
class JsonRpcApi;
}

namespace Interactor::Action {

// One call-statistics report of one range: from the report cache while a copy
// younger than five minutes is stored, else from the web API (the
// administrator's method for administrators, the workplace's for everybody
// else), the fresh answer then cached. At most one report: success() or
// error(); nothing when no account is current, or when another account has
// become current before the answer came (the answer is still cached under
// its own key). The action deletes itself once it has ended.
class IA_GetCallAnalytics : public MultipleAccessorActionBase<AccountsModel, JsonRpcApi::v2::JsonRpcApi>
{
    Q_OBJECT

public:
    // The clock (the system's when none is given) says what today is and how
    // old a cached report has become.
    IA_GetCallAnalytics(AnalyticsFilterData::Range range, const QString &workplaceId,
                        const QList<QString> &numbers, bool countDeleted,
                        DBC_ReportsCacheLoader::UtcClock clock = {});

Q_SIGNALS:
    // The report and when it was obtained from the server, in UTC.
    void success(QJsonObject result, QDateTime updateTimestamp);
    void error(ConnectionErrors::Type error);

protected:
    void execute() override;

private:
    // What the report is stored under: an administrator's report of one
    // workplace is that workplace's, as its own user would ask for it.
    struct CacheKey
    {
        QString workplaceId;
        Model::Accounts::Base::Type type;
    };
    CacheKey cacheKeyFor(const Model::Accounts::Base &account) const;

    void onCacheLoaded(const QJsonObject &report, const QDateTime &updated);
    void fetch();
    template<typename Request> void execute(JsonRpcApi::v2::JsonRpcApi &api, const CacheKey &key);
    // The account asked for is still the current one.
    bool askedAccountIsCurrent() const;
    // Ends without a report; once the request is out its reply ends the action.
    void end();

    const AnalyticsFilterData::Range m_range;
    const QString m_workplaceId;
    const QList<QString> m_numbers;
    const bool m_countDeleted;
    const DBC_ReportsCacheLoader::UtcClock m_clock;
    Model::Accounts::AccountPtr_t m_account;
    // The facade's services, held weakly: answers may come while it goes.
    QPointer<AccountsModel> m_accounts;
    QPointer<JsonRpcApi::v2::JsonRpcApi> m_api;
};

} // namespace Interactor::Action

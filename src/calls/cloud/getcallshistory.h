#pragma once

#include "accessoractionbase.h"
#include "callhistoryfilters.h"
#include "connectionerrors.h"

#include <QList>

class AccountsModel;
class ContactsModel_ref_union;
namespace JsonRpcApi::v2 {
class JsonRpcApi;
}

namespace Interactor::Action {

// One page of the own workplace's cloud call history, with the SIP ids of the
// own account and of colleagues replaced by their short numbers. Exactly one
// outcome: the page, or error(); then the action deletes itself.
class IA_GetCallsHistory
    : public MultipleAccessorActionBase<AccountsModel, ContactsModel_ref_union, JsonRpcApi::v2::JsonRpcApi>
{
    Q_OBJECT

public:
    // Takes its own copy of the filter: the model goes on changing its
    // filter in its thread while this page waits to be sent.
    explicit IA_GetCallsHistory(const CallsHistoryFilterPtr &filter);

Q_SIGNALS:
    void callHistory(QList<CloudCallHistoryItemPtr> calls, bool canFetchMore);
    void error(ConnectionErrors::Type error);

protected:
    void execute() override;

private:
    void processResult(const QList<CloudCallHistoryItemPtr> &calls, bool canFetchMore);

    const CallsHistoryFilterPtr m_filter;
};

} // namespace Interactor::Action

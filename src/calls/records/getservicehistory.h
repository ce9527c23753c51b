#pragma once

#include "accessoractionbase.h"
#include "connectionerrors.h"
#include "recordshistorymodel.h"

#include <QList>

class AccountsModel;
class ContactsModel_ref_union;
namespace JsonRpcApi::v2 {
class JsonRpcApi;
}

namespace Interactor::Action {

// One page of the company's call records: the administrator's list for an
// administrator account, the workplace's own otherwise. The parties the own
// account and the company contacts know are named (RecordsNumberDirectory).
// Exactly one outcome: callHistory(), or error(); then the action deletes
// itself.
class IA_GetServiceHistory
    : public MultipleAccessorActionBase<AccountsModel, ContactsModel_ref_union, JsonRpcApi::v2::JsonRpcApi>
{
    Q_OBJECT

public:
    // Takes its own copy of the filter: the model changes its filter in its
    // own thread once a page has arrived, while a resent request reads it.
    explicit IA_GetServiceHistory(const RecordsHistoryFilterPtr &filter);

Q_SIGNALS:
    void callHistory(QList<RecordsHistoryModel::ItemPtr> records, bool canFetchMore);
    void error(ConnectionErrors::Type error);

protected:
    void execute() override;

private:
    void processResult(const QList<RecordsHistoryModel::ItemPtr> &records, bool canFetchMore);

    const RecordsHistoryFilterPtr m_filter;
};

} // namespace Interactor::Action

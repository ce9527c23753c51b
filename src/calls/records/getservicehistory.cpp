/*
 * Requests one page of call records, picking the admin or workplace request from the current
 * account's type and passing whether its billing is "itl". reportOneOutcome routes the reply's
 * page to processResult and its failure to error(). processResult names the parties and drops
 * unrecorded calls when a duration bound is set, before emitting the page.
 */
#include "getservicehistory.h"

#include "accountsmodel.h"
#include "callhistoryrequests.h"
#include "contactsmodel_ref_union.h"
#include "oneoutcome.h"
#include "recordsnumberdirectory.h"
#include "send.h"

namespace Interactor::Action {

IA_GetServiceHistory::IA_GetServiceHistory(const RecordsHistoryFilterPtr &filter)
    : m_filter(filter ? RecordsHistoryFilterPtr::create(*filter) : RecordsHistoryFilterPtr::create())
{
    // The outcome arrives after execute() returns, so the object must outlive that call.
    setAutoDelete(false);
}

void IA_GetServiceHistory::execute()
{
    using namespace JsonRpcApi::v2;
    const Model::Accounts::AccountPtr_t account = service<AccountsModel>().currentItemCopy();
    // Without a current account both flags are false, and the workplace request is sent.
    const bool admin = account && account->type() == Model::Accounts::Base::USER_TYPE_ADMIN;
    const bool itlBilling = account && account->billing() == QLatin1String("itl");
    ::JsonRpcApi::v2::JsonRpcApi *api = &service<::JsonRpcApi::v2::JsonRpcApi>();
    const auto deliver = [this](const QList<RecordsHistoryModel::ItemPtr> &records, bool canFetchMore) {
        processResult(records, canFetchMore);
    };
    const auto fail = [this](ConnectionErrors::Type failure) {
        emit error(failure);
    };
    if (admin) {
        reportOneOutcome(this, send<GetCallHistoryListAdmin>(api, m_filter, itlBilling),
                         &GetCallHistoryListAdminReply::finished, deliver, fail);
    } else {
        reportOneOutcome(this, send<GetCallHistoryListWp>(api, m_filter, itlBilling),
                         &GetCallHistoryListWpReply::finished, deliver, fail);
    }
}

void IA_GetServiceHistory::processResult(const QList<RecordsHistoryModel::ItemPtr> &records,
                                         bool canFetchMore)
{
    RecordsNumberDirectory directory;
    // Without an account the directory knows only the contacts.
    if (const Model::Accounts::AccountPtr_t account = service<AccountsModel>().currentItemCopy())
        directory.addAccount(*account);
    // The predicate returns false for every contact, so nothing is selected; the call only serves
    // to visit each contact and add it to the directory.
    service<ContactsModel_ref_union>().contactsByCondition(
        [&directory](const Model::Contacts::ContactConstPtr_t &contact) {
            directory.addContact(*contact);
            return false;
        });
    // Only recorded calls can be measured by length on this screen.
    const bool recordedOnly = m_filter->durationFrom > 0 || m_filter->durationTo > 0;
    QList<RecordsHistoryModel::ItemPtr> result;
    result.reserve(records.size());
    for (const RecordsHistoryModel::ItemPtr &record : records) {
        if (recordedOnly && record->recordId.isEmpty())
            continue;
        // Fills in the names on the record object itself.
        directory.describe(*record);
        result.append(record);
    }
    // canFetchMore is passed on unchanged, so a page can shrink, even to nothing, while more pages
    // remain.
    emit callHistory(result, canFetchMore);
}

} // namespace Interactor::Action

/*
 * Sends one call-history request with its own copy of the filter, and passes the reply's calls to
 * processResult or its failure to error. Before the calls are reported, each SIP id in a call's
 * numbers is replaced by the short number of the account or workplace contact that has that id.
 */
#include "getcallshistory.h"

#include "accountsmodel.h"
#include "callhistoryrequests.h"
#include "contactsmodel_ref_union.h"
#include "contactworkplace.h"
#include "oneoutcome.h"
#include "send.h"

#include <QHash>

namespace Interactor::Action {

IA_GetCallsHistory::IA_GetCallsHistory(const CallsHistoryFilterPtr &filter)
    : m_filter(filter ? CallsHistoryFilterPtr::create(*filter) : CallsHistoryFilterPtr())
{
    setAutoDelete(false);
}

void IA_GetCallsHistory::execute()
{
    using namespace JsonRpcApi::v2;
    reportOneOutcome(
        this, send<GetCallHistoryList>(&service<::JsonRpcApi::v2::JsonRpcApi>(), m_filter),
        &GetCallHistoryListReply::finished,
        [this](const QList<CloudCallHistoryItemPtr> &calls, bool canFetchMore) {
            processResult(calls, canFetchMore);
        },
        [this](ConnectionErrors::Type failure) { emit error(failure); });
}

void IA_GetCallsHistory::processResult(const QList<CloudCallHistoryItemPtr> &calls, bool canFetchMore)
{
    // A blank SIP id names nobody: mapping it would give every call without
    // a number someone's short number.
    QHash<QString, QString> shortNumbers;
    const auto add = [&shortNumbers](const QString &sipId, const QString &shortNumber) {
        if (!sipId.isEmpty())
            shortNumbers.insert(sipId, shortNumber);
    };
    // The current account's own SIP login maps to its extension number.
    if (const Model::Accounts::AccountPtr_t account = service<AccountsModel>().currentItemCopy())
        add(account->sipLogin(), account->extensionNumber());
    // The predicate always returns false, so no contact is picked; it is used only to visit the
    // contacts. A contact with the same SIP id as the account replaces the account's entry,
    // because insert overwrites.
    service<ContactsModel_ref_union>().contactsByCondition(
        [&add](const Model::Contacts::ContactConstPtr_t &contact) {
            if (const auto *workplace = qobject_cast<const Model::Contacts::Workplace *>(contact.data()))
                add(workplace->sipId(), workplace->dialId());
            return false;
        });
    for (const CloudCallHistoryItemPtr &call : calls) {
        // A number without an entry, such as an external one, stays as it is.
        call->cld = shortNumbers.value(call->cld, call->cld);
        call->cli = shortNumbers.value(call->cli, call->cli);
    }
    // The calls are changed in place before the signal carries them.
    emit callHistory(calls, canFetchMore);
}

} // namespace Interactor::Action

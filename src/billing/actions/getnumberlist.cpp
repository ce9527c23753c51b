/*
 * Fetches the customer's service numbers of one kind by sending the request that matches m_type.
 * reportOneOutcome then turns the reply into exactly one finished() or error() and deletes the
 * action.
 */
#include "getnumberlist.h"

#include "billinglog.h"
#include "numberlistrequests.h"
#include "oneoutcome.h"
#include "send.h"

namespace Interactor::Action {

IA_GetNumberList::IA_GetNumberList(::JsonRpcApi::NumberTypeCode type)
    : m_type(type)
{
    setAutoDelete(false);
}

void IA_GetNumberList::run(::JsonRpcApi::v2::JsonRpcApi &api)
{
    using namespace JsonRpcApi::v2;
    QPointer<GetNumberListReply> reply;
    switch (m_type) {
    case ::JsonRpcApi::DID:
        reply = send<GetDidNumberList>(&api);
        break;
    case ::JsonRpcApi::Free:
        reply = send<GetFreeNumberList>(&api);
        break;
    case ::JsonRpcApi::DEF:
        reply = send<GetDefNumberList>(&api);
        break;
    // For Undefined or an out-of-range kind, nothing is sent and neither signal is emitted; the
    // action only deletes itself.
    default:
        qCWarning(lcBilling).noquote() << Q_FUNC_INFO << "unexpected number type" << int(m_type);
        deleteLater();
        return;
    }
    // Both signals are overloaded on the reply, hence qOverload. The reply's own int error signal
    // shares the once-flag with the common signals, so whichever fires first is the only report.
    reportOneOutcome(
        this, reply,
        qOverload<const ServicePhoneNumber::ServicePhoneNumberList &>(&GetNumberListReply::finished),
        qOverload<int>(&GetNumberListReply::error),
        [this](const ServicePhoneNumber::ServicePhoneNumberList &list) { emit finished(list); },
        [this](ConnectionErrors::Type) { emit error(); });
}

} // namespace Interactor::Action

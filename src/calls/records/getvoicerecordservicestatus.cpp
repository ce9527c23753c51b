/*
 * Requests the recording service's state and forwards the reply's three values to serviceStatus(),
 * or the failure to error(), through reportOneOutcome.
 */
#include "getvoicerecordservicestatus.h"

#include "oneoutcome.h"
#include "send.h"
#include "voicerecordrequests.h"

namespace Interactor::Action {

IA_GetVoiceRecordServiceStatus::IA_GetVoiceRecordServiceStatus()
{
    // The reply arrives after run() returns, so the action must not be deleted when run() ends.
    setAutoDelete(false);
}

void IA_GetVoiceRecordServiceStatus::run(::JsonRpcApi::v2::JsonRpcApi &api)
{
    using namespace JsonRpcApi::v2;
    reportOneOutcome(
        this, send<GetVoiceRecordServiceStatus>(&api), &GetVoiceRecordServiceStatusReply::finished,
        [this](bool isActive, bool isBlocked, const QDateTime &deleteTimestamp) {
            emit serviceStatus(isActive, isBlocked, deleteTimestamp);
        },
        [this](ConnectionErrors::Type failure) { emit error(failure); });
}

} // namespace Interactor::Action

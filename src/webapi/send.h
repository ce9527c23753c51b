#pragma once

#include "jsonrpcapi.h"
#include "requestroot.h"
#include "securesenderlogic.h"
#include "unsecuresenderlogic.h"

#include <QPointer>

#include <memory>
#include <optional>

namespace JsonRpcApi::v2 {

// The transfer timeout of one call, for the few methods that set one.
struct TransferTimeout
{
    int ms = 0;
};

namespace Detail {
template<typename Request, typename... Args>
QPointer<typename Request::ReplyType> sendRequest(JsonRpcApi *api, std::optional<int> timeoutMs,
                                                  Args &&...args)
{
    using Sender = typename Request::SenderType;
    using Reply = typename Request::ReplyType;

    api->threadCondition();
    auto *sender = new Sender(api);
    QObject::connect(sender, &SenderLogic::SenderLogicBase::requestCompletedWithDuration, api,
                     &JsonRpcApi::requestCompletedWithDuration);
    auto request = std::make_unique<Request>(std::forward<Args>(args)...);
    if (timeoutMs)
        request->setTransferTimeout(*timeoutMs);
    sender->takeRequest(std::move(request));
    auto *reply = new Reply;
    const QPointer<Reply> guarded(reply);
    sender->takeReply(reply);
    sender->prepareConnections();
    sender->startSendingLogic();
    return guarded;
}
} // namespace Detail

// Starts one call on the API object's thread and returns its reply, which
// lives until the call is over. Connect the reply right after the call: every
// outcome comes from the event loop.
template<typename Request, typename... Args>
QPointer<typename Request::ReplyType> send(JsonRpcApi *api, Args &&...args)
{
    return Detail::sendRequest<Request>(api, std::nullopt, std::forward<Args>(args)...);
}

template<typename Request, typename... Args>
QPointer<typename Request::ReplyType> send(JsonRpcApi *api, TransferTimeout timeout, Args &&...args)
{
    return Detail::sendRequest<Request>(api, timeout.ms, std::forward<Args>(args)...);
}

} // namespace JsonRpcApi::v2

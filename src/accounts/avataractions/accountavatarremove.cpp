/*
 * Removes the own avatar through the JSON-RPC API, then clears the bound account's icon and icon
 * hash and stores that copy. start() binds the current account before anything is sent. A
 * RequestContext owned by the action receives the reply connections and watches for a missing
 * answer. Success, refusal and silence all lead to completed() or fail(), and both end the action.
 */
#include "accountavatarremove.h"

#include "avataractionslog.h"
#include "contacts/requestcontext.h"
#include "ownavatarrequests.h"
#include "send.h"

namespace Interactor::Action {

void IA_AccountAvatarRemove::start()
{
    if (!bindToCurrentAccount()) {
        qCDebug(lcAvatarActions).noquote() << "Current account is null, failed to update account icon";
        fail();
        return;
    }
    using JsonRpcApi::v2::RemoveAvatarReply;
    const QPointer<RemoveAvatarReply> reply =
        JsonRpcApi::v2::send<JsonRpcApi::v2::RemoveAvatar>(&service<JsonRpcApi::v2::JsonRpcApi>());
    auto *context = new RequestContext(this);
    context->watchUnanswered(reply.data(), [this](RequestContext::Unanswered) {
        qCDebug(lcAvatarActions).noquote() << "Failed to remove account icon: no answer";
        fail();
    });
    connect(reply, &RemoveAvatarReply::success, context, [this, context] {
        context->end();
        // Stores only if the account bound in start() is still current; otherwise the server's
        // removal stands, but nothing local changes.
        const bool stored = editBoundAccount([](Model::Accounts::Base &account) {
            account.setIcon({});
            account.setIconHash({});
        });
        if (!stored) {
            qCDebug(lcAvatarActions).noquote()
                << "Current account is not the one asked for, failed to update account icon";
            fail();
            return;
        }
        emit completed();
        end();
    });
    connect(reply, &JsonRpcApi::v2::ReplyBase::error, context,
            [this, context](int code, const QString &message) {
                context->end();
                qCDebug(lcAvatarActions).noquote() << "Failed to remove account icon" << code << message;
                fail();
            });
}

void IA_AccountAvatarRemove::fail()
{
    // Keeps a late reply signal from giving a second outcome once the action has ended.
    if (hasEnded())
        return;
    emit error();
    end();
}

} // namespace Interactor::Action

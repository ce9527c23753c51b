/*
 * Turns a picture file into the own avatar in three steps. start() binds the current account and
 * converts the picture on the global thread pool. onConverted() stores the result on the bound
 * account with an empty hash and emits completed(). upload() then sends it and stores the hash the
 * server returns. The binding is checked again at each store, so the picture never lands on
 * another account, and completed() may be followed by errorOccurred() when the upload fails.
 */
#include "accountavatarupdate.h"

#include "avataractionslog.h"
#include "avatarpicture.h"
#include "contacts/requestcontext.h"
#include "ownavatarrequests.h"
#include "send.h"

#include <QFutureWatcher>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

namespace Interactor::Action {

IA_AccountAvatarUpdate::IA_AccountAvatarUpdate(const QString &location, const QRect &rect, double angle,
                                               bool mirror)
    : m_location(location)
    , m_rect(rect)
    , m_angle(angle)
    , m_mirror(mirror)
{ }

void IA_AccountAvatarUpdate::start()
{
    if (!bindToCurrentAccount()) {
        qCDebug(lcAvatarActions).noquote()
            << Q_FUNC_INFO << "current account is null, failed to update account icon";
        fail();
        return;
    }
    // Decoding and encoding stay off the worker thread; the result comes back here.
    auto *watcher = new QFutureWatcher<QByteArray>(this);
    connect(watcher, &QFutureWatcher<QByteArray>::finished, this, [this, watcher] {
        watcher->deleteLater();
        // Reading result() here is fine, because deleteLater deletes the watcher only once control
        // returns to the event loop.
        onConverted(watcher->result());
    });
    watcher->setFuture(QtConcurrent::run(QThreadPool::globalInstance(), &loadImageAndConvertToPngToBase64,
                                         m_location, m_rect, m_angle, m_mirror));
}

void IA_AccountAvatarUpdate::onConverted(const QByteArray &icon)
{
    // An empty result fails before anything is stored or sent.
    if (icon.isEmpty()) {
        fail();
        return;
    }
    const bool stored = editBoundAccount([&icon](Model::Accounts::Base &account) {
        account.setIcon(icon);
        account.setIconHash({});
    });
    if (!stored) {
        // The picture was meant for an account that is no longer current:
        // neither stored on another nor uploaded with another's token.
        qCDebug(lcAvatarActions).noquote()
            << Q_FUNC_INFO << "current account is not the one asked for, failed to update account icon";
        fail();
        return;
    }
    emit completed();
    // completed() is emitted before upload() sends anything, and the action stays alive until the
    // upload's answer.
    upload(icon);
}

void IA_AccountAvatarUpdate::upload(const QByteArray &icon)
{
    using JsonRpcApi::v2::SetAvatarReply;
    const QPointer<SetAvatarReply> reply =
        JsonRpcApi::v2::send<JsonRpcApi::v2::SetAvatar>(&service<JsonRpcApi::v2::JsonRpcApi>(), icon);
    auto *context = new RequestContext(this);
    context->watchUnanswered(reply.data(), [this](RequestContext::Unanswered) {
        qCDebug(lcAvatarActions).noquote() << "IA_AccountAvatarUpdate: no answer to the upload";
        fail();
    });
    connect(reply, &SetAvatarReply::finished, context, [this, context](const QByteArray &iconHash) {
        context->end();
        const bool stored =
            editBoundAccount([&iconHash](Model::Accounts::Base &account) { account.setIconHash(iconHash); });
        // A lost binding here is only logged: completed() was already emitted, so the action just
        // ends without a second outcome.
        if (!stored)
            qCDebug(lcAvatarActions).noquote()
                << "operator()"
                << " : current account is not the one asked for, failed to update account icon";
        end();
    });
    // The error code is ignored, so any refusal counts as a failed upload.
    connect(reply, &JsonRpcApi::v2::ReplyBase::error, context, [this, context](int, const QString &message) {
        context->end();
        qCDebug(lcAvatarActions).noquote() << "operator()"
                                           << "failed to update account icon" << message;
        fail();
    });
}

void IA_AccountAvatarUpdate::fail()
{
    if (hasEnded())
        return;
    emit errorOccurred();
    end();
}

} // namespace Interactor::Action

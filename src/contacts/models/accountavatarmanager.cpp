/*
 * Runs the current account's avatar synchronisation as a chain of web API requests. Request()
 * picks the first step from the account's icon and hash. Each reply handler then ends the chain
 * with requested() or requestError(), or moves on: check to get, check to upload, or upload to
 * check. Every request gets a RequestContext as the receiver of its reply connections, so ending
 * that context cuts off its handlers, and resetLoading() ends them all at once. Account changes go
 * through writeAccount() on copies, and m_enabled is shared by every step.
 */
#include "accountavatarmanager.h"

#include "accountbase.h"
#include "contacts/requestcontext.h"
#include "contactslog.h"
#include "errorcodes.h"
#include "jsonrpcapi.h"
#include "ownavatarrequests.h"
#include "send.h"

#include <QNetworkReply>

namespace {
// The server holds no avatar for the workplace.
constexpr int kNoAvatarError = -32600;
// Compared with the whole error message, letter case included; any other wording counts as a
// failed upload.
const QLatin1String kAlreadyUploaded("User already have avatar with same hash");

// The codes requestError() carries for answers that never came.
int unansweredCode(RequestContext::Unanswered why)
{
    // A missing network gives the QNetworkReply code for an unknown network error, and every other
    // reason gives the protocol error code, so receivers tell the two apart by code alone.
    return why == RequestContext::Unanswered::NoNetwork ? int(QNetworkReply::UnknownNetworkError)
                                                        : ::JsonRpcApi::ErrorCode::ProtocolError;
}
} // namespace

AccountAvatarManager::AccountAvatarManager(QObject *parent, CurrentAccount currentAccount,
                                           AccountEditor editAccount, ::JsonRpcApi::v2::JsonRpcApi &api)
    : QObject(parent)
    , m_api(api)
    , m_currentAccount(std::move(currentAccount))
    , m_editAccount(std::move(editAccount))
    , m_backendApi(api.backendApi())
{
    // A new back end may offer avatars even when the last one did not, so an API change turns them
    // back on.
    connect(&m_api, &::JsonRpcApi::v2::JsonRpcApi::backendApiChanged, this,
            [this](const QString &backendApi) {
                m_backendApi = backendApi;
                m_enabled = true;
            });
}

bool AccountAvatarManager::Request()
{
    // Returns false without emitting anything, so a caller must not wait for requested() after a
    // false result.
    if (!m_enabled)
        return false;
    const QSharedPointer<const Model::Accounts::Base> account = m_currentAccount();
    if (!account) {
        qCDebug(lcContacts).noquote() << Q_FUNC_INFO << ": current account is null, failed";
        return false;
    }
    // Ends the contexts of any synchronisation still running before the new one sends, so their
    // late answers reach no handler.
    emit resetLoading();
    // No icon asks the server for its picture, and an icon with a stored hash checks that hash. An
    // icon without a hash has never reached the server and goes straight to uploadAvatar().
    if (account->icon().isEmpty())
        getAvatar();
    else if (!account->iconHash().isEmpty())
        checkAvatar();
    else
        uploadAvatar();
    return true;
}

RequestContext *AccountAvatarManager::newRequestContext(::JsonRpcApi::v2::ReplyBase *reply)
{
    // Parented to the manager, so a context that is never ended is still freed with it.
    auto *context = new RequestContext(this);
    // Dropped: no outcome, the synchronisation that replaced it reports one.
    connect(this, &AccountAvatarManager::resetLoading, context, &RequestContext::end);
    // Runs only when the reply never answers; the code emitted comes from unansweredCode().
    context->watchUnanswered(reply, [this](RequestContext::Unanswered why) {
        qCDebug(lcContacts).noquote() << "AccountAvatarManager: avatar request unanswered"
                                      << (why == RequestContext::Unanswered::NoNetwork ? "(no network)" : "");
        emit requestError(unansweredCode(why));
    });
    return context;
}

template<typename Change> bool AccountAvatarManager::writeAccount(const char *handler, Change change)
{
    const QSharedPointer<const Model::Accounts::Base> account = m_currentAccount();
    if (!account) {
        qCDebug(lcContacts).noquote() << handler << ": current account is null, failed to update account";
        return false;
    }
    // The shared account is const, so the change is made on a full copy that the editor receives
    // as the new account.
    QSharedPointer<Model::Accounts::Base> copy(new Model::Accounts::Base(*account));
    change(*copy);
    m_editAccount(copy);
    return true;
}

void AccountAvatarManager::dropLocalAvatar()
{
    // updated() is emitted before the copy is written, and even when there is no current account
    // to write.
    emit updated();
    writeAccount(Q_FUNC_INFO, [](Model::Accounts::Base &changed) {
        changed.setIcon({});
        changed.setIconHash({});
    });
}

void AccountAvatarManager::disableWhenMissing(::JsonRpcApi::v2::ReplyBase *reply, RequestContext *context,
                                              const char *logText)
{
    // A back end without avatars would be asked again at every sign-in. Its
    // error(402) came first and ended the request.
    connect(reply, &::JsonRpcApi::v2::ReplyBase::requestNotAvailable, context, [this, context, logText] {
        // Ending the context also cuts this reply's other handlers. With m_enabled cleared, every
        // later Request() returns false until backendApiChanged.
        context->end();
        qCInfo(lcContacts).noquote() << logText;
        m_enabled = false;
    });
}

void AccountAvatarManager::getAvatar()
{
    using namespace JsonRpcApi::v2;
    const QPointer<GetAvatarReply> reply = send<GetAvatar>(&m_api);
    RequestContext *context = newRequestContext(reply);
    connect(reply, &GetAvatarReply::finished, context,
            [this, context](const QByteArray &avatar, const QByteArray &hash) {
                // Ended first, so only one handler of this reply ever runs.
                context->end();
                // writeAccount() checks for an account again and writes nothing without one, yet
                // requested() still ends the chain.
                if (m_currentAccount())
                    emit updated();
                writeAccount(Q_FUNC_INFO, [&](Model::Accounts::Base &account) {
                    account.setIcon(avatar);
                    account.setIconHash(hash);
                });
                emit requested();
            });
    connect(reply, &ReplyBase::error, context, [this, context](int code, const QString &) {
        context->end();
        const QSharedPointer<const Model::Accounts::Base> account = m_currentAccount();
        // With no account, or with the no-avatar answer, the chain ends with requested(). Any
        // other code ends it with requestError() alone.
        if (!account) {
            qCDebug(lcContacts).noquote()
                << Q_FUNC_INFO << ": current account is null, failed to update account";
        } else if (code != kNoAvatarError) {
            emit requestError(code);
            return;
        } else if (!account->icon().isEmpty()) {
            // Dropped on the server since: dropped here too.
            dropLocalAvatar();
        }
        emit requested();
    });
    disableWhenMissing(reply, context,
                       "AccountAvatarManager::getAvatar: disabling avatar suppot to avoid repeated requests");
}

void AccountAvatarManager::checkAvatar()
{
    using namespace JsonRpcApi::v2;
    const QPointer<GetAvatarHashReply> reply = send<GetAvatarHash>(&m_api);
    RequestContext *context = newRequestContext(reply);
    connect(reply, &GetAvatarHashReply::finished, context, [this, context](const QByteArray &serverHash) {
        context->end();
        // Compares against the account as it is now, not as Request() saw it. Icon without hash is
        // where uploadAvatar() lands when the server already holds the picture: the server's hash
        // is then stored as is.
        const QSharedPointer<const Model::Accounts::Base> account = m_currentAccount();
        if (!account) {
            qCDebug(lcContacts).noquote()
                << Q_FUNC_INFO << ": current account is null, failed to update account";
            emit requested();
        } else if (account->iconHash().isEmpty() && !account->icon().isEmpty()) {
            qCDebug(lcContacts).noquote() << Q_FUNC_INFO << "saving avatar hash";
            writeAccount(Q_FUNC_INFO,
                         [&](Model::Accounts::Base &changed) { changed.setIconHash(serverHash); });
            // The synchronisation ends here: whoever waits hears of it.
            emit requested();
        } else if (account->iconHash() == serverHash) {
            emit requested();
        } else {
            // The server holds another picture.
            getAvatar();
        }
    });
    connect(reply, &ReplyBase::error, context, [this, context](int code, const QString &) {
        context->end();
        const QSharedPointer<const Model::Accounts::Base> account = m_currentAccount();
        if (!account) {
            qCDebug(lcContacts).noquote()
                << Q_FUNC_INFO << ": current account is null, failed to update account";
            emit requested();
            return;
        }
        // Any error other than no avatar ends the chain with requestError().
        if (code != kNoAvatarError) {
            emit requestError(code);
            return;
        }
        // Icon plus hash means the server once had this picture; an icon alone means it never did.
        if (!account->icon().isEmpty() && !account->iconHash().isEmpty()) {
            // Removed elsewhere.
            dropLocalAvatar();
        } else if (!account->icon().isEmpty()) {
            qCDebug(lcContacts).noquote()
                << Q_FUNC_INFO << "avatar set locally, no avatar on server, no local hash, uploading";
            // The upload's answer ends the synchronisation.
            uploadAvatar();
            return;
        }
        emit requested();
    });
    disableWhenMissing(
        reply, context,
        "AccountAvatarManager::checkAvatar: disabling avatar suppot to avoid repeated requests");
}

void AccountAvatarManager::uploadAvatar()
{
    using namespace JsonRpcApi::v2;
    qCDebug(lcContacts).noquote() << Q_FUNC_INFO;
    // Read again rather than taken from Request(), since checkAvatar() also calls here once its
    // answer arrives.
    const QSharedPointer<const Model::Accounts::Base> account = m_currentAccount();
    if (!account) {
        qCDebug(lcContacts).noquote() << Q_FUNC_INFO << ": current account is null, failed";
        // Nothing to upload for nobody: the synchronisation ends here.
        emit requested();
        return;
    }
    // Sends the stored icon; the fingerprint the server answers with becomes the account's hash.
    const QPointer<SetAvatarReply> reply = send<SetAvatar>(&m_api, account->icon());
    RequestContext *context = newRequestContext(reply);
    connect(reply, &SetAvatarReply::finished, context, [this, context](const QByteArray &hash) {
        context->end();
        // updated() follows only when a hash was written into the copy.
        if (writeAccount("operator()", [&](Model::Accounts::Base &changed) { changed.setIconHash(hash); })) {
            qCDebug(lcContacts).noquote() << Q_FUNC_INFO << "account icon uploaded";
            emit updated();
        }
        // The synchronisation ends here, with or without an account to
        // write: whoever waits hears of it.
        emit requested();
    });
    connect(reply, &ReplyBase::error, context, [this, context](int code, const QString &message) {
        context->end();
        // Traced: the server refuses a picture it already holds. checkAvatar() then finds an icon
        // with no local hash, stores the server's hash and ends the chain with requested(), not an
        // error.
        if (message == kAlreadyUploaded) {
            qCDebug(lcContacts).noquote()
                << Q_FUNC_INFO << "avatar already uploaded, requesting hash to update account";
            checkAvatar();
            return;
        }
        qCDebug(lcContacts).noquote() << Q_FUNC_INFO << "failed to upload account icon" << message;
        // The local icon keeps an empty hash, so the next Request() uploads again.
        emit requestError(code);
    });
}

/*
 * Sends the calls that need the token through the base sender's flow. Each sender takes the API's
 * token keeper as its QObject parent, and adds the keeper's token as a default parameter.
 * sendRequest posts at once when the keeper is active, fails from the event loop when the keeper
 * holds an authorization failure, and otherwise waits for the keeper's tokenActive or
 * authorizationFailed signal. A refused token, seen as HTTP 401 or as the reply's tokenExpired, is
 * reported to the keeper and leads to another attempt until the policy's renewal count is
 * exceeded. A finished answer tells the keeper that its token was accepted.
 */
#include "securesenderlogic.h"

#include "errorcodes.h"
#include "jsonrpcapi.h"
#include "jsonrpcdebugchecker.h"
#include "replybase.h"
#include "requestroot.h"
#include "tokenkeeper.h"
#include "webapilog.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>

#include <stdexcept>

namespace JsonRpcApi::v2::SenderLogic {

SecureSenderLogic::SecureSenderLogic(JsonRpcApi *api)
    : SenderLogicBase(api)
{
    try {
        // keeper() finds the keeper by casting parent(). If instance() throws, the parent stays
        // the API object set by the base constructor, and keeper() returns null.
        setParent(Token::Accessor::instance(api));
    } catch (const std::runtime_error &e) {
        // The call fails when it starts (sendRequest finds no keeper).
        qCWarning(lcWebApi) << Q_FUNC_INFO << e.what();
    }
}

void SecureSenderLogic::prepareConnections()
{
    SenderLogicBase::prepareConnections();
    // Reply classes that do not derive from SecureReplyBase have no tokenExpired signal, so for
    // them only HTTP 401 counts as a refusal.
    if (auto *secureReply = qobject_cast<SecureReplyBase *>(reply()))
        connect(secureReply, &SecureReplyBase::tokenExpired, this, &SecureSenderLogic::onTokenRefused);
    // An answer read with the token proves the session works.
    connect(reply(), &ReplyBase::finished, this, [this] {
        if (Token::Keeper *tokenKeeper = keeper())
            tokenKeeper->onTokenAccepted();
    });
}

Token::Keeper *SecureSenderLogic::keeper() const
{
    return qobject_cast<Token::Keeper *>(parent());
}

void SecureSenderLogic::sendRequest()
{
    Token::Keeper *tokenKeeper = keeper();
    if (!tokenKeeper) {
        failLater(ErrorCode::AuthenticationRequired, QStringLiteral("Not signed in"));
        return;
    }
    if (tokenKeeper->state() == Token::Keeper::Active) {
        // The token that was actually posted is kept, so onTokenRefused can tell the keeper which
        // token the server refused, even when the keeper holds a newer one by then.
        m_postedToken = tokenKeeper->token();
        SenderLogicBase::sendRequest();
        return;
    }
    if (const auto failure = tokenKeeper->authorizationFailure()) {
        failLater(Token::Keeper::callerErrorCode(failure->first), failure->second);
        return;
    }
    waitForToken(tokenKeeper);
}

void SecureSenderLogic::waitForToken(Token::Keeper *tokenKeeper)
{
    // A second sendRequest during a wait adds no connections, so one tokenActive leads to exactly
    // one new attempt.
    if (m_tokenWait)
        return;
    // Deleting the guard cuts both keeper connections at once, and the QPointer m_tokenWait turns
    // null with it.
    auto *guard = new QObject(this);
    m_tokenWait = guard;
    connect(tokenKeeper, &Token::Keeper::tokenActive, guard, [this, guard] {
        guard->deleteLater();
        m_tokenWait = nullptr;
        // sendRequest checks the keeper's state again, so a token that is no longer active by now
        // leads to a new wait instead of a post.
        sendRequest();
    });
    connect(tokenKeeper, &Token::Keeper::authorizationFailed, guard,
            [this, guard](int code, const QString &message) {
                guard->deleteLater();
                m_tokenWait = nullptr;
                if (reply())
                    reply()->fail(Token::Keeper::callerErrorCode(code), message);
            });
    // At quit the manager goes first; the call then ends with its keeper.
    connect(NetApiBase::netManager(), &QObject::destroyed, guard, [guard] { guard->deleteLater(); });
}

void SecureSenderLogic::adjustRequest(QNetworkRequest &request, QByteArray &)
{
    request.setPriority(QNetworkRequest::HighPriority);
}

QJsonObject SecureSenderLogic::defaultParams() const
{
    const Token::Keeper *tokenKeeper = keeper();
    // Without a keeper the token would be empty, but sendRequest fails before it posts in that
    // case.
    return QJsonObject {{QStringLiteral("token"), tokenKeeper ? tokenKeeper->token() : QString()}};
}

void SecureSenderLogic::onFinishedLogic(QNetworkReply *networkReply)
{
    // Every other outcome, network errors included, goes to the reply's usual processing, where
    // the error interceptor may still resend.
    if (networkReply->error() != QNetworkReply::AuthenticationRequiredError) {
        reply()->onNetworkProcessFinished(networkReply);
        return;
    }
    // The body of a 401 is read only for the debug log; the reply never parses it.
    const QByteArray body = networkReply->readAll();
    if (JsonRpcDebugChecker::debugEnabled())
        qCDebug(lcWebApi).noquote() << QStringLiteral("Reply [AuthenticationRequiredError] with data:\n")
                + QString::fromUtf8(redactedForLog(body));
    onTokenRefused();
}

void SecureSenderLogic::onTokenRefused()
{
    Token::Keeper *tokenKeeper = keeper();
    if (!tokenKeeper) {
        reply()->fail(ErrorCode::AuthenticationRequired, QStringLiteral("Authentication required"));
        return;
    }
    // The keeper hears of every refusal (it renews a token only once,
    // whichever of its calls saw it refused, and counts refusals in a row).
    tokenKeeper->onTokenRefused(m_postedToken);
    // The counter belongs to this sender and is incremented before the check. With
    // maxTokenRenewals 2, the first and second refusals resend, and the third ends the call.
    if (++m_tokenRenewals > api()->resendPolicy().maxTokenRenewals) {
        qCWarning(lcWebApi) << Q_FUNC_INFO << request()->methodName() << "token refused" << m_tokenRenewals
                            << "times; giving up";
        reply()->fail(ErrorCode::AuthenticationRequired, QStringLiteral("Authentication required"));
        return;
    }
    // The attempt goes back through the keeper's state, so it posts with an active token or waits
    // for one.
    sendRequest();
}

} // namespace JsonRpcApi::v2::SenderLogic

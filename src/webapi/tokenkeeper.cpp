#include "tokenkeeper.h"

#include "errorcodes.h"
#include "failurekind.h"
#include "gettoken.h"
#include "jsonrpcapi.h"
#include "send.h"
#include "webapilog.h"

#include <QTimer>
#include <QVariant>

#include <stdexcept>
#include <utility>

namespace JsonRpcApi::v2::Token {

namespace {
const char kTokenProperty[] = "token";

Keeper *keeperOf(const JsonRpcApi *api)
{
    return qobject_cast<Keeper *>(api->property(kTokenProperty).value<QObject *>());
}
} // namespace

Keeper::Keeper(JsonRpcApi *api, CredentialsFunction credentials, bool postponed)
    : QObject(api)
    , m_api(api)
    , m_credentials(std::move(credentials))
    , m_lifetimeTimer(new QTimer(this))
    , m_refusalPause(api->resendPolicy().reauthorizationFirstPauseMs,
                     api->resendPolicy().reauthorizationPauseCapMs)
    , m_retryPause(api->resendPolicy().tokenRetryFirstPauseMs, api->resendPolicy().tokenRetryPauseCapMs)
{
    m_lifetimeTimer->setInterval(kTokenLifetimeMs);
    connect(m_lifetimeTimer, &QTimer::timeout, this, &Keeper::onTokenExpired);
    connect(api, &NetApiBase::isNetworkReachableChanged, this, &Keeper::onNetworkReachable);
    // First receiver of stateChanged: the state's own signals come before anyone else hears the change.
    connect(this, &Keeper::stateChanged, this, &Keeper::onStateChanged, Qt::DirectConnection);
    if (!postponed)
        setState(Expired);
}

Keeper::~Keeper() = default;

void Keeper::setState(State state)
{
    if (state == m_state)
        return;
    m_state = state;
    Q_EMIT stateChanged();
}

void Keeper::onStateChanged()
{
    switch (m_state) {
    case Active:
        Q_EMIT tokenActive();
        break;
    case Expired: {
        Q_EMIT tokenExpired();
        // A session the server refused is over: nobody asks for a token again.
        if (m_sessionRefused)
            break;
        const int pause = std::exchange(m_pendingPauseMs, 0);
        authorizeAfter(pause);
        break;
    }
    case Postponed:
        break;
    }
}

void Keeper::authorizeAfter(int pauseMs)
{
    if (pauseMs <= 0) {
        authorize();
        return;
    }
    qCInfo(lcWebApi) << Q_FUNC_INFO << "asking for a new token in" << pauseMs << "ms";
    startPause(pauseMs);
}

void Keeper::startPause(int pauseMs)
{
    cancelPause();
    auto *pause = new QObject(this);
    m_pause = pause;
    // A pause replaced or cancelled may still fire before its scope is gone.
    Platform::startPause(m_pauseSeam, std::chrono::milliseconds(pauseMs), Qt::CoarseTimer, pause, this,
                         [this, pause = QPointer<QObject>(pause)] {
                             if (pause && pause == m_pause)
                                 authorize();
                         });
}

void Keeper::cancelPause()
{
    if (m_pause)
        m_pause->deleteLater();
    m_pause = nullptr;
}

void Keeper::authorize()
{
    if (!m_api || m_sessionRefused)
        return;
    cancelPause();
    m_failure.reset();
    const auto [userName, password, providerFlag] =
        m_credentials ? m_credentials() : std::tuple<QString, QString, bool>();
    const QPointer<GetTokenReply> reply = send<GetToken>(
        m_api.data(), TransferTimeout {kGetTokenTransferTimeoutMs}, userName, password, providerFlag);
    if (!reply)
        return;
    ++m_getTokensRunning;
    connect(reply, &GetTokenReply::tokenReceived, this, &Keeper::onToken);
    connect(reply, &ReplyBase::error, this, &Keeper::onGetTokenFailed);
    connect(reply, &ReplyBase::networkNotAccessible, this, &Keeper::networkNotAccessible);
    connect(reply, &QObject::destroyed, this, [this] { --m_getTokensRunning; });
}

void Keeper::onToken(const QString &token, const QString &location)
{
    m_token = token;
    m_failure.reset();
    m_hadToken = true;
    m_retryPause.reset();
    if (m_api)
        m_api->setBackendApi(location);
    m_lifetimeTimer->start();
    setState(Active);
}

void Keeper::onGetTokenFailed(int code, const QString &message)
{
    qCWarning(lcWebApi) << Q_FUNC_INFO << "getToken failed:" << code;
    // Remembered only while no other getToken may still bring a token.
    const bool forGood = m_state != Active && m_getTokensRunning <= 1;
    if (forGood)
        m_failure = std::make_pair(code, message);
    Q_EMIT getTokenError(code, message);
    if (forGood)
        Q_EMIT authorizationFailed(code, message);
    // Once signed in, an outage does not end the session: the token is asked
    // for again (a refused password is the account controller's to handle).
    const FailureKind kind = failureKindOf(code);
    if (forGood && m_hadToken && !m_sessionRefused && m_state == Expired && kind != FailureKind::Refused) {
        const int pause = m_retryPause.next();
        qCInfo(lcWebApi) << Q_FUNC_INFO << "asking for a token again in" << pause << "ms";
        startPause(pause);
    }
}

void Keeper::onNetworkReachable(bool reachable)
{
    // A token that could not be had for want of network is asked for as
    // soon as there is one.
    if (reachable && m_state == Expired && m_failure && m_pause)
        authorize();
}

void Keeper::onTokenRefused(const QString &refusedToken)
{
    // Another call renewed the token already, or a renewal is under way.
    if (m_sessionRefused || m_state != Active || m_token != refusedToken)
        return;
    const JsonRpcApi::ResendPolicy policy = m_api ? m_api->resendPolicy() : JsonRpcApi::ResendPolicy();
    m_token.clear();
    m_lifetimeTimer->stop();
    if (++m_refusals > policy.maxReauthorizations) {
        qCWarning(lcWebApi) << Q_FUNC_INFO << "the server refused" << m_refusals
                            << "tokens in a row; the session is given up";
        m_sessionRefused = true;
        const QString message = QStringLiteral("The server keeps refusing the session");
        m_failure = std::make_pair(int(ErrorCode::AuthenticationRequired), message);
        setState(Expired);
        Q_EMIT authorizationFailed(ErrorCode::AuthenticationRequired, message);
        Q_EMIT sessionRefused();
        return;
    }
    // The first refusal may be a token the server let run out early; a
    // second one in a row waits, and each further one longer.
    m_pendingPauseMs = m_refusals == 1 ? 0 : m_refusalPause.next();
    setState(Expired);
}

void Keeper::onTokenAccepted()
{
    m_refusals = 0;
    m_refusalPause.reset();
}

std::optional<std::pair<int, QString>> Keeper::authorizationFailure() const
{
    return m_failure;
}

int Keeper::callerErrorCode(int getTokenCode)
{
    return failureKindOf(getTokenCode) == FailureKind::Refused ? ErrorCode::AuthenticationRequired
                                                               : getTokenCode;
}

void Keeper::onTokenExpired()
{
    if (m_state == Active) {
        m_token.clear();
        setState(Expired);
    }
    m_lifetimeTimer->stop();
}

void Keeper::onStartPostponedAuth()
{
    if (m_state != Postponed) {
        qCWarning(lcWebApi).noquote() << QString::fromLatin1(Q_FUNC_INFO) + QStringLiteral(" invalid state;");
        return;
    }
    setState(Expired);
}

QPointer<Keeper> Accessor::authorize(JsonRpcApi *api, CredentialsFunction credentials, bool postponed)
{
    destroy(api);
    auto *keeper = new Keeper(api, std::move(credentials), postponed);
    QObject::connect(keeper, &QObject::destroyed, api, [api, keeper] {
        // Compared as pointers: the keeper is being destroyed.
        if (api->property(kTokenProperty).value<QObject *>() == keeper)
            api->setProperty(kTokenProperty, QVariant());
    });
    api->setProperty(kTokenProperty, QVariant::fromValue<QObject *>(keeper));
    return keeper;
}

QPointer<Keeper> Accessor::find(JsonRpcApi *api)
{
    return api ? keeperOf(api) : nullptr;
}

QPointer<Keeper> Accessor::instance(JsonRpcApi *api)
{
    QPointer<Keeper> keeper = find(api);
    if (!keeper)
        throw std::runtime_error("no instance of token keeper found");
    return keeper;
}

void Accessor::destroy(JsonRpcApi *api)
{
    if (Keeper *keeper = keeperOf(api)) {
        keeper->deleteLater();
        api->setProperty(kTokenProperty, QVariant());
    }
}

} // namespace JsonRpcApi::v2::Token

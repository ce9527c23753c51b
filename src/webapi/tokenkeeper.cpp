#include "tokenkeeper.h"

#include "errorcodes.h"
#include "gettoken.h"
#include "jsonrpcapi.h"
#include "send.h"
#include "webapilog.h"

#include <QTimer>
#include <QVariant>

#include <stdexcept>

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
{
    m_lifetimeTimer->setInterval(kTokenLifetimeMs);
    connect(m_lifetimeTimer, &QTimer::timeout, this, &Keeper::onTokenExpired);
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
    case Expired:
        Q_EMIT tokenExpired();
        authorize();
        break;
    case Postponed:
        break;
    }
}

void Keeper::authorize()
{
    if (!m_api)
        return;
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
}

std::optional<std::pair<int, QString>> Keeper::authorizationFailure() const
{
    return m_failure;
}

int Keeper::callerErrorCode(int getTokenCode)
{
    return checkNoNetworkError(getTokenCode) ? getTokenCode : ErrorCode::AuthenticationRequired;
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

QPointer<Keeper> Accessor::instance(JsonRpcApi *api)
{
    Keeper *keeper = api ? keeperOf(api) : nullptr;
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

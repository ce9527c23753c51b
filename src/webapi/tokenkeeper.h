#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>
#include <tuple>
#include <utility>

class QTimer;

namespace JsonRpcApi::v2 {

class JsonRpcApi;

namespace Token {

// User name, password, and a flag of the credential provider that getToken
// keeps but does not send.
using CredentialsFunction = std::function<std::tuple<QString, QString, bool>()>;

// Obtains the API token with "getToken", holds it for an hour, renews it when
// it runs out or the server refuses it, and tells the secure calls (its
// children) when a token is active. A getToken that fails for good ends every
// call waiting for it, and every later call, with an error until the next
// authorisation.
class Keeper : public QObject
{
    Q_OBJECT

public:
    enum State { Postponed = 0, Active = 1, Expired = 2 };
    Q_ENUM(State)

    static constexpr int kTokenLifetimeMs = 3600000;
    static constexpr int kGetTokenTransferTimeoutMs = 15000;

    Keeper(JsonRpcApi *api, CredentialsFunction credentials, bool postponed);
    ~Keeper() override;

    State state() const { return m_state; }
    void setState(State state);
    QString token() const { return m_token; }

    void authorize();
    void onToken(const QString &token, const QString &location);

    // The code and text of the last getToken failure, while no getToken runs.
    std::optional<std::pair<int, QString>> authorizationFailure() const;
    // The code a waiting call ends with when getToken failed with code: the
    // network codes as they are, any other failure as "authentication required".
    static int callerErrorCode(int getTokenCode);

Q_SIGNALS:
    void stateChanged();
    void tokenExpired();
    void tokenActive();
    void getTokenError(int code, const QString &message);
    void networkNotAccessible();
    // No getToken is left that could bring a token: the calls waiting for one end.
    void authorizationFailed(int code, const QString &message);

public Q_SLOTS:
    void onTokenExpired();
    void onStartPostponedAuth();

private:
    void onStateChanged();
    void onGetTokenFailed(int code, const QString &message);

    State m_state = Postponed;
    QString m_token;
    QPointer<JsonRpcApi> m_api;
    CredentialsFunction m_credentials;
    QTimer *m_lifetimeTimer = nullptr;
    int m_getTokensRunning = 0;
    std::optional<std::pair<int, QString>> m_failure;
};

// The keeper of each API object, held in the API object's property "token".
class Accessor
{
public:
    static QPointer<Keeper> authorize(JsonRpcApi *api, CredentialsFunction credentials, bool postponed);
    // Throws std::runtime_error when the API object has no keeper.
    static QPointer<Keeper> instance(JsonRpcApi *api);
    static void destroy(JsonRpcApi *api);
};

} // namespace Token
} // namespace JsonRpcApi::v2

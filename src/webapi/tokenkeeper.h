#pragma once

#include "growingpause.h"
#include "pauseseam.h"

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
//
// The user's password goes out only as often as a session needs it: a token
// the server refuses is renewed after growing pauses, and after a few
// refusals in a row (no call accepted in between) the keeper gives the
// session up (sessionRefused()). Once a token was had, a getToken that finds
// no network or a failing server is tried again after growing pauses and
// when the network returns, so the session outlives the outage.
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
    // The code a waiting call ends with when getToken failed with code: a
    // refused sign-in as "authentication required", any other failure (no
    // network, a server's HTTP error, an unreadable answer) with its own code,
    // so that the caller can tell a login to give up on from an outage.
    static int callerErrorCode(int getTokenCode);

    // Waits out the pauses before a getToken; unset, a timer of the keeper's own.
    void setPauseSeam(Platform::PauseSeam seam) { m_pauseSeam = std::move(seam); }

Q_SIGNALS:
    void stateChanged();
    void tokenExpired();
    void tokenActive();
    void getTokenError(int code, const QString &message);
    void networkNotAccessible();
    // No getToken is left that could bring a token: the calls waiting for one end.
    void authorizationFailed(int code, const QString &message);
    // The server kept refusing every new token: the session is over and the
    // user must sign in again.
    void sessionRefused();

public Q_SLOTS:
    void onTokenExpired();
    void onStartPostponedAuth();
    // A call was refused with the token it carried (HTTP 401 or "TOKEN_INVALID").
    void onTokenRefused(const QString &refusedToken);
    // The server accepted a call with the current token.
    void onTokenAccepted();

private:
    void onStateChanged();
    void onGetTokenFailed(int code, const QString &message);
    // Sends getToken now, or after pauseMs.
    void authorizeAfter(int pauseMs);
    // Sends getToken after pauseMs, in place of any pause under way.
    void startPause(int pauseMs);
    void cancelPause();
    void onNetworkReachable(bool reachable);

    State m_state = Postponed;
    QString m_token;
    QPointer<JsonRpcApi> m_api;
    CredentialsFunction m_credentials;
    QTimer *m_lifetimeTimer = nullptr;
    // The pause under way before the next getToken: its timer goes with it.
    QPointer<QObject> m_pause;
    Platform::PauseSeam m_pauseSeam;
    int m_getTokensRunning = 0;
    std::optional<std::pair<int, QString>> m_failure;
    // A token was had in this keeper's life: failures after it are outages.
    bool m_hadToken = false;
    // The next getToken after a refusal of the token waits this long.
    int m_pendingPauseMs = 0;
    GrowingPause m_refusalPause;
    GrowingPause m_retryPause;
    bool m_sessionRefused = false;
    // Refusals of the token since the server last accepted a call.
    int m_refusals = 0;
};

// The keeper of each API object, held in the API object's property "token".
class Accessor
{
public:
    static QPointer<Keeper> authorize(JsonRpcApi *api, CredentialsFunction credentials, bool postponed);
    // Throws std::runtime_error when the API object has no keeper.
    static QPointer<Keeper> instance(JsonRpcApi *api);
    // Null when the API object has no keeper.
    static QPointer<Keeper> find(JsonRpcApi *api);
    static void destroy(JsonRpcApi *api);
};

} // namespace Token
} // namespace JsonRpcApi::v2

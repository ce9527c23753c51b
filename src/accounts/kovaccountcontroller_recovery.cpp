// What the signed-in session needs from the server, when asking for it
// fails: what the user is told, and when it is asked for again.
#include "kovaccountcontroller.h"

#include "accountslog.h"
#include "delayedaction.h"
#include "jsonrpcapi.h"

using ::JsonRpcApi::FailureKind;

namespace {
const char *kindName(FailureKind kind)
{
    switch (kind) {
    case FailureKind::NoNetwork:
        return "no network";
    case FailureKind::ServerError:
        return "server error";
    case FailureKind::Refused:
        return "refused";
    }
    return "";
}
} // namespace

void KovAccountController::setDelays(const Delays &delays)
{
    m_delays = delays;
    // The pauses start over with the new limits.
    m_pauses.clear();
}

void KovAccountController::setRetryTimer(RetryTimer timer)
{
    m_retryTimer = std::move(timer);
}

GrowingPause &KovAccountController::pauseOf(Need need)
{
    return m_pauses.try_emplace(need, m_delays.retryFirstPauseMs, m_delays.retryPauseCapMs).first->second;
}

const char *KovAccountController::nameOf(Need need)
{
    switch (need) {
    case Need::SipCredentials:
        return "SIP credentials";
    case Need::AccountInfo:
        return "account information";
    case Need::CustomerStatus:
        return "customer status";
    case Need::PhoneNumberState:
        return "caller numbers";
    }
    return "";
}

void KovAccountController::onNeedFailed(Need need, int code, std::function<void()> askAgain)
{
    const FailureKind kind = ::JsonRpcApi::failureKindOf(code);
    m_failing.insert(need, kind);
    updateConnection();

    const int pause = pauseOf(need).next();
    qCWarning(lcAccounts).noquote() << Q_FUNC_INFO << nameOf(need) << "failed, error =" << code << "("
                                    << kindName(kind) << "); asking again in" << pause << "ms";
    if (PendingRetry earlier = m_pendingRetries.take(need); earlier.scope)
        earlier.scope->deleteLater();
    auto *scope = new QObject(m_accountScope);
    m_pendingRetries.insert(need, {scope, std::move(askAgain), kind});
    const auto retry = forThisAccount([this, need] { runRetry(need); });
    if (m_retryTimer)
        m_retryTimer(pause, retry, scope);
    else
        new DelayedAction(retry, pause, -1, scope);
}

void KovAccountController::onNeedMet(Need need)
{
    pauseOf(need).reset();
    m_failing.remove(need);
    if (PendingRetry own = m_pendingRetries.take(need); own.scope)
        own.scope->deleteLater();
    updateConnection();
    // The server answers again: what failed for want of it need not wait.
    retryLostNow();
}

void KovAccountController::runRetry(Need need)
{
    PendingRetry pending = m_pendingRetries.take(need);
    if (pending.scope)
        pending.scope->deleteLater();
    if (pending.askAgain)
        pending.askAgain();
}

void KovAccountController::retryLostNow()
{
    // Only what never reached the server is asked again at once: a refusal
    // or a failing server answers the same again, so such a retry keeps its
    // pause whatever else succeeds meanwhile.
    QList<Need> lost;
    for (auto it = m_pendingRetries.cbegin(); it != m_pendingRetries.cend(); ++it) {
        if (it->kind == FailureKind::NoNetwork)
            lost.append(it.key());
    }
    for (const Need need : std::as_const(lost))
        runRetry(need);
}

void KovAccountController::forgetFailures()
{
    for (const PendingRetry &pending : std::as_const(m_pendingRetries)) {
        if (pending.scope)
            pending.scope->deleteLater();
    }
    m_pendingRetries.clear();
    m_failing.clear();
    m_pauses.clear();
}

void KovAccountController::updateConnection()
{
    const QList<FailureKind> kinds = m_failing.values();
    if (kinds.contains(FailureKind::NoNetwork))
        setConnection(NoConnection);
    else if (kinds.contains(FailureKind::Refused))
        setConnection(ServiceRefused);
    else if (kinds.contains(FailureKind::ServerError))
        setConnection(ServerFailing);
    else
        setConnection(ConnectionAccessible);
}

#pragma once

#include "netapibase.h"

#include <QString>

namespace JsonRpcApi::v2 {

// The network client of the web API, on the interactor worker thread. It is
// the parent of the senders without token, keeps the name of the current
// backend (which decides the methods offered) and relays every call's duration.
class JsonRpcApi : public NetApiBase
{
    Q_OBJECT

public:
    // How calls wait and resend; the defaults are the product's.
    struct ResendPolicy
    {
        int resendDelayMs = 10000;
        // Posts of one call, the first included, before a resendable failure is final.
        int maxPosts = 3;
        // Without network, callers are told after this long; the call waits on.
        int networkWaitReportMs = 15000;
        // ... until this long, when it ends with a no-network error.
        int networkWaitLimitMs = 120000;
        // New tokens one call may ask for after the server refused its token.
        int maxTokenRenewals = 2;
        // New tokens the keeper asks for after the server refused the token,
        // in a row without a call the server accepted, before it gives the
        // session up; each waits longer than the one before.
        int maxReauthorizations = 4;
        int reauthorizationFirstPauseMs = 2000;
        int reauthorizationPauseCapMs = 60000;
        // Once signed in, a token that could not be had (no network, a
        // failing server) is asked for again after growing pauses, and at
        // once when the network returns.
        int tokenRetryFirstPauseMs = 5000;
        int tokenRetryPauseCapMs = 300000;
        // A list the program fetches by itself (the company's workplaces)
        // is fetched again after it failed, after growing pauses, at most
        // this many times in a row.
        int refetchFirstPauseMs = 5000;
        int refetchPauseCapMs = 300000;
        int maxRefetches = 6;
    };

    explicit JsonRpcApi(QObject *parent = nullptr);
    ~JsonRpcApi() override;

    // The hook every send calls first; it has nothing to check.
    void threadCondition() const { }

    QString backendApi() const;
    void setBackendApi(const QString &backendApi);

    ResendPolicy resendPolicy() const;
    void setResendPolicy(const ResendPolicy &policy);

Q_SIGNALS:
    void backendApiChanged(QString backendApi);
    void requestCompletedWithDuration(QString requestName, qint64 durationInMs);

private:
    QString m_backendApi = QStringLiteral("zel");
    ResendPolicy m_resendPolicy;
};

} // namespace JsonRpcApi::v2

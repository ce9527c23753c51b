#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QNetworkRequest>
#include <QString>
#include <QUrl>

#include <optional>

namespace JsonRpcApi::v2 {

namespace SenderLogic {
class SecureSenderLogic;
class UnsecureSenderLogic;
} // namespace SenderLogic

// One call of the web API: the network request (URL, headers, transfer
// timeout) and the JSON-RPC body. Owned by the sender that sends it.
class RequestRoot
{
public:
    RequestRoot();
    virtual ~RequestRoot();

    virtual bool isResendAllowed() const = 0;
    // A call that must reach the server at most once (it is not idempotent):
    // the network layer may not post it again by itself after a dropped
    // connection either; the call then fails.
    virtual bool isPostedOnce() const { return false; }
    // The body: params, with the method's own parameters laid over them.
    virtual QByteArray data(const QJsonObject &params) const;
    virtual QString urlSuffix() const = 0;
    virtual QString methodName() const = 0;
    virtual QJsonObject paramsJson() const;
    virtual QUrl url() const;
    // Why the call must not be posted (an argument the server cannot be given
    // as it expects it); empty when it may. The sender then ends the call with
    // ErrorCode::InvalidArgument and this text.
    virtual QString refusal() const;

    QNetworkRequest request() const;
    static QString userAgent();
    static QUrl urlPrefix();

    QList<int> networkErrorsForResend() const;
    void addNetworkErrorsForResend(const QList<int> &codes);
    void setTransferTimeout(int ms);
    std::optional<int> transferTimeout() const;

private:
    Q_DISABLE_COPY(RequestRoot)

    QList<int> m_networkErrorsForResend;
    std::optional<int> m_transferTimeout;
};

// Binds a request class to the sender that sends it, the reply class that
// reads its answer and whether it may be sent again after a network failure.
template<typename Sender, typename Reply, bool Resend> class RequestBase : public RequestRoot
{
public:
    using SenderType = Sender;
    using ReplyType = Reply;

    bool isResendAllowed() const override { return Resend; }
};

// The base of every method that needs the token.
template<typename Reply, bool Resend>
class SecureRequestBase : public RequestBase<SenderLogic::SecureSenderLogic, Reply, Resend>
{
};

// The base of every method sent without a token.
template<typename Reply, bool Resend>
class UnsecureRequestBase : public RequestBase<SenderLogic::UnsecureSenderLogic, Reply, Resend>
{
};

namespace UrlSuffix {
inline QString common()
{
    return QStringLiteral("phone/common");
}
inline QString stats()
{
    return QStringLiteral("phone/stats");
}
inline QString getToken()
{
    return QStringLiteral("phone/get_token_rpc");
}
inline QString publicMethods()
{
    return QStringLiteral("phone/public");
}
} // namespace UrlSuffix

} // namespace JsonRpcApi::v2

#pragma once

#include "replybase.h"
#include "requestroot.h"

namespace JsonRpcApi::v2 {

// The signed-in link to a page of the customer web portal. The link lets
// anyone who has it in: it is never logged. An answer without one is
// error(-1, "").
class GetPortalAuthedLinkReply : public SecureReplyBase
{
    Q_OBJECT

public:
    void readResult(const QJsonObject &result) override;
    using ReplyBase::readResult;

Q_SIGNALS:
    void linkReceived(const QString &link);
};

// url: the portal page to open signed in.
class GetPortalAuthedLink : public SecureRequestBase<GetPortalAuthedLinkReply, false>
{
public:
    explicit GetPortalAuthedLink(const QString &url)
        : m_url(url)
    { }

    QString methodName() const override { return QStringLiteral("getPortalAuthedLink"); }
    QString urlSuffix() const override { return UrlSuffix::common(); }
    QJsonObject paramsJson() const override { return {{QStringLiteral("url"), m_url}}; }

private:
    const QString m_url;
};

} // namespace JsonRpcApi::v2

#pragma once

#include "bundle.h"
#include "replybase.h"
#include "requestroot.h"

namespace JsonRpcApi::v2 {

// The customer's current bundle and the one that applies from the next
// period (the current one again when no change is scheduled). A result
// without either member is logged and announces nothing of its own.
class GetCustomerBundleReply : public SecureReplyBase
{
    Q_OBJECT

public:
    void readResult(const QJsonObject &result) override;
    using ReplyBase::readResult;

    // The bundle's own fields; its price and product lines are not read here.
    static Bundle::BundlePtr parseBundleItem(const QJsonObject &item);

Q_SIGNALS:
    void finished(Bundle::BundlePtr currentBundle, Bundle::BundlePtr nextBundle);
};

class GetCustomerBundle : public SecureRequestBase<GetCustomerBundleReply, false>
{
public:
    QString methodName() const override { return QStringLiteral("getCustomerBundle"); }
    QString urlSuffix() const override { return UrlSuffix::common(); }
};

} // namespace JsonRpcApi::v2

#pragma once

#include "replybase.h"
#include "requestroot.h"

namespace JsonRpcApi::v2 {

// The current client version of this platform ("macos") from the public
// list of versions per platform; empty when the list names none. The old
// form of the list (an object) is an error.
class GetVersionsReply : public ReplyBase
{
    Q_OBJECT

public:
    void readResult(const QJsonArray &result) override;
    void readResult(const QJsonObject &result) override;

Q_SIGNALS:
    void finished(const QString &version);
};

class GetVersions : public UnsecureRequestBase<GetVersionsReply, false>
{
public:
    QString methodName() const override { return QStringLiteral("getVersions"); }
    QString urlSuffix() const override { return UrlSuffix::publicMethods(); }
};

} // namespace JsonRpcApi::v2

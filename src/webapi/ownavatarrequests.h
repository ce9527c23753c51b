#pragma once

#include "replybase.h"
#include "requestroot.h"

#include <QByteArray>

namespace JsonRpcApi::v2 {

// The signed-in workplace's own avatar. The picture travels as base64 text,
// the fingerprint as the server makes it; both are handed on as Latin-1
// bytes.

class GetAvatarReply : public SecureReplyBase
{
    Q_OBJECT

public:
    void readResult(const QJsonObject &result) override;
    using ReplyBase::readResult;

Q_SIGNALS:
    void finished(const QByteArray &avatar, const QByteArray &hash);
};

class GetAvatarHashReply : public SecureReplyBase
{
    Q_OBJECT

public:
    void readResult(const QJsonObject &result) override;
    using ReplyBase::readResult;

Q_SIGNALS:
    void finished(const QByteArray &hash);
};

// Hands the server's error message over as it came: the caller tells an
// upload the server already has by that text.
class SetAvatarReply : public SecureReplyBase
{
    Q_OBJECT

public:
    void readResult(const QJsonObject &result) override;
    using ReplyBase::readResult;
    void readError(const QJsonObject &error) override;

Q_SIGNALS:
    void finished(const QByteArray &hash);
};

class GetAvatar : public SecureRequestBase<GetAvatarReply, true>
{
public:
    QString methodName() const override { return QStringLiteral("avatarGet"); }
    QString urlSuffix() const override { return UrlSuffix::common(); }
};

class GetAvatarHash : public SecureRequestBase<GetAvatarHashReply, true>
{
public:
    QString methodName() const override { return QStringLiteral("avatarCheckBySip"); }
    QString urlSuffix() const override { return UrlSuffix::common(); }
};

class SetAvatar : public SecureRequestBase<SetAvatarReply, true>
{
public:
    explicit SetAvatar(QByteArray avatar)
        : m_avatar(std::move(avatar))
    { }
    QString methodName() const override { return QStringLiteral("avatarSet"); }
    QString urlSuffix() const override { return UrlSuffix::common(); }
    QJsonObject paramsJson() const override;

private:
    QByteArray m_avatar;
};

} // namespace JsonRpcApi::v2

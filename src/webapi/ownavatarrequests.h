#pragma once

#include "replybase.h"
#include "requestroot.h"

#include <QByteArray>

namespace JsonRpcApi::v2 {

// The signed-in workplace's own avatar (or, given an id, a colleague's). The
// picture travels as base64 text, the fingerprint as the server makes it;
// both are handed on as Latin-1 bytes, undecoded.

class GetAvatarReply : public SecureReplyBase
{
    Q_OBJECT

public:
    void readResult(const QJsonObject &result) override;
    using ReplyBase::readResult;

Q_SIGNALS:
    void finished(const QByteArray &icon, const QByteArray &iconHash);
};

class GetAvatarHashReply : public SecureReplyBase
{
    Q_OBJECT

public:
    void readResult(const QJsonObject &result) override;
    using ReplyBase::readResult;

Q_SIGNALS:
    void finished(const QByteArray &iconHash);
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
    void finished(const QByteArray &avatarHash);
};

// success() when the server confirms the removal; its error message as it came.
class RemoveAvatarReply : public SecureReplyBaseWithResult
{
    Q_OBJECT

public:
    void readError(const QJsonObject &error) override;
};

// Sends "workplace_id" only for an id above 0: without it the server answers
// for the signed-in workplace.
class WorkplaceIdRequest
{
public:
    explicit WorkplaceIdRequest(qint64 workplaceId)
        : m_workplaceId(workplaceId)
    { }

protected:
    QJsonObject workplaceIdParams() const;

private:
    qint64 m_workplaceId;
};

class GetAvatar : public SecureRequestBase<GetAvatarReply, false>, private WorkplaceIdRequest
{
public:
    explicit GetAvatar(qint64 workplaceId = 0)
        : WorkplaceIdRequest(workplaceId)
    { }
    QString methodName() const override { return QStringLiteral("avatarGet"); }
    QString urlSuffix() const override { return UrlSuffix::common(); }
    QJsonObject paramsJson() const override { return workplaceIdParams(); }
};

class GetAvatarHash : public SecureRequestBase<GetAvatarHashReply, false>, private WorkplaceIdRequest
{
public:
    explicit GetAvatarHash(qint64 workplaceId = 0)
        : WorkplaceIdRequest(workplaceId)
    { }
    QString methodName() const override { return QStringLiteral("avatarCheckBySip"); }
    QString urlSuffix() const override { return UrlSuffix::common(); }
    QJsonObject paramsJson() const override { return workplaceIdParams(); }
};

class SetAvatar : public SecureRequestBase<SetAvatarReply, false>
{
public:
    explicit SetAvatar(QByteArray avatarEncoded)
        : m_avatarEncoded(std::move(avatarEncoded))
    { }
    QString methodName() const override { return QStringLiteral("avatarSet"); }
    QString urlSuffix() const override { return UrlSuffix::common(); }
    QJsonObject paramsJson() const override;

private:
    QByteArray m_avatarEncoded;
};

class RemoveAvatar : public SecureRequestBase<RemoveAvatarReply, false>
{
public:
    QString methodName() const override { return QStringLiteral("avatarRemove"); }
    QString urlSuffix() const override { return UrlSuffix::common(); }
};

} // namespace JsonRpcApi::v2

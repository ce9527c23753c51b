#pragma once

#include "replybase.h"
#include "requestroot.h"

#include <QByteArray>
#include <QList>
#include <QPair>

namespace JsonRpcApi::v2 {

// Workplace ids, in the order asked; an id may repeat.
using WorkplaceIdList_t = QList<qint64>;
// Per workplace id: the avatar as base64 text and its fingerprint.
using AvatarList_t = QList<QPair<qint64, QPair<QByteArray, QByteArray>>>;
// Per workplace id: the fingerprint of its current avatar.
using AvatarHashList_t = QList<QPair<qint64, QByteArray>>;

// Entries whose member name is not a workplace id are left out.
class GetAvatarListReply : public SecureReplyBase
{
    Q_OBJECT

public:
    void readResult(const QJsonObject &result) override;
    using ReplyBase::readResult;

Q_SIGNALS:
    void finished(const ::JsonRpcApi::v2::AvatarList_t &avatars);
};

class GetAvatarHashListReply : public SecureReplyBase
{
    Q_OBJECT

public:
    void readResult(const QJsonObject &result) override;
    using ReplyBase::readResult;

Q_SIGNALS:
    void finished(const ::JsonRpcApi::v2::AvatarHashList_t &hashes);
};

class WorkplaceIdsRequest
{
public:
    explicit WorkplaceIdsRequest(WorkplaceIdList_t ids)
        : m_ids(std::move(ids))
    { }

protected:
    // "workplace_id": the ids as numbers; left out for none.
    QJsonObject workplaceIdParams() const;

private:
    WorkplaceIdList_t m_ids;
};

class GetAvatarList : public SecureRequestBase<GetAvatarListReply, true>, private WorkplaceIdsRequest
{
public:
    explicit GetAvatarList(WorkplaceIdList_t ids)
        : WorkplaceIdsRequest(std::move(ids))
    { }
    QString methodName() const override { return QStringLiteral("avatarGetList"); }
    QString urlSuffix() const override { return UrlSuffix::common(); }
    QJsonObject paramsJson() const override { return workplaceIdParams(); }
};

class GetAvatarHashList : public SecureRequestBase<GetAvatarHashListReply, true>, private WorkplaceIdsRequest
{
public:
    explicit GetAvatarHashList(WorkplaceIdList_t ids)
        : WorkplaceIdsRequest(std::move(ids))
    { }
    QString methodName() const override { return QStringLiteral("avatarCheckBySipList"); }
    QString urlSuffix() const override { return UrlSuffix::common(); }
    QJsonObject paramsJson() const override { return workplaceIdParams(); }
};

} // namespace JsonRpcApi::v2

Q_DECLARE_METATYPE(JsonRpcApi::v2::AvatarList_t)
Q_DECLARE_METATYPE(JsonRpcApi::v2::AvatarHashList_t)

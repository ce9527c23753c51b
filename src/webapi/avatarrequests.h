#pragma once

#include "replybase.h"
#include "requestroot.h"

#include <QByteArray>
#include <QList>

#include <utility>

namespace JsonRpcApi::v2 {

// Workplace ids, in the order asked; an id may repeat.
using WorkplaceIdList_t = QList<qint64>;
// One workplace's avatar: first the picture as base64 text, second its fingerprint.
using ContactData = std::pair<QByteArray, QByteArray>;
// Per workplace id, in the text order of the ids: its avatar.
using AvatarList_t = QList<std::pair<qint64, ContactData>>;
// Per workplace id, in the text order of the ids: the fingerprint of its avatar.
using AvatarHashList_t = QList<std::pair<qint64, QByteArray>>;

// Entries whose member name is not a workplace id are left out: an avatar is
// never handed to a workplace the server did not name.
class GetAvatarListReply : public SecureReplyBase
{
    Q_OBJECT

public:
    void readResult(const QJsonObject &result) override;
    using ReplyBase::readResult;

Q_SIGNALS:
    void finished(const ::JsonRpcApi::v2::AvatarList_t &list);
};

class GetAvatarHashListReply : public SecureReplyBase
{
    Q_OBJECT

public:
    void readResult(const QJsonObject &result) override;
    using ReplyBase::readResult;

Q_SIGNALS:
    void finished(const ::JsonRpcApi::v2::AvatarHashList_t &iconHashList);
};

// Sends the ids as "workplace_id", a list of numbers; nothing for no ids.
class WorkplaceIdsRequest
{
public:
    explicit WorkplaceIdsRequest(WorkplaceIdList_t ids)
        : m_ids(std::move(ids))
    { }

protected:
    QJsonObject workplaceIdParams() const;

private:
    WorkplaceIdList_t m_ids;
};

class GetAvatarList : public SecureRequestBase<GetAvatarListReply, false>, private WorkplaceIdsRequest
{
public:
    explicit GetAvatarList(WorkplaceIdList_t ids)
        : WorkplaceIdsRequest(std::move(ids))
    { }
    QString methodName() const override { return QStringLiteral("avatarGetList"); }
    QString urlSuffix() const override { return UrlSuffix::common(); }
    QJsonObject paramsJson() const override { return workplaceIdParams(); }
};

class GetAvatarHashList : public SecureRequestBase<GetAvatarHashListReply, false>, private WorkplaceIdsRequest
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

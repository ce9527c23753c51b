#pragma once

#include "replybase.h"
#include "requestroot.h"

#include <QDateTime>
#include <QUrl>

// Call recordings: where one recording can be downloaded, and the state of
// the customer's recording service.
namespace JsonRpcApi::v2 {

// The first address the answer lists; an answer without any is an error.
// The address may carry the server's signature: it is never logged.
class GetVoiceRecordItemReply : public SecureReplyBase
{
    Q_OBJECT

public:
    void readResult(const QJsonObject &result) override;
    using ReplyBase::readResult;

Q_SIGNALS:
    void finished(QUrl url);
};

// deleteTimestamp: when the service's recordings go (local time); invalid
// when no deletion is planned.
class GetVoiceRecordServiceStatusReply : public SecureReplyBase
{
    Q_OBJECT

public:
    void readResult(const QJsonObject &result) override;
    using ReplyBase::readResult;

Q_SIGNALS:
    void finished(bool isActive, bool isBlocked, QDateTime deleteTimestamp);
};

// A change of the recording service: confirmed by the base's finished() when
// the answer says so, otherwise error(-1, ""); a server error as its code and
// the text of its "data".
class VoiceRecordServiceChangeReply : public SecureReplyBase
{
    Q_OBJECT

public:
    void readResult(const QJsonObject &result) override;
    using ReplyBase::readResult;
    void readError(const QJsonObject &error) override;
};

class AddVoiceRecordServiceReply : public VoiceRecordServiceChangeReply
{
    Q_OBJECT
};

class DeleteVoiceRecordServiceReply : public VoiceRecordServiceChangeReply
{
    Q_OBJECT
};

class RestoreVoiceRecordServiceReply : public VoiceRecordServiceChangeReply
{
    Q_OBJECT
};

// voiceRecordId: the record id of a call of either call history.
class GetVoiceRecordItem : public SecureRequestBase<GetVoiceRecordItemReply, false>
{
public:
    explicit GetVoiceRecordItem(const QString &voiceRecordId)
        : m_voiceRecordId(voiceRecordId)
    { }

    QString methodName() const override { return QStringLiteral("getVoiceRecordItem"); }
    QString urlSuffix() const override { return UrlSuffix::common(); }
    QJsonObject paramsJson() const override { return {{QStringLiteral("voice_record_id"), m_voiceRecordId}}; }

private:
    const QString m_voiceRecordId;
};

class GetVoiceRecordServiceStatus : public SecureRequestBase<GetVoiceRecordServiceStatusReply, false>
{
public:
    QString methodName() const override { return QStringLiteral("getVoiceRecordServiceStatus"); }
    QString urlSuffix() const override { return UrlSuffix::common(); }
};

} // namespace JsonRpcApi::v2

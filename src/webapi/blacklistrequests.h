#pragma once

#include "replybase.h"
#include "requestroot.h"

#include <QList>
#include <QMap>
#include <QStringList>

// The per-number call blacklists of the customer: all of them, one number's,
// adding one mask to several numbers and removing masks from one number.
//
// Each reply has finished and error signals of its own, which callers listen
// to rather than the base's: every failure reaches the own error(int, QString)
// exactly once, the server's refusal with its code and message unchanged,
// anything else (no connection, an unreadable answer) with the base's code and
// text. A refused token is renewed and the call sent again. Without a network
// a call that is not sent again ends in networkNotAccessible().
namespace JsonRpcApi::v2 {

class BlackListReplyBase : public SecureReplyBase
{
    Q_OBJECT

public:
    BlackListReplyBase();

    void readError(const QJsonObject &error) override;

Q_SIGNALS:
    void error(int code, const QString &message);

protected:
    // Confirms a change: "success" exactly true.
    void readVerdict(const QJsonObject &result);
    virtual void confirm() { }
};

class GetBlackListForAllNumbersReply : public BlackListReplyBase
{
    Q_OBJECT

public:
    void readResult(const QJsonObject &result) override;
    using ReplyBase::readResult;

Q_SIGNALS:
    void finished(const QMap<QString, QList<QString>> &blackLists);
};

class GetBlackListByNumberReply : public BlackListReplyBase
{
    Q_OBJECT

public:
    void readResult(const QJsonArray &result) override;
    using ReplyBase::readResult;

Q_SIGNALS:
    void finished(const QList<QString> &masks);
};

class AddToBlackListByNumbersReply : public BlackListReplyBase
{
    Q_OBJECT

public:
    void readResult(const QJsonObject &result) override { readVerdict(result); }
    using ReplyBase::readResult;

Q_SIGNALS:
    void finished();

protected:
    void confirm() override { Q_EMIT finished(); }
};

class RemoveFromBlackListByNumberReply : public BlackListReplyBase
{
    Q_OBJECT

public:
    void readResult(const QJsonObject &result) override { readVerdict(result); }
    using ReplyBase::readResult;

Q_SIGNALS:
    void finished();

protected:
    void confirm() override { Q_EMIT finished(); }
};

class GetBlackListForAllNumbers : public SecureRequestBase<GetBlackListForAllNumbersReply, false>
{
public:
    QString methodName() const override { return QStringLiteral("getBlackListForAllNumbers"); }
    QString urlSuffix() const override { return UrlSuffix::common(); }
};

class GetBlackListByNumber : public SecureRequestBase<GetBlackListByNumberReply, false>
{
public:
    explicit GetBlackListByNumber(const QString &number)
        : m_number(number)
    { }

    QString methodName() const override { return QStringLiteral("getBlackListByNumber"); }
    QString urlSuffix() const override { return UrlSuffix::common(); }
    QJsonObject paramsJson() const override { return {{QStringLiteral("number"), m_number}}; }

private:
    const QString m_number;
};

// One mask onto the blacklists of several numbers.
class AddToBlackListByNumbers : public SecureRequestBase<AddToBlackListByNumbersReply, false>
{
public:
    AddToBlackListByNumbers(const QString &mask, const QStringList &numbers)
        : m_mask(mask)
        , m_numbers(numbers)
    { }

    QString methodName() const override { return QStringLiteral("addToBlackListByNumbers"); }
    QString urlSuffix() const override { return UrlSuffix::common(); }
    QJsonObject paramsJson() const override;

private:
    const QString m_mask;
    const QStringList m_numbers;
};

// Masks off one number's blacklist. Sent again after a lost connection and
// while the server is unavailable (HTTP 503), as often as the client resends.
class RemoveFromBlackListByNumber : public SecureRequestBase<RemoveFromBlackListByNumberReply, true>
{
public:
    RemoveFromBlackListByNumber(const QString &number, const QStringList &masks);

    QString methodName() const override { return QStringLiteral("removeFromBlackListByNumber"); }
    QString urlSuffix() const override { return UrlSuffix::common(); }
    QJsonObject paramsJson() const override;

private:
    const QString m_number;
    const QStringList m_masks;
};

} // namespace JsonRpcApi::v2

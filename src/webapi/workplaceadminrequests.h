#pragma once

#include "replybase.h"
#include "requestroot.h"
#include "workplacescount.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QVariant>

// The administrator's requests on the company's workplaces.
namespace JsonRpcApi::v2 {

// Success is the base's finished(). Form fields the server refuses arrive as
// error(code, fields) (field name to reason, filled for "invalid params");
// every other failure through the base's error(int, QString), also an answer
// that says the workplace was not added.
class AddWorkplaceReply : public SecureReplyBase
{
    Q_OBJECT

public:
    void readResult(const QJsonObject &result) override;
    using ReplyBase::readResult;
    void readError(const QJsonObject &error) override;

Q_SIGNALS:
    void error(int code, const QMap<QString, QString> &validationErrors);
};

// As AddWorkplaceReply; a change the server accepts is announced with the
// token under which its progress is followed.
class EditWorkplaceReply : public SecureReplyBase
{
    Q_OBJECT

public:
    void readResult(const QJsonObject &result) override;
    using ReplyBase::readResult;
    void readError(const QJsonObject &error) override;

Q_SIGNALS:
    void error(int code, const QMap<QString, QString> &validationErrors);
    void finished(const QString &editingToken);
};

// Success is the base's finished(); an answer that says the workplaces were
// not cleaned is an error.
class CleanWorkplacesReply : public SecureReplyBase
{
    Q_OBJECT

public:
    void readResult(const QJsonObject &result) override;
    using ReplyBase::readResult;
};

// Login, password and caller number of each workplace asked for: one map per
// workplace with "wp_login", "wp_password" and "wp_cli" (and what else the
// server sends), numbers kept as 64-bit integers.
class GetWorkplaceDataByAdminReply : public SecureReplyBase
{
    Q_OBJECT

public:
    void readResult(const QJsonObject &result) override;
    using ReplyBase::readResult;

Q_SIGNALS:
    void finished(const QList<QVariant> &adminData);
};

// All three counts, each a whole number (a JSON number or a text of digits);
// an answer short of one is an error.
class GetWorkplacesCountsReply : public SecureReplyBase
{
    Q_OBJECT

public:
    void readResult(const QJsonObject &result) override;
    using ReplyBase::readResult;

Q_SIGNALS:
    void finished(::JsonRpcApi::WorkplacesCount_t workplacesCount);
};

// The price of one more workplace (a JSON number or a numeric text) and its
// currency; an answer short of either is an error.
class GetNewWorkplacePriceReply : public SecureReplyBase
{
    Q_OBJECT

public:
    void readResult(const QJsonObject &result) override;
    using ReplyBase::readResult;

Q_SIGNALS:
    void finished(const float &price, const QString &currency);
};

// The form of a workplace as the server takes it.
struct WorkplaceForm
{
    QString login;
    QString password;
    QString name;
    QString position;
    QString extension;
    QString cli;

    QJsonObject params() const;
};

class AddWorkplace : public SecureRequestBase<AddWorkplaceReply, false>
{
public:
    AddWorkplace(const QString &login, const QString &password, const QString &name, const QString &position,
                 const QString &extension, const QString &cli);

    QString methodName() const override { return QStringLiteral("addWorkplace"); }
    QString urlSuffix() const override { return UrlSuffix::common(); }
    QJsonObject paramsJson() const override { return m_form.params(); }
    // A second post would add a second workplace.
    bool isPostedOnce() const override { return true; }

private:
    WorkplaceForm m_form;
};

// A workplace id that is not the decimal text of a non-negative 64-bit
// integer is refused before anything is posted.
class EditWorkplace : public SecureRequestBase<EditWorkplaceReply, false>
{
public:
    EditWorkplace(const QString &workplaceId, const QString &login, const QString &password,
                  const QString &name, const QString &position, const QString &extension, const QString &cli);

    QString methodName() const override { return QStringLiteral("editWorkplace"); }
    QString urlSuffix() const override { return UrlSuffix::common(); }
    QJsonObject paramsJson() const override;
    QString refusal() const override;

private:
    QString m_workplaceId;
    WorkplaceForm m_form;
};

class CleanWorkplaces : public SecureRequestBase<CleanWorkplacesReply, false>
{
public:
    explicit CleanWorkplaces(const QList<qint64> &workplaceIds)
        : m_workplaceIds(workplaceIds)
    { }

    QString methodName() const override { return QStringLiteral("cleanWorkplaces"); }
    QString urlSuffix() const override { return UrlSuffix::common(); }
    QJsonObject paramsJson() const override;

private:
    QList<qint64> m_workplaceIds;
};

class GetWorkplaceDataByAdmin : public SecureRequestBase<GetWorkplaceDataByAdminReply, false>
{
public:
    explicit GetWorkplaceDataByAdmin(const QList<qint64> &workplaceIds)
        : m_workplaceIds(workplaceIds)
    { }

    QString methodName() const override { return QStringLiteral("getWorkplaceDataByAdmin"); }
    QString urlSuffix() const override { return UrlSuffix::common(); }
    QJsonObject paramsJson() const override;

private:
    QList<qint64> m_workplaceIds;
};

class GetWorkplacesCounts : public SecureRequestBase<GetWorkplacesCountsReply, false>
{
public:
    QString methodName() const override { return QStringLiteral("getWorkplacesCount"); }
    QString urlSuffix() const override { return UrlSuffix::common(); }
};

class GetNewWorkplacePrice : public SecureRequestBase<GetNewWorkplacePriceReply, false>
{
public:
    QString methodName() const override { return QStringLiteral("getNewWorkplacesPrice"); }
    QString urlSuffix() const override { return UrlSuffix::common(); }
};

} // namespace JsonRpcApi::v2

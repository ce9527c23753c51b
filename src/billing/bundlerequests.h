#pragma once

#include "bundle.h"
#include "replybase.h"
#include "requestroot.h"

#include <QMap>
#include <QString>

// The tariff bundles: those on offer (to anybody, or to the signed-in
// customer), the customer's current and next bundle, changing to another
// bundle and taking the change back.
//
// Replies with error signals of their own are heard through those alone:
// every failure reaches the own error exactly once, the server's refusal
// with its code (and the fields it names), anything else (no connection, an
// unreadable answer) with the base's code after the base's error(int,
// QString). A refused token is renewed and the call sent again. Without a
// network none of them is sent: the call ends in networkNotAccessible().
namespace JsonRpcApi::v2 {

// Bundles in the answer's order, their lines named from the answer's digest.
class AvailableBundlesReader
{
public:
    static Bundle::BundleList read(const QJsonObject &result);
};

class GetAvailableBundleReply : public ReplyBase
{
    Q_OBJECT

public:
    GetAvailableBundleReply();

    void readResult(const QJsonObject &result) override;
    using ReplyBase::readResult;
    void readError(const QJsonObject &error) override;

Q_SIGNALS:
    void finished(const Bundle::BundleList &bundles);
    void error(int code, const QMap<QString, QString> &validationErrors);
};

class GetAvailableBundleForCustomerReply : public SecureReplyBase
{
    Q_OBJECT

public:
    GetAvailableBundleForCustomerReply();

    void readResult(const QJsonObject &result) override;
    using ReplyBase::readResult;
    void readError(const QJsonObject &error) override;

Q_SIGNALS:
    void finished(const Bundle::BundleList &bundles);
    void error(int code, const QMap<QString, QString> &validationErrors);
};

// The current bundle and the one that applies from the next period (the
// current one again when no change is planned). An answer without either
// is an error.
class GetCustomerBundleReply : public SecureReplyBase
{
    Q_OBJECT

public:
    GetCustomerBundleReply();

    void readResult(const QJsonObject &result) override;
    using ReplyBase::readResult;
    void readError(const QJsonObject &error) override;

Q_SIGNALS:
    void finished(Bundle::BundlePtr currentBundle, Bundle::BundlePtr nextBundle);
    void error(int code);
};

// Confirmed by the base's finished(), unless the answer says the change
// failed ("success" false).
class SetBundleCustomerReply : public SecureReplyBase
{
    Q_OBJECT

public:
    void readResult(const QJsonObject &result) override;
    using ReplyBase::readResult;
};

// Confirmed by the base's finished() only when the answer says so; otherwise
// error(-1, "failed").
class RestoreCustomerBundleReply : public SecureReplyBase
{
    Q_OBJECT

public:
    void readResult(const QJsonObject &result) override;
    using ReplyBase::readResult;
};

class GetAvailableBundle : public UnsecureRequestBase<GetAvailableBundleReply, false>
{
public:
    QString methodName() const override { return QStringLiteral("getAvailableBundle"); }
    QString urlSuffix() const override { return UrlSuffix::common(); }
    QJsonObject paramsJson() const override;
};

class GetAvailableBundleForCustomer : public SecureRequestBase<GetAvailableBundleForCustomerReply, false>
{
public:
    QString methodName() const override { return QStringLiteral("getAvailableBundleForCustomer"); }
    QString urlSuffix() const override { return UrlSuffix::common(); }
};

class GetCustomerBundle : public SecureRequestBase<GetCustomerBundleReply, false>
{
public:
    QString methodName() const override { return QStringLiteral("getCustomerBundle"); }
    QString urlSuffix() const override { return UrlSuffix::common(); }
};

// bundleName: the name of the bundle to change to.
class SetBundleCustomer : public SecureRequestBase<SetBundleCustomerReply, false>
{
public:
    explicit SetBundleCustomer(const QString &bundleName)
        : m_bundleName(bundleName)
    { }

    QString methodName() const override { return QStringLiteral("setCustomerBundle"); }
    QString urlSuffix() const override { return UrlSuffix::common(); }
    QJsonObject paramsJson() const override { return {{QStringLiteral("bundle_name"), m_bundleName}}; }

private:
    const QString m_bundleName;
};

class RestoreCustomerBundle : public SecureRequestBase<RestoreCustomerBundleReply, false>
{
public:
    QString methodName() const override { return QStringLiteral("restoreCustomerBundle"); }
    QString urlSuffix() const override { return UrlSuffix::common(); }
};

} // namespace JsonRpcApi::v2

#pragma once

#include "payonlineresponsebase.h"

namespace XmlRpcApi {

// A payment through the gateway. The outcome is finished(...) only for a
// transaction that went through; the gateway's error codes and a declined
// or voided payment come as error(code, message) with a message for the user.
class PayOnlinePlatformPay : public PayOnlineResponseBase
{
    Q_OBJECT

public:
    enum class Result { NONE = 0, OK = 1, ERROR = 2 };
    Q_ENUM(Result)
    enum class Status { NONE = 0, PENDING = 1, PRE_AUTHORIZED = 2, DECLINED = 3, VOIDED = 4, UNKNOWN = 5 };
    Q_ENUM(Status)

    // Without an endpoint: no caller of this system has one, so it is not sent.
    PayOnlinePlatformPay(const QUrlQuery &params, QObject *parent);
    PayOnlinePlatformPay(const QUrl &endpoint, const QUrlQuery &params, QObject *parent);

    QUrlQuery params() const override { return m_params; }
    QUrl baseUrl() const override { return m_endpoint; }
    void readResult(const QMap<QString, QString> &answer) override;
    void readError(const QMap<QString, QString> &answer) override;

Q_SIGNALS:
    void finished(int id, QString operation, XmlRpcApi::PayOnlinePlatformPay::Result result, int code,
                  XmlRpcApi::PayOnlinePlatformPay::Status status);

private:
    const QUrl m_endpoint;
    const QUrlQuery m_params;
};

} // namespace XmlRpcApi

Q_DECLARE_METATYPE(XmlRpcApi::PayOnlinePlatformPay::Result)
Q_DECLARE_METATYPE(XmlRpcApi::PayOnlinePlatformPay::Status)

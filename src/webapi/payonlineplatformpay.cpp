/*
 * Reads the gateway's answer to a payment into an outcome. The answer's fields are first gathered
 * into local values and then checked in a fixed order: gateway error code, then result, then
 * status. The first check that fails becomes error(code, message). Only an answer that passes all
 * three emits finished with the gathered values, and claimReport ensures the call reports once.
 */
#include "payonlineplatformpay.h"

#include "typeregistrars.h"
#include "webapilog.h"

namespace {
const TypeRegistrar<XmlRpcApi::PayOnlinePlatformPay::Result>
    registerResult("XmlRpcApi::PayOnlinePlatformPay::Result");
const TypeRegistrar<XmlRpcApi::PayOnlinePlatformPay::Status>
    s_payOnlineStatusRegistrar("XmlRpcApi::PayOnlinePlatformPay::Status");

// A whole number of the answer; 0 for a text that is none.
int number(const QString &text)
{
    // "42" gives 42 and "-7" gives -7, while "" and "4x" give 0.
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok ? value : 0;
}
} // namespace

namespace XmlRpcApi {

PayOnlinePlatformPay::PayOnlinePlatformPay(const QUrlQuery &params, QObject *parent)
    : PayOnlinePlatformPay(QUrl(), params, parent)
{ }

PayOnlinePlatformPay::PayOnlinePlatformPay(const QUrl &endpoint, const QUrlQuery &params, QObject *parent)
    : PayOnlineResponseBase(parent)
    , m_endpoint(endpoint)
    , m_params(params)
{ }

void PayOnlinePlatformPay::readResult(const QMap<QString, QString> &answer)
{
    // -1 marks a field the answer did not contain, unlike 0, which marks a field that was not a
    // number.
    int id = -1;
    int code = -1;
    int errorCode = -1;
    QString operation;
    Result result = Result::NONE;
    Status status = Status::NONE;
    // Each name appears only once in the map, so the order of the fields in the XML does not
    // matter here.
    for (auto it = answer.begin(); it != answer.end(); ++it) {
        const QString &name = it.key();
        const QString &value = it.value();
        if (name == QLatin1String("id")) {
            id = number(value);
        } else if (name == QLatin1String("code")) {
            code = number(value);
        } else if (name == QLatin1String("errorCode")) {
            errorCode = number(value);
        } else if (name == QLatin1String("operation")) {
            operation = value;
        } else if (name == QLatin1String("result")) {
            // Any result text other than Ok or Error leaves NONE.
            if (value == QLatin1String("Ok"))
                result = Result::OK;
            else if (value == QLatin1String("Error"))
                result = Result::ERROR;
        } else if (name == QLatin1String("status")) {
            // A status that is present but not one of the four names gives UNKNOWN. An absent
            // status stays NONE.
            if (value == QLatin1String("Pending"))
                status = Status::PENDING;
            else if (value == QLatin1String("PreAuthorized"))
                status = Status::PRE_AUTHORIZED;
            else if (value == QLatin1String("Declined"))
                status = Status::DECLINED;
            else if (value == QLatin1String("Voided"))
                status = Status::VOIDED;
            else
                status = Status::UNKNOWN;
        }
    }

    // Gateway codes are checked first, and codes 1 to 3 carry a message for the user. A missing
    // errorCode (-1) or 0 goes on to the next checks.
    switch (errorCode) {
    case 1:
        reportError(1, tr("Technical problem"));
        return;
    case 2:
        reportError(2, tr("Payment by card is not possible"));
        return;
    case 3:
        reportError(3, tr("Payment declined by the card issuing bank"));
        return;
    default:
        break;
    }
    // Any higher code is reported as it came, with an empty message.
    if (errorCode > 3) {
        reportError(errorCode, QString());
        return;
    }
    // 101 and 102 are this class's own codes for a failed result and for a voided payment. They
    // are reached only when the gateway sent no error code.
    if (result == Result::ERROR) {
        reportError(101, tr("Some error happened"));
        return;
    }
    // Declined, pending and unknown statuses are not refused here, so they reach finished.
    if (status == Status::VOIDED) {
        reportError(102, tr("Payment declined by service"));
        return;
    }
    // False when an error was already reported, so no success signal follows it.
    if (claimReport())
        Q_EMIT finished(id, operation, result, code, status);
}

void PayOnlinePlatformPay::readError(const QMap<QString, QString> &answer)
{
    // -1 when the answer has no code, and 0 when its code is not a number.
    const int code =
        answer.contains(QStringLiteral("code")) ? number(answer.value(QStringLiteral("code"))) : -1;
    qCDebug(lcWebApi) << Q_FUNC_INFO << "gateway refused with code" << code;
    // A missing message gives an empty text.
    reportError(code, answer.value(QStringLiteral("message")));
}

} // namespace XmlRpcApi

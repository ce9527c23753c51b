/*
 * Registers the change replies' pointer types with the meta-type system and reads the answers of
 * the recording calls: the download address, the service state, and the verdict of a change. A
 * refused token on a change is passed on as tokenExpired() instead of an error.
 */
#include "voicerecordrequests.h"

#include "errorcodes.h"
#include "fielderrors.h"
#include "jsonvaluereaders.h"
#include "typeregistrars.h"
#include "webapilog.h"

#include <QJsonArray>

namespace {
const TypeRegistrar<JsonRpcApi::v2::AddVoiceRecordServiceReply *>
    registerAdd("JsonRpcApi::v2::AddVoiceRecordServiceReply*");
const TypeRegistrar<JsonRpcApi::v2::DeleteVoiceRecordServiceReply *>
    registerDelete("JsonRpcApi::v2::DeleteVoiceRecordServiceReply*");
const TypeRegistrar<JsonRpcApi::v2::RestoreVoiceRecordServiceReply *>
    registerRestore("JsonRpcApi::v2::RestoreVoiceRecordServiceReply*");
} // namespace

namespace JsonRpcApi::v2 {

void GetVoiceRecordItemReply::readResult(const QJsonObject &result)
{
    const QJsonArray addresses = result.value(QLatin1String("uri")).toArray();
    if (addresses.isEmpty()) {
        reportError(ErrorCode::ProtocolError, QStringLiteral("Result contains no URIs"));
        return;
    }
    // Only the first address is used; TolerantMode corrects common mistakes such as unescaped
    // spaces rather than rejecting the text.
    Q_EMIT finished(QUrl(addresses.first().toString(), QUrl::TolerantMode));
}

void GetVoiceRecordServiceStatusReply::readResult(const QJsonObject &result)
{
    const QJsonObject status = result.value(QLatin1String("status")).toObject();
    const QJsonValue deletion = status.value(QLatin1String("deleteTimestamp"));
    // A missing or null deleteTimestamp gives an invalid QDateTime; otherwise the value is seconds
    // since the epoch, so 60 gives one minute past it, in local time.
    const QDateTime deleteTimestamp = deletion.isUndefined() || deletion.isNull()
        ? QDateTime()
        : QDateTime::fromSecsSinceEpoch(readInteger(deletion));
    // A missing flag reads as false.
    Q_EMIT finished(status.value(QLatin1String("isActive")).toBool(),
                    status.value(QLatin1String("isBlocked")).toBool(), deleteTimestamp);
}

void VoiceRecordServiceChangeReply::readResult(const QJsonObject &result)
{
    // Only a failed success check acts here, ending the call with a protocol error and empty text.
    if (!checkSuccess(result))
        reportError(ErrorCode::ProtocolError, QString());
}

void VoiceRecordServiceChangeReply::readError(const QJsonObject &error)
{
    // A refused token is renewed and the change sent again, as for every
    // call with a token.
    if (isTokenInvalidError(error)) {
        Q_EMIT tokenExpired();
        return;
    }
    // Any other error is logged with class name and code only, and reported with the code and the
    // text of "data".
    const int code = errorCodeOf(error);
    qCWarning(lcWebApi) << Q_FUNC_INFO << metaObject()->className() << "refused with code" << code;
    reportError(code, error.value(QLatin1String("data")).toString());
}

} // namespace JsonRpcApi::v2

/*
 * Reads the getVersions answer: an array of objects is merged into one map, and the entry for this
 * platform becomes the reported version; an object answer ends the call with a protocol error.
 */
#include "versionrequests.h"

#include "errorcodes.h"
#include "webapilog.h"

#include <QVariantMap>

namespace JsonRpcApi::v2 {

namespace {
const QString kPlatform = QStringLiteral("macos");
}

void GetVersionsReply::readResult(const QJsonArray &result)
{
    // Later entries name a platform's version anew.
    QVariantMap versions;
    for (const QJsonValue &element : result)
        versions.insert(element.toObject().toVariantMap());
    // A platform missing from every entry gives an invalid variant, which cannot convert, so
    // finished() carries an empty string.
    const QVariant version = versions.value(kPlatform);
    // Lists and maps are excluded although some convert to text: a value of ["2.1"] gives an empty
    // string, a value of "2.1" gives "2.1".
    const bool isText = version.canConvert<QString>() && version.typeId() != QMetaType::QVariantList
        && version.typeId() != QMetaType::QVariantMap;
    Q_EMIT finished(isText ? version.toString() : QString());
}

void GetVersionsReply::readResult(const QJsonObject &)
{
    const QString text = QStringLiteral("Get versions reply error: old api version is used");
    qCWarning(lcWebApi).noquote() << text;
    reportError(ErrorCode::ProtocolError, text);
}

} // namespace JsonRpcApi::v2

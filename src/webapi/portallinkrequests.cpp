/*
 * Reads the portal link answer: a result with a "url" member emits linkReceived with its text, and
 * one without it reports the protocol error.
 */
#include "portallinkrequests.h"

#include "errorcodes.h"
#include "jsonvaluereaders.h"

namespace JsonRpcApi::v2 {

void GetPortalAuthedLinkReply::readResult(const QJsonObject &result)
{
    if (!result.contains(QLatin1String("url"))) {
        reportError(ErrorCode::ProtocolError, QString());
        return;
    }
    Q_EMIT linkReceived(readText(result, QLatin1String("url")));
}

} // namespace JsonRpcApi::v2

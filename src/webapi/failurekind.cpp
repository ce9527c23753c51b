#include "failurekind.h"

#include "errorcodes.h"

#include <QNetworkReply>

namespace JsonRpcApi {

FailureKind failureKindOf(int code)
{
    switch (code) {
    case QNetworkReply::TooManyRedirectsError:
    case QNetworkReply::InsecureRedirectError:
        return FailureKind::ServerError;
    case ErrorCode::AuthenticationRequired:
        return FailureKind::Refused;
    case ErrorCode::ProtocolError:
    case ErrorCode::InvalidJson:
    case 0:
        return FailureKind::ServerError;
    default:
        break;
    }
    if (checkNoNetworkError(code))
        return FailureKind::NoNetwork;
    // The network layer's content, protocol and server error ranges: an
    // HTTP error status that carried no JSON-RPC error.
    if (code >= QNetworkReply::ContentAccessDenied && code <= QNetworkReply::UnknownServerError)
        return FailureKind::ServerError;
    return FailureKind::Refused;
}

} // namespace JsonRpcApi

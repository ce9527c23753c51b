/*
 * Turns a finished network reply into the signals of a JSON-RPC reply object. A readable reply
 * goes to process, which checks that the body arrived whole and parses it. From there it
 * dispatches to readResult by the result's type, to readError, or to reportNetworkFailure.
 * Subclass readers end through reportError, which an installed interceptor may swallow, or through
 * endWithOwnError followed by their own signal; either way m_answerFailed is set, which keeps
 * process from emitting finished() after a result. Secure replies turn a TOKEN_INVALID error into
 * tokenExpired, and success replies map the success member to succeeded or failed.
 */
#include "replybase.h"

#include "errorcodes.h"
#include "jsonrpcdebugchecker.h"
#include "webapilog.h"

#include <QJsonDocument>
#include <QNetworkReply>

#include <stdexcept>

namespace JsonRpcApi::v2 {

namespace {
// The length the server announced for the answer's body, or -1 when there is
// none to compare with: a compressed answer's announced length counts the
// bytes before Qt unpacks them.
qint64 announcedLength(const QNetworkReply &reply)
{
    const QVariant announced = reply.header(QNetworkRequest::ContentLengthHeader);
    const QByteArray encoding = reply.rawHeader("Content-Encoding").trimmed().toLower();
    // An answer with "Content-Encoding: gzip", or one with no Content-Length, gives -1. One with
    // no encoding or "identity" and a length of 512 gives 512.
    if (!announced.isValid() || (!encoding.isEmpty() && encoding != "identity"))
        return -1;
    return announced.toLongLong();
}

QString valueText(const QJsonValue &value)
{
    // Strings are kept as they are and numbers get up to 17 significant digits (42 gives "42").
    // Booleans become words, objects and arrays become compact JSON, and null or undefined becomes
    // an empty text.
    if (value.isString())
        return value.toString();
    if (value.isDouble())
        return QString::number(value.toDouble(), 'g', 17);
    if (value.isBool())
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    if (value.isObject())
        return QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
    if (value.isArray())
        return QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
    return {};
}

QString jsonTypeName(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::Null:
        return QStringLiteral("null");
    case QJsonValue::Bool:
        return QStringLiteral("a boolean");
    case QJsonValue::Double:
        return QStringLiteral("a number");
    case QJsonValue::String:
        return QStringLiteral("a text");
    case QJsonValue::Array:
        return QStringLiteral("an array");
    case QJsonValue::Object:
        return QStringLiteral("an object");
    case QJsonValue::Undefined:
        break;
    }
    return QStringLiteral("missing");
}

// The "success" member of a result as the success replies read it; nullopt when absent.
std::optional<bool> successFlag(const QJsonObject &result)
{
    const auto it = result.constFind(QStringLiteral("success"));
    if (it == result.constEnd())
        return std::nullopt;
    // A boolean is taken as it is. A number counts as yes only when it equals 1, so 0, 2 or 1.5
    // are no, and a text such as "true" is no as well.
    if (it->isBool())
        return it->toBool();
    return it->isDouble() && it->toDouble() == 1.0;
}

} // namespace

ReplyBase::ReplyBase() = default;

ReplyBase::~ReplyBase() = default;

void ReplyBase::setErrorInterceptor(ErrorInterceptor interceptor)
{
    m_errorInterceptor = std::move(interceptor);
}

void ReplyBase::setOwnErrorHandler(std::function<void()> handler)
{
    m_ownErrorHandler = std::move(handler);
}

void ReplyBase::endWithOwnError()
{
    // Marks the answer failed so process does not follow with finished(), then runs the optional
    // own-error handler. The interceptor and the base's error(int, QString) play no part here.
    m_answerFailed = true;
    if (m_ownErrorHandler)
        m_ownErrorHandler();
}

void ReplyBase::reportError(int code, const QString &message)
{
    // Set before the interceptor runs, so an error the interceptor swallows still keeps finished()
    // from being emitted.
    m_answerFailed = true;
    // An interceptor that returns true has taken the error and nothing is emitted. Without one, or
    // when it returns false, error(code, message) goes out.
    if (m_errorInterceptor && m_errorInterceptor(code, message))
        return;
    Q_EMIT error(code, message);
}

void ReplyBase::fail(int code, const QString &message)
{
    // Unlike reportError, this never consults the interceptor.
    m_answerFailed = true;
    Q_EMIT error(code, message);
}

// The default handlers serve a reply class that does not read this shape of result. The answer is
// reported as a protocol error with this text, and the class name goes to the log.
void ReplyBase::readResult(const QJsonObject &)
{
    const QString text =
        QStringLiteral("Unexpected result. Override handler for JSON object in Reply subclass.");
    qCWarning(lcWebApi) << Q_FUNC_INFO << metaObject()->className() << text;
    reportError(ErrorCode::ProtocolError, text);
}

void ReplyBase::readResult(const QJsonArray &)
{
    const QString text =
        QStringLiteral("Unexpected result. Override handler for JSON array in Reply subclass.");
    qCWarning(lcWebApi) << Q_FUNC_INFO << metaObject()->className() << text;
    reportError(ErrorCode::ProtocolError, text);
}

void ReplyBase::readError(const QJsonObject &errorObject)
{
    // A missing or non-integer code reads as 0.
    const int code = errorObject.value(QStringLiteral("code")).toInt(0);
    const QString message = errorObject.value(QStringLiteral("message")).toString();
    qCWarning(lcWebApi).noquote() << "In class [" << metaObject()->className()
                                  << "] JsonRpcAPI returned error" << code << message << "\n"
                                  << QString::fromUtf8(redactedForLog(QJsonDocument(errorObject).toJson()));

    // With message "Bad", code 5 and data [{"message":"a"},{"message":"b"}], the text becomes
    // "Error occured: Bad (5)\na\nb". An array element that is not an object, or has no message,
    // adds an empty line.
    QString text = QStringLiteral("Error occured: %1 (%2)\n").arg(message).arg(code);
    const QJsonValue data = errorObject.value(QStringLiteral("data"));
    QStringList details;
    if (data.isArray()) {
        const QJsonArray array = data.toArray();
        for (const QJsonValue &element : array)
            details.append(element.toObject().value(QStringLiteral("message")).toString());
        text += details.join(QLatin1Char('\n'));
    } else if (data.isObject()) {
        const QJsonObject object = data.toObject();
        // For object data, each member's value adds one line, or, for an array value, each of its
        // elements does.
        for (auto it = object.begin(); it != object.end(); ++it) {
            // Error data may echo what the request carried: logged as the request dumps are.
            qCWarning(lcWebApi).noquote()
                << it.key() + QLatin1Char(':') << valueText(redactedForLog(it.key(), it.value()));
            if (it.value().isArray()) {
                const QJsonArray array = it.value().toArray();
                for (const QJsonValue &element : array)
                    details.append(valueText(element));
            } else {
                details.append(valueText(it.value()));
            }
        }
        text += details.join(QLatin1Char('\n'));
    } else {
        // For any other data a text is appended as it is. A number, boolean, null or missing data
        // appends nothing, since toString gives an empty text for them.
        text += data.toString();
    }
    // This goes through reportError, so an installed interceptor may take the error instead of the
    // error signal.
    reportError(code, text);
}

bool ReplyBase::checkSuccess(const QJsonObject &object)
{
    return successFlag(object).value_or(false);
}

void ReplyBase::onNetworkProcessFinished(QNetworkReply *pReply)
{
    if (JsonRpcDebugChecker::debugEnabled() && pReply->error() != QNetworkReply::NoError) {
        qCDebug(lcWebApi) << "Network error: " << pReply->error();
        const auto headers = pReply->rawHeaderPairs();
        for (const auto &header : headers)
            qCDebug(lcWebApi).noquote() << QString::fromLatin1(header.first + ": " + header.second);
    }
    // A readable reply is processed even when it ended in error. That way a JSON-RPC error body
    // sent with an HTTP error status still reaches readError.
    if (pReply->isReadable()) {
        process(pReply);
        return;
    }
    qCWarning(lcWebApi) << Q_FUNC_INFO << pReply->error() << pReply->errorString();
    reportNetworkFailure(pReply);
}

void ReplyBase::reportNetworkFailure(QNetworkReply *pReply)
{
    switch (pReply->error()) {
    case QNetworkReply::AuthenticationRequiredError:
        // HTTP 401 refuses the credentials the call carried: a call with a
        // token never gets here (its sender renews the token), so this is
        // the login and password of getToken or of a registration step, and
        // callers read the code as a wrong login or password.
        reportError(
            ErrorCode::AuthenticationRequired,
            QStringLiteral("The server refused the login and password: %1").arg(pReply->errorString()));
        return;
    case QNetworkReply::InsecureRedirectError:
    case QNetworkReply::TooManyRedirectsError:
        // The call carries the token (and, to sign in, the password): it
        // never follows the server to another address.
        reportError(QNetworkReply::UnknownServerError,
                    QStringLiteral("The server sent the request elsewhere: %1").arg(pReply->errorString()));
        return;
    default:
        // Any other network error passes through with the QNetworkReply error number as the code
        // and Qt's error text.
        reportError(pReply->error(), pReply->errorString());
        return;
    }
}

void ReplyBase::process(QNetworkReply *pReply)
{
    // Cleared on each answer, then set again by reportError, fail or endWithOwnError while the
    // answer is read; the check before finished() depends on it.
    m_answerFailed = false;
    const QByteArray body = pReply->readAll();
    if (JsonRpcDebugChecker::debugEnabled())
        qCDebug(lcWebApi).noquote() << QStringLiteral("Reply:\n") + QString::fromUtf8(redactedForLog(body));
    const qint64 announced = announcedLength(*pReply);
    // Only an answer without a network error and with a known length is checked. For example, 300
    // bytes read of an announced 512 ends here.
    if (pReply->error() == QNetworkReply::NoError && announced >= 0 && body.size() < announced) {
        // Qt may end a reply without an error when the server closes the
        // connection in the middle of the body. The rest of the answer was
        // lost on the way: the call failed for the network, and the server
        // said nothing that could be read as its refusal.
        qCWarning(lcWebApi) << Q_FUNC_INFO << "the connection closed after" << body.size() << "of"
                            << announced << "bytes of the answer";
        reportError(QNetworkReply::RemoteHostClosedError,
                    QStringLiteral("The connection closed before the whole answer arrived"));
        return;
    }

    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(body, &parseError);
    const bool isJson = parseError.error == QJsonParseError::NoError;
    // This object is empty when the body is not a JSON object, so the checks below find no members
    // in that case.
    const QJsonObject object = document.object();

    // With a network error, a JSON body carrying an "error" object is read as the server's
    // refusal. Anything else, such as an HTML error page, is reported as the network failure.
    if (pReply->error() != QNetworkReply::NoError) {
        if (isJson && object.value(QStringLiteral("error")).isObject())
            readError(object.value(QStringLiteral("error")).toObject());
        else
            reportNetworkFailure(pReply);
        return;
    }
    if (!isJson) {
        qCWarning(lcWebApi) << Q_FUNC_INFO << parseError.errorString();
        reportError(ErrorCode::InvalidJson,
                    QStringLiteral("Invalid JSON in the answer: %1").arg(parseError.errorString()));
        return;
    }
    // A reply class that reads the whole answer gets the top-level object, without the "result"
    // envelope and without finished() from here.
    if (isWholeObjectReply()) {
        readResult(object);
        return;
    }
    if (object.contains(QStringLiteral("result"))) {
        // readSuccessResult throws std::runtime_error when the success member is missing. The
        // exception becomes a protocol error carrying its text, and finished() is not emitted.
        try {
            readResultMember(object.value(QStringLiteral("result")));
        } catch (const std::runtime_error &e) {
            const QString text = QString::fromUtf8(e.what());
            qCWarning(lcWebApi).noquote() << Q_FUNC_INFO << QStringLiteral("\n") + text;
            reportError(ErrorCode::ProtocolError, text);
            return;
        }
        // A reply class that reported an error has answered; a result would contradict it.
        if (!m_answerFailed)
            Q_EMIT finished();
        return;
    }
    if (object.contains(QStringLiteral("error"))) {
        readError(object.value(QStringLiteral("error")).toObject());
        return;
    }
    // An object with neither "result" nor "error" ends here, and so does a JSON array body.
    reportError(ErrorCode::ProtocolError, QStringLiteral("jsonrpc proto error"));
}

void ReplyBase::readResultMember(const QJsonValue &result)
{
    if (result.isArray()) {
        readResult(result.toArray());
        return;
    }
    if (result.isObject()) {
        readResult(result.toObject());
        return;
    }
    // No reply reads a null, a number, a text or a boolean: answered that
    // way, the call has no result, and the caller must hear it.
    const QString type = jsonTypeName(result);
    qCWarning(lcWebApi) << Q_FUNC_INFO << metaObject()->className() << "unexpected result type for result"
                        << type;
    reportError(ErrorCode::ProtocolError, QStringLiteral("The answer's result is %1").arg(type));
}

void ReplyBase::onNetworkProcessNotFinished(QNetworkReply *)
{
    qCDebug(lcWebApi) << Q_FUNC_INFO << " request not finished error";
    // A reply that did not finish is reported through fail, so the interceptor cannot take it.
    fail(ErrorCode::ProtocolError, QStringLiteral("Not finished request error!"));
}

void ReplyBase::onNetworkRequestNotAvailable()
{
    // The error goes out first and requestNotAvailable after it.
    fail(ErrorCode::RequestNotImplemented, QStringLiteral("Request not implemented"));
    Q_EMIT requestNotAvailable();
}

bool SecureReplyBase::isTokenInvalidError(const QJsonObject &error)
{
    // Only a data.code equal to "TOKEN_INVALID" counts. Absent or non-object data, or a code that
    // is not text, compares as an empty text.
    return error.value(QStringLiteral("data")).toObject().value(QStringLiteral("code")).toString()
        == QLatin1String("TOKEN_INVALID");
}

void SecureReplyBase::readError(const QJsonObject &error)
{
    // An expired token emits only tokenExpired; neither error nor finished follows.
    if (isTokenInvalidError(error)) {
        Q_EMIT tokenExpired();
        return;
    }
    ReplyBase::readError(error);
}

void SecureReplyBase::readErrorAsServerWrote(const QJsonObject &error)
{
    if (isTokenInvalidError(error)) {
        Q_EMIT tokenExpired();
        return;
    }
    // Unlike ReplyBase::readError, the text is the server's message alone, with no data details,
    // and the error object is not logged.
    const int code = error.value(QStringLiteral("code")).toInt(0);
    const QString message = error.value(QStringLiteral("message")).toString();
    qCWarning(lcWebApi).noquote() << "In class [" << metaObject()->className()
                                  << "] JsonRpcAPI returned error" << code << message;
    reportError(code, message);
}

void SecureReplyBaseWithResult::readResult(const QJsonObject &result)
{
    // On a yes, success() goes out and process then adds finished(). An absent success member or a
    // no is a protocol error with the text "proto error!".
    if (checkSuccess(result))
        Q_EMIT success();
    else
        reportError(ErrorCode::ProtocolError, QStringLiteral("proto error!"));
}

namespace {
template<typename Reply> void readSuccessResult(Reply *reply, const QJsonObject &result)
{
    // A missing flag throws, and process turns that into a protocol error. Otherwise a yes emits
    // succeeded() and anything else failed(); finished() follows either one, since neither marks
    // the answer failed.
    const std::optional<bool> flag = successFlag(result);
    if (!flag)
        throw std::runtime_error("json does not contain success field");
    if (*flag)
        Q_EMIT reply->succeeded();
    else
        Q_EMIT reply->failed();
}
} // namespace

void SecureSuccessReply::readResult(const QJsonObject &result)
{
    readSuccessResult(this, result);
}

void UnsecureSuccessReply::readResult(const QJsonObject &result)
{
    readSuccessResult(this, result);
}

} // namespace JsonRpcApi::v2

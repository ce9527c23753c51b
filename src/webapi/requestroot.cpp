/*
 * Builds the HTTP request and the JSON-RPC body for one call. request() takes the URL from the
 * phone API setting plus the subclass's suffix, and adds a user agent built once per process, a
 * JSON content type, a same-origin redirect policy and an optional transfer timeout. data() lays
 * the subclass's parameters over the sender's default ones and puts a fresh id on every body. The
 * network errors that allow a resend start as six transport failures, and a request can add more
 * of its own.
 */
#include "requestroot.h"

#include "osdetector.h"
#include "productapplicationsettings.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QNetworkReply>
#include <QUuid>

namespace JsonRpcApi::v2 {

// The sender's takeOverError looks up a failed post's code in this list: host lookup, timeout,
// cancellation, a closed or refused connection and unknown network errors.
RequestRoot::RequestRoot()
    : m_networkErrorsForResend {QNetworkReply::HostNotFoundError,      QNetworkReply::TimeoutError,
                                QNetworkReply::OperationCanceledError, QNetworkReply::RemoteHostClosedError,
                                QNetworkReply::ConnectionRefusedError, QNetworkReply::UnknownNetworkError}
{ }

RequestRoot::~RequestRoot() = default;

QByteArray RequestRoot::data(const QJsonObject &params) const
{
    // insert() replaces existing keys, so the method's own parameters win: if paramsJson() also
    // returned "token", its value would replace the sender's default one.
    QJsonObject allParams = params;
    const QJsonObject own = paramsJson();
    for (auto it = own.begin(); it != own.end(); ++it)
        allParams.insert(it.key(), it.value());

    QJsonObject body;
    // A new id for every body, so a resend is a new JSON-RPC call.
    body.insert(QStringLiteral("id"), QUuid::createUuid().toString(QUuid::Id128));
    body.insert(QStringLiteral("jsonrpc"), QStringLiteral("2.0"));
    body.insert(QStringLiteral("method"), methodName());
    body.insert(QStringLiteral("params"), allParams);
    return QJsonDocument(body).toJson(QJsonDocument::Indented);
}

QJsonObject RequestRoot::paramsJson() const
{
    return {};
}

QString RequestRoot::refusal() const
{
    return {};
}

QUrl RequestRoot::urlPrefix()
{
    const QString base =
        ProductApplicationSettings::instance()->pValueP(ProductApplicationSettings::PhoneApiUrl).toString();
    return QUrl(QStringLiteral("%1/").arg(base), QUrl::TolerantMode);
}

QUrl RequestRoot::url() const
{
    const QUrl prefix = urlPrefix();
    QUrl result;
    result.setScheme(prefix.scheme());
    result.setAuthority(prefix.authority());
    QString path = prefix.path(QUrl::FullyDecoded);
    // A setting with a query or fragment takes the separating slash into them.
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    result.setPath(path + urlSuffix());
    return result;
}

QString RequestRoot::userAgent()
{
    // A function-local static is built once, on the first call, so a later change of the
    // application version is not seen.
    static const QString agent = QStringLiteral("ZelPhone-%1-%2")
                                     .arg(OsDetector().GetOsType(), QCoreApplication::applicationVersion());
    return agent;
}

QNetworkRequest RequestRoot::request() const
{
    QNetworkRequest networkRequest(url());
    networkRequest.setRawHeader(QByteArrayLiteral("User-Agent"), userAgent().toLatin1());
    networkRequest.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    // The body carries the token and, to sign in, the password: a redirect
    // to another scheme, host or port ends the call instead.
    networkRequest.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                                QNetworkRequest::SameOriginRedirectPolicy);
    // A timeout that was never set, or a negative one, keeps the manager's default. Zero is passed
    // on, and Qt reads zero as no transfer timeout.
    if (m_transferTimeout && *m_transferTimeout >= 0)
        networkRequest.setTransferTimeout(*m_transferTimeout);
    return networkRequest;
}

QList<int> RequestRoot::networkErrorsForResend() const
{
    return m_networkErrorsForResend;
}

void RequestRoot::addNetworkErrorsForResend(const QList<int> &codes)
{
    // Duplicates are not removed. They do no harm, because the list is only searched with
    // contains().
    m_networkErrorsForResend.append(codes);
}

void RequestRoot::setTransferTimeout(int ms)
{
    m_transferTimeout = ms;
}

std::optional<int> RequestRoot::transferTimeout() const
{
    return m_transferTimeout;
}

} // namespace JsonRpcApi::v2

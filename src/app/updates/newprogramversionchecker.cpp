/*
 * Finds the newest package by fetching the version page and matching the configured pattern
 * against it. check() reads both settings and sends one GET request. The page address and the
 * pattern are bound into the finished handler, so onPageFinished() keeps no state of its own
 * between the request and its answer.
 */
#include "newprogramversionchecker.h"

#include "productapplicationsettings.h"
#include "updateslog.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>

NewProgramVersionChecker::NewProgramVersionChecker(QObject *parent)
    : NetApiBase(parent)
{ }

NewProgramVersionChecker::~NewProgramVersionChecker() = default;

void NewProgramVersionChecker::check()
{
    qCDebug(lcUpdates) << Q_FUNC_INFO;
    const ProductApplicationSettings *settings = ProductApplicationSettings::instance();
    const QString pageLink =
        settings->pValueP(ProductApplicationSettings::VersionCheckPageLink, QVariant()).toString();
    const QString pattern =
        settings->pValueP(ProductApplicationSettings::VersionCheckRegexp, QVariant()).toString();
    // With either setting empty, no request is sent and the error is emitted from inside check()
    // itself.
    if (pageLink.isEmpty() || pattern.isEmpty()) {
        qCDebug(lcUpdates) << Q_FUNC_INFO << "missing values, reporting error";
        emit errorOccurred();
        return;
    }

    const QUrl pageUrl(pageLink, QUrl::TolerantMode);
    QNetworkRequest request(pageUrl);
    request.setTransferTimeout(transferTimeoutMs);
    QNetworkReply *reply = netManager()->get(request);
    // One outcome per reply: a failed reply is judged by its error alone, never
    // by the body it carries.
    connect(reply, &QNetworkReply::finished, this,
            [this, reply, pageUrl, pattern] { onPageFinished(reply, pageUrl, pattern); });
}

void NewProgramVersionChecker::onPageFinished(QNetworkReply *reply, const QUrl &pageUrl,
                                              const QString &pattern)
{
    // The reply is deleted once control is back in the event loop, on every path below.
    reply->deleteLater();
    if (reply->error() != QNetworkReply::NoError) {
        qCDebug(lcUpdates) << "NewProgramVersionChecker::check: errorOccurred" << reply->error();
        emit errorOccurred();
        return;
    }
    // A pattern that is not a valid expression is reported as an error rather than quietly
    // matching nothing.
    const QRegularExpression expression(pattern);
    if (!expression.isValid()) {
        qCWarning(lcUpdates) << "NewProgramVersionChecker::check: unusable pattern"
                             << expression.errorString();
        emit errorOccurred();
        return;
    }
    const QString page = QString::fromUtf8(reply->readAll());
    qCDebug(lcUpdates) << "NewProgramVersionChecker::check:"
                       << "fetched page of" << page.size() << "bytes size";
    // Only the first match counts, so on a page that lists several versions the pattern decides
    // which one is taken.
    const QRegularExpressionMatch match = expression.match(page);
    if (!match.hasMatch()) {
        qCDebug(lcUpdates) << "NewProgramVersionChecker::check: no match, emitting error";
        emit errorOccurred();
        return;
    }
    qCDebug(lcUpdates) << "NewProgramVersionChecker::check: found a match!" << match.captured(2);
    // A link without a folder of its own names a file beside the page.
    const QString linkPrefix = match.captured(1).isEmpty() ? QStringLiteral("./") : match.captured(1);
    const QUrl prefix = pageUrl.resolved(QUrl(linkPrefix, QUrl::TolerantMode));
    emit programVersionResult(prefix.toString(), match.captured(2), QString());
}

/*
 * Implements the client's properties, hit building and queue persistence on top of its private
 * part, which holds the state, the timer and the posting. Each send method builds a query of
 * protocol fields plus the caller's custom values and enqueues it with the current time.
 * startSending and the timer post the queue, and setters signal only real changes.
 */
#include "ganalytics.h"

#include "ganalytics_p.h"

#include <QDataStream>
#include <QNetworkAccessManager>
#include <QQmlContext>
#include <QQmlEngine>

GAnalytics::GAnalytics(QObject *parent)
    : GAnalytics(QString(), defaultCollectUrl(), parent)
{ }

GAnalytics::GAnalytics(const QString &trackingID, QObject *parent)
    : GAnalytics(trackingID, defaultCollectUrl(), parent)
{ }

GAnalytics::GAnalytics(const QString &trackingID, const QUrl &collectUrl, QObject *parent)
    : QObject(parent)
    , d(new Private(this, collectUrl))
{
    // The no-argument constructor passes a null id and so leaves the private part's id untouched;
    // an empty but non-null id is still set.
    if (!trackingID.isNull())
        setTrackingID(trackingID);
}

GAnalytics::~GAnalytics()
{
    // The client owns its private part.
    delete d;
}

QUrl GAnalytics::defaultCollectUrl()
{
    return QUrl(QStringLiteral("https://www.google-analytics.com/collect"));
}

GAnalytics::LogLevel GAnalytics::logLevel() const
{
    return d->logLevel;
}

void GAnalytics::setLogLevel(LogLevel logLevel)
{
    // Equal values return early, so the mirror gets exactly one report per real change.
    if (d->logLevel == logLevel)
        return;
    d->logLevel = logLevel;
    emit logLevelChanged(logLevel);
}

QString GAnalytics::viewportSize() const
{
    return d->viewportSize;
}

void GAnalytics::setViewportSize(const QString &viewportSize)
{
    if (d->viewportSize == viewportSize)
        return;
    d->viewportSize = viewportSize;
    emit viewportSizeChanged(viewportSize);
}

QString GAnalytics::language() const
{
    return d->language;
}

void GAnalytics::setLanguage(const QString &language)
{
    if (d->language == language)
        return;
    d->language = language;
    emit languageChanged(language);
}

QString GAnalytics::trackingID() const
{
    return d->trackingID;
}

void GAnalytics::setTrackingID(const QString &trackingID)
{
    if (d->trackingID == trackingID)
        return;
    d->trackingID = trackingID;
    emit trackingIDChanged(trackingID);
}

int GAnalytics::sendInterval() const
{
    // The interval is stored only in the timer.
    return d->timer.interval();
}

void GAnalytics::setSendInterval(int milliseconds)
{
    if (d->timer.interval() == milliseconds)
        return;
    // While a post is under way the timer is stopped: the new interval
    // applies from the return to idle.
    d->timer.setInterval(milliseconds);
    emit sendIntervalChanged(milliseconds);
}

bool GAnalytics::isSending() const
{
    return d->isSending;
}

void GAnalytics::startSending()
{
    // A call made during a post is ignored, not remembered.
    if (!d->isSending)
        emit d->postNextMessage();
}

void GAnalytics::setNetworkAccessManager(QNetworkAccessManager *networkAccessManager)
{
    if (d->networkManager == networkAccessManager)
        return;
    // Only a manager parented to the client or to its private part counts as the client's own and
    // is deleted later; one set from outside is left to its owner.
    if (d->networkManager && (d->networkManager->parent() == this || d->networkManager->parent() == d))
        d->networkManager->deleteLater();
    d->networkManager = networkAccessManager;
}

QNetworkAccessManager *GAnalytics::networkAccessManager() const
{
    return d->networkManager;
}

void GAnalytics::classBegin()
{
    // Made by a QML engine: use its manager (and with it its proxy and cache).
    if (const QQmlContext *context = qmlContext(this)) {
        if (QQmlEngine *engine = context->engine())
            setNetworkAccessManager(engine->networkAccessManager());
    }
}

void GAnalytics::componentComplete() { }

void GAnalytics::sendScreenView(const QString &screenName, const QVariantMap &customValues)
{
    d->logMessage(Info, QStringLiteral("ScreenView: %1").arg(screenName));
    QUrlQuery query = d->buildStandardPostQuery(QStringLiteral("screenview"));
    query.addQueryItem(QStringLiteral("cd"), screenName);
    query.addQueryItem(QStringLiteral("an"), d->appName);
    query.addQueryItem(QStringLiteral("av"), d->appVersion);
    // Custom keys go in as given, so callers pass protocol parameter names; values become text
    // through QVariant.
    for (auto it = customValues.cbegin(); it != customValues.cend(); ++it)
        query.addQueryItem(it.key(), it.value().toString());
    d->enqueQueryWithCurrentTime(query);
}

void GAnalytics::sendAppView(const QString &screenName, const QVariantMap &customValues)
{
    sendScreenView(screenName, customValues);
}

void GAnalytics::sendEvent(const QString &category, const QString &action, const QString &label,
                           const QVariant &value, const QVariantMap &customValues)
{
    QUrlQuery query = d->buildStandardPostQuery(QStringLiteral("event"));
    query.addQueryItem(QStringLiteral("an"), d->appName);
    query.addQueryItem(QStringLiteral("av"), d->appVersion);
    query.addQueryItem(QStringLiteral("ec"), category);
    query.addQueryItem(QStringLiteral("ea"), action);
    // el and ev are left out when the label is empty or the value invalid. For example,
    // sendEvent("FAQ", "Opened") carries only ec and ea beyond the common fields.
    if (!label.isEmpty())
        query.addQueryItem(QStringLiteral("el"), label);
    if (value.isValid())
        query.addQueryItem(QStringLiteral("ev"), value.toString());
    for (auto it = customValues.cbegin(); it != customValues.cend(); ++it)
        query.addQueryItem(it.key(), it.value().toString());
    d->enqueQueryWithCurrentTime(query);
}

void GAnalytics::sendException(const QString &exceptionDescription, bool exceptionFatal,
                               const QVariantMap &customValues)
{
    QUrlQuery query = d->buildStandardPostQuery(QStringLiteral("exception"));
    query.addQueryItem(QStringLiteral("an"), d->appName);
    query.addQueryItem(QStringLiteral("av"), d->appVersion);
    query.addQueryItem(QStringLiteral("exd"), exceptionDescription);
    query.addQueryItem(QStringLiteral("exf"), exceptionFatal ? QStringLiteral("1") : QStringLiteral("0"));
    for (auto it = customValues.cbegin(); it != customValues.cend(); ++it)
        query.addQueryItem(it.key(), it.value().toString());
    d->enqueQueryWithCurrentTime(query);
}

void GAnalytics::startSession()
{
    // sc is the protocol's session-control parameter.
    sendEvent(QStringLiteral("Session"), QStringLiteral("Start"), QString(), QVariant(),
              {{QStringLiteral("sc"), QStringLiteral("start")}});
}

void GAnalytics::endSession()
{
    sendEvent(QStringLiteral("Session"), QStringLiteral("End"), QString(), QVariant(),
              {{QStringLiteral("sc"), QStringLiteral("end")}});
}

QDataStream &operator<<(QDataStream &outStream, const GAnalytics &analytics)
{
    // The written data must stay in the form operator>> reads back: a list of strings handed to
    // readMessagesFromFile.
    outStream << analytics.d->persistMessageQueue();
    return outStream;
}

QDataStream &operator>>(QDataStream &inStream, GAnalytics &analytics)
{
    QList<QString> dataList;
    inStream >> dataList;
    analytics.d->readMessagesFromFile(dataList);
    return inStream;
}

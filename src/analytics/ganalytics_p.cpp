/*
 * Collects the client's identity and environment once, builds the standard parameters of each hit,
 * and keeps hits in a queue as encoded form bodies stamped with the local time they were queued.
 * The timer and the postNextMessage signal both drive postMessage, which posts only the head of
 * the queue and stops the timer while that post is in flight. postMessageFinished removes the head
 * on a 2xx reply and posts the next one at once; on failure it leaves the head queued and restarts
 * the timer. persistMessageQueue and readMessagesFromFile turn the queue into alternating body and
 * time strings and back.
 */
#include "ganalytics_p.h"

#include "analyticslog.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLocale>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QScreen>
#include <QSettings>
#include <QSysInfo>
#include <QThread>
#include <QUuid>

namespace {

// Later calls to timer.start() pass no interval, so they reuse the last interval set, which is
// this one unless it is changed elsewhere.
constexpr int kInitialSendIntervalMs = 30000;
// The service drops hits older than this; so does the client, unsent.
constexpr qint64 kMaxQueueTimeMs = 4 * 60 * 60 * 1000;

// The client id lives in an INI file at user scope, while the user id uses the default settings
// format, so the two keys are stored apart.
const QString kClientIdKey = QStringLiteral("GAnalytics-cid");
const QString kUserIdKey = QStringLiteral("GAnalytics-uid");

// The form body of a hit: every key and value percent-encoded, so that a
// "+", "&" or "=" in a label reaches the service as written (the form
// decoder reads a bare "+" as a blank). A value never set is sent as the bare
// key.
QByteArray formBody(const QUrlQuery &query)
{
    QByteArray body;
    // The items are taken fully decoded so that each is encoded exactly once below: a label "a+b"
    // is sent as "a%2Bb".
    const QList<std::pair<QString, QString>> items = query.queryItems(QUrl::FullyDecoded);
    for (const auto &[key, value] : items) {
        if (!body.isEmpty())
            body += '&';
        body += QUrl::toPercentEncoding(key);
        if (!value.isNull())
            body += '=' + QUrl::toPercentEncoding(value);
    }
    return body;
}

} // namespace

// The same format both writes and reads persisted times, to the millisecond, so changing it leaves
// earlier saved queues unreadable.
const QString GAnalytics::Private::dateTimeFormat = QStringLiteral("yyyy,MM,dd-hh:mm::ss:zzz");

GAnalytics::Private::Private(GAnalytics *parent, const QUrl &collectUrl)
    : QObject(parent)
    , q(parent)
    , request(collectUrl)
    , timer(this)
{
    // At Error, logMessage drops Debug and Info messages.
    logLevel = GAnalytics::Error;
    clientID = getClientID();
    userID = getUserID();
    // For example, "en_US" becomes "en-us".
    language = QLocale::system().name().toLower().replace(u'_', u'-');
    screenResolution = getScreenResolution();
    request.setHeader(QNetworkRequest::ContentTypeHeader,
                      QStringLiteral("application/x-www-form-urlencoded"));
    // appName and appVersion must be set before getUserAgent, which reads them.
    appName = QCoreApplication::applicationName();
    appVersion = QCoreApplication::applicationVersion();
    request.setHeader(QNetworkRequest::UserAgentHeader, getUserAgent());
    // A successful post emits this, so the next hit is posted at once instead of on the next tick.
    connect(this, &Private::postNextMessage, this, &Private::postMessage);
    timer.start(kInitialSendIntervalMs);
    connect(&timer, &QTimer::timeout, this, &Private::postMessage);
}

GAnalytics::Private::~Private() = default;

QString GAnalytics::Private::getClientID()
{
    QSettings settings(QSettings::IniFormat, QSettings::UserScope, QCoreApplication::organizationName(),
                       QCoreApplication::applicationName());
    // The first run creates and stores a UUID, and every later run reuses it.
    if (settings.contains(kClientIdKey))
        return settings.value(kClientIdKey).toString();
    const QString created = QUuid::createUuid().toString(QUuid::WithBraces);
    settings.setValue(kClientIdKey, created);
    return created;
}

QString GAnalytics::Private::getUserID()
{
    const QSettings settings(QCoreApplication::organizationName(), QCoreApplication::applicationName());
    // Empty when never set, and buildStandardPostQuery then leaves out "uid".
    return settings.value(kUserIdKey, QString()).toString();
}

void GAnalytics::Private::setUserID(const QString &id)
{
    userID = id;
    // Stored so that getUserID returns it on the next start.
    QSettings settings(QCoreApplication::organizationName(), QCoreApplication::applicationName());
    settings.setValue(kUserIdKey, id);
}

QString GAnalytics::Private::getScreenResolution() const
{
    // Screens belong to the application's thread, and a program without a
    // screen (or without a GUI application) has no resolution to tell.
    const QCoreApplication *application = QCoreApplication::instance();
    // A null application instance also fails the cast, so it returns here before application is
    // dereferenced.
    if (!qobject_cast<const QGuiApplication *>(application)
        || QThread::currentThread() != application->thread())
        return {};
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return {};
    const QSize size = screen->size();
    // For example, "1920x1080".
    return QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
}

QString GAnalytics::Private::getUserAgent() const
{
    // Here the locale keeps its underscore form, for example "en_US", unlike the "ul" parameter.
    return QStringLiteral("%1/%2 (%3; %4) GAnalytics/1.0 (Qt/%5)")
        .arg(appName, appVersion, getSystemInfo(), QLocale::system().name(), QString::fromLatin1(qVersion()));
}

QString GAnalytics::Private::getSystemInfo() const
{
    return QSysInfo::prettyProductName();
}

void GAnalytics::Private::logMessage(GAnalytics::LogLevel level, const QString &message) const
{
    // Levels are ordered: a message is kept only at or above the current level.
    if (level < logLevel)
        return;
    qCDebug(lcAnalytics) << "[Analytics]" << message;
}

QUrlQuery GAnalytics::Private::buildStandardPostQuery(const QString &type) const
{
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("v"), QStringLiteral("1"));
    query.addQueryItem(QStringLiteral("tid"), trackingID);
    query.addQueryItem(QStringLiteral("cid"), clientID);
    // Without a user id the hit carries no "uid" at all, not an empty one.
    if (!userID.isEmpty())
        query.addQueryItem(QStringLiteral("uid"), userID);
    query.addQueryItem(QStringLiteral("t"), type);
    query.addQueryItem(QStringLiteral("ul"), language);
    query.addQueryItem(QStringLiteral("vp"), viewportSize);
    query.addQueryItem(QStringLiteral("sr"), screenResolution);
    return query;
}

void GAnalytics::Private::enqueQueryWithCurrentTime(const QUrlQuery &query)
{
    // The stored time is the base from which postMessage computes "qt" on every attempt.
    messageQueue.enqueue({formBody(query), QDateTime::currentDateTime()});
}

void GAnalytics::Private::setIsSending(bool sending)
{
    // Emits only on a real change.
    if (isSending == sending)
        return;
    isSending = sending;
    emit q->isSendingChanged(sending);
}

void GAnalytics::Private::postMessage()
{
    // Hits past the service's limit are dropped here, one after another,
    // without waiting for the timer.
    for (;;) {
        // With the queue empty, the timer runs again and a later tick retries.
        if (messageQueue.isEmpty()) {
            timer.start();
            setIsSending(false);
            return;
        }
        // Stopped so that no tick posts the same head again while this post is in flight.
        timer.stop();
        setIsSending(true);
        // Asks the server to keep the connection while more hits wait.
        const QByteArray connection = messageQueue.size() > 1 ? "keep-alive" : "close";
        const PendingHit &hit = messageQueue.head();
        const qint64 queueTime = hit.time.msecsTo(QDateTime::currentDateTime());
        // For example, a hit queued 5 h ago gives 18,000,000 ms, which exceeds 14,400,000, so it
        // is dropped and the next hit is checked at once.
        if (queueTime > kMaxQueueTimeMs) {
            messageQueue.dequeue();
            continue;
        }
        // The queue time is computed afresh for every attempt, never stored.
        const QByteArray body =
            hit.body + (hit.body.isEmpty() ? "qt=" : "&qt=") + QByteArray::number(queueTime);
        request.setRawHeader("Connection", connection);
        // Set for every post, because the "qt" suffix changes the body's length.
        request.setHeader(QNetworkRequest::ContentLengthHeader, body.size());
        if (!networkManager)
            networkManager = new QNetworkAccessManager(this);
        QNetworkReply *reply = networkManager->post(request, body);
        // Only one reply is outstanding at a time: the next post starts from its finished handler
        // or from the timer, which is stopped until then.
        connect(reply, &QNetworkReply::finished, this, &Private::postMessageFinished);
        return;
    }
}

void GAnalytics::Private::postMessageFinished()
{
    auto *reply = qobject_cast<QNetworkReply *>(sender());
    if (!reply)
        return;
    // A reply without an HTTP response yields 0 here, which falls to the failure branch.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status >= 200 && status < 300) {
        logMessage(GAnalytics::Debug, QStringLiteral("Message sent"));
        // Dequeues only the head, the hit that was just posted, and only if the queue still holds
        // it.
        if (!messageQueue.isEmpty())
            messageQueue.dequeue();
        reply->deleteLater();
        emit postNextMessage();
        return;
    }
    logMessage(GAnalytics::Error, QStringLiteral("Error posting message: ") + reply->errorString());
    reply->deleteLater();
    // The hit stays at the head for the next tick.
    timer.start();
    setIsSending(false);
}

QList<QString> GAnalytics::Private::persistMessageQueue() const
{
    QList<QString> dataList;
    // Pairs alternate body then time; the body holds only percent-encoded ASCII, so Latin-1 keeps
    // it byte for byte.
    for (const PendingHit &hit : messageQueue)
        dataList << QString::fromLatin1(hit.body) << hit.time.toString(dateTimeFormat);
    return dataList;
}

void GAnalytics::Private::readMessagesFromFile(const QList<QString> &dataList)
{
    // Reads whole pairs only: a list of 5 entries yields 2 hits, and the fifth entry is ignored.
    for (qsizetype i = 0; i + 1 < dataList.size(); i += 2) {
        const QString &query = dataList.at(i);
        const QString &time = dataList.at(i + 1);
        // The first empty entry ends the read, and every pair after it is ignored.
        if (query.isEmpty() || time.isEmpty())
            return;
        // Parsed and encoded again: the text may also come from a release
        // that stored the parameters decoded.
        messageQueue.enqueue({formBody(QUrlQuery(query)), QDateTime::fromString(time, dateTimeFormat)});
    }
}

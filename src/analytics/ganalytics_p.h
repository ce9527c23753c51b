#pragma once

#include "ganalytics.h"

#include <QDateTime>
#include <QNetworkRequest>
#include <QQueue>
#include <QTimer>
#include <QUrlQuery>

class QNetworkReply;

// The client's state; a child of the client, so it moves with it.
class GAnalytics::Private : public QObject
{
    Q_OBJECT

public:
    // One hit, as the form body it is posted with (one block, a fraction
    // of the parsed parameters: hits wait here for hours while the
    // service cannot be reached), and the local time it was queued.
    struct PendingHit
    {
        QByteArray body;
        QDateTime time;
    };

    static const QString dateTimeFormat;

    Private(GAnalytics *parent, const QUrl &collectUrl);
    ~Private() override;

    QString getClientID();
    QString getUserID();
    void setUserID(const QString &userID);
    QString getScreenResolution() const;
    QString getUserAgent() const;
    QString getSystemInfo() const;
    void logMessage(GAnalytics::LogLevel level, const QString &message) const;
    QUrlQuery buildStandardPostQuery(const QString &type) const;
    void enqueQueryWithCurrentTime(const QUrlQuery &query);
    void setIsSending(bool sending);
    QList<QString> persistMessageQueue() const;
    void readMessagesFromFile(const QList<QString> &dataList);

    GAnalytics *const q;
    QString trackingID;
    QString clientID;
    QString userID;
    QString appName;
    QString appVersion;
    QString language;
    QString screenResolution;
    QString viewportSize;
    GAnalytics::LogLevel logLevel = GAnalytics::Error;
    bool isSending = false;
    QNetworkAccessManager *networkManager = nullptr;
    QNetworkRequest request;
    QQueue<PendingHit> messageQueue;
    QTimer timer;

Q_SIGNALS:
    void postNextMessage();

public Q_SLOTS:
    void postMessage();
    void postMessageFinished();
};

#pragma once

#include <QObject>
#include <QQmlParserStatus>
#include <QString>
#include <QUrl>
#include <QVariant>
#include <QVariantMap>

class QDataStream;
class QNetworkAccessManager;

// A client of the analytics service's Measurement Protocol (version 1):
// screen views, events and exceptions become hits, stamped when queued and
// posted one at a time, oldest first. A timer drives the posting; a hit that
// fails stays at the head for the next tick, and one older than four hours is
// dropped unsent.
//
// Thread contract: the client works in the thread it lives in; its timer,
// replies and signals all belong there. Other threads drive it only through
// queued connections (GAFrontage builds such a front).
class GAnalytics : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(LogLevel logLevel READ logLevel WRITE setLogLevel NOTIFY logLevelChanged)
    Q_PROPERTY(QString viewportSize READ viewportSize WRITE setViewportSize NOTIFY viewportSizeChanged)
    Q_PROPERTY(QString language READ language WRITE setLanguage NOTIFY languageChanged)
    Q_PROPERTY(QString trackingID READ trackingID WRITE setTrackingID NOTIFY trackingIDChanged)
    Q_PROPERTY(int sendInterval READ sendInterval WRITE setSendInterval NOTIFY sendIntervalChanged)
    Q_PROPERTY(bool isSending READ isSending NOTIFY isSendingChanged)

public:
    enum LogLevel { Debug = 0, Info = 1, Error = 2, None = 3 };
    Q_ENUM(LogLevel)

    class Private;

    explicit GAnalytics(QObject *parent = nullptr);
    explicit GAnalytics(const QString &trackingID, QObject *parent = nullptr);
    // Posts to collectUrl in place of the service's own endpoint.
    GAnalytics(const QString &trackingID, const QUrl &collectUrl, QObject *parent = nullptr);
    ~GAnalytics() override;

    // The service's collection endpoint, over HTTPS: hits carry the account's
    // personal account.
    static QUrl defaultCollectUrl();

    LogLevel logLevel() const;
    void setLogLevel(LogLevel logLevel);
    QString viewportSize() const;
    void setViewportSize(const QString &viewportSize);
    QString language() const;
    void setLanguage(const QString &language);
    QString trackingID() const;
    void setTrackingID(const QString &trackingID);
    int sendInterval() const;
    void setSendInterval(int milliseconds);
    bool isSending() const;

    // Posts at once unless a post is under way.
    void startSending();

    // A manager set here is not owned; one the client made is released.
    void setNetworkAccessManager(QNetworkAccessManager *networkAccessManager);
    QNetworkAccessManager *networkAccessManager() const;

    void classBegin() override;
    void componentComplete() override;

public Q_SLOTS:
    void sendScreenView(const QString &screenName, const QVariantMap &customValues = QVariantMap());
    void sendAppView(const QString &screenName, const QVariantMap &customValues = QVariantMap());
    void sendEvent(const QString &category, const QString &action, const QString &label = QString(),
                   const QVariant &value = QVariant(), const QVariantMap &customValues = QVariantMap());
    void sendException(const QString &exceptionDescription, bool exceptionFatal = true,
                       const QVariantMap &customValues = QVariantMap());
    void startSession();
    void endSession();

Q_SIGNALS:
    void logLevelChanged(int lv);
    void viewportSizeChanged(const QString &vpSize);
    void languageChanged(const QString &lang);
    void trackingIDChanged(const QString &trackId);
    void sendIntervalChanged(int milliseconds);
    void isSendingChanged(bool isSending);

private:
    friend QDataStream &operator<<(QDataStream &outStream, const GAnalytics &analytics);
    friend QDataStream &operator>>(QDataStream &inStream, GAnalytics &analytics);

    Private *d;
};

// The queued hits, as pairs of texts (query, time queued).
QDataStream &operator<<(QDataStream &outStream, const GAnalytics &analytics);
QDataStream &operator>>(QDataStream &inStream, GAnalytics &analytics);

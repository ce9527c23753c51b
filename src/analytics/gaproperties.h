#pragma once

#include <QObject>
#include <QString>

// The analytics client's property values, mirrored in the front's thread.
// Every setter announces its value, changed or not: the client reports only
// real changes, and the mirror passes each report on.
class GAProperties : public QObject
{
    Q_OBJECT

public:
    // The same numbers as the client's log levels.
    enum LogLevel { Debug = 0, Info = 1, Error = 2, None = 3 };
    Q_ENUM(LogLevel)

    explicit GAProperties(QObject *parent = nullptr);

    int logLevel() const { return m_logLevel; }
    QString viewportSize() const { return m_viewportSize; }
    QString language() const { return m_language; }
    QString trackingID() const { return m_trackingID; }
    int sendInterval() const { return m_sendInterval; }
    bool isSending() const { return m_isSending; }

public Q_SLOTS:
    void setLogLevel(int logLevel);
    void setViewportSize(const QString &viewportSize);
    void setLanguage(const QString &language);
    void setTrackingID(const QString &trackingID);
    void setSendInterval(int milliseconds);
    void setIsSendingChanged(bool sending);

Q_SIGNALS:
    void logLevelChanged();
    void viewportSizeChanged();
    void languageChanged();
    void trackingIDChanged();
    void sendIntervalChanged();
    void isSendingChanged();

private:
    int m_logLevel = Error;
    QString m_viewportSize;
    QString m_language;
    QString m_trackingID;
    int m_sendInterval = 30000;
    bool m_isSending = false;
};

#pragma once

#include "gaproperties.h"

#include <QObject>
#include <QPointer>
#include <QVariant>
#include <QVariantMap>

// The requests to an analytics client, as signals, and the client's
// properties as the mirror last heard them. Writing a property asks the
// client for the change; the property follows once the client reports it.
class GANotifier : public QObject
{
    Q_OBJECT
    Q_PROPERTY(GAProperties::LogLevel logLevel READ logLevel WRITE setLogLevel NOTIFY logLevelChanged)
    Q_PROPERTY(QString viewportSize READ viewportSize WRITE setViewportSize NOTIFY viewportSizeChanged)
    Q_PROPERTY(QString language READ language WRITE setLanguage NOTIFY languageChanged)
    Q_PROPERTY(QString trackingID READ trackingID WRITE setTrackingID NOTIFY trackingIDChanged)
    Q_PROPERTY(int sendInterval READ sendInterval WRITE setSendInterval NOTIFY sendIntervalChanged)
    Q_PROPERTY(bool isSending READ isSending NOTIFY isSendingChanged)

public:
    // The mirror is not owned; it is read only while it exists.
    explicit GANotifier(GAProperties *properties = nullptr, QObject *parent = nullptr);

    GAProperties::LogLevel logLevel() const;
    QString viewportSize() const;
    QString language() const;
    QString trackingID() const;
    int sendInterval() const;
    bool isSending() const;

Q_SIGNALS:
    void sendScreenView(const QString &screenName, const QVariantMap &customValues = QVariantMap());
    void sendAppView(const QString &screenName, const QVariantMap &customValues = QVariantMap());
    void sendEvent(const QString &category, const QString &action, const QString &label = QString(),
                   const QVariant &value = QVariant(), const QVariantMap &customValues = QVariantMap());
    void sendException(const QString &exceptionDescription, bool exceptionFatal = true,
                       const QVariantMap &customValues = QVariantMap());
    void startSession();
    void endSession();
    void setLogLevel(GAProperties::LogLevel logLevel);
    void setViewportSize(const QString &viewportSize);
    void setLanguage(const QString &language);
    void setTrackingID(const QString &trackingID);
    void setSendInterval(int milliseconds);
    void startSending();

    void logLevelChanged();
    void viewportSizeChanged();
    void languageChanged();
    void trackingIDChanged();
    void sendIntervalChanged();
    void isSendingChanged();

protected:
    GAProperties *properties() const { return m_properties; }

private:
    QPointer<GAProperties> m_properties;
};

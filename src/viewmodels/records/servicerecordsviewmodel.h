#pragma once

#include "connectionerrors.h"
#include "viewmodelbase.h"

#include <QDateTime>
#include <QString>

namespace ViewModel {

// The call-recording service of the business account: whether it is on, off
// or due to be switched off, and switching it on, off or back on, with the
// operator's refusals turned into texts. Lives in the GUI thread with its page.
class ServiceRecords : public Base
{
    Q_OBJECT
    Q_PROPERTY(bool waiting READ waiting WRITE setWaiting NOTIFY waitingChanged)
    Q_PROPERTY(bool statusReceived READ statusReceived NOTIFY statusReceivedChanged)
    Q_PROPERTY(bool serviceEnabled READ serviceEnabled NOTIFY serviceEnabledChanged)
    Q_PROPERTY(bool deletionPending READ deletionPending NOTIFY deleteTimestampChanged)
    Q_PROPERTY(bool addingService READ addingService WRITE setAddingService NOTIFY addingServiceChanged)
    Q_PROPERTY(QString deleteTimestamp READ deleteTimestamp NOTIFY deleteTimestampChanged)

public:
    // How long a failed switch keeps the page busy, so its controls stay
    // disabled until the alert is up.
    static constexpr int kBusyAfterFailureMs = 100;

    explicit ServiceRecords(QObject *parent = nullptr);

    bool backKeyPressed() override;

    bool waiting() const { return m_waiting; }
    void setWaiting(bool waiting);
    bool statusReceived() const { return m_statusReceived; }
    bool serviceEnabled() const { return m_serviceEnabled; }
    bool deletionPending() const { return m_deleteTimestamp.isValid(); }
    bool addingService() const { return m_addingService; }
    void setAddingService(bool addingService);
    QString deleteTimestamp() const;

    Q_INVOKABLE void requestServiceStatus();
    Q_INVOKABLE void enableService();
    Q_INVOKABLE void disableService();
    Q_INVOKABLE void trackEvent(const QVariant &data);

Q_SIGNALS:
    void hideMe();
    void backKey();
    void attention2(const QString &title, const QString &text, const QString &imageURL,
                    const QVariant &actions);
    void insufficientFunds();
    void waitingChanged(bool waiting);
    void statusReceivedChanged(bool statusReceived);
    void serviceEnabledChanged(bool serviceEnabled);
    void addingServiceChanged(bool addingService);
    void deleteTimestampChanged();
    void statusConnectionError();
    void statusError();
    void serviceConnectionError();
    void serviceError(const QString &message);
    void serviceUnavailableError(const QString &message);
    void openWebPortal(const QString &innerUrl);

private:
    void setStatusReceived(bool statusReceived);
    void addService();
    void changeService(bool restore);
    void reportServiceFailure(ConnectionErrors::Type error, const QString &message);

    bool m_waiting = false;
    bool m_statusReceived = false;
    bool m_serviceEnabled = false;
    bool m_addingService = false;
    QDateTime m_deleteTimestamp;
};

} // namespace ViewModel

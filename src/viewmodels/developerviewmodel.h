#pragma once

#include "accountbase.h"
#include "firebasestorage.h"
#include "viewmodelbase.h"

#include <QDateTime>

namespace ViewModel {

// The developers' pop-up: how many log files the SIP library keeps (0 turns
// its log off), the upload of the whole log folder to the operator's object
// store, and a deliberate crash to try crash reporting with.
class Developer : public Base
{
    Q_OBJECT
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    Q_PROPERTY(int voipLogsCount READ voipLogsCount WRITE setVoipLogsCount NOTIFY voipLogsCountChanged)
    Q_PROPERTY(bool canSendLogs READ canSendLogs CONSTANT)

public:
    // The SIP library's log levels, all of them.
    static constexpr int FullLogMask = 63;

    explicit Developer(QObject *parent = nullptr);

    bool busy() const { return m_busy; }
    int voipLogsCount() const { return m_voipLogsCount; }
    void setVoipLogsCount(int count);
    bool canSendLogs() const { return true; }

    void setStorage(Firebase::Storage *storage) { m_storage = storage; }

    static QString folderName(const QString &apiUrl, const Model::Accounts::AccountConstPtr_t &account,
                              const QDateTime &time);

    // Uploads the log folder for this account; the answer to sendLogs'
    // account request.
    void sendLogsFor(const Model::Accounts::AccountConstPtr_t &account);

    Q_INVOKABLE void sendLogs();
    Q_INVOKABLE void makeCrash();

Q_SIGNALS:
    void busyChanged(bool busy);
    void voipLogsCountChanged(int voipLogsCount);
    // The log files did not all reach the store.
    void sendFailed();

private:
    void setBusy(bool busy);

    bool m_busy = false;
    int m_voipLogsCount = 1;
    Firebase::Storage *m_storage;
};

} // namespace ViewModel

/*
 * Manages the call-recording service page: reading the service status, and switching the service
 * on, off or back on. One status action fills serviceEnabled, the deletion timestamp and
 * statusReceived. enableService restores the service when a deletion is pending and adds it
 * otherwise, while disableService always deletes it. Adding uses addingService as its busy flag;
 * restore and delete use waiting. A successful change re-reads the status, and a failed one keeps
 * its flag set for kBusyAfterFailureMs while reportServiceFailure turns the operator's message
 * into a signal.
 */
#include "servicerecordsviewmodel.h"

#include "getvoicerecordservicestatus.h"
#include "servicerecordsconnector.h"
#include "voicerecordservicechange.h"

#include <QTimer>

namespace ViewModel {

ServiceRecords::ServiceRecords(QObject *parent)
    : Base(parent)
{
    // The connector is only used for the connections its constructor makes; it is gone when this
    // constructor returns.
    WireFrameConnector::ServiceRecords connector(this);
    // statusReceived starts false, so the page shows no status until this first answer comes.
    requestServiceStatus();
}

bool ServiceRecords::backKeyPressed()
{
    emit backKey();
    emit hideMe();
    return true;
}

void ServiceRecords::setWaiting(bool waiting)
{
    if (m_waiting == waiting)
        return;
    m_waiting = waiting;
    emit waitingChanged(m_waiting);
}

void ServiceRecords::setAddingService(bool addingService)
{
    if (m_addingService == addingService)
        return;
    m_addingService = addingService;
    emit addingServiceChanged(m_addingService);
}

void ServiceRecords::setStatusReceived(bool statusReceived)
{
    if (m_statusReceived == statusReceived)
        return;
    m_statusReceived = statusReceived;
    emit statusReceivedChanged(m_statusReceived);
}

QString ServiceRecords::deleteTimestamp() const
{
    // An empty string means no deletion is scheduled. A valid timestamp is shown as day, month and
    // two-digit year, separated by dots.
    return m_deleteTimestamp.isValid() ? m_deleteTimestamp.toString(QStringLiteral("dd.MM.yy")) : QString();
}

void ServiceRecords::requestServiceStatus()
{
    // Cleared first, so a page that is re-reading after a change does not show the old status as
    // current.
    setStatusReceived(false);
    auto *action = new Interactor::Action::IA_GetVoiceRecordServiceStatus;
    connect(action, &Interactor::Action::IA_GetVoiceRecordServiceStatus::serviceStatus, this,
            [this](bool isActive, bool isBlocked, const QDateTime &deleteTimestamp) {
                // The same rule as on the records page: a service that is active but blocked
                // counts as disabled.
                m_serviceEnabled = isActive && !isBlocked;
                emit serviceEnabledChanged(m_serviceEnabled);
                m_deleteTimestamp = deleteTimestamp;
                // One signal feeds both deleteTimestamp and deletionPending. statusReceived is set
                // last, so a page reacting to it already reads the new values.
                emit deleteTimestampChanged();
                setStatusReceived(true);
            });
    connect(action, &Interactor::Action::IA_GetVoiceRecordServiceStatus::error, this,
            [this](ConnectionErrors::Type error) {
                // A failed status read does not touch statusReceived, which stays false from the
                // start of this request.
                if (error == ConnectionErrors::NoNetworkError)
                    emit statusConnectionError();
                else
                    emit statusError();
            });
    emit inqueueAction(action);
}

void ServiceRecords::enableService()
{
    // A pending deletion means the service still exists and can be restored; without one it has to
    // be added afresh.
    if (deletionPending())
        changeService(true);
    else
        addService();
}

void ServiceRecords::disableService()
{
    changeService(false);
}

void ServiceRecords::addService()
{
    setAddingService(true);
    auto *action = new Interactor::Action::IA_AddVoiceRecordService;
    connect(action, &Interactor::Action::IA_AddVoiceRecordService::success, this, [this] {
        setAddingService(false);
        // A successful add closes the page, with no further status request.
        emit hideMe();
    });
    connect(action, &Interactor::Action::IA_AddVoiceRecordService::error, this,
            [this](ConnectionErrors::Type error, const QString &message) {
                // The failure signal goes out at once, and the busy flag is cleared 100 ms later,
                // so the controls stay disabled while the alert appears.
                QTimer::singleShot(kBusyAfterFailureMs, this, [this] { setAddingService(false); });
                reportServiceFailure(error, message);
            });
    emit inqueueAction(action);
}

void ServiceRecords::changeService(bool restore)
{
    setWaiting(true);
    Interactor::Action::VoiceRecordServiceChange *action = nullptr;
    if (restore)
        action = new Interactor::Action::IA_RestoreVoiceRecordService;
    else
        action = new Interactor::Action::IA_DeleteVoiceRecordService;
    // The page re-reads the status after a change instead of setting it itself. waiting ends at
    // once, while statusReceived, cleared by requestServiceStatus, covers the reload.
    connect(action, &Interactor::Action::VoiceRecordServiceChange::success, this, [this] {
        requestServiceStatus();
        setWaiting(false);
    });
    connect(action, &Interactor::Action::VoiceRecordServiceChange::error, this,
            [this](ConnectionErrors::Type error, const QString &message) {
                // Same delayed release as for a failed add, here on waiting.
                QTimer::singleShot(kBusyAfterFailureMs, this, [this] { setWaiting(false); });
                reportServiceFailure(error, message);
            });
    emit inqueueAction(action);
}

void ServiceRecords::reportServiceFailure(ConnectionErrors::Type error, const QString &message)
{
    // A network failure is checked before the message, so a message that comes with it is ignored.
    if (error == ConnectionErrors::NoNetworkError) {
        emit serviceConnectionError();
        return;
    }
    // Messages are matched exactly as the server sends them. Any other text, empty text included,
    // falls through to the generic error.
    if (message == QLatin1String("Not enough money"))
        emit insufficientFunds();
    else if (message == QLatin1String("Service unvailable"))
        emit serviceUnavailableError(tr("Call recording service control is temporarily available only in web "
                                        "portal.<br><br>Sorry for inconvenience."));
    else if (message == QLatin1String("Customer is in test"))
        emit serviceError(tr("Service cannot be added during test period"));
    else if (message == QLatin1String("Customer not active"))
        emit serviceError(tr("Account is not active. Try again later"));
    else if (message == QLatin1String("Contract not signed"))
        emit serviceError(tr("Sign the contract to add service"));
    else if (message == QLatin1String("This method only for Admin"))
        emit serviceError(tr("Should be called by Administrator"));
    else
        emit serviceError(tr("Something went wrong"));
}

void ServiceRecords::trackEvent(const QVariant &data)
{
    // Events from this page are filed under the services category.
    Base::trackEvent(QStringLiteral("services"), data.toList(), true);
}

} // namespace ViewModel

#pragma once

#include "accountbase.h"
#include "accountcontroller.h"
#include "firebasestorage.h"
#include "viewmodelbase.h"

#include <QAbstractItemModel>
#include <QDateTime>
#include <QPointer>

class ReportPhotosModel;

namespace Platform {
class DeviceInfo;
}

namespace ViewModel {

class DiagnosticUpload;

// The problem-report pop-up: writes the user's address, a description of the
// account, the system and the screen, and the user's text into a report file
// in the log folder, uploads it with every log file and the attached photos
// into a new folder of the operator's object store, and then a trigger object
// that names the folder, so the operator's side picks the report up.
//
// busy is true from the send until the upload's one outcome; a failure is
// told by sendFailed(), just before busy turns false, and is never shown as
// sent.
class ReportProblem : public Base
{
    Q_OBJECT
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    Q_PROPERTY(bool canSendLogs READ canSendLogs CONSTANT)
    Q_PROPERTY(bool callReport READ callReport WRITE setCallReport)
    Q_PROPERTY(QAbstractItemModel *photosModel READ photosModel CONSTANT)

public:
    static constexpr const char *TimeFormat = "yyyy-MM-dd-hh:mm:ss";

    explicit ReportProblem(QObject *parent = nullptr);
    ~ReportProblem() override;

    bool busy() const { return m_busy; }
    bool canSendLogs() const { return true; }
    bool callReport() const { return m_callReport; }
    void setCallReport(bool callReport) { m_callReport = callReport; }
    QAbstractItemModel *photosModel() const;

    // The object store reports go to; the process's own unless a test gives
    // another.
    void setStorage(Firebase::Storage *storage) { m_storage = storage; }

    // The report file's text and the folder's name, for an account at a time.
    static QString reportText(const QString &email, const QString &report,
                              const Model::Accounts::AccountConstPtr_t &account,
                              AccountController::CustomerStatus customerStatus,
                              AccountController::PhoneNumberState phoneNumberState);
    static QString folderName(bool callReport, bool developerMode, const QDateTime &time,
                              const Model::Accounts::AccountConstPtr_t &account);
    static QString customerStatusText(AccountController::CustomerStatus status);
    static QString phoneNumberStateText(AccountController::PhoneNumberState state);

    // Writes and uploads the report for this account; the answer to the
    // account request of sendProblemReport.
    void sendFor(const QString &email, const QString &report,
                 const Model::Accounts::AccountConstPtr_t &account,
                 AccountController::CustomerStatus customerStatus,
                 AccountController::PhoneNumberState phoneNumberState);

    Q_INVOKABLE void sendProblemReport(const QString &email, const QString &report);
    Q_INVOKABLE void androidAdjustResizeWindow(bool) { }
    Q_INVOKABLE void removeReports();
    Q_INVOKABLE void trackEvent(const QVariant &data);

Q_SIGNALS:
    void busyChanged(bool busy);
    void back();
    void attention(const QString &title, const QString &text, const QString &imageURL,
                   const QVariant &actions);
    // The report could not be written or uploaded: nothing reached the
    // operator.
    void sendFailed();

private:
    void setBusy(bool busy);
    void onUploaded(DiagnosticUpload *upload, const QString &folder);
    void onFailed(Firebase::Storage::StorageError error, const QString &description);

    bool m_busy = false;
    bool m_callReport = false;
    Platform::DeviceInfo *m_deviceInfo;
    ReportPhotosModel *m_photos;
    Firebase::Storage *m_storage;
};

} // namespace ViewModel

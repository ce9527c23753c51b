/*
 * Developer view model: it reads and changes how many VoIP log files are kept, and uploads the log
 * folder to Firebase storage under the current account. Each step goes out as an interactor action
 * through inqueueAction and is answered by a connected lambda. The busy flag is set before each
 * request and cleared in its answer. Sending runs sendLogs, then the account answer, then
 * sendLogsFor, then the upload's result.
 */
#include "developerviewmodel.h"

#include "configpath.h"
#include "diagnosticupload.h"
#include "productapplicationsettings.h"
#include "reportproblemviewmodel.h"
#include "requestcurrentaccount.h"
#include "viewmodelslog.h"
#include "voipgetlogging.h"
#include "voipsetlogging.h"

#include <QSysInfo>
#include <QUrl>

#include <cstdlib>

namespace ViewModel {

Developer::Developer(QObject *parent)
    : Base(parent)
    , m_storage(Firebase::Storage::instance())
{
    using namespace Interactor::Action;
    // Busy until the VoIP layer reports how many log files it keeps.
    setBusy(true);
    auto *stored = new IA_VoipGetLogging;
    connect(stored, &IA_VoipGetLogging::completed, this, [this](const QString &, int, int filesCount) {
        m_voipLogsCount = filesCount;
        Q_EMIT voipLogsCountChanged(filesCount);
        setBusy(false);
    });
    Q_EMIT inqueueAction(stored);
}

void Developer::setBusy(bool busy)
{
    if (busy == m_busy)
        return;
    m_busy = busy;
    Q_EMIT busyChanged(busy);
}

void Developer::setVoipLogsCount(int count)
{
    if (count == m_voipLogsCount)
        return;
    m_voipLogsCount = count;
    // A positive count asks for the full log mask; zero asks for mask 0, which switches logging
    // off.
    setBusy(true);
    using Interactor::Action::IA_VoipSetLogging;
    auto *change = new IA_VoipSetLogging(ConfigPath().logsPath(), count > 0 ? FullLogMask : 0, count);
    connect(change, &IA_VoipSetLogging::completed, this, [this](int mask) {
        // The stored count is announced only when the answered mask is the full one.
        if (mask == FullLogMask)
            Q_EMIT voipLogsCountChanged(m_voipLogsCount);
        setBusy(false);
    });
    Q_EMIT inqueueAction(change);
}

QString Developer::folderName(const QString &apiUrl, const Model::Accounts::AccountConstPtr_t &account,
                              const QDateTime &time)
{
    // The path has the form host/login/productType/time, the time formatted as
    // ReportProblem::TimeFormat.
    return QStringLiteral("%1/%2/%3/%4")
        .arg(QUrl(apiUrl).host(), account->login(), QSysInfo::productType(),
             time.toString(QLatin1String(ReportProblem::TimeFormat)));
}

void Developer::sendLogs()
{
    // A send already under way, or another busy request, makes this call do nothing.
    if (m_busy)
        return;
    setBusy(true);
    auto *request = new Interactor::Action::IA_RequestCurrentAccount(false);
    connect(request, &Interactor::Action::IA_RequestCurrentAccount::currentAccount, this,
            &Developer::sendLogsFor);
    connect(request, &Interactor::Action::IA_RequestCurrentAccount::empty, this, [this] {
        qCWarning(lcViewModels) << "no current account: the log files were not sent";
        Q_EMIT sendFailed();
        setBusy(false);
    });
    Q_EMIT inqueueAction(request);
}

void Developer::sendLogsFor(const Model::Accounts::AccountConstPtr_t &account)
{
    // Reached from the account answer, so busy is normally still set and this changes nothing.
    setBusy(true);
    const QString apiUrl =
        ProductApplicationSettings::instance()->pValueP(ProductApplicationSettings::PhoneApiUrl).toString();
    // The upload is parented to this view model, so closing it also ends the upload.
    auto *upload = new DiagnosticUpload(m_storage, this);
    connect(upload, &DiagnosticUpload::uploaded, this, [this] { setBusy(false); });
    connect(upload, &DiagnosticUpload::failed, this,
            [this](Firebase::Storage::StorageError, const QString &description) {
                qCWarning(lcViewModels) << "the log files were not all sent:" << description;
                Q_EMIT sendFailed();
                setBusy(false);
            });
    upload->start(DiagnosticUpload::logFolderFiles(),
                  folderName(apiUrl, account, QDateTime::currentDateTime()));
}

void Developer::makeCrash()
{
    qCCritical(lcViewModels) << "crash asked for from the developers' pop-up";
    // Logged as critical first so the crash is explained in the logs.
    std::abort();
}

} // namespace ViewModel

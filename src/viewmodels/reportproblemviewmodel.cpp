/*
 * Builds and sends a problem report. sendProblemReport asks for the current account, then sendFor
 * writes report.log into the log folder and hands that folder's files and the attached photos to a
 * DiagnosticUpload, and onUploaded or onFailed ends the send. m_busy guards the whole path, so a
 * second send is dropped until the first one has its outcome, and every failure path emits
 * sendFailed before busy turns false. At construction and after every outcome, the report files
 * are deleted and the photo list is emptied, so each report starts clean.
 */
#include "reportproblemviewmodel.h"

#include "configpath.h"
#include "connectors/reportproblemconnector.h"
#include "debugmessagehandler.h"
#include "deviceinfo.h"
#include "diagnosticupload.h"
#include "productapplicationsettings.h"
#include "reportphotosmodel.h"
#include "requestcurrentaccount.h"
#include "viewmodelslog.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QMetaEnum>
#include <QScreen>
#include <QSysInfo>
#include <QTextStream>
#include <QUrl>
#include <QUuid>

namespace ViewModel {

namespace {

QString apiHost()
{
    // The host part of the phone API address names the environment in the report; a value without
    // a host gives an empty string.
    const QString url =
        ProductApplicationSettings::instance()->pValueP(ProductApplicationSettings::PhoneApiUrl).toString();
    return QUrl(url).host(QUrl::FullyDecoded);
}

bool developerMode()
{
    return ProductApplicationSettings::instance()->pBoolValueP(ProductApplicationSettings::DeveloperMode);
}

QString reportPath()
{
    // The name matches the report* pattern that removeReports deletes, so a written report does
    // not outlive a send.
    return QDir(ConfigPath().logsPath()).filePath(QStringLiteral("report.log"));
}

} // namespace

ReportProblem::ReportProblem(QObject *parent)
    : Base(parent)
    , m_deviceInfo(new Platform::DeviceInfo(this))
    , m_photos(new ReportPhotosModel(this))
    , m_storage(Firebase::Storage::instance())
{
    WireFrameConnector::ReportProblem connector(this);
    // Deletes reports and photos left by an earlier run before the pop-up is used.
    removeReports();
}

ReportProblem::~ReportProblem() = default;

QAbstractItemModel *ReportProblem::photosModel() const
{
    return m_photos;
}

void ReportProblem::setBusy(bool busy)
{
    // Emits only on a real change, so the second setBusy(true) in sendFor, after
    // sendProblemReport, is silent.
    if (busy == m_busy)
        return;
    m_busy = busy;
    Q_EMIT busyChanged(busy);
}

void ReportProblem::removeReports()
{
    // A file that cannot be removed is only logged; the photos are cleared regardless.
    for (const QString &file : DebugMessageHandler::logFiles({QStringLiteral("report*")})) {
        if (!QFile::remove(file))
            qCWarning(lcViewModels) << "can't remove report file" << file;
    }
    m_photos->clean();
}

void ReportProblem::sendProblemReport(const QString &email, const QString &report)
{
    // A press while a send is running is ignored, not queued.
    if (m_busy)
        return;
    // Busy is set before the account request, so the wait for the account already counts as busy.
    setBusy(true);
    auto *request = new Interactor::Action::IA_RequestCurrentAccount(true);
    connect(request, &Interactor::Action::IA_RequestCurrentAccount::currentAccountWithStatuses, this,
            [this, email, report](const Model::Accounts::AccountConstPtr_t &account,
                                  AccountController::CustomerStatus customerStatus,
                                  AccountController::PhoneNumberState phoneNumberState) {
                sendFor(email, report, account, customerStatus, phoneNumberState);
            });
    // Without an account there is nobody to report for: the pop-up may try
    // again once signed in.
    connect(request, &Interactor::Action::IA_RequestCurrentAccount::empty, this, [this] {
        qCWarning(lcViewModels) << "no current account: the problem report was not sent";
        Q_EMIT sendFailed();
        setBusy(false);
    });
    // The request runs once it is enqueued; its answer either continues in sendFor or ends in
    // sendFailed.
    Q_EMIT inqueueAction(request);
}

QString ReportProblem::customerStatusText(AccountController::CustomerStatus status)
{
    switch (status) {
    case AccountController::CS_Unknown:
        return QStringLiteral("unknown");
    case AccountController::CS_Updating:
        return QStringLiteral("updating...");
    case AccountController::CS_NeedSignContract:
        return QStringLiteral("need sign contract");
    case AccountController::CS_Active:
        return QStringLiteral("active");
    case AccountController::CS_Blocked:
        return QStringLiteral("blocked");
    case AccountController::CS_FinBlocked:
        return QStringLiteral("financial block");
    }
    // A value outside the cases gives an empty text, so the report line is written but blank.
    return {};
}

QString ReportProblem::phoneNumberStateText(AccountController::PhoneNumberState state)
{
    switch (state) {
    case AccountController::UnknownPhoneNumber:
        return QStringLiteral("unknown");
    case AccountController::NotBought:
    // A number not yet bought is reported the same as one that is updating.
    case AccountController::Updating:
        return QStringLiteral("updating...");
    case AccountController::Buying:
        return QStringLiteral("buying");
    case AccountController::Bought:
        return QStringLiteral("bought");
    }
    return {};
}

QString ReportProblem::reportText(const QString &email, const QString &report,
                                  const Model::Accounts::AccountConstPtr_t &account,
                                  AccountController::CustomerStatus customerStatus,
                                  AccountController::PhoneNumberState phoneNumberState)
{
    using Account = Model::Accounts::Base;
    QString text;
    QTextStream out(&text);
    out << "email for reply: " << email << '\n';
    out << "environment: " << apiHost() << '\n';
    // Demo and check-register accounts have no login data yet, only the number they started with.
    if (account->kind() == Account::CHECK_REGISTER || account->kind() == Account::DEMO) {
        out << "account state: "
            << (account->kind() == Account::DEMO ? "demo" : "waiting registration complete") << '\n';
        out << "customer phone: " << account->customerPhone() << '\n';
    } else {
        const bool admin = account->type() == Account::USER_TYPE_ADMIN;
        out << "account: " << account->login() << '\n';
        out << "billing account: " << account->personalAccount() << '\n';
        out << "current phone: " << account->clientNumber() << '\n';
        out << "short phone: " << account->extensionNumber() << '\n';
        out << "sip login: " << account->sipLogin() << '\n';
        out << "workplace number: " << account->workplaceNumber() << '\n';
        out << "account type: " << (admin ? "admin" : "employee") << '\n';
        // Customer and number states are written only for an administrator; for an employee they
        // are left out, whatever was passed.
        if (admin) {
            out << "customer state: " << customerStatusText(customerStatus) << '\n';
            out << "phone number state: " << phoneNumberStateText(phoneNumberState) << '\n';
        }
    }
    out << "os: " << QSysInfo::prettyProductName() << '\n';
    out << "architecture: " << QSysInfo::currentCpuArchitecture() << '\n';
    out << "app version: " << QCoreApplication::applicationVersion() << '\n';
    // A window system without a screen (a headless session) has nothing to tell.
    const QScreen *screen = qobject_cast<QGuiApplication *>(QCoreApplication::instance())
        ? QGuiApplication::primaryScreen()
        : nullptr;
    // Without a GUI application or a primary screen, every screen line reads zero: a size of 0x0
    // and ratios of 0.
    const QSize size = screen ? screen->size() : QSize(0, 0);
    out << "screen size: " << size.width() << 'x' << size.height() << '\n';
    out << "device pixel ratio: " << (screen ? screen->devicePixelRatio() : 0.0) << '\n';
    out << "logical dots per inch: " << (screen ? screen->logicalDotsPerInch() : 0.0) << '\n';
    out << "physical dots per inch: " << (screen ? screen->physicalDotsPerInch() : 0.0) << '\n';
    out << '\n';
    out << report << '\n';
    // QTextStream buffers its output; without the flush the returned string could lack its tail.
    out.flush();
    return text;
}

QString ReportProblem::folderName(bool callReport, bool developerMode, const QDateTime &time,
                                  const Model::Accounts::AccountConstPtr_t &account)
{
    // Example: a call report in developer mode for an account with an empty login goes to
    // call_quality_test/<time in TimeFormat>_<customer phone>.
    QString kind = callReport ? QStringLiteral("call_quality") : QStringLiteral("reports");
    if (developerMode)
        kind += QStringLiteral("_test");
    const QString who = account->login().isEmpty() ? account->customerPhone() : account->login();
    // All three parts are filled in one pass, so a % sign in a login is not taken as a further
    // placeholder.
    return QStringLiteral("%1/%2_%3").arg(kind, time.toString(QLatin1String(TimeFormat)), who);
}

void ReportProblem::sendFor(const QString &email, const QString &report,
                            const Model::Accounts::AccountConstPtr_t &account,
                            AccountController::CustomerStatus customerStatus,
                            AccountController::PhoneNumberState phoneNumberState)
{
    // Set here too because sendFor is public and can be called without sendProblemReport.
    setBusy(true);
    // Creates the log folder if it is missing, so the open below does not fail for that reason.
    QDir().mkpath(ConfigPath().logsPath());
    // A report of an earlier send that could not be removed is replaced, not
    // appended to.
    QFile file(reportPath());
    // A failed open ends the send with sendFailed, and nothing is uploaded.
    if (!file.open(QIODevice::ReadWrite | QIODevice::Truncate | QIODevice::Text)) {
        qCWarning(lcViewModels) << "can't write report file";
        Q_EMIT sendFailed();
        setBusy(false);
        return;
    }
    const QByteArray text = reportText(email, report, account, customerStatus, phoneNumberState).toUtf8();
    // A short write or a failed flush removes the partial report (and the photos, through
    // removeReports) and fails the send, so a half-written report is never uploaded.
    if (file.write(text) != text.size() || !file.flush()) {
        qCWarning(lcViewModels) << "can't write report file";
        file.close();
        removeReports();
        Q_EMIT sendFailed();
        setBusy(false);
        return;
    }
    file.close();

    // The folder name takes the time of writing to the second, so two sends from one account share
    // a folder only if they fall in the same second.
    const QString folder = folderName(m_callReport, developerMode(), QDateTime::currentDateTime(), account);
    // The photos' paths come after the log folder's files, and all of them go into the same
    // folder.
    const QStringList files = DiagnosticUpload::logFolderFiles() + m_photos->list();
    // Parented to this view model, so it lives no longer than the pop-up.
    auto *upload = new DiagnosticUpload(m_storage, this);
    connect(upload, &DiagnosticUpload::uploaded, this,
            [this, upload](const QString &uploaded) { onUploaded(upload, uploaded); });
    connect(upload, &DiagnosticUpload::failed, this, &ReportProblem::onFailed);
    upload->start(files, folder);
}

void ReportProblem::onUploaded(DiagnosticUpload *upload, const QString &folder)
{
    // In developer mode the files are uploaded but no trigger is written, so the operator's side
    // is not prompted to pick up test reports.
    if (!developerMode()) {
        // The trigger's name is a new UUID in braces, so each send writes its own trigger object.
        const QString trigger =
            QStringLiteral("triggers/%1").arg(QUuid::createUuid().toString(QUuid::WithBraces));
        upload->uploadTrigger(folder.toLocal8Bit(), trigger);
    }
    setBusy(false);
    // Clears the written report and the photos so that the next report starts empty.
    removeReports();
    trackEvent(QStringList {QStringLiteral("about_service"), QStringLiteral("report_issue"),
                            QStringLiteral("send")});
}

void ReportProblem::onFailed(Firebase::Storage::StorageError error, const QString &description)
{
    // Logs the error's enum key name rather than its number.
    qCWarning(lcViewModels) << Q_FUNC_INFO
                            << QMetaEnum::fromType<Firebase::Storage::StorageError>().valueToKey(int(error))
                            << description;
    removeReports();
    // Failure is announced before busy turns false, matching the order on the other failure paths.
    Q_EMIT sendFailed();
    setBusy(false);
}

void ReportProblem::trackEvent(const QVariant &data)
{
    // Events go under "others". A value that is not a list gives an empty path.
    Base::trackEvent(QStringLiteral("others"), data.toList(), false);
}

} // namespace ViewModel

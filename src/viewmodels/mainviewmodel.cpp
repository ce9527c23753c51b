/*
 * View model of the main window, wiring the program's background checks to the screen. Its
 * constructor queues actions for access permissions, account connection state, interactor errors,
 * welcome and background-mode notices and account changes; it also hooks the application's
 * dial-link signal when present, records ended calls and starts a delayed version check. Dial
 * links become setNumber, while the program's own scheme is dispatched by host to payment or
 * call-answering actions. Ended calls collect into a series that is reported after the last one: a
 * poor-quality alert for the first failed call, otherwise the rating screen.
 */
#include "mainviewmodel.h"

#include "acceptincall.h"
#include "accountbase.h"
#include "accountconnectionstateconnector.h"
#include "accountisadmininformer.h"
#include "accountsmodelchangedinformer.h"
#include "callsignalsobserver.h"
#include "checkwelcomenotification.h"
#include "connectors/mainconnector.h"
#include "diallink.h"
#include "getportalauthedlink.h"
#include "informator.h"
#include "interactorerroroccuredconnector.h"
#include "interactorerrors.h"
#include "needuseraccesspermissionsrequester.h"
#include "newprogramversioncheckeraction.h"
#include "productapplicationsettings.h"
#include "requestcurrentaccount.h"
#include "updatebackgroundmodenotification.h"
#include "viewmodelslog.h"

#include <QCoreApplication>
#include <QDate>
#include <QDesktopServices>
#include <QTimer>
#include <QUrlQuery>

#include <utility>

namespace ViewModel {

namespace {

// How long after the main view opens the program looks for a newer version.
constexpr int kVersionCheckDelayMs = 10000;

// The calls of a series are reported this long after the last one ended,
// once the in-call screen has gone.
constexpr int kCallReportDelayMs = 1100;

// The rating is offered again this many days after it was last offered.
constexpr int kRatingOfferIntervalDays = 7;

// The program's own deep links; links of other schemes only dial.
const QString kOwnScheme = QStringLiteral("zelbusiness");

// A product setting read as a switch: set, and neither "0" nor "false".
bool isSwitchOn(const QVariant &value)
{
    // Example: " False " trims to "False" and is off regardless of case; "1" or "yes" is on; an
    // unset value gives empty text and is off.
    const QString text = value.toString().trimmed();
    return !text.isEmpty() && text != QLatin1String("0")
        && text.compare(QLatin1String("false"), Qt::CaseInsensitive) != 0;
}

} // namespace

Main::Main(QObject *parent)
    : Base(parent)
    , m_roleSeparationInformator(new Utility::RoleSeparation::Informator(this))
{
    using namespace Interactor::Action;
    WireFrameConnector::Main connector(this);

    // The requester's answer takes one of two paths: show the permission request, or signal that
    // none is needed.
    auto *permissions = new IA_NeedUserAccessPermissionsRequester;
    connect(permissions, &IA_NeedUserAccessPermissionsRequester::needUserAccessPermissions, this,
            &Main::showUserAccessPermission);
    connect(permissions, &IA_NeedUserAccessPermissionsRequester::noNeedUserAccessPermissions, this,
            &Main::noNeedUserAccessPermissions);
    Q_EMIT inqueueAction(permissions);

    auto *connection = new IA_AccountConnectionStateConnector(
        this, [this](ConnectionStates::Type state) { onConnectionState(state); });
    Q_EMIT inqueueAction(connection);
    // The error travels as an int and is turned back into the enum in onInteractorError.
    Q_EMIT inqueueAction(new IA_InteractorErrorOccuredConnector(
        this, [this](Interactor::InteractorErrors error) { onInteractorError(int(error)); }));

    // A dial link opened while the program runs; the application object sits
    // above this library, so it is reached by name.
    QCoreApplication *application = QCoreApplication::instance();
    // The index check keeps the string-based connect from being attempted against an application
    // class without that signal; onDialUrl must remain a slot for SLOT() to find it.
    if (application && application->metaObject()->indexOfSignal("gotUrl(QString)") >= 0)
        connect(application, SIGNAL(gotUrl(QString)), this, SLOT(onDialUrl(QString)));

    Q_EMIT inqueueAction(new IA_CheckWelcomeNotification);
    Q_EMIT inqueueAction(new IA_UpdateBackgroundModeNotification);

    // Rating eligibility is refreshed on every accounts change, and once now for the account that
    // is already current.
    Q_EMIT inqueueAction(new IA_AccountsModelChangedInformer(this, [this] { checkCurrentAccount(); }));
    checkCurrentAccount();

    CallSignalsObserver *calls = CallSignalsObserver::instance();
    connect(calls, &CallSignalsObserver::callTerminated, this, &Main::recordEndedCall);
    // The connection is queued, so the report is scheduled from the event loop after the
    // observer's emission returns.
    connect(calls, &CallSignalsObserver::lastCallEnded, this, &Main::scheduleCallReport,
            Qt::QueuedConnection);

    // The timer is bound to this object, so the check does not start if the view model is
    // destroyed first.
    QTimer::singleShot(kVersionCheckDelayMs, this, &Main::startNewProgramVersionChecker);
}

void Main::startNewProgramVersionChecker()
{
    auto *checker = new Interactor::Action::IA_NewProgramVersionChecker;
    connect(checker, &Interactor::Action::IA_NewProgramVersionChecker::newProgramVersionPresented, this,
            &Main::newProgramVersionPresentedSlot);
    connect(checker, &Interactor::Action::IA_NewProgramVersionChecker::errorOccurred, this,
            &Main::startAutoupdateTimer);
    Q_EMIT inqueueAction(checker);
}

QString Main::parseDialUrl(const QString &url)
{
    return DialLink::numberOf(url);
}

QObject *Main::roleSeparationInformator() const
{
    return m_roleSeparationInformator;
}

QString Main::numberToDial() const
{
    QCoreApplication *application = QCoreApplication::instance();
    QString pending;
    // Each step must succeed: the application must have a numberToDial method and the direct call
    // must return. Any failure yields an empty string instead of a parsed number.
    if (!application || application->metaObject()->indexOfMethod("numberToDial()") < 0
        || !QMetaObject::invokeMethod(application, "numberToDial", Qt::DirectConnection,
                                      Q_RETURN_ARG(QString, pending)))
        return {};
    return parseDialUrl(pending);
}

void Main::onDialUrl(const QString &url)
{
    // A second launch hands over the program's own links too: they are no
    // number to dial.
    if (QUrl(url).scheme() == kOwnScheme) {
        onDeeplinkReceived(url);
        return;
    }
    // Any other link, such as a tel link, is reduced to a number by DialLink.
    Q_EMIT setNumber(parseDialUrl(url));
}

void Main::onConnectionState(ConnectionStates::Type state)
{
    // A repeated state is ignored, so the activation event is sent only on entering Connected or
    // VpnDetected, not on each repeated report.
    if (state == m_accountConnectionState)
        return;
    m_accountConnectionState = state;
    Q_EMIT accountConnectionStateChanged(state);
    if (state == ConnectionStates::Connected || state == ConnectionStates::VpnDetected)
        sendSimpleEvent(SimpleEventData::RegistrationAccountActivated);
}

void Main::onInteractorError(int error)
{
    // Only the three listed errors reach the screen; every other error is ignored here.
    switch (Interactor::InteractorErrors(error)) {
    case Interactor::InteractorErrors::MicrophoneAccessDenied:
        Q_EMIT showMicrophoneAccess();
        break;
    case Interactor::InteractorErrors::GeoLocationAccessDenied:
        Q_EMIT showGeoLocationAccess();
        break;
    case Interactor::InteractorErrors::NoAudioCaptureDevice:
        Q_EMIT showNoMicrophoneAlert();
        break;
    default:
        break;
    }
}

void Main::checkCurrentAccount()
{
    auto *request = new Interactor::Action::IA_RequestCurrentAccount(false);
    connect(request, &Interactor::Action::IA_RequestCurrentAccount::currentAccount, this,
            [this](const Model::Accounts::AccountConstPtr_t &account) {
                if (!account)
                    return;
                // An account that has rated the program is never offered the rating again.
                if (account->isRatedApp()) {
                    m_mayOfferRating = false;
                    return;
                }
                const QDate lastOffer = account->lastRateShown();
                // Example: a last offer seven days ago gives daysTo 7, which allows the offer,
                // while six days does not. A never-offered account has an invalid date and is
                // allowed. A null account leaves the previous value.
                m_mayOfferRating = !lastOffer.isValid()
                    || lastOffer.daysTo(QDate::currentDate()) >= kRatingOfferIntervalDays;
            });
    Q_EMIT inqueueAction(request);
}

bool Main::isNeedShowRate()
{
    // The rating page is the product's own store listing: offered only where
    // the product is configured for it.
    return m_mayOfferRating
        && isSwitchOn(ProductApplicationSettings::instance()->pValueP(ProductApplicationSettings::OwnerKey));
}

void Main::onDeeplinkReceived(const QString &deeplink)
{
    qCDebug(lcViewModels).noquote() << "MainView deeplink received" << deeplink;
    const QUrl link(deeplink);
    const QString host = link.host(QUrl::FullyDecoded);
    const QString fileName = link.fileName(QUrl::FullyDecoded);
    qCDebug(lcViewModels).noquote() << "Deeplink scheme:" << link.scheme() << "host:" << host
                                    << "filename:" << fileName;
    // tel and callto links dial their decoded path as the number.
    if (link.scheme() == QLatin1String("tel") || link.scheme() == QLatin1String("callto")) {
        Q_EMIT setNumber(link.path(QUrl::FullyDecoded));
        return;
    }
    // Payments and answering calls are the program's own links only: a dial
    // link whose host happens to read "acceptcall" must not answer a call.
    if (link.scheme() != kOwnScheme)
        return;
    // Every own-scheme link is announced to the screen before any host-specific handling.
    Q_EMIT deeplinkReceived(host, fileName);
    if (host == QLatin1String("makepayment")) {
        openPaymentsAsAdministrator(link);
        return;
    }
    const QUrlQuery query(link);
    // Answering needs an id item; its decoded value is passed as the call id, and a link without
    // it does nothing more.
    if (host == QLatin1String("acceptcall") && query.hasQueryItem(QStringLiteral("id")))
        Q_EMIT inqueueAction(new Interactor::Action::IA_AcceptIncall(
            query.queryItemValue(QStringLiteral("id"), QUrl::FullyDecoded), false));
}

void Main::recordEndedCall(const CallDescription &call, const QString &, const PhoneTerminateParams &params)
{
    // Calls for which no report can be built are not added to the series.
    if (std::optional<CallQualityReport> report = CallQualityReport::fromEndedCall(
            call.incoming(), call.number(), params, QDateTime::currentDateTime()))
        m_endedCalls.append(*report);
}

void Main::scheduleCallReport()
{
    // The member timer is handed to the pause helper with the delay and a coarse timer type; when
    // it fires, reportEndedCalls takes the whole series.
    Platform::startPause(m_callReportTimer, std::chrono::milliseconds(kCallReportDelayMs), Qt::CoarseTimer,
                         this, this, [this] { reportEndedCalls(); });
}

void Main::reportEndedCalls()
{
    // The list is taken and emptied before any signal, so calls that end later start a fresh
    // series, and an early return still discards the rest.
    const QList<CallQualityReport> series = std::exchange(m_endedCalls, {});
    for (const CallQualityReport &report : series) {
        if (!report.mediaFlowedBothWays()) {
            // One alert per series: the first call that went wrong.
            Q_EMIT showPoorCallQualityAlert(report.toAlertData());
            return;
        }
    }
    // The rating screen appears only when a non-empty series had media flowing both ways in every
    // call.
    if (!series.isEmpty())
        Q_EMIT showRateAppScreen();
}

void Main::openWebPortal(const QString &innerUrl)
{
    auto *request = new Interactor::Action::IA_GetPortalAuthedLink(innerUrl);
    connect(request, &Interactor::Action::IA_GetPortalAuthedLink::linkReceived, this,
            [](const QString &link) { QDesktopServices::openUrl(QUrl(link)); });
    // If no authenticated link can be made, the plain portal address from the product settings
    // opens instead, or nothing when that address is unset.
    connect(request, &Interactor::Action::IA_GetPortalAuthedLink::error, this, [] {
        const QUrl portal(ProductApplicationSettings::instance()
                              ->pValueP(ProductApplicationSettings::WebPortalUrl)
                              .toString());
        if (!portal.isEmpty())
            QDesktopServices::openUrl(portal);
    });
    Q_EMIT inqueueAction(request);
}

void Main::openPaymentsAsAdministrator(const QUrl &link)
{
    Q_EMIT inqueueAction(new Interactor::Action::IA_AccountIsAdminInformer(this, [this, link](bool isAdmin) {
        // Non-administrators get no page at all.
        if (!isAdmin)
            return;
        bool isNumber = false;
        // Example: amount=150 gives 150; a missing or non-numeric amount gives 0.
        const int amount = QUrlQuery(link).queryItemValue(QStringLiteral("amount")).toInt(&isNumber);
        Q_EMIT pushPageToStackOnce(QStringLiteral("qrc:/qml/views/PaymentsView.qml"),
                                   QVariantMap {{QStringLiteral("amount"), isNumber ? amount : 0}},
                                   QStringLiteral("PaymentsView"));
    }));
}

void Main::setConnectionQuality(int quality)
{
    // Emits even when the quality is unchanged, unlike setIsTopLevel.
    m_connectionQuality = quality;
    Q_EMIT connectionQualityChanged();
}

void Main::startPhoneSelection()
{
    // The registration event is tracked before the number-purchase page is pushed in registration
    // mode.
    trackEvent(QStringLiteral("registration"), QStringList {QStringLiteral("number_choice_started")});
    Q_EMIT pushPageToStack(
        QStringLiteral("qrc:/qml/views/BuyNumberView.qml"),
        QVariantMap {{QStringLiteral("type"), 3}, {QStringLiteral("isRegistering"), true}});
}

void Main::updateApplication()
{
    const QUrl page(ProductApplicationSettings::instance()
                        ->pValueP(ProductApplicationSettings::VersionCheckUpdatePageLink)
                        .toString());
    // With no update page configured, only a warning is logged.
    if (page.isEmpty()) {
        qCWarning(lcViewModels).noquote() << Q_FUNC_INFO << "no update page configured";
        return;
    }
    QDesktopServices::openUrl(page);
}

void Main::newProgramVersionPresentedSlot(const QString &, const QString &, const QString &)
{
    // The version details are dropped; the screen only learns that a newer version exists.
    Q_EMIT newProgramVersionPresented();
}

void Main::runtimeNotificationChecker() { }

void Main::setIsTopLevel(bool isTopLevel)
{
    if (isTopLevel == m_isTopLevel)
        return;
    m_isTopLevel = isTopLevel;
    Q_EMIT isTopLevelChanged(m_isTopLevel);
}

void Main::startAutoupdateTimer() { }

void Main::newProgramVersionDownloaded(const QString &) { }

void Main::newProgramVersionDownloadedError(int errorCode, const QString &errorString)
{
    qCDebug(lcViewModels).noquote() << "errorCode: " << errorCode << " errorString: " << errorString;
}

void Main::newProgramVersionDownloadedProcess(int kiloBytesReceived, int kiloBytesTotal)
{
    qCDebug(lcViewModels).noquote() << "Received - " << kiloBytesReceived << " Total - " << kiloBytesTotal;
}

void Main::autoupdate() { }

} // namespace ViewModel

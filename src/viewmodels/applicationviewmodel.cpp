/*
 * Drives the root page's start state from the back end's answers. The constructor sets up the
 * start-up batch and queues an initialisation informer. Once the interactor reports ready,
 * onInteractorInitialized queues the settings check (which leads to the VoIP log setup), the
 * authorisation-error mapping, the first-tab read and the saved-accounts check. Only that check's
 * answer starts following the authorisation state. Every request is an action object emitted
 * through inqueueAction, and its answer comes back through a signal connected to a lambda on this
 * object; m_noSavedAccounts and m_authorizationStates are shared between the saved-accounts
 * answers and the authorisation handler.
 */
#include "applicationviewmodel.h"

#include "applicationzonechangedobserver.h"
#include "authorizationerrorconnector.h"
#include "authorizationstateconnector.h"
#include "checksavedaccounts.h"
#include "configpath.h"
#include "connectors/applicationconnector.h"
#include "dtmfplayer.h"
#include "getmaintabidx.h"
#include "interactorinitializedinformer.h"
#include "issettingsloaded.h"
#include "onboardingviewneedtoshowsetter.h"
#include "productapplicationsettings.h"
#include "startupbatch.h"
#include "viewmodelslog.h"
#include "voipgetlogging.h"
#include "voiplogscleanup.h"
#include "voipsetlogging.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDesktopServices>
#include <QMetaMethod>
#include <QTimer>
#include <QUrl>

#include <cmath>

namespace ViewModel {

namespace {

// Reads the link from the product settings; when it yields no valid, non-empty URL, only a warning
// naming the setting is logged and nothing opens.
void openProductLink(ProductApplicationSettings::Properties link)
{
    const QUrl url(ProductApplicationSettings::instance()->pValueP(link).toString());
    if (!url.isValid() || url.isEmpty()) {
        qCWarning(lcViewModels).noquote()
            << "no link configured for" << ProductApplicationSettings::pName(link);
        return;
    }
    QDesktopServices::openUrl(url);
}

// The SIP library's log when nothing is stored: the program's log folder,
// every level, three files.
constexpr int kDefaultVoipLogMask = 63;
constexpr int kDefaultVoipLogFiles = 3;
// Delay of the launch usage event after construction, in milliseconds.
constexpr int kLaunchEventDelayMs = 300;

} // namespace

Application::Application(QObject *parent)
    : Base(parent)
{
    using namespace Interactor::Action;
    WireFrameConnector::Application connector(this);
    queueStartUp();

    // Its initialized signal is the point from which the rest of the start sequence is queued.
    auto *informer = new IA_InteractorInitializedInformer;
    connect(informer, &IA_InteractorInitializedInformer::initialized, this,
            &Application::onInteractorInitialized);
    Q_EMIT inqueueAction(informer);

    // A URL or number handed over by a second launch brings the window up; the
    // application object sits above this library, so it is reached by name.
    QCoreApplication *application = QCoreApplication::instance();
    // Checking for the signal first means the string-based connect is never attempted, and warned
    // about at run time, on an application class without gotUrl.
    if (application && application->metaObject()->indexOfSignal("gotUrl(QString)") >= 0)
        connect(application, SIGNAL(gotUrl(QString)), this, SIGNAL(showWindow()));

    // The launch event goes out once, from the event loop; the timer is bound to this object, so
    // it is dropped if the view model is destroyed first.
    QTimer::singleShot(kLaunchEventDelayMs, this,
                       [this] { sendSimpleEvent(SimpleEventData::ApplicationLaunch); });
    // Each zone change reported by the observer re-emits applicationZoneUpdated, with no data of
    // its own.
    Q_EMIT inqueueAction(
        new IA_ApplicationZoneChangedObserver(this, [this] { Q_EMIT applicationZoneUpdated(); }));
}

void Application::queueStartUp()
{
    // The batch is a child of this object; its database-update signal switches the page to the
    // migration screen.
    auto *startUp = new StartUpBatch(this);
    connect(startUp, &StartUpBatch::databaseUpdateStarted, this, [this] { setState(StateDbMigration); });
    // The old file is kept beside the new one: the user is told, so nothing
    // looks silently lost.
    connect(startUp, &StartUpBatch::databaseSetAside, this, [this] {
        Q_EMIT interactorErrorOccured(
            tr("Your saved data could not be opened"),
            tr("Your accounts, call history and settings could not be read, so they were set aside in the "
               "program's folder and the program starts afresh. Sign in again to continue."));
    });
}

void Application::onInteractorInitialized()
{
    using namespace Interactor::Action;
    auto *settingsCheck = new IA_IsSettingsLoaded;
    connect(settingsCheck, &IA_IsSettingsLoaded::loaded, this, &Application::handleVoipLogs);
    Q_EMIT inqueueAction(settingsCheck);

    Q_EMIT inqueueAction(
        new IA_AuthorizationErrorConnector(this, [this](AccountController::Error error, int) {
            // Only a wrong login or password and an ended session reach the page; every other
            // error, and the int argument, are ignored here.
            if (error == AccountController::InvalidLoginPasswordError)
                Q_EMIT loginPasswordError(tr("Error"), tr("You entered wrong login or password. Try again"));
            else if (error == AccountController::SessionEndedError)
                Q_EMIT loginPasswordError(tr("Signed out"),
                                          tr("The server no longer accepts your session. Sign in again."));
        }));

    auto *tabRequest = new IA_GetMainTabIdx;
    // mainTabIdx has no change signal, so a page that read it before this answer keeps -1.
    connect(tabRequest, &IA_GetMainTabIdx::tabIdx, this, [this](int idx) { m_mainTabIdx = idx; });
    Q_EMIT inqueueAction(tabRequest);

    auto *savedAccounts = new IA_CheckSavedAccounts;
    connect(savedAccounts, &IA_CheckSavedAccounts::hasSavedAccounts, this, [this](bool hasSavedAccounts) {
        // The flag is set before the authorisation state is followed, so the first state delivered
        // already knows whether this is a first launch.
        onSavedAccountsChecked(hasSavedAccounts);
        followAuthorizationState();
    });
    Q_EMIT inqueueAction(savedAccounts);
}

void Application::onSavedAccountsChecked(bool hasSavedAccounts)
{
    // With accounts stored, the state is left alone here and the authorisation state decides; with
    // none, the first-launch screen shows at once.
    m_noSavedAccounts = !hasSavedAccounts;
    if (m_noSavedAccounts)
        setState(StateFirstLaunch);
}

void Application::followAuthorizationState()
{
    Q_EMIT inqueueAction(new Interactor::Action::IA_AuthorizationStateConnector(
        this, [this](AccountController::AuthorizationState state) { onAuthorizationState(state); }));
}

void Application::onAuthorizationState(AccountController::AuthorizationState state)
{
    // Each call takes the next step number, and a saved-accounts answer is applied only if no
    // later state came first. Example: "authorizing" takes step 1 and asks; "authorized" takes
    // step 2 and sets StateActivated; the step-1 answer then only updates the flag.
    const quint64 step = ++m_authorizationStates;
    // Authorised wins whatever the flag says.
    if (state == AccountController::AuthorizedState) {
        setState(StateActivated);
    } else if (m_noSavedAccounts) {
        // Only while no account was known is the store asked again, since it may have changed
        // since the last check.
        auto *savedAccounts = new Interactor::Action::IA_CheckSavedAccounts;
        connect(savedAccounts, &Interactor::Action::IA_CheckSavedAccounts::hasSavedAccounts, this,
                [this, step](bool hasSavedAccounts) {
                    // The flag is updated even for a stale answer; only the state change is
                    // dropped.
                    m_noSavedAccounts = !hasSavedAccounts;
                    // The first sign-in's "authorizing" asks too: its answer
                    // may come after "authorized" and must not undo it.
                    if (step != m_authorizationStates)
                        return;
                    // A first launch goes on to the sign-in page by itself;
                    // sent back to the first launch from there, the window
                    // would make the page anew under the user's typing.
                    if (!hasSavedAccounts && m_state == StateNeedActivation)
                        return;
                    setState(hasSavedAccounts ? StateNeedActivation : StateFirstLaunch);
                });
        Q_EMIT inqueueAction(savedAccounts);
    } else {
        // With stored accounts, any state other than authorised shows the sign-in page.
        setState(StateNeedActivation);
    }
    // Every state, repeats included, is reported as a usage event carrying the state's integer
    // value.
    sendSimpleEvent(SimpleEventData::AuthorizationChanged, {{QStringLiteral("state"), int(state)}});
}

void Application::handleVoipLogs()
{
    using namespace Interactor::Action;
    qCDebug(lcViewModels).noquote() << Q_FUNC_INFO;
    auto *stored = new IA_VoipGetLogging;
    // An empty stored directory means logging was never set up, so it is configured with the
    // program's log folder and the defaults above; otherwise the existing logs are cleaned up. The
    // two ints are not looked at.
    connect(stored, &IA_VoipGetLogging::completed, this, [this](const QString &logDirectory, int, int) {
        if (!logDirectory.isEmpty())
            Q_EMIT inqueueAction(new IA_VoipLogsCleanUp);
        else
            Q_EMIT inqueueAction(
                new IA_VoipSetLogging(ConfigPath().logsPath(), kDefaultVoipLogMask, kDefaultVoipLogFiles));
    });
    Q_EMIT inqueueAction(stored);
}

bool Application::backKeyPressed()
{
    return true;
}

void Application::hide() { }

void Application::playDtmf(QChar dtmf)
{
    Q_EMIT inqueueAction(
        new Interactor::Action::IA_DtmfPlayer(Interactor::Action::IA_DtmfPlayer::Play, dtmf));
}

void Application::stopPlayingLastDtmf()
{
    // Stop is sent with a default, null character.
    Q_EMIT inqueueAction(new Interactor::Action::IA_DtmfPlayer(Interactor::Action::IA_DtmfPlayer::Stop, {}));
}

void Application::setOnboardingViewNeedToShow()
{
    // Passes false to the setter action, clearing the need to show the onboarding.
    Q_EMIT inqueueAction(new Interactor::Action::IA_OnboardinglViewNeedToShowSetter(false));
}

void Application::authorizationInfoClicked()
{
    openProductLink(ProductApplicationSettings::LoginDetailsLink);
}

QString Application::getDebugInfo()
{
    const ProductApplicationSettings *settings = ProductApplicationSettings::instance();
    // Example: with ToFileDebugging true the text is two lines, "PHONE API URL: " plus the
    // configured URL, then "Log is written to file"; a missing ToFileDebugging counts as false.
    QString info = QStringLiteral("PHONE API URL: ")
        + settings->pValueP(ProductApplicationSettings::PhoneApiUrl).toString() + QLatin1Char('\n');
    if (settings->pValueP(ProductApplicationSettings::ToFileDebugging, false).toBool())
        info += QStringLiteral("Log is written to file\n");
    return info;
}

bool Application::isNeedShowDebugInfo()
{
    return ProductApplicationSettings::instance()->hasDebugSettings();
}

void Application::proceedToActivation()
{
    // Moves the page straight to the sign-in screen; setState ignores it when already there.
    setState(StateNeedActivation);
}

void Application::proceedToRegistration()
{
    // A newcomer without an account is sent to the operator's sign-up page;
    // the in-program registration belongs to the account-creation pop-up of
    // the main window, where a demo account continues to a full one.
    openProductLink(ProductApplicationSettings::DontHaveAccountLink);
}

void Application::trackStartTime(const QString &mainInvokedTime)
{
    // mainInvokedTime is milliseconds since the epoch as text; a text that is not a number reads
    // as 0. Example: 1234 ms elapsed gives 1.234 s, sent as "1" (rounded) and "1.2" (two
    // significant digits).
    const double seconds = (QDateTime::currentMSecsSinceEpoch() - mainInvokedTime.toLongLong()) / 1000.0;
    trackEvent(QStringLiteral("app_launch_time"),
               QStringList {QString::number(std::lround(seconds)), QString::number(seconds, 'g', 2)});
}

void Application::setState(State state)
{
    // An unchanged state is neither logged nor signalled, so repeated authorisation states emit
    // nothing.
    if (state == m_state)
        return;
    qCDebug(lcViewModels).noquote() << Q_FUNC_INFO << "from" << m_state << "to" << state;
    m_state = state;
    Q_EMIT stateChanged(m_state);
}

} // namespace ViewModel

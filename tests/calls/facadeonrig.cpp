/*
 * Brings up the real facade against a SIP rig for call tests and tears it down again. start
 * isolates nothing itself but refuses a shared home, installs a fake network, starts the rig and
 * waits for the settings. It then configures the phone on the facade, chooses the test sound card,
 * hands over the line's credentials and waits until the line is registered. peer makes further SIP
 * cores registered at the same rig. engineCalls and endEngineCalls read and end the facade's calls
 * through queued actions, and stop undoes start in the order the engine's lifetime requires.
 */
#include "facadeonrig.h"

#include "accountcontroller.h"
#include "callactiontesting.h"
#include "callsstatusesgetter.h"
#include "databasethreadservice.h"
#include "facadetestsetup.h"
#include "interactor.h"
#include "issettingsloaded.h"
#include "networkaccessibility.h"
#include "peerwaits.h"
#include "phoneaccountdeactivatedgetter.h"
#include "phoneconfigurator.h"
#include "phonethread.h"
#include "phonethreadprivate.h"
#include "siptestcore.h"
#include "terminatecall.h"
#include "testenvironment.h"

#include <QSignalSpy>

#include <mediastreamer2/msfactory.h>

using namespace CallActionTesting;
using namespace Interactor::Action;
using ActionQueueTesting::onFacade;

// Returns false with a warning at the first step that fails; each step needs the ones before it.
bool FacadeOnRig::start(const QString &ownUser, const Prepare &prepare)
{
    if (!TestEnvironment::homeIsIsolated()) {
        qWarning("The test's home is not a folder of its own");
        return false;
    }
    m_network = std::make_unique<Platform::FakeNetworkPath>();
    prepareFacadeTest(*m_network);
    if (!m_rig.start()) {
        qWarning("kamailio did not come up");
        return false;
    }

    // The spy is created before the action is queued, so a quick loaded signal is not missed.
    auto *loaded = new IA_IsSettingsLoaded;
    QSignalSpy settingsLoaded(loaded, &IA_IsSettingsLoaded::loaded);
    owner()->inqueueAction(static_cast<InteractorBase *>(loaded));
    if (!settingsLoaded.wait(PeerWaits::kTimeoutMs)) {
        qWarning("The settings were not loaded");
        return false;
    }

    // The failure tones are not played: a test that hears them takes them in prepare.
    const QString identity = m_rig.identityOf(ownUser);
    // Set inside the facade lambda and read only when onFacade reports that the lambda ran.
    bool ownCardChosen = false;
    const bool started = onFacade([this, identity, prepare, &ownCardChosen](Interactor::Interactor &facade) {
        facade.phone().d_func()->SetIterationInterval(20);
        // The peer cores iterate on the test's thread.
        facade.phone().d_func()->SetIterationWrapper(&SipTestCore::iterateApart);
        // A call the facade refused says why in the test's log.
        QObject::connect(&facade, &Interactor::Interactor::errorOccured, &facade,
                         [](Interactor::InteractorErrors error) {
                             qWarning() << "The facade reported the error" << int(error);
                         });
        facade.setFailureTonePlayer([](SoundPlayer::TYPE) {});
        // Call events and the phone are set up before the card is chosen. prepare runs after the
        // card and before the credentials are emitted, and setInitialized comes last.
        facade.initializePhoneCallEvents();
        facade.initializePhone();
        ownCardChosen = takeOwnSoundCard(facade);
        if (prepare)
            prepare(facade);
        emit facade.accountController().sipCredentials(identity, RegisteredRig::kPassword);
        facade.setInitialized();
    });
    // The line counts as registered only when the getter reports false. No report, or true, means
    // keep waiting; each poll queues a new getter.
    const auto lineRegistered = [] {
        return resultOf<bool>(new IA_PhoneAccountDeactivatedGetter, &IA_PhoneAccountDeactivatedGetter::result)
            == std::optional<bool>(false);
    };
    // A card failure is reported before, and instead of, the registration wait.
    if (started && !ownCardChosen) {
        qWarning("The engine did not take the rig's sound card");
        return false;
    }
    if (!started || !QTest::qWaitFor(lineRegistered, PeerWaits::kTimeoutMs)) {
        qWarning().noquote() << "The line" << identity << "did not register at the rig";
        return false;
    }
    return true;
}

bool FacadeOnRig::takeOwnSoundCard(Interactor::Interactor &facade)
{
    LinphoneCore *core = facade.phone().d_func()->GetCore();
    MSFactory *media = linphone_core_get_ms_factory(core);
    // System cards are hidden before the test card is made, so the reload lists only the test
    // card.
    TestSoundCard::hideSystemCards(media);
    m_engineCard = std::make_unique<TestSoundCard>(media, 0, 0);
    PhoneConfigurator &devices = *facade.phone().GetConfigurator();
    devices.ReloadSoundDevices();
    const QString card = QString::fromLatin1(TestSoundCard::deviceId());
    // Capture, playback and ringer all use the test card. The && stops at the first setter that
    // fails, and the card must then still be listed among the capture devices.
    return devices.SetAudioCaptureDevice(card) && devices.SetAudioPlayDevice(card)
        && devices.SetAudioRingerDevice(card) && devices.GetAudioCaptureDevices().contains(card);
}

void FacadeOnRig::stop()
{
    // The engine's card goes after the engine, which ends with the facade.
    if (Interactor::Owner::exists() && !owner()->stopWorkerThread(std::chrono::seconds(10))) {
        qWarning("The worker thread did not stop");
        // The worker thread may still be using the card, so it is let go without being deleted.
        Q_UNUSED(m_engineCard.release());
    }
    m_engineCard.reset();
    // Replacing the rig with a fresh one ends the old rig.
    m_rig = RegisteredRig();
    DatabaseThreadService::release();
    Platform::NetworkAccessibility::setImplFactory({});
}

std::unique_ptr<SipTestCore> FacadeOnRig::peer(const QString &user, double playedToneHz,
                                               double listenedToneHz, bool autoAnswer) const
{
    auto peer =
        std::make_unique<SipTestCore>(SipTestCore::Options {user, playedToneHz, listenedToneHz, autoAnswer});
    // With GRUU the library writes the Refer-To of an attended transfer
    // unbracketed, and then fails to parse its own header.
    linphone_core_remove_supported_tag(peer->core(), "gruu");
    // A peer that fails to register at the rig is discarded and nullptr is returned.
    if (!m_rig.registerCore(*peer, user))
        return nullptr;
    return peer;
}

CallStatusContainer FacadeOnRig::engineCalls()
{
    // With no report, a list holding one default pair is returned instead of an empty one.
    // endEngineCalls therefore keeps waiting rather than taking a failed read for "no calls".
    return resultOf<CallStatusContainer>(new IA_CallsStatusesGetter, &IA_CallsStatusesGetter::result)
        .value_or(CallStatusContainer {CallStatusPair()});
}

bool FacadeOnRig::endEngineCalls()
{
    // One terminate per call, with the delivery result not checked; success is judged only by the
    // list becoming empty within the timeout.
    for (const CallStatusPair &call : engineCalls())
        deliver(new IA_TerminateCall(call.callDescription.id()));
    return QTest::qWaitFor([] { return engineCalls().isEmpty(); }, PeerWaits::kTimeoutMs);
}

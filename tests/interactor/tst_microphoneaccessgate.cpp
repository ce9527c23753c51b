// Calls held behind the microphone permission: decided at once when the
// system knows, otherwise once it answers from its own thread, with requests
// made meanwhile kept in order and a silent system taken as a refusal.
#include "interactor.h"
#include "microphoneaccessgate.h"
#include "permissionsimplbase.h"
#include "phoneconfigurator.h"
#include "phonethread.h"
#include "phonethreadprivate.h"
#include "registertypes.h"
#include "testsoundcard.h"

#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include <atomic>

#include <linphone/core.h>
#include <mediastreamer2/allfilters.h>
#include <mediastreamer2/msfactory.h>
#include <mediastreamer2/mssndcard.h>

using Access = Platform::Permissions::Access;

namespace {

// A platform that asks the user: undecided until it answers, and the answer
// comes from a thread of its own.
class AskingPlatform : public Platform::Private::PermissionsImplBase
{
public:
    struct Shared
    {
        std::atomic<Platform::PermissionState> state {Platform::PermissionState::NotDetermined};
        std::atomic<int> requests {0};
        QList<Answer> pending;
    };

    explicit AskingPlatform(std::shared_ptr<Shared> shared)
        : m_shared(std::move(shared))
    { }

    Platform::PermissionState kindState(Platform::PermissionKind) const override { return m_shared->state; }
    void requestKindState(Platform::PermissionKind, Answer answer) override
    {
        ++m_shared->requests;
        m_shared->pending.append(std::move(answer));
    }

private:
    std::shared_ptr<Shared> m_shared;
};

// A sound card of the test's own, registered in one engine's media factory
// for the test's time: it plays into nothing and, if it records, records
// silence.
template<unsigned int Capabilities> class OwnCard
{
public:
    explicit OwnCard(MSFactory *factory)
        : m_manager(ms_factory_get_snd_card_manager(factory))
    {
        ms_snd_card_manager_register_desc(m_manager, &s_desc);
    }
    ~OwnCard() { ms_snd_card_manager_unregister_desc(m_manager, &s_desc); }

private:
    static constexpr bool kRecords = (Capabilities & MS_SND_CARD_CAP_CAPTURE) != 0;
    static constexpr bool kPlays = (Capabilities & MS_SND_CARD_CAP_PLAYBACK) != 0;
    static constexpr const char *kName = kRecords ? (kPlays ? "Headset" : "Microphone") : "Speakers";

    static MSFilter *createReader(MSSndCard *card)
    {
        return ms_factory_create_filter(ms_snd_card_get_factory(card), MS_VOID_SOURCE_ID);
    }
    static MSFilter *createWriter(MSSndCard *card)
    {
        return ms_factory_create_filter(ms_snd_card_get_factory(card), MS_VOID_SINK_ID);
    }
    static MSSndCard *makeCard()
    {
        MSSndCard *card = ms_snd_card_new(&s_desc);
        card->name = ms_strdup(kName);
        card->capabilities = Capabilities;
        return card;
    }
    static MSSndCard *duplicate(MSSndCard *) { return makeCard(); }
    static void detect(MSSndCardManager *manager) { ms_snd_card_manager_add_card(manager, makeCard()); }

    static inline MSSndCardDesc s_desc = [] {
        MSSndCardDesc desc {};
        desc.driver_type = kRecords ? (kPlays ? "ZelTestHeadset" : "ZelTestMicrophone") : "ZelTestSpeakers";
        desc.detect = detect;
        desc.create_reader = kRecords ? createReader : nullptr;
        desc.create_writer = kPlays ? createWriter : nullptr;
        desc.duplicate = duplicate;
        return desc;
    }();
    MSSndCardManager *m_manager;
};

// As on a machine with speakers and no microphone.
using SpeakersOnly = OwnCard<MS_SND_CARD_CAP_PLAYBACK>;
// A microphone too.
using Headset = OwnCard<MS_SND_CARD_CAP_PLAYBACK | MS_SND_CARD_CAP_CAPTURE>;
// A microphone alone, plugged in beside the others.
using Microphone = OwnCard<MS_SND_CARD_CAP_CAPTURE>;

// The engine started with the machine's own sound cards hidden: only the
// cards a test registers in the returned media factory are offered. Null
// when the engine did not start.
MSFactory *startWithTestCardsOnly(PhoneThread &engine)
{
    engine.Init(QStringLiteral("zelphone-test"), QStringLiteral("Linux-1.0"));
    if (!engine.IsInitialized())
        return nullptr;
    MSFactory *factory = linphone_core_get_ms_factory(engine.d_func()->GetCore());
    TestSoundCard::hideSystemCards(factory);
    return factory;
}

// The permissions object over the asking platform, and the test's hand on it.
struct AskingPermissions
{
    AskingPermissions()
    {
        Platform::Permissions::setImplFactory(
            [shared = platform] { return std::make_unique<AskingPlatform>(shared); });
        permissions = std::make_unique<Platform::Permissions>();
        Platform::Permissions::setImplFactory({});
    }

    void setState(Platform::PermissionState state) { platform->state = state; }
    int requests() const { return platform->requests; }
    // Every open question answered, from a thread of the platform.
    void answerFromAnotherThread(Platform::PermissionState state)
    {
        platform->state = state;
        const QList<AskingPlatform::Answer> answers = std::exchange(platform->pending, {});
        QThread *answering = QThread::create([answers, state] {
            for (const AskingPlatform::Answer &answer : answers)
                answer(state);
        });
        answering->start();
        answering->wait();
        delete answering;
    }

    std::shared_ptr<AskingPlatform::Shared> platform = std::make_shared<AskingPlatform::Shared>();
    std::unique_ptr<Platform::Permissions> permissions;
};

} // namespace

class tst_MicrophoneAccessGate : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void decidedAccessIsUsedAtOnce_data();
    void decidedAccessIsUsedAtOnce();
    void requestsDuringTheQuestionWaitForTheAnswer_data();
    void requestsDuringTheQuestionWaitForTheAnswer();
    void unansweredQuestionCountsAsRefusal();
    void facadeReportsTheRefusalToEveryWaitingRequest();
    void withoutACaptureDeviceCallsAreRefusedForIt();
    void microphoneMissingFromAnEarlierListingIsFound();
    void aListingThatMissesNoMicrophoneIsKept_data();
    void aListingThatMissesNoMicrophoneIsKept();
};

void tst_MicrophoneAccessGate::decidedAccessIsUsedAtOnce_data()
{
    QTest::addColumn<Platform::PermissionState>("state");
    QTest::addColumn<Access>("access");
    QTest::newRow("granted") << Platform::PermissionState::Granted << Platform::Permissions::Granted;
    QTest::newRow("refused") << Platform::PermissionState::Refused << Platform::Permissions::Restricted;
    QTest::newRow("background only") << Platform::PermissionState::BackgroundGranted
                                     << Platform::Permissions::BackgroundGranted;
    QTest::newRow("asked elsewhere") << Platform::PermissionState::RequestInProgress
                                     << Platform::Permissions::RequestInProgress;
}

void tst_MicrophoneAccessGate::decidedAccessIsUsedAtOnce()
{
    QFETCH(Platform::PermissionState, state);
    QFETCH(Access, access);
    AskingPermissions permissions;
    permissions.setState(state);
    Interactor::MicrophoneAccessGate gate(*permissions.permissions, std::chrono::seconds(5), nullptr);
    QSignalSpy waiting(&gate, &Interactor::MicrophoneAccessGate::waitingChanged);

    QList<Access> decided;
    gate.decide([&decided](Access given) { decided.append(given); });
    QCOMPARE(decided, QList<Access>({access}));
    QCOMPARE(permissions.requests(), 0);
    QVERIFY(waiting.isEmpty());
}

void tst_MicrophoneAccessGate::requestsDuringTheQuestionWaitForTheAnswer_data()
{
    QTest::addColumn<Platform::PermissionState>("answer");
    QTest::addColumn<Access>("access");
    QTest::newRow("granted") << Platform::PermissionState::Granted << Platform::Permissions::Granted;
    QTest::newRow("refused") << Platform::PermissionState::Refused << Platform::Permissions::Restricted;
}

void tst_MicrophoneAccessGate::requestsDuringTheQuestionWaitForTheAnswer()
{
    QFETCH(Platform::PermissionState, answer);
    QFETCH(Access, access);
    AskingPermissions permissions;
    Interactor::MicrophoneAccessGate gate(*permissions.permissions, std::chrono::seconds(5), nullptr);
    QSignalSpy waiting(&gate, &Interactor::MicrophoneAccessGate::waitingChanged);

    QStringList decided;
    const auto decision = [&decided](const QString &request) {
        return [&decided, request](Access given) {
            decided.append(request + QLatin1Char(':') + QString::number(int(given)));
        };
    };
    gate.decide(decision(QStringLiteral("call 100")));
    gate.decide(decision(QStringLiteral("answer 7")));
    gate.decide(decision(QStringLiteral("call 200")));
    // One question for all of them, and nothing decided before the answer.
    QCOMPARE(permissions.requests(), 1);
    QVERIFY(gate.isWaiting());
    QCOMPARE(waiting.count(), 1);
    QCOMPARE(waiting.at(0).at(0).toBool(), true);
    // A fixed wait: proves that nothing is decided before the answer.
    QTest::qWait(50);
    QVERIFY(decided.isEmpty());

    permissions.answerFromAnotherThread(answer);
    const QString code = QString::number(int(access));
    QTRY_COMPARE(decided,
                 QStringList({QStringLiteral("call 100:") + code, QStringLiteral("answer 7:") + code,
                              QStringLiteral("call 200:") + code}));
    QVERIFY(!gate.isWaiting());
    QCOMPARE(waiting.count(), 2);
    QCOMPARE(waiting.at(1).at(0).toBool(), false);

    // A later request is decided by what the system now knows.
    gate.decide(decision(QStringLiteral("call 300")));
    QCOMPARE(decided.constLast(), QStringLiteral("call 300:") + code);
    QCOMPARE(permissions.requests(), 1);
}

void tst_MicrophoneAccessGate::unansweredQuestionCountsAsRefusal()
{
    AskingPermissions permissions;
    Interactor::MicrophoneAccessGate gate(*permissions.permissions, std::chrono::milliseconds(200), nullptr);
    QList<Access> decided;
    gate.decide([&decided](Access given) { decided.append(given); });
    gate.decide([&decided](Access given) { decided.append(given); });
    QTRY_COMPARE(decided,
                 QList<Access>({Platform::Permissions::Restricted, Platform::Permissions::Restricted}));
    QVERIFY(!gate.isWaiting());

    // The late answer changes nothing already decided; the next request asks
    // again because the system still does not know.
    permissions.answerFromAnotherThread(Platform::PermissionState::NotDetermined);
    // A fixed wait: proves that the late answer changes nothing decided.
    QTest::qWait(50);
    QCOMPARE(decided.size(), 2);
    gate.decide([&decided](Access given) { decided.append(given); });
    QCOMPARE(permissions.requests(), 2);
    permissions.answerFromAnotherThread(Platform::PermissionState::Granted);
    QTRY_COMPARE(decided.size(), 3);
    QCOMPARE(decided.constLast(), Platform::Permissions::Granted);
}

void tst_MicrophoneAccessGate::facadeReportsTheRefusalToEveryWaitingRequest()
{
    auto platform = std::make_shared<AskingPlatform::Shared>();
    Platform::Permissions::setImplFactory([platform] { return std::make_unique<AskingPlatform>(platform); });
    const auto restore = qScopeGuard([] { Platform::Permissions::setImplFactory({}); });

    Interactor::Interactor facade;
    QSignalSpy errors(&facade, &Interactor::Interactor::errorOccured);
    const char *waitingKey = "waitingMicRequestReplyKey";
    QVERIFY(!facade.property(waitingKey).toBool());
    facade.callToNumber(QStringLiteral("100"), {QStringLiteral("key_enter")});
    QVERIFY(facade.property(waitingKey).toBool());
    facade.acceptIncomingCall(QStringLiteral("7"), false);
    QCOMPARE(platform->requests.load(), 1);
    // A fixed wait: proves that the waiting request reports no error.
    QTest::qWait(50);
    QVERIFY(errors.isEmpty());

    platform->state = Platform::PermissionState::Refused;
    const QList<AskingPlatform::Answer> answers = std::exchange(platform->pending, {});
    QThread *answering = QThread::create([answers] {
        for (const AskingPlatform::Answer &answer : answers)
            answer(Platform::PermissionState::Refused);
    });
    answering->start();
    answering->wait();
    delete answering;

    // Neither request is lost: each is refused in its turn.
    QTRY_COMPARE(errors.count(), 2);
    for (const QList<QVariant> &error : std::as_const(errors))
        QCOMPARE(error.at(0).value<Interactor::InteractorErrors>(),
                 Interactor::InteractorErrors::MicrophoneAccessDenied);
    QVERIFY(!facade.property(waitingKey).toBool());
}

// On the desktop nobody is asked for the microphone: it counts as granted
// only when the engine's sound system has a device to record from. With
// speakers alone, a call to be placed or answered is refused for the missing
// microphone, which the main window tells as such (its alert is the main
// view model's answer to this error).
void tst_MicrophoneAccessGate::withoutACaptureDeviceCallsAreRefusedForIt()
{
    Zadedodev::RegisterTypes();
    Interactor::Interactor facade;
    QSignalSpy errors(&facade, &Interactor::Interactor::errorOccured);
    // Before the engine runs nothing is known, and nothing is refused for it.
    QCOMPARE(facade.permissions().microphoneAccess(), Platform::Permissions::Granted);

    PhoneThread &engine = facade.phone();
    engine.Init(QStringLiteral("zelphone-test"), QStringLiteral("Linux-1.0"));
    QVERIFY(engine.IsInitialized());
    // Registered in the core's media factory: goes before the core does.
    MSFactory *factory = linphone_core_get_ms_factory(engine.d_func()->GetCore());
    TestSoundCard::hideSystemCards(factory);
    auto speakers = std::make_unique<SpeakersOnly>(factory);
    engine.GetConfigurator()->ReloadSoundDevices();
    QVERIFY(engine.GetConfigurator()->GetAudioPlayDevices().size() > 1);
    const QStringList captureDevices = engine.GetConfigurator()->GetAudioCaptureDevices();
    QVERIFY2(captureDevices.size() == 1, qPrintable(captureDevices.join(QLatin1String(", "))));
    QCOMPARE(facade.permissions().microphoneAccess(), Platform::Permissions::Restricted);

    facade.callToNumber(QStringLiteral("100"), {QStringLiteral("key_enter")});
    facade.acceptIncomingCall(QStringLiteral("7"), false);
    QTRY_COMPARE(errors.count(), 2);
    for (const QList<QVariant> &error : std::as_const(errors))
        QCOMPARE(error.at(0).value<Interactor::InteractorErrors>(),
                 Interactor::InteractorErrors::NoAudioCaptureDevice);
    QVERIFY(engine.GetCallStatuses().isEmpty());
    // Nothing was asked of anybody.
    QVERIFY(!facade.property("waitingMicRequestReplyKey").toBool());
    speakers.reset();
    engine.Deinit();
}

// The device lists are taken when the engine starts; a microphone the sound
// system offered only later (still starting, or slow under load) is looked
// for again before a call is refused for want of it.
void tst_MicrophoneAccessGate::microphoneMissingFromAnEarlierListingIsFound()
{
    Zadedodev::RegisterTypes();
    Interactor::Interactor facade;
    PhoneThread &engine = facade.phone();
    MSFactory *factory = startWithTestCardsOnly(engine);
    QVERIFY(factory);
    auto speakers = std::make_unique<SpeakersOnly>(factory);
    engine.GetConfigurator()->ReloadSoundDevices();
    QCOMPARE(engine.GetConfigurator()->GetAudioCaptureDevices().size(), 1);

    // Offered now, not listed yet.
    auto headset = std::make_unique<Headset>(factory);
    QCOMPARE(engine.GetConfigurator()->GetAudioCaptureDevices().size(), 1);
    QCOMPARE(facade.permissions().microphoneAccess(), Platform::Permissions::Granted);
    QVERIFY(engine.GetConfigurator()->GetAudioCaptureDevices().size() > 1);

    headset.reset();
    speakers.reset();
    engine.Deinit();
}

void tst_MicrophoneAccessGate::aListingThatMissesNoMicrophoneIsKept_data()
{
    QTest::addColumn<bool>("headsetListed");
    // Decided by the listing: there is a microphone.
    QTest::newRow("microphone listed") << true;
    // No sound system at all: the listing tells nothing, and nothing is refused.
    QTest::newRow("nothing listed") << false;
}

// Only a listing that offers speakers and no microphone is taken again before
// a call: any other is believed as it is, and the sound system is not asked
// to list its devices at every call.
void tst_MicrophoneAccessGate::aListingThatMissesNoMicrophoneIsKept()
{
    QFETCH(bool, headsetListed);
    Zadedodev::RegisterTypes();
    Interactor::Interactor facade;
    PhoneThread &engine = facade.phone();
    MSFactory *factory = startWithTestCardsOnly(engine);
    QVERIFY(factory);
    std::unique_ptr<Headset> headset;
    if (headsetListed)
        headset = std::make_unique<Headset>(factory);
    engine.GetConfigurator()->ReloadSoundDevices();
    const QStringList listed = engine.GetConfigurator()->GetAudioCaptureDevices();
    QCOMPARE(listed.size() > 1, headsetListed);

    // Offered now, not listed yet: a check that lists again would find it.
    auto microphone = std::make_unique<Microphone>(factory);
    QCOMPARE(facade.permissions().microphoneAccess(), Platform::Permissions::Granted);
    QCOMPARE(engine.GetConfigurator()->GetAudioCaptureDevices(), listed);

    microphone.reset();
    headset.reset();
    engine.Deinit();
}

QTEST_GUILESS_MAIN(tst_MicrophoneAccessGate)
#include "tst_microphoneaccessgate.moc"

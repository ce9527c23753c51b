// The call actions that need no call, through the real queue and worker
// thread: what they report while the engine has no SIP core, the multi-call
// setting stored and applied, the dial pad's key tones behind their switch,
// the engine errors' route, the microphone's mute and the platform hooks.
// The cases run in order: the engine gets its core half way.
#include "../database/databasetestsupport.h"
#include "addtoconference.h"
#include "callactiontesting.h"
#include "calldurationgetter.h"
#include "callsstatusesgetter.h"
#include "databasepath.h"
#include "databasethreadservice.h"
#include "dtmfplayer.h"
#include "enablecallmode.h"
#include "enableincomingmulticalls.h"
#include "getincomingmulticallsenabled.h"
#include "incomingmulticallsenabledinformer.h"
#include "iosproximitysensorconnector.h"
#include "issettingsloaded.h"
#include "joincallstoconference.h"
#include "localparticipantisinconference.h"
#include "mute.h"
#include "phoneaccountdeactivatedgetter.h"
#include "phonethread.h"
#include "phonethreaderrorsconnector.h"
#include "phonethreadprivate.h"
#include "registertypes.h"
#include "setaudiomode.h"
#include "settings.h"
#include "speaker.h"
#include "testenvironment.h"
#include "typeregistratorprocessor.h"
#include "vibrate.h"

#include <QLoggingCategory>
#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include <memory>
#include <optional>

using namespace Interactor::Action;
using namespace ActionQueueTesting;
using namespace CallActionTesting;

namespace {

// Reads the svalue of a setting straight from the settings table of the database file, through its
// own inspection connection rather than through Settings, so a case sees what the database holds.
QVariant storedSetting(const char *key)
{
    return InspectionConnection(DatabasePath::get())
        .scalar(QStringLiteral("select svalue from settings where sname = ?"), {QString::fromUtf8(key)});
}

} // namespace

class tst_CallActions : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    // Without a SIP core.
    void readOutsWithoutACore();
    void multiCallSettingStoredWithoutACore();
    void multiCallInformerFollowsTheStoredSetting();
    void keyTonesFollowTheDialerSwitch_data();
    void keyTonesFollowTheDialerSwitch();
    void engineErrorsReachTheLivingContextOnly();
    void phoneHooksDoNothingButRecord();
    // With a SIP core.
    void muteSetsAndReports();

private:
    // Key tones heard by the player installed in initTestCase, each key as a one-character string
    // and each stop as the word stop; it is written only in the test's thread, and each data row
    // clears it first.
    QList<QString> m_keyTones;
};

void tst_CallActions::initTestCase()
{
    // The cases write settings to the database, so the run stops at once unless the home directory
    // is isolated.
    QVERIFY(TestEnvironment::homeIsIsolated());
    QLoggingCategory::setFilterRules(QStringLiteral("zel.database.debug=false"));
    Zadedodev::RegisterTypes();
    TypeRegistratorProcessor::instance()->RegisterAllTypes();
    TypeRegistratorProcessor::destroy();

    // Settings must be loaded before any case reads or sets one; the action is queued directly and
    // the spy waits for its loaded signal.
    auto *loaded = new IA_IsSettingsLoaded;
    QSignalSpy settingsLoaded(loaded, &IA_IsSettingsLoaded::loaded);
    owner()->inqueueAction(static_cast<InteractorBase *>(loaded));
    QVERIFY(settingsLoaded.wait(kTimeoutMs));
    // The key tones are written down here, in the order they were asked for.
    QVERIFY(onFacade([this](Interactor::Interactor &facade) {
        // The player is called on the facade's thread; invoking the lambdas with the test object
        // as receiver runs them in the test's thread, so m_keyTones is written only there.
        QObject *receiver = this;
        facade.setKeyTonePlayer({[receiver, this](QChar key) {
                                     QMetaObject::invokeMethod(receiver, [this, key] { m_keyTones << key; });
                                 },
                                 [receiver, this] {
                                     QMetaObject::invokeMethod(
                                         receiver, [this] { m_keyTones << QStringLiteral("stop"); });
                                 }});
    }));
}

void tst_CallActions::cleanupTestCase()
{
    // The worker thread gets up to ten seconds to stop, and only if the owner exists; the database
    // service is released after it.
    if (Interactor::Owner::exists())
        QVERIFY(owner()->stopWorkerThread(std::chrono::seconds(10)));
    DatabaseThreadService::release();
}

// With no SIP core the account counts as deactivated, a call's duration is 0, both conference
// actions fail, no local participant is in a conference, and the statuses getter reports once with
// an empty container.
void tst_CallActions::readOutsWithoutACore()
{
    QCOMPARE(resultOf<bool>(new IA_PhoneAccountDeactivatedGetter, &IA_PhoneAccountDeactivatedGetter::result),
             std::optional<bool>(true));
    QCOMPARE((resultOf<int>(new IA_CallDurationGetter(QStringLiteral("1")), &IA_CallDurationGetter::result)),
             std::optional<int>(0));
    QCOMPARE(resultOf<bool>(new IA_AddToConference(QStringLiteral("1")), &IA_AddToConference::result),
             std::optional<bool>(false));
    QCOMPARE(resultOf<bool>(new IA_JoinCallsToConference(QStringLiteral("1"), QStringLiteral("2")),
                            &IA_JoinCallsToConference::result),
             std::optional<bool>(false));
    QCOMPARE(
        resultOf<bool>(new IA_LocalParticipantIsInConference, &IA_LocalParticipantIsInConference::result),
        std::optional<bool>(false));

    auto *statuses = new IA_CallsStatusesGetter;
    QSignalSpy reported(statuses, &IA_CallsStatusesGetter::result);
    QVERIFY(deliver(statuses));
    QCOMPARE(reported.count(), 1);
    QVERIFY(reported.first().first().value<CallStatusContainer>().isEmpty());
}

// The choice is stored, and reaches the engine, even while the engine has
// no SIP core; the getter tells the engine's value, not the stored one.
void tst_CallActions::multiCallSettingStoredWithoutACore()
{
    for (const bool enabled : {true, false}) {
        auto *enable = new IA_EnableIncomingMultiCalls(enabled);
        QSignalSpy finished(enable, &IA_EnableIncomingMultiCalls::finished);
        QVERIFY(deliver(enable));
        QCOMPARE(finished.count(), 1);
        // The finished signal may come before the database holds the value, so the check retries;
        // a bool is stored as 0 or 1.
        QTRY_COMPARE_WITH_TIMEOUT(storedSetting(Settings::incomingMultiCallsEnabledKey).toString(),
                                  QString::number(int(enabled)), kTimeoutMs);
        QCOMPARE(
            resultOf<bool>(new IA_GetIncomingMultiCallsEnabled, &IA_GetIncomingMultiCallsEnabled::result),
            std::optional<bool>(enabled));
    }
    // Only the engine is switched on, with nothing stored: the getter says true while the table
    // still holds 0 from the loop's last pass.
    QVERIFY(onFacade([](Interactor::Interactor &facade) { facade.phone().EnableIncomingMultiCalls(true); }));
    QCOMPARE(resultOf<bool>(new IA_GetIncomingMultiCallsEnabled, &IA_GetIncomingMultiCallsEnabled::result),
             std::optional<bool>(true));
    QCOMPARE(storedSetting(Settings::incomingMultiCallsEnabledKey).toString(), QStringLiteral("0"));
}

void tst_CallActions::multiCallInformerFollowsTheStoredSetting()
{
    QList<bool> heard;
    QList<QThread *> threads;
    auto context = std::make_unique<QObject>();
    // The lambda records each value and the thread it arrived in.
    QVERIFY(deliver(new IA_IncomingMultiCallsEnabledInformer(context.get(), [&heard, &threads](bool enabled) {
        heard << enabled;
        threads << QThread::currentThread();
    })));
    // The engine's value at once ...
    QCOMPARE(heard, QList<bool> {true});

    // ... then every change of the stored choice.
    const bool stored =
        storedSetting(Settings::incomingMultiCallsEnabledKey).toString() == QLatin1String("1");
    // The first value, true, is the engine's as the previous case left it; this change flips
    // whatever the database holds.
    QVERIFY(deliver(new IA_EnableIncomingMultiCalls(!stored)));
    QTRY_COMPARE_WITH_TIMEOUT(heard, QList<bool>({true, !stored}), kTimeoutMs);
    // Every delivery, the first included, comes in the test's own thread.
    for (QThread *deliveredIn : std::as_const(threads))
        QCOMPARE(deliveredIn, thread());

    // Nothing reaches a context that has gone.
    context.reset();
    // After the context is reset, another stored change goes out and the queue is drained, yet the
    // list keeps its two values.
    QVERIFY(deliver(new IA_EnableIncomingMultiCalls(stored)));
    QVERIFY(drainQueue());
    QCOMPARE(heard.size(), 2);
}

void tst_CallActions::keyTonesFollowTheDialerSwitch_data()
{
    QTest::addColumn<QVariant>("dialerSound");
    QTest::addColumn<int>("command");
    QTest::addColumn<QString>("digit");
    QTest::addColumn<QStringList>("played");

    const QVariant on(true);
    // Play sends only the first character of the digit; an empty digit sends nothing, an unknown
    // command does nothing, and with the switch off or never stored neither play nor stop reaches
    // the player.
    QTest::newRow("play") << on << int(IA_DtmfPlayer::Play) << QStringLiteral("5") << QStringList {u"5"_qs};
    QTest::newRow("two digits play the first")
        << on << int(IA_DtmfPlayer::Play) << QStringLiteral("#7") << QStringList {u"#"_qs};
    QTest::newRow("empty digit") << on << int(IA_DtmfPlayer::Play) << QString() << QStringList();
    QTest::newRow("stop") << on << int(IA_DtmfPlayer::Stop) << QString() << QStringList {u"stop"_qs};
    QTest::newRow("unknown command") << on << 7 << QStringLiteral("5") << QStringList();
    QTest::newRow("play while off") << QVariant(false) << int(IA_DtmfPlayer::Play) << QStringLiteral("5")
                                    << QStringList();
    QTest::newRow("stop while off") << QVariant(false) << int(IA_DtmfPlayer::Stop) << QString()
                                    << QStringList();
    QTest::newRow("play without a stored switch")
        << QVariant() << int(IA_DtmfPlayer::Play) << QStringLiteral("5") << QStringList();
}

void tst_CallActions::keyTonesFollowTheDialerSwitch()
{
    QFETCH(QVariant, dialerSound);
    QFETCH(int, command);
    QFETCH(QString, digit);
    // The switch is set on the facade's thread before the action is queued, an invalid variant
    // standing for no stored switch.
    QVERIFY(onFacade([dialerSound](Interactor::Interactor &) {
        Settings::instance().set(QLatin1String(Settings::isDialerSoundKey), dialerSound);
    }));
    m_keyTones.clear();
    QVERIFY(deliver(new IA_DtmfPlayer(IA_DtmfPlayer::Command(command), digit)));
    // The tone's report, queued from the worker thread, is in by now.
    QVERIFY(drainQueue());
    QTEST(m_keyTones, "played");
}

// The engine reports no such errors today; what it would report reaches the
// callback in the context's thread while the context lives.
void tst_CallActions::engineErrorsReachTheLivingContextOnly()
{
    QList<int> heard;
    auto context = std::make_unique<QObject>();
    QVERIFY(deliver(new IA_PhoneThreadErrorsConnector(context.get(), [&heard, this](PhoneThreadError error) {
        QCOMPARE(QThread::currentThread(), thread());
        heard << error.errorCode;
    })));
    QVERIFY(heard.isEmpty());
    QVERIFY(onFacade([](Interactor::Interactor &facade) {
        emit facade.phone().errorOccurred({4, u"x"_qs});
    }));
    QTRY_COMPARE_WITH_TIMEOUT(heard, QList<int> {4}, kTimeoutMs);

    // With the context gone, error 5 is emitted and the queue drained, and only 4 is heard.
    context.reset();
    QVERIFY(onFacade([](Interactor::Interactor &facade) {
        emit facade.phone().errorOccurred({5, u"y"_qs});
    }));
    QVERIFY(drainQueue());
    QCOMPARE(heard, QList<int> {4});

    // A context gone before the run subscribes nothing.
    int late = 0;
    auto *gone = new QObject;
    owner()->inqueueAction(static_cast<InteractorBase *>(
        new IA_PhoneThreadErrorsConnector(gone, [&late](PhoneThreadError) { ++late; })));
    delete gone;
    // Error 6 reaches neither callback: the first context is gone and the late one never
    // subscribed.
    QVERIFY(onFacade([](Interactor::Interactor &facade) {
        emit facade.phone().errorOccurred({6, u"z"_qs});
    }));
    QVERIFY(drainQueue());
    QCOMPARE(late, 0);
}

void tst_CallActions::phoneHooksDoNothingButRecord()
{
    // The speaker reports false whether asked to switch on or only asked.
    QCOMPARE(resultOf<bool>(new IA_Speaker(true), &IA_Speaker::result), std::optional<bool>(false));
    QCOMPARE(resultOf<bool>(new IA_Speaker, &IA_Speaker::result), std::optional<bool>(false));
    QVERIFY(deliver(new IA_Vibrate));
    // The proximity callback must never run here; QFAIL inside it would fail the case.
    QVERIFY(
        deliver(new IA_IosProximitySensorConnector(this, [](bool) { QFAIL("no proximity sensor here"); })));

    // Reads the engine's audio mode on the facade's thread; if onFacade does not run the lambda,
    // NormalAudioMode is returned.
    const auto audioMode = [] {
        Interactor::Interactor::AudioMode mode = Interactor::Interactor::NormalAudioMode;
        onFacade([&mode](Interactor::Interactor &facade) { mode = facade.audioMode(); });
        return mode;
    };
    QCOMPARE(audioMode(), Interactor::Interactor::NormalAudioMode);
    // EnableCallMode true and false switch between call and normal mode; SetAudioMode sets a mode
    // directly.
    QVERIFY(deliver(new IA_EnableCallMode(true)));
    QCOMPARE(audioMode(), Interactor::Interactor::CallAudioMode);
    QVERIFY(deliver(new IA_EnableCallMode(false)));
    QCOMPARE(audioMode(), Interactor::Interactor::NormalAudioMode);
    QVERIFY(deliver(new IA_SetAudioMode(Interactor::Interactor::CallAudioMode)));
    QCOMPARE(audioMode(), Interactor::Interactor::CallAudioMode);
}

void tst_CallActions::muteSetsAndReports()
{
    QVERIFY(onFacade([](Interactor::Interactor &facade) {
        // The engine gets its SIP core only here, after every case that needs it absent.
        facade.phone().Init(QStringLiteral("zelphone-test"), QStringLiteral("Linux-1.0"));
    }));
    // Without an argument IA_Mute only reports the state: false at first, then whatever the last
    // set left.
    QCOMPARE(resultOf<bool>(new IA_Mute, &IA_Mute::result), std::optional<bool>(false));
    QCOMPARE(resultOf<bool>(new IA_Mute(true), &IA_Mute::result), std::optional<bool>(true));
    QCOMPARE(resultOf<bool>(new IA_Mute, &IA_Mute::result), std::optional<bool>(true));
    QCOMPARE(resultOf<bool>(new IA_Mute(false), &IA_Mute::result), std::optional<bool>(false));
    // Deinit takes the core away again before cleanupTestCase stops the worker.
    QVERIFY(onFacade([](Interactor::Interactor &facade) { facade.phone().Deinit(); }));
}

// A QCoreApplication suffices for the queue, the worker thread and the signals.
QTEST_GUILESS_MAIN(tst_CallActions)
#include "tst_callactions.moc"

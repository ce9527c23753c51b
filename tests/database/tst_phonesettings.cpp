// Operator-pushed VoIP settings: when an object applies (account, tag,
// filters), what it changes in a running engine and what it stores, against
// the real settings store and database file.
#include "accountsmodel.h"
#include "databasethreadservice.h"
#include "phoneconfigurator.h"
#include "phonesettings.h"
#include "phonethread.h"
#include "phonethreadprivate.h"
#include "registeredrig.h"
#include "registertypes.h"
#include "remotesettings.h"
#include "scriptedregistrar.h"
#include "settings.h"
#include "sipprig.h"
#include "siptestcore.h"
#include "testenvironment.h"
#include "testsoundcard.h"

#include <QJsonDocument>
#include <QLoggingCategory>
#include <QSignalSpy>
#include <QSysInfo>
#include <QTest>
#include <QTimer>

#include <mediastreamer2/msfactory.h>

#include <memory>

namespace {
// Shared wait limit for settings loading, registration and call signalling.
constexpr int kTimeoutMs = 10000;
// The current account's workplace in rules(). Workplace filters match it exactly, so "wp-42" does
// not match.
const QString workplaceId = QStringLiteral("WP-42");

// Invalid JSON gives an empty object, so the accessors answer as for an empty push.
Model::RemoteSettings remote(const char *json)
{
    return Model::RemoteSettings(QJsonDocument::fromJson(json).object());
}
} // namespace

class tst_PhoneSettings : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void accessorsReadTheObjectLeniently();
    void rules_data();
    void rules();
    void devicesChosenByPartOfTheName_data();
    void devicesChosenByPartOfTheName();
    // Runs first: after the STUN change of the next case, this engine's later
    // registrations left from another port than the one it listens on.
    void heldTransportChangeLeavesTheThreadFree();
    void newTransportOnARegisteredLine_data();
    void newTransportOnARegisteredLine();
    void heldDuringACallAndAppliedAfterIt();

private:
    // Writes a key by name. rules() passes an invalid QVariant when no transport is to be stored.
    void store(const char *key, const QVariant &value)
    {
        Settings::instance().set(QLatin1String(key), value);
    }

    // One accounts model, engine and sound card serve every case, so the cases' effects on the
    // engine carry over in declaration order.
    std::unique_ptr<AccountsModel> m_accounts;
    std::unique_ptr<PhoneThread> m_engine;
    std::unique_ptr<TestSoundCard> m_card;
};

void tst_PhoneSettings::initTestCase()
{
    QVERIFY(TestEnvironment::homeIsIsolated());
    QLoggingCategory::setFilterRules(QStringLiteral("zel.database.debug=false"));
    Zadedodev::RegisterTypes();
    // Settings are used only after they have loaded from the store.
    QSignalSpy loaded(&Settings::instance(), &Settings::settingsLoaded);
    QVERIFY(loaded.wait(kTimeoutMs));

    m_accounts = std::make_unique<AccountsModel>(nullptr);
    m_engine = std::make_unique<PhoneThread>();
    m_engine->Init(QStringLiteral("zelphone-test"), QStringLiteral("Linux-1.0"));
    // Every later case depends on a working engine.
    QVERIFY(m_engine->IsInitialized());
    // A device of known name, next to whatever the machine has.
    m_card = std::make_unique<TestSoundCard>(linphone_core_get_ms_factory(m_engine->d_func()->GetCore()), 440,
                                             1000);
    // Reloaded so the test card is among the engine's devices; devicesChosenByPartOfTheName checks
    // that it is.
    m_engine->GetConfigurator()->ReloadSoundDevices();
}

void tst_PhoneSettings::cleanupTestCase()
{
    // The engine is deinitialized and destroyed before the card, the accounts model and the
    // database thread are released.
    m_engine->Deinit();
    m_engine.reset();
    m_card.reset();
    m_accounts.reset();
    DatabaseThreadService::release();
}

void tst_PhoneSettings::accessorsReadTheObjectLeniently()
{
    const Model::RemoteSettings settings =
        remote(R"({"tag":"v7","filter":{"workplaces":["1",2,"3"],"devices":"x"},
                   "data":{"voipIceEnabled":"yes","voipStunServer":null,"voipTransport":"TCP"}})");
    QCOMPARE(settings.tag(), QStringLiteral("v7"));
    // A non-string entry becomes an empty string and keeps its place, so the list still has three
    // entries.
    QCOMPARE(settings.workplaceFilter(), QStringList({QStringLiteral("1"), QString(), QStringLiteral("3")}));
    // A devices value that is not an array reads as an empty filter.
    QVERIFY(settings.deviceFilter().isEmpty());
    QVERIFY(settings.platformFilter().isEmpty());
    // Present but of another type: false and empty, never "absent".
    QCOMPARE(settings.iceEnabled(), std::optional<bool>(false));
    QCOMPARE(settings.stunServer(), std::optional<QString>(QString()));
    QCOMPARE(settings.transportProtocol(), std::optional<QString>(QStringLiteral("TCP")));
    // Absent from data, so no value at all.
    QVERIFY(!settings.androidCaptureDevice());
    // Still the received object: it compares as one.
    QCOMPARE(static_cast<const QJsonObject &>(settings), QJsonObject(settings));

    // filter is an array and data a string, so every accessor reads as if they were absent.
    const Model::RemoteSettings notObjects = remote(R"({"filter":[1],"data":"x"})");
    QVERIFY(notObjects.tag().isEmpty());
    QVERIFY(notObjects.workplaceFilter().isEmpty());
    QVERIFY(!notObjects.iceEnabled());
}

void tst_PhoneSettings::rules_data()
{
    QTest::addColumn<bool>("withAccount");
    QTest::addColumn<QString>("storedTag");
    QTest::addColumn<QString>("storedTransport"); // empty: none stored
    QTest::addColumn<QByteArray>("object");
    QTest::addColumn<bool>("applied");
    QTest::addColumn<QString>("transportAfter");
    QTest::addColumn<QVariant>("iceAfter"); // invalid: not stored
    QTest::addColumn<QVariant>("stunServerAfter");

    // Stored transport that most rows keep unchanged; used both as the value before and as the
    // expected value after.
    const QString tcp = QStringLiteral("[0,-1,0,false]");
    const QByteArray iceOn = R"("data":{"voipIceEnabled":true})";
    // Appends the ICE member to any given members. object(R"("tag":"t1")") yields
    // {"tag":"t1","data":{"voipIceEnabled":true}}, so every applied row turns ICE on.
    const auto object = [&iceOn](const QByteArray &members) {
        return "{" + members + (members.isEmpty() ? "" : ",") + iceOn + "}";
    };
    const QVariant none;
    const QVariant on(true);
    const QVariant off(false);
    // Upper-cased, so the platform row shows that the platform match ignores case.
    const QByteArray platform = QSysInfo::productType().toUpper().toUtf8();

    QTest::newRow("no current account")
        << false << QStringLiteral("old") << tcp << object(R"("tag":"t1")") << false << tcp << none << none;
    QTest::newRow("tag already saved")
        << true << QStringLiteral("old") << tcp << object(R"("tag":"old")") << false << tcp << none << none;
    // Neither a saved tag nor a tag in the object: the push is not applied.
    QTest::newRow("no tag on a fresh database")
        << true << QString() << tcp << object(QByteArray()) << false << tcp << none << none;
    QTest::newRow("any workplace") << true << QStringLiteral("old") << tcp
                                   << object(R"("tag":"t1","filter":{"workplaces":["*"]})") << true << tcp
                                   << on << none;
    QTest::newRow("this workplace listed")
        << true << QStringLiteral("old") << tcp
        << object(R"("tag":"t1","filter":{"workplaces":["WP-1","WP-42"]})") << true << tcp << on << none;
    QTest::newRow("workplace in another case")
        << true << QStringLiteral("old") << tcp << object(R"("tag":"t1","filter":{"workplaces":["wp-42"]})")
        << false << tcp << none << none;
    QTest::newRow("device model in any case")
        << true << QStringLiteral("old") << tcp << object(R"("tag":"t1","filter":{"devices":["UNKNOWN"]})")
        << true << tcp << on << none;
    QTest::newRow("other device models")
        << true << QStringLiteral("old") << tcp << object(R"("tag":"t1","filter":{"devices":["iPhone12,1"]})")
        << false << tcp << none << none;
    QTest::newRow("this platform in any case")
        << true << QStringLiteral("old") << tcp
        << object(R"("tag":"t1","filter":{"platforms":[")" + platform + R"("]})") << true << tcp << on
        << none;
    // The platform filter rejects the push even though the devices filter "*" would accept it.
    QTest::newRow("other platforms stop before later filters")
        << true << QStringLiteral("old") << tcp
        << object(R"("tag":"t1","filter":{"devices":["*"],"platforms":["windows","ios"]})") << false << tcp
        << none << none;
    QTest::newRow("TCP in capitals keeps the IPv6 switch")
        << true << QStringLiteral("old") << QStringLiteral("[5060,0,0,true]")
        << QByteArray(R"({"tag":"t1","data":{"voipTransport":"TCP","voipIceEnabled":true}})") << true
        << QStringLiteral("[0,-1,0,true]") << on << none;
    // No transport stored before. Lower-case udp is accepted and turns ICE off although the object
    // asks for it on; the STUN server given with it is not stored.
    QTest::newRow("UDP switches ICE and STUN off")
        << true << QStringLiteral("old") << QString()
        << QByteArray(
               R"({"tag":"t1","data":{"voipTransport":"udp","voipIceEnabled":true,"voipStunServer":"s"}})")
        << true << QStringLiteral("[-1,0,0,false]") << off << none;
    // An unknown protocol leaves the transport as it was, while the tag and ICE are still applied.
    QTest::newRow("unknown protocol changes no transport")
        << true << QStringLiteral("old") << tcp
        << QByteArray(R"({"tag":"t1","data":{"voipTransport":"sctp","voipIceEnabled":true}})") << true << tcp
        << on << none;
    // An empty STUN server string is stored as empty rather than skipped.
    QTest::newRow("ICE off, STUN server applied even empty")
        << true << QStringLiteral("old") << tcp
        << QByteArray(R"({"tag":"t1","data":{"voipIceEnabled":false,"voipStunServer":""}})") << true << tcp
        << off << QVariant(QString());
}

void tst_PhoneSettings::rules()
{
    QFETCH(bool, withAccount);
    QFETCH(QString, storedTag);
    QFETCH(QString, storedTransport);
    QFETCH(QByteArray, object);
    QFETCH(bool, applied);
    QFETCH(QString, transportAfter);
    QFETCH(QVariant, iceAfter);
    QFETCH(QVariant, stunServerAfter);

    Settings &settings = Settings::instance();
    store(Settings::remoteSettingsTagKey, storedTag);
    store(Settings::voipTransportKey, storedTransport.isEmpty() ? QVariant() : QVariant(storedTransport));
    // Stored values the object would have to change, so a change shows.
    const bool iceBefore = iceAfter.isValid() ? !iceAfter.toBool() : true;
    settings.setVoipIceEnabled(iceBefore);
    settings.setVoipStunEnabled(iceBefore);
    const QString stunServerBefore = QStringLiteral("before.example.org");
    settings.setVoipStunServer(stunServerBefore);
    PhoneConfigurator *configurator = m_engine->GetConfigurator();
    // The engine is set to match the store before the push.
    configurator->SetIceEnabled(iceBefore);
    // Created after the setup, so only changes made by the push are counted.
    QSignalSpy iceChanges(&settings, &Settings::voipIceEnabledChanged);

    if (withAccount) {
        auto account = Model::Accounts::AccountPtr_t::create();
        account->setLogin(QStringLiteral("user"));
        account->setWorkplaceId(workplaceId);
        m_accounts->add(account);
        m_accounts->setCurrent(account);
    }
    // Removes every account even when a check returns early, so the next row starts without a
    // current account.
    const auto clearAccounts = qScopeGuard([this] {
        while (m_accounts->rowCount() > 0)
            m_accounts->removeByIndex(0);
    });

    PhoneSettings phoneSettings(*m_accounts, *m_engine, nullptr);
    const Model::RemoteSettings pushed(QJsonDocument::fromJson(object).object());
    QVERIFY(!pushed.isEmpty());
    // Confirms the saved tag is what the row meant, before applying.
    QVERIFY(settings.remoteSettingsTag() == storedTag);
    phoneSettings.applyRemoteSettings(pushed);

    QCOMPARE(settings.remoteSettingsTag(), applied ? pushed.tag() : storedTag);
    QCOMPARE(settings.voipTransport().value_or(QString()), transportAfter);
    if (iceAfter.isValid()) {
        // ICE and STUN go together, in the store and in the engine.
        QCOMPARE(settings.voipIceEnabled(), std::optional<bool>(iceAfter.toBool()));
        QCOMPARE(settings.voipStunEnabled(), settings.voipIceEnabled());
        QCOMPARE(configurator->GetIceEnabled(), iceAfter.toBool());
    } else {
        QVERIFY(iceChanges.isEmpty());
        QCOMPARE(settings.voipIceEnabled(), std::optional<bool>(iceBefore));
    }
    QCOMPARE(settings.voipStunServer().value_or(QString()),
             stunServerAfter.isValid() ? stunServerAfter.toString() : stunServerBefore);
    // Compares only which ports are open and the IPv6 switch, because the engine chooses the
    // actual port numbers.
    if (applied && transportAfter != storedTransport) {
        // The engine listens on the new transport: TCP on a port of its own.
        const Transport running = configurator->GetTransport();
        const Transport wanted = Transport::fromString(transportAfter);
        QCOMPARE(running.port(Transport::TCP) != 0, wanted.port(Transport::TCP) != 0);
        QCOMPARE(running.port(Transport::UDP) != 0, wanted.port(Transport::UDP) != 0);
        QCOMPARE(running.ipv6Disabled(), wanted.ipv6Disabled());
    }

    // Delivered again, an applied object is already saved.
    if (applied) {
        const std::optional<bool> iceApplied = settings.voipIceEnabled();
        // Flips ICE locally. A second push with the same tag must leave the flipped value alone.
        settings.setVoipIceEnabled(!iceApplied.value_or(false));
        phoneSettings.applyRemoteSettings(pushed);
        QCOMPARE(settings.voipIceEnabled(), std::optional<bool>(!iceApplied.value_or(false)));
    }
}

void tst_PhoneSettings::devicesChosenByPartOfTheName_data()
{
    QTest::addColumn<QString>("part");
    QTest::addColumn<bool>("chosen");
    QTest::newRow("part of the test card's name") << QStringLiteral("tonecard") << true;
    QTest::newRow("part of no name") << QStringLiteral("no such device") << false;
}

void tst_PhoneSettings::devicesChosenByPartOfTheName()
{
    QFETCH(QString, part);
    QFETCH(bool, chosen);
    const QString card = QString::fromUtf8(TestSoundCard::deviceId());
    PhoneConfigurator *configurator = m_engine->GetConfigurator();
    // The card must be listed, as set up in initTestCase, for the substring match to have
    // something to find.
    QVERIFY(configurator->GetAudioCaptureDevices().contains(card));
    Settings &settings = Settings::instance();
    store(Settings::remoteSettingsTagKey, QStringLiteral("old"));
    store(Settings::voipTransportKey, QStringLiteral("[0,-1,0,false]"));
    settings.setCurrentCaptureDevice(QStringLiteral("before"));
    settings.setCurrentPlayDevice(QStringLiteral("before"));

    auto account = Model::Accounts::AccountPtr_t::create();
    account->setLogin(QStringLiteral("user"));
    m_accounts->add(account);
    m_accounts->setCurrent(account);
    const auto clearAccounts = qScopeGuard([this] { m_accounts->removeByIndex(0); });

    PhoneSettings phoneSettings(*m_accounts, *m_engine, nullptr);
    Model::RemoteSettings pushed;
    // A tag that differs per row and from "old", so each push is applied.
    pushed.insert(QStringLiteral("tag"), QStringLiteral("devices-") + part);
    pushed.insert(QStringLiteral("data"),
                  QJsonObject {{QStringLiteral("androidCaptureDevice"), part},
                               {QStringLiteral("androidPlayDevice"), part}});
    phoneSettings.applyRemoteSettings(pushed);

    // Both capture and playback switch to the card only when part is a substring of its name;
    // otherwise "before" stays.
    const QString expected = chosen ? card : QStringLiteral("before");
    QCOMPARE(settings.captureDevice(), expected);
    QCOMPARE(settings.playDevice(), expected);
    if (chosen) {
        QCOMPARE(configurator->GetCurrentAudioCaptureDevice(), card);
        QCOMPARE(configurator->GetCurrentAudioPlayDevice(), card);
    }
}

void tst_PhoneSettings::heldDuringACallAndAppliedAfterIt()
{
    Settings &settings = Settings::instance();
    store(Settings::remoteSettingsTagKey, QStringLiteral("old"));
    store(Settings::voipTransportKey, QStringLiteral("[0,-1,0,false]"));
    settings.setVoipStunServer(QStringLiteral("before.example.org"));
    auto account = Model::Accounts::AccountPtr_t::create();
    account->setLogin(QStringLiteral("user"));
    m_accounts->add(account);
    m_accounts->setCurrent(account);
    const auto clearAccounts = qScopeGuard([this] { m_accounts->removeByIndex(0); });
    PhoneSettings phoneSettings(*m_accounts, *m_engine, nullptr);

    // A colleague's call reaches the engine through its registrar: SIP from
    // anywhere else is not taken.
    PhoneConfigurator *configurator = m_engine->GetConfigurator();
    // The engine's transport is set explicitly so the registrar can reach it.
    configurator->SetTransport(Transport(-1, 0, 0, true));
    ScriptedRegistrar registrar;
    QVERIFY(registrar.start());
    m_engine->ActivateAccount(registrar.identityOf(QStringLiteral("zel")), QStringLiteral("secret"));
    // Deactivates even when a check returns early, so later cases start without a registered line.
    const auto deactivate = qScopeGuard([this] { m_engine->DeactivateAccount(); });
    QTRY_VERIFY_WITH_TIMEOUT(registrar.hasClient(), kTimeoutMs);
    // Counts calls reaching the engine; each invite should add one.
    QSignalSpy ringing(m_engine.get(), &PhoneThread::callTryCalling);
    // invite() returns the call's identifier, used to cancel it; empty means the invite failed.
    const QByteArray firstCall = registrar.invite();
    QVERIFY(!firstCall.isEmpty());
    QTRY_COMPARE_WITH_TIMEOUT(ringing.count(), 1, kTimeoutMs);
    QVERIFY(!m_engine->GetCallStatuses().isEmpty());

    // Two pushes during the call: neither applies now, the newer one is kept.
    const auto pushed = [](const QString &tag, const QString &server) {
        return Model::RemoteSettings(
            QJsonObject {{QStringLiteral("tag"), tag},
                         {QStringLiteral("data"), QJsonObject {{QStringLiteral("voipStunServer"), server}}}});
    };
    phoneSettings.applyRemoteSettings(pushed(QStringLiteral("first"), QStringLiteral("first.example.org")));
    phoneSettings.applyRemoteSettings(pushed(QStringLiteral("second"), QStringLiteral("second.example.org")));
    // Nothing is applied while the call lasts: the tag and server are unchanged.
    QCOMPARE(settings.remoteSettingsTag(), QStringLiteral("old"));
    QCOMPARE(settings.voipStunServer().value_or(QString()), QStringLiteral("before.example.org"));

    registrar.cancel(firstCall);
    // Ending the call applies the newer push, "second", and the first is never seen.
    QTRY_COMPARE_WITH_TIMEOUT(settings.remoteSettingsTag(), QStringLiteral("second"), kTimeoutMs);
    QVERIFY(m_engine->GetCallStatuses().isEmpty());
    QCOMPARE(settings.voipStunServer().value_or(QString()), QStringLiteral("second.example.org"));
    // Applied to the running engine as well as to the store.
    QCOMPARE(configurator->GetStunServer(), QStringLiteral("second.example.org"));

    // Applied once: a later call's end applies nothing again.
    settings.setVoipStunServer(QStringLiteral("changed.example.org"));
    const QByteArray secondCall = registrar.invite();
    QVERIFY(!secondCall.isEmpty());
    QTRY_COMPARE_WITH_TIMEOUT(ringing.count(), 2, kTimeoutMs);
    registrar.cancel(secondCall);
    QTRY_VERIFY_WITH_TIMEOUT(m_engine->GetCallStatuses().isEmpty(), kTimeoutMs);
    // A fixed wait: proves that the second call's end applies nothing again.
    QTest::qWait(100);
    QCOMPARE(settings.voipStunServer().value_or(QString()), QStringLiteral("changed.example.org"));
}

// A new transport pushed during a call takes the line off its registrar
// after the call. This registrar never answers the un-registration: the
// transport waits for it up to the engine's registration wait, and the
// worker thread (here the test's) goes on serving everything else meanwhile.
void tst_PhoneSettings::heldTransportChangeLeavesTheThreadFree()
{
    Settings &settings = Settings::instance();
    store(Settings::remoteSettingsTagKey, QStringLiteral("old"));
    // The same transport that is set on the engine below, so the push's TCP is a real change.
    store(Settings::voipTransportKey, QStringLiteral("[-1,0,0,true]"));
    auto account = Model::Accounts::AccountPtr_t::create();
    account->setLogin(QStringLiteral("user"));
    m_accounts->add(account);
    m_accounts->setCurrent(account);
    const auto clearAccounts = qScopeGuard([this] { m_accounts->removeByIndex(0); });
    PhoneSettings phoneSettings(*m_accounts, *m_engine, nullptr);

    // The registrar takes the line once and relays a colleague's call; it
    // answers no REGISTER after that call, so the un-registration waits.
    ScriptedRegistrar registrar;
    QVERIFY(registrar.start());
    PhoneConfigurator *configurator = m_engine->GetConfigurator();
    // Matches the stored transport before the line registers.
    configurator->SetTransport(Transport(-1, 0, 0, true));
    m_engine->ActivateAccount(registrar.identityOf(QStringLiteral("zel")), QStringLiteral("secret"));
    const auto deactivate = qScopeGuard([this] { m_engine->DeactivateAccount(); });
    QTRY_COMPARE_WITH_TIMEOUT(m_engine->GetActivationStatus().state(), ActivationStatus::STATE_ACTIVATED,
                              kTimeoutMs);

    QSignalSpy ringing(m_engine.get(), &PhoneThread::callTryCalling);
    const QByteArray call = registrar.invite();
    QVERIFY(!call.isEmpty());
    QTRY_COMPARE_WITH_TIMEOUT(ringing.count(), 1, kTimeoutMs);
    // Stops only after the call has arrived, so the line was already registered over the old
    // transport.
    registrar.stopAnsweringRegistrations();
    const QString tag = QStringLiteral("tcp-after-call");
    phoneSettings.applyRemoteSettings(Model::RemoteSettings(QJsonObject {
        {QStringLiteral("tag"), tag},
        {QStringLiteral("data"), QJsonObject {{QStringLiteral("voipTransport"), QStringLiteral("tcp")}}}}));
    // Held: a call is in progress, so the tag stays old.
    QCOMPARE(settings.remoteSettingsTag(), QStringLiteral("old"));

    // Looks at every turn of the thread's event loop whether the settings
    // are taken while the transport still waits.
    int turnsWhileWaiting = 0;
    // Samples every 10 ms. Each sample that finds the new tag saved while TCP is still closed
    // proves the event loop kept running during the wait.
    QTimer look;
    look.setInterval(10);
    connect(&look, &QTimer::timeout, &look, [&] {
        if (settings.remoteSettingsTag() == tag && configurator->GetTransport().port(Transport::TCP) == 0)
            ++turnsWhileWaiting;
    });
    look.start();
    registrar.cancel(call);
    // Three timeouts, because the un-registration that is never answered may take up to the
    // engine's registration wait.
    QTRY_VERIFY_WITH_TIMEOUT(configurator->GetTransport().port(Transport::TCP) != 0, 3 * kTimeoutMs);
    look.stop();
    QVERIFY(turnsWhileWaiting > 0);
    // The saved transport after the move; its TCP port is checked as open above.
    QCOMPARE(settings.voipTransport().value_or(QString()), QStringLiteral("[0,-1,0,true]"));
    QVERIFY(m_engine->RegisterEnabled());
}

void tst_PhoneSettings::newTransportOnARegisteredLine_data()
{
    QTest::addColumn<bool>("callMeanwhile");
    QTest::newRow("no call") << false;
    QTest::newRow("a call begins while the line leaves the registrar") << true;
}

// The operator moves a line registered at kamailio from UDP to TCP. The
// engine reports the line leaving the registrar from inside the SIP
// library's own callback, where the library must not be reconfigured: the
// new transport and the registration come after that report. A call that
// begins while the line leaves keeps the line reachable: it registers again
// over the old transport and a second caller gets through; the move is made
// after the call.
void tst_PhoneSettings::newTransportOnARegisteredLine()
{
    QFETCH(bool, callMeanwhile);
    RegisteredRig rig;
    QVERIFY(rig.start());
    std::unique_ptr<SipTestCore> callee;
    std::unique_ptr<SipTestCore> secondCaller;
    if (callMeanwhile) {
        // Only the case with a call needs a callee and a second caller on the rig.
        callee = rig.registeredPeer({QStringLiteral("bob")});
        QVERIFY(callee);
        secondCaller = rig.registeredPeer({QStringLiteral("carol")});
        QVERIFY(secondCaller);
    }

    Settings &settings = Settings::instance();
    store(Settings::remoteSettingsTagKey, QStringLiteral("old"));
    store(Settings::voipTransportKey, QStringLiteral("[-1,0,0,true]"));
    auto account = Model::Accounts::AccountPtr_t::create();
    account->setLogin(QStringLiteral("user"));
    m_accounts->add(account);
    m_accounts->setCurrent(account);
    const auto clearAccounts = qScopeGuard([this] { m_accounts->removeByIndex(0); });
    PhoneSettings phoneSettings(*m_accounts, *m_engine, nullptr);

    PhoneConfigurator *configurator = m_engine->GetConfigurator();
    // Matches the stored transport, so the push moves the line from UDP to TCP.
    configurator->SetTransport(Transport(-1, 0, 0, true));
    m_engine->ActivateAccount(rig.identityOf(QStringLiteral("zel")), RegisteredRig::kPassword);
    const auto deactivate = qScopeGuard([this] { m_engine->DeactivateAccount(); });
    QTRY_COMPARE_WITH_TIMEOUT(m_engine->GetActivationStatus().state(), ActivationStatus::STATE_ACTIVATED,
                              kTimeoutMs);

    // Connected after the settings' own handlers: whatever they do directly
    // on a report is done when this one runs.
    int lineOffReports = 0;
    // Must stay 0: no report may find the new transport or a renewed registration already in
    // place.
    int reportsFindingItReconfigured = 0;
    const auto lineOff = [&] {
        ++lineOffReports;
        if (configurator->GetTransport().port(Transport::TCP) != 0 || m_engine->RegisterEnabled())
            ++reportsFindingItReconfigured;
    };
    QObject context;
    // A line leaving the registrar may be reported by any of these three signals, so all of them
    // are counted.
    connect(m_engine.get(), &PhoneThread::activationNone, &context, lineOff);
    connect(m_engine.get(), &PhoneThread::activationError, &context, lineOff);
    connect(m_engine.get(), &PhoneThread::deactivated, &context, lineOff);
    QSignalSpy calls(m_engine.get(), &PhoneThread::callTryCalling);

    const QString tag = QStringLiteral("tcp-now");
    phoneSettings.applyRemoteSettings(Model::RemoteSettings(QJsonObject {
        {QStringLiteral("tag"), tag},
        {QStringLiteral("data"), QJsonObject {{QStringLiteral("voipTransport"), QStringLiteral("tcp")}}}}));
    // No call is in progress, so the push is saved at once.
    QCOMPARE(settings.remoteSettingsTag(), tag);
    if (callMeanwhile) {
        // Placed before the line's un-registration has even been sent.
        m_engine->CallToNumber(PhoneNumberString(QStringLiteral("bob")), 0);
        QVERIFY(!m_engine->GetCallStatuses().isEmpty());
        QTRY_COMPARE_WITH_TIMEOUT(int(callee->lastCallState()), int(LinphoneCallStateIncomingReceived),
                                  kTimeoutMs);
        QTRY_VERIFY_WITH_TIMEOUT(lineOffReports > 0, kTimeoutMs);
        // Back on the registrar over the old transport while the call lasts.
        QTRY_COMPARE_WITH_TIMEOUT(m_engine->GetActivationStatus().state(), ActivationStatus::STATE_ACTIVATED,
                                  kTimeoutMs);
        // Still on the old transport during the call: TCP is not open.
        QCOMPARE(configurator->GetTransport().port(Transport::TCP), 0);
        // The second caller reaches the line, which proves it is registered again.
        QVERIFY(secondCaller->invite(rig.identityOf(QStringLiteral("zel"))));
        QTRY_COMPARE_WITH_TIMEOUT(calls.count(), 2, kTimeoutMs);
        // The second callTryCalling is the incoming call, after the outgoing one to bob.
        QVERIFY(calls.at(1).at(0).value<CallDescription>().incoming());
        QTRY_COMPARE_WITH_TIMEOUT(int(secondCaller->lastCallState()), int(LinphoneCallStateOutgoingRinging),
                                  kTimeoutMs);
        // Ending both calls lets the held move to TCP proceed.
        secondCaller->terminate();
        callee->terminate();
        QTRY_VERIFY_WITH_TIMEOUT(m_engine->GetCallStatuses().isEmpty(), kTimeoutMs);
    }

    // On TCP alone (no UDP socket left), and registered there.
    QTRY_VERIFY_WITH_TIMEOUT(configurator->GetTransport().port(Transport::TCP) != 0, kTimeoutMs);
    // UDP is closed after the move, so the line is on TCP alone.
    QCOMPARE(configurator->GetTransport().port(Transport::UDP), 0);
    QTRY_COMPARE_WITH_TIMEOUT(m_engine->GetActivationStatus().state(), ActivationStatus::STATE_ACTIVATED,
                              kTimeoutMs);
    QVERIFY(m_engine->RegisterEnabled());
    QVERIFY(lineOffReports > 0);
    // Every report came before any reconfiguration.
    QCOMPARE(reportsFindingItReconfigured, 0);
    QCOMPARE(settings.voipTransport().value_or(QString()), QStringLiteral("[0,-1,0,true]"));
}

QTEST_GUILESS_MAIN(tst_PhoneSettings)
#include "tst_phonesettings.moc"

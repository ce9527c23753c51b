/*
 * Checks the settings store end to end against its SQLite file. The parent side inspects the
 * store's meta-object, then runs each scenario class as a child with HOME pointed at a temporary
 * folder. "fresh" gets its own folder, while "burst" and then "restart" share one, so restart
 * reloads what burst left behind. Inside a child, scenarios wait for the store's load, write
 * through its setters, and call settle() before reading rows back through a separate inspection
 * connection. Values that must survive the restart are defined once in burstFinalValues, which
 * both child scenarios use.
 */
#include "childscenario.h"
#include "configpath.h"
#include "databasecommandbasic.h"
#include "databasepath.h"
#include "databasetestsupport.h"
#include "databasethreadservice.h"
#include "settings.h"
#include "testenvironment.h"
#include "typeregistratorprocessor.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QMetaMethod>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QUuid>

// The store is a process-wide singleton over the database of the home folder,
// so every scenario runs in a child process of its own; the scenarios are Qt
// Test classes too, and the parent test checks that each one passed.

namespace {
// The limit for every wait on a load, a settle or a save count. A missed answer fails the wait
// rather than hanging.
constexpr int kSaveTimeoutMs = 20000;
// Rounds of four interleaved writes each.
constexpr int kBurstRounds = 25;
// The index of the last burst round, 24, from which the expected final values are derived.
constexpr int kLastRound = kBurstRounds - 1;

// Reads a key's stored text from the file. A missing row or a NULL value both read as empty text.
// It only reflects writes after a settle().
QString svalue(const QString &key)
{
    return InspectionConnection(DatabasePath::get())
        .scalar(QStringLiteral("select svalue from settings where sname = ?"), {key})
        .toString();
}

// Counts the rows holding a key. More than one means a write inserted a row instead of updating
// the existing one.
int rowsNamed(const QString &key)
{
    return InspectionConnection(DatabasePath::get())
        .scalar(QStringLiteral("select count(*) from settings where sname = ?"), {key})
        .toInt();
}

// Returns at once if loading already ended. Otherwise the spy, set up before any event is
// processed, catches the settingsLoaded signal while qWaitFor pumps events.
bool waitForLoad()
{
    Settings &settings = Settings::instance();
    if (settings.loadState() == Settings::Loaded)
        return true;
    QSignalSpy loaded(&settings, &Settings::settingsLoaded);
    return QTest::qWaitFor([&loaded] { return !loaded.isEmpty(); }, kSaveTimeoutMs);
}

// Waits until every command posted so far has run and its answer has arrived:
// answers queued from one thread arrive in order, so once the barrier's answer
// is here, so are all earlier ones.
bool settle()
{
    bool done = false;
    QObject receiver; // in this thread: the answer arrives queued, behind every earlier one
    auto *barrier = new DatabaseCommandBasic;
    QObject::connect(barrier, &DatabaseCommandBasic::resultReady, &receiver, [&done] { done = true; });
    DatabaseThreadService::instanceExecuteCommand(barrier);
    // Returns false on timeout, and callers wrap the call in QVERIFY.
    return QTest::qWaitFor([&done] { return done; }, kSaveTimeoutMs);
}

// The values the burst scenario leaves; the restart scenario expects them.
QMap<QString, QString> burstFinalValues()
{
    QMap<QString, QString> values;
    // Key k(i%5) is last written in rounds 20 to 24. k0 ends at 20 = 24 - 4 + 0, and k4 at 24.
    for (int key = 0; key < 5; ++key)
        values.insert(QStringLiteral("burst.k%1").arg(key), QString::number(kLastRound - 4 + key));
    // Round 24 is even, so the last dialer-sound write is false, stored as "0".
    values.insert(QStringLiteral("isDialerSound"),
                  kLastRound % 2 == 1 ? QStringLiteral("1") : QStringLiteral("0"));
    values.insert(QStringLiteral("mainTabIndex"), QString::number(kLastRound));
    values.insert(QStringLiteral("voipStunServer"),
                  QStringLiteral("stun-%1.example.invalid").arg(kLastRound));
    // Holds quotes, a statement separator and comment marks. It must come back as plain text.
    values.insert(QStringLiteral("quoted"), QStringLiteral("it's \"q\"; -- drop table settings;\n--"));
    return values;
}
} // namespace

// ---- scenarios (child side) ----------------------------------------------

class FreshDatabaseScenario : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(TestEnvironment::homeIsIsolated());
        // No file may exist yet, so the load below creates and seeds it.
        QVERIFY(!QFileInfo::exists(DatabasePath::get()));
        QVERIFY(waitForLoad());
    }

    void seedRowsAndDefaults()
    {
        Settings &s = Settings::instance();
        QCOMPARE(s.get(QStringLiteral("captureDeviceVolume")), QVariant(QStringLiteral("100")));
        QVERIFY(s.isCallSound());
        // isDialerSound has no seeded row. Its getter warns and answers false, and the warning is
        // expected rather than failing the test.
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QStringLiteral("setting < \"isDialerSound\" > not found")));
        QVERIFY(!s.isDialerSound());
        QVERIFY(s.conferenceTutorialViewNeedToShow());
        QVERIFY(s.onboardingViewNeedToShow());
        QVERIFY(!s.profileHelpViewNeedToShow());
        QCOMPARE(s.getLastAccountId(), -1);
        QCOMPARE(s.getPreviousConnectedAccountId(), -1);
        QCOMPARE(s.reportsChartRangeId(), -1);
        QCOMPARE(s.reportsPlotRangeId(), -1);
        QVERIFY(!s.mainTabIndex().has_value());
        QVERIFY(!s.voipTransport().has_value());
        QVERIFY(!s.getApplicationZoneId().has_value());
        QVERIFY(!s.incomingMultiCallsEnabled().has_value());
        QVERIFY(s.captureDevice().isEmpty());
        QVERIFY(s.echoSupression());
        QCOMPARE(s.playDeviceVolume(), 100);
    }

    // Each setter is given the value the seeded row already holds. No change signal and no save
    // may follow, and settle() ensures any save answer would already have been counted.
    void unchangedValuesWriteNothing()
    {
        Settings &s = Settings::instance();
        QSignalSpy saved(&s, &Settings::settingsSaved);
        QSignalSpy lastAccount(&s, &Settings::lastAccountIdChanged);
        QSignalSpy recordOnCall(&s, &Settings::isRecordOnCallChanged);
        QSignalSpy captureDevice(&s, &Settings::newCaptureDevice);
        s.setLastAccountId(-1);
        s.setRecordOnCall(false);
        s.setCurrentCaptureDevice(QString()); // the seeded NULL reads as empty text
        QVERIFY(settle());
        QCOMPARE(saved.count(), 0);
        QCOMPARE(lastAccount.count() + recordOnCall.count() + captureDevice.count(), 0);
    }

    // The edge cases of the change-checking setters: what counts as the same
    // value, a NULL row included. "stored" is the row's value before (an
    // invalid variant: NULL).
    void changeCheckingSetters_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<bool>("written");
        const QString device = QString::fromLatin1(Settings::captureDeviceKey);
        const QString callSound = QString::fromLatin1(Settings::isCallSoundKey);
        const QString gain = QString::fromLatin1(Settings::voipMicGainDbKey);
        const QString lastAccount = QString::fromLatin1(Settings::lastAccountIdKey);
        // For the device name, NULL and empty text count as the same value, while case counts. A
        // boolean is compared with the stored text "0". For the gain and the last account, NULL
        // differs from any number, even -1.
        QTest::newRow("empty text over NULL") << device << QVariant() << QVariant(u""_qs) << false;
        QTest::newRow("null text over NULL") << device << QVariant() << QVariant(QString()) << false;
        QTest::newRow("a name over NULL") << device << QVariant() << QVariant(u"Mic"_qs) << true;
        QTest::newRow("empty text over a name") << device << QVariant(u"Mic"_qs) << QVariant(u""_qs) << true;
        QTest::newRow("the same name") << device << QVariant(u"Mic"_qs) << QVariant(u"Mic"_qs) << false;
        QTest::newRow("the name in another case")
            << device << QVariant(u"Mic"_qs) << QVariant(u"mic"_qs) << true;
        QTest::newRow("false over the text 0") << callSound << QVariant(u"0"_qs) << QVariant(false) << false;
        QTest::newRow("true over the text 0") << callSound << QVariant(u"0"_qs) << QVariant(true) << true;
        QTest::newRow("0 over NULL") << gain << QVariant() << QVariant(0) << true;
        QTest::newRow("-1 over the text -1") << lastAccount << QVariant(u"-1"_qs) << QVariant(-1) << false;
        QTest::newRow("-1 over NULL") << lastAccount << QVariant() << QVariant(-1) << true;
    }

    void changeCheckingSetters()
    {
        QFETCH(QString, key);
        QFETCH(QVariant, stored);
        QFETCH(QVariant, value);
        QFETCH(bool, written);
        Settings &s = Settings::instance();
        // Writes the raw stored value through the generic setter and settles, so the row holds it
        // before the change-checking setter is tried.
        s.set(key, stored);
        QVERIFY(settle());

        QSignalSpy saved(&s, &Settings::settingsSaved);
        int announced = 0;
        const auto count = [&announced] {
            ++announced;
        };
        QMetaObject::Connection announcement;
        // Each key is paired with its own setter and its own change signal, and only that signal
        // is counted.
        if (key == QLatin1String(Settings::captureDeviceKey)) {
            announcement = connect(&s, &Settings::newCaptureDevice, this, count);
            s.setCurrentCaptureDevice(value.toString());
        } else if (key == QLatin1String(Settings::isCallSoundKey)) {
            announcement = connect(&s, &Settings::isCallSoundChanged, this, count);
            s.setCallSound(value.toBool());
        } else if (key == QLatin1String(Settings::voipMicGainDbKey)) {
            announcement = connect(&s, &Settings::voipMicGainDbChanged, this, count);
            s.setVoipMicGainDb(value.toInt());
        } else {
            announcement = connect(&s, &Settings::lastAccountIdChanged, this, count);
            s.setLastAccountId(value.toInt());
        }
        // Disconnected right after the setter, so only a signal emitted during that call is
        // counted.
        disconnect(announcement);
        QVERIFY(settle());
        QCOMPARE(announced, written ? 1 : 0);
        // A written value gives exactly one save answer, and an unchanged value gives none.
        QCOMPARE(saved.count(), written ? 1 : 0);
        if (written)
            QCOMPARE(s.get(key), value);
    }

    void writeOverANullRowIsStored_data()
    {
        QTest::addColumn<bool>("value");
        QTest::newRow("false") << false;
        QTest::newRow("true") << true;
    }

    void writeOverANullRowIsStored()
    {
        // A NULL row, as an older file may hold, reads as the default (true)
        // and must not pass for any value written over it.
        QFETCH(bool, value);
        Settings &s = Settings::instance();
        const QString key = QString::fromLatin1(Settings::onboardingViewNeedToShowKey);
        s.set(key, QVariant());
        QVERIFY(settle());
        // Confirms the row really holds NULL, not a text the store chose to write instead.
        QVERIFY(InspectionConnection(DatabasePath::get())
                    .scalar(QStringLiteral("select svalue is null from settings where sname = ?"), {key})
                    .toBool());
        QVERIFY(s.onboardingViewNeedToShow());
        QSignalSpy changed(&s, &Settings::onboardingViewNeedToShowChanged);
        s.setOnboardingViewNeedToShow(value);
        // The change signal comes during the setter call, before the save is settled.
        QCOMPARE(changed.count(), 1);
        QCOMPARE(s.onboardingViewNeedToShow(), value);
        QVERIFY(settle());
        QCOMPARE(svalue(key), value ? QStringLiteral("1") : QStringLiteral("0"));
        // The NULL row is updated in place, not duplicated.
        QCOMPARE(rowsNamed(key), 1);
    }

    void firstWriteCreatesTheRow()
    {
        Settings &s = Settings::instance();
        QSignalSpy ice(&s, &Settings::voipIceEnabledChanged);
        // The first write emits with the new value, and the getter, empty until now, returns it. A
        // second identical write emits nothing.
        s.setVoipIceEnabled(false);
        QCOMPARE(ice.count(), 1);
        QCOMPARE(ice.first().first().toBool(), false);
        QCOMPARE(s.voipIceEnabled(), std::optional<bool>(false));
        s.setVoipIceEnabled(false);
        QCOMPARE(ice.count(), 1);
        QVERIFY(settle());
        QCOMPARE(svalue(QStringLiteral("voipIceEnabled")), QStringLiteral("0"));
    }

    void signalFollowsTheWrite()
    {
        Settings &s = Settings::instance();
        int seen = 0;
        const auto connection = connect(&s, &Settings::mainTabIndexChanged, this,
                                        [&s, &seen](int) { seen = s.mainTabIndex().value_or(-1); });
        s.setMainTabIndex(3);
        disconnect(connection);
        QCOMPARE(seen, 3);
    }

    void unconditionalAndGroupedSetters()
    {
        Settings &s = Settings::instance();
        QSignalSpy language(&s, &Settings::languageChanged);
        // setLanguage does not check for change: the same value written twice emits twice.
        s.setLanguage(QStringLiteral("ru"));
        s.setLanguage(QStringLiteral("ru"));
        QCOMPARE(language.count(), 2);
        QCOMPARE(s.language(), QStringLiteral("ru"));

        s.setVoipLogging(QStringLiteral("/tmp/voip"), 7, 3);
        QSignalSpy directory(&s, &Settings::voipLoggingDirectoryChanged);
        QSignalSpy mask(&s, &Settings::voipLoggingMaskChanged);
        QSignalSpy files(&s, &Settings::voipLoggingFilesCountChanged);
        // The spies are set up after the first grouped write. Only the mask differs in the second,
        // so only its signal fires, carrying 15.
        s.setVoipLogging(QStringLiteral("/tmp/voip"), 15, 3);
        QCOMPARE(directory.count(), 0);
        QCOMPARE(files.count(), 0);
        QCOMPARE(mask.count(), 1);
        QCOMPARE(mask.first().first().toInt(), 15);

        QSignalSpy traffic(&s, &Settings::isTrafficAlertShownChanged);
        s.setTrafficAlertShown();
        // The traffic alert is only raised once: the repeat call emits nothing.
        s.setTrafficAlertShown();
        QCOMPARE(traffic.count(), 1);
    }

    void recordOnCallNeedsBothSwitches_data()
    {
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<bool>("onCall");
        QTest::addColumn<bool>("expected");
        QTest::newRow("both") << true << true << true;
        QTest::newRow("on call only") << false << true << false;
        QTest::newRow("enabled only") << true << false << false;
    }

    void recordOnCallNeedsBothSwitches()
    {
        QFETCH(bool, enabled);
        QFETCH(bool, onCall);
        QFETCH(bool, expected);
        // Rows share the singleton, but each row sets both switches, so earlier rows do not leak
        // into later ones.
        Settings::instance().setRecordEnabled(enabled);
        Settings::instance().setRecordOnCall(onCall);
        QCOMPARE(Settings::instance().isRecordOnCall(), expected);
    }

    void codecsRoundTrip()
    {
        Settings &s = Settings::instance();
        const QList<Codec_t> codecs {{QStringLiteral("opus"), 2, true}, {QStringLiteral("PCMA"), 1, false}};
        QSignalSpy changed(&s, &Settings::codecPriorityChanged);
        s.setCodecs(codecs);
        // setCodecs emits on every call, even for the same list.
        s.setCodecs(codecs);
        QCOMPARE(changed.count(), 2);
        QCOMPARE(changed.first().first().value<QList<Codec_t>>(), codecs);
        QCOMPARE(s.codecs(), codecs);
        QVERIFY(settle());
        // Each codec is stored as name;priority;enabled as 1 or 0, and codecs are joined by "|".
        QCOMPARE(svalue(QStringLiteral("codecPriority")), QStringLiteral("opus;2;1|PCMA;1;0"));
    }

    void codecsParse_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QList<Codec_t>>("expected");
        // NULL parses as one empty codec. Missing fields become 0 and false, and a non-numeric or
        // overflowing priority becomes 0. Fields after the third are ignored, and a trailing "|"
        // adds an empty codec.
        QTest::newRow("null") << QVariant() << QList<Codec_t> {{QString(), 0, false}};
        QTest::newRow("name only") << QVariant(QStringLiteral("opus"))
                                   << QList<Codec_t> {{QStringLiteral("opus"), 0, false}};
        QTest::newRow("bad priority")
            << QVariant(QStringLiteral("opus;x;1")) << QList<Codec_t> {{QStringLiteral("opus"), 0, true}};
        QTest::newRow("out of range") << QVariant(QStringLiteral("g722;99999999999;0;extra"))
                                      << QList<Codec_t> {{QStringLiteral("g722"), 0, false}};
        QTest::newRow("trailing separator")
            << QVariant(QStringLiteral("a;2|"))
            << QList<Codec_t> {{QStringLiteral("a"), 2, false}, {QString(), 0, false}};
    }

    void codecsParse()
    {
        QFETCH(QVariant, stored);
        QFETCH(QList<Codec_t>, expected);
        Settings::instance().set(QStringLiteral("codecPriority"), stored);
        QCOMPARE(Settings::instance().codecs(), expected);
    }

    void recordDirectoryDefaultsToAFolderOfTheConfiguration()
    {
        Settings &s = Settings::instance();
        QSignalSpy changed(&s, &Settings::recordDirectoryChanged);
        const QString expected = ConfigPath().configPath() + QStringLiteral("record");
        // The first read creates the folder under the configuration path and emits once. A second
        // read emits nothing.
        QCOMPARE(s.recordDirectory(), expected);
        QVERIFY(QFileInfo(expected).isDir());
        QCOMPARE(changed.count(), 1);
        QCOMPARE(s.recordDirectory(), expected);
        QCOMPARE(changed.count(), 1);

        s.setRecordDirectory(QStringLiteral("/nonexistent/recordings"));
        // Setting a folder that does not exist and reading it back raises the signal count from 1
        // to 3, and the read returns the default folder.
        QCOMPARE(s.recordDirectory(), expected); // a vanished folder falls back
        QCOMPARE(changed.count(), 3);
    }

    void deviceIdIsMadeOnceAndKept()
    {
        Settings &s = Settings::instance();
        const QString id = s.appDeviceId();
        // The id must be 32 lowercase hex digits. Later reads return the same id, and it is stored
        // under "appDeviceIdKey".
        QVERIFY2(QRegularExpression(QStringLiteral("^[0-9a-f]{32}$")).match(id).hasMatch(), qPrintable(id));
        QCOMPARE(s.appDeviceId(), id);
        QVERIFY(settle());
        QCOMPARE(svalue(QStringLiteral("appDeviceIdKey")), id);
    }

    void valuesAreBoundNotSpliced_data()
    {
        QTest::addColumn<QString>("value");
        QTest::newRow("quotes") << QStringLiteral("it's \"quoted\"");
        QTest::newRow("statement") << QStringLiteral("x'); drop table settings; --");
        QTest::newRow("comment") << QStringLiteral("-- not a comment ;\n;");
        QTest::newRow("unicode") << QStringLiteral("Служба ☎");
    }

    void valuesAreBoundNotSpliced()
    {
        QFETCH(QString, value);
        Settings::instance().setRegisterLogins(value);
        QVERIFY(settle());
        // The text comes back exactly as written. There is one row for it, and the isCallSound row
        // is still there, so the table was not dropped.
        QCOMPARE(svalue(QStringLiteral("registerLogins")), value);
        QCOMPARE(rowsNamed(QStringLiteral("registerLogins")), 1);
        QCOMPARE(rowsNamed(QStringLiteral("isCallSound")), 1);
    }

    void failedSaveIsRetriedAndKeepsValuesOutOfTheLog()
    {
        Settings &s = Settings::instance();
        QVERIFY(settle());
        InspectionConnection db(DatabasePath::get());
        QVERIFY(
            db.exec(QStringLiteral("create trigger reject_token before insert on settings when new.sname = "
                                   "'notificationToken' begin select raise(abort, 'injected'); end")));
        // The handler is passed as a plain function pointer, so the lambda cannot capture
        // anything. Its state lives in statics, and each message is passed on to the previous
        // handler.
        static QStringList messages;
        messages.clear();
        static QtMessageHandler previous = nullptr;
        previous = qInstallMessageHandler(
            [](QtMsgType type, const QMessageLogContext &context, const QString &text) {
                messages.append(text);
                previous(type, context, text);
            });
        const QString secret = QStringLiteral("push-token-s3cr3t");
        QSignalSpy saved(&s, &Settings::settingsSaved);
        s.setNotificationToken(secret);
        QTRY_VERIFY_WITH_TIMEOUT(messages.join(u'\n').contains(QLatin1String("error while save settings")),
                                 kSaveTimeoutMs);
        // The failed save gives no save answer. The log names the key but never the secret value.
        QCOMPARE(saved.count(), 0);
        QVERIFY(!messages.join(u'\n').contains(secret));
        QVERIFY(messages.join(u'\n').contains(QLatin1String("notificationToken")));
        // The previous handler is put back before the second half of the test, so the static list
        // stops growing.
        qInstallMessageHandler(previous);

        // Once the statement can succeed again, the next save stores the row too.
        QVERIFY(db.exec(QStringLiteral("drop trigger reject_token")));
        // These unrelated writes start a new save. The row that failed earlier is expected to be
        // stored along with them.
        s.setTrafficAlertShown();
        s.setMinimizeToTray(true);
        QVERIFY(settle());
        QCOMPARE(svalue(QStringLiteral("notificationToken")), secret);
        QCOMPARE(s.notificationToken(), secret);
    }

    // The database service is released before the child's test run ends.
    void cleanupTestCase() { DatabaseThreadService::release(); }
};

class BurstScenario : public QObject
{
    Q_OBJECT

private slots:
    // Unlike the fresh scenario, this one does not wait for the load, so the first test still sees
    // the store loading.
    void initTestCase() { QVERIFY(TestEnvironment::homeIsIsolated()); }

    void writesBeforeTheLoadSurviveIt()
    {
        Settings &s = Settings::instance();
        QCOMPARE(s.loadState(), Settings::Loading);
        // Written before the loaded rows arrive; the seed row says 1.
        s.setCallSound(false);
        s.setDialerSound(true);
        QVERIFY(waitForLoad());
        // The rows loaded afterwards do not overwrite the values written before them, yet other
        // loaded rows such as isRecordEnabled are present.
        QVERIFY(!s.isCallSound());
        QVERIFY(s.isDialerSound());
        QVERIFY(s.isRecordEnabled()); // a loaded row
        QVERIFY(settle());
        QCOMPARE(svalue(QStringLiteral("isCallSound")), QStringLiteral("0"));
        QCOMPARE(rowsNamed(QStringLiteral("isCallSound")), 1);
    }

    void interleavedBurstEndsWithTheLastValues()
    {
        Settings &s = Settings::instance();
        QSignalSpy saved(&s, &Settings::settingsSaved);
        int writes = 0;
        // Every write in the loop changes its value: distinct numbers, distinct server names, and
        // alternating dialer values starting from false over true. Each write is therefore
        // expected to produce one save answer, 25 × 4 + 2 = 102 in all.
        for (int i = 0; i < kBurstRounds; ++i) {
            s.set(QStringLiteral("burst.k%1").arg(i % 5), i);
            ++writes;
            s.setMainTabIndex(i);
            ++writes;
            s.setVoipStunServer(QStringLiteral("stun-%1.example.invalid").arg(i));
            ++writes;
            s.setDialerSound(i % 2 == 1);
            ++writes;
            if (i % 9 == 0)
                QTest::qWait(1); // shapes the burst (saves answered in the middle of it), awaits nothing
        }
        s.setRegisterLogins(QStringLiteral("before"));
        s.set(QStringLiteral("quoted"), burstFinalValues().value(QStringLiteral("quoted")));
        writes += 2;
        QTRY_COMPARE_WITH_TIMEOUT(saved.count(), writes, kSaveTimeoutMs);

        InspectionConnection db(DatabasePath::get());
        const QList<QVariantList> table = db.rows(QStringLiteral("select sname, svalue from settings"));
        // Every name appears in exactly one row.
        QCOMPARE(db.scalar(QStringLiteral("select count(distinct sname) = count(*) from settings")).toInt(),
                 1);
        // For every row, the stored text matches what the store holds in memory.
        for (const QVariantList &row : table) {
            const QString key = row.at(0).toString();
            QVariant inMemory = s.get(key);
            // Booleans are stored as 1 or 0, so they are turned into numbers before comparing
            // text.
            if (inMemory.typeId() == QMetaType::Bool) // stored as the integer 1 or 0
                inMemory = inMemory.toInt();
            QVERIFY2(inMemory.toString() == row.at(1).toString(), qPrintable(key));
        }
        const QMap<QString, QString> expected = burstFinalValues();
        for (auto it = expected.cbegin(); it != expected.cend(); ++it)
            QVERIFY2(svalue(it.key()) == it.value(), qPrintable(it.key()));
    }

    void storedRowsCarryTheirSids()
    {
        // A later write of a stored row updates it by sid; a wrong sid would
        // lose the write.
        Settings &s = Settings::instance();
        // registerLogins is already stored as "before", so this write must update that row.
        s.setRegisterLogins(QStringLiteral("after"));
        QVERIFY(settle());
        QCOMPARE(svalue(QStringLiteral("registerLogins")), QStringLiteral("after"));
        QCOMPARE(rowsNamed(QStringLiteral("registerLogins")), 1);
    }

    void cleanupTestCase() { DatabaseThreadService::release(); }
};

class RestartScenario : public QObject
{
    Q_OBJECT

private slots:
    void reloadGivesTheStoredValues()
    {
        // This scenario runs in the folder the burst left behind, so the file must already exist.
        QVERIFY(QFileInfo::exists(DatabasePath::get()));
        QVERIFY(waitForLoad());
        Settings &s = Settings::instance();
        const QMap<QString, QString> expected = burstFinalValues();
        for (auto it = expected.cbegin(); it != expected.cend(); ++it)
            QVERIFY2(s.get(it.key()).toString() == it.value(), qPrintable(it.key()));
        // The "0" written before the burst's load still reads as false after a restart.
        QVERIFY(!s.isCallSound()); // "0" after a restart reads false
        QCOMPARE(s.mainTabIndex(), std::optional<int>(kLastRound));

        QSignalSpy dialer(&s, &Settings::isDialerSoundChanged);
        s.setDialerSound(kLastRound % 2 == 1); // the stored text already reads so
        QCOMPARE(dialer.count(), 0);
    }

    void cleanupTestCase() { DatabaseThreadService::release(); }
};

namespace {
// The child's entry point. It builds the application, registers types, quiets the database debug
// category, and runs the scenario class named by the parent.
int runScenario(int argc, char *argv[], const QString &scenario)
{
    QCoreApplication application(argc, argv);
    TypeRegistratorProcessor::instance()->RegisterAllTypes();
    QLoggingCategory::setFilterRules(QStringLiteral("zel.database.debug=false"));
    // Only the program name is handed to QTest, so the arguments that select the scenario are not
    // read as test options.
    char *arguments[] = {argv[0]};
    if (scenario == QLatin1String("fresh")) {
        FreshDatabaseScenario test;
        return QTest::qExec(&test, 1, arguments);
    }
    if (scenario == QLatin1String("burst")) {
        BurstScenario test;
        return QTest::qExec(&test, 1, arguments);
    }
    if (scenario == QLatin1String("restart")) {
        RestartScenario test;
        return QTest::qExec(&test, 1, arguments);
    }
    // An unknown scenario exits with a nonzero code, which fails the parent's check.
    return 2;
}
} // namespace

// ---- parent side ------------------------------------------------------------

class TestSettings : public QObject
{
    Q_OBJECT

private slots:
    void storeOffersScriptsOnlyItsChangeSignals();
    void storeMethodsInTheirOrder_data();
    void storeMethodsInTheirOrder();
    void scenarios_data();
    void scenarios();
    void burstThenRestartReloads();

private:
    static void runIn(const QString &scenario, const QString &home);
};

// QML can neither read nor write a setting through the store: view models
// go through the interactor's actions. The store's own meta-object offers
// change signals and nothing else a script could call: no property, no
// invokable, no public slot (its two slots take the database thread's answers).
void TestSettings::storeOffersScriptsOnlyItsChangeSignals()
{
    const QMetaObject &meta = Settings::staticMetaObject;
    // Equal counts and offsets mean the class adds no property and no enumerator of its own.
    QCOMPARE(meta.propertyCount(), meta.propertyOffset());
    QCOMPARE(meta.enumeratorCount(), meta.enumeratorOffset());
    int signalCount = 0;
    QStringList slotNames;
    for (int index = meta.methodOffset(); index < meta.methodCount(); ++index) {
        const QMetaMethod method = meta.method(index);
        const QString signature = QString::fromLatin1(method.methodSignature());
        // Plain invokable methods are rejected. Every other method must be a signal or a private
        // slot.
        QVERIFY2(method.methodType() != QMetaMethod::Method, qPrintable(signature));
        if (method.methodType() == QMetaMethod::Signal) {
            ++signalCount;
            continue;
        }
        QVERIFY2(method.access() == QMetaMethod::Private, qPrintable(signature));
        slotNames << signature;
    }
    QCOMPARE(slotNames,
             (QStringList {QStringLiteral("onSettingsLoaded(SettingsMap)"),
                           QStringLiteral("onSettingsSaved(SettingsMap)")}));
    // The class has exactly fifty signals and the two slots listed above.
    QCOMPARE(signalCount, 50);
}

// Listeners connect to the store's signals by name, some of them from other
// threads through the meta-object: every method stays where it is, with its
// name and argument types, newAutostartValue among them though nothing emits it.
void TestSettings::storeMethodsInTheirOrder_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("signature");
    QTest::addColumn<bool>("isSignal");
    const QStringList signatures {
        QStringLiteral("settingsLoaded()"),
        QStringLiteral("settingsSaved()"),
        QStringLiteral("newAutostartValue(bool)"),
        QStringLiteral("newEchoSupressionValue(bool)"),
        QStringLiteral("newCaptureDevice(QString)"),
        QStringLiteral("newCaptureDeviceVolume(int)"),
        QStringLiteral("newCaptureDeviceAutoVolume(bool)"),
        QStringLiteral("newPlayDevice(QString)"),
        QStringLiteral("newPlayDeviceVolume(int)"),
        QStringLiteral("newPlayDeviceAutoVolume(bool)"),
        QStringLiteral("codecPriorityChanged(QList<Codec_t>)"),
        QStringLiteral("registerLoginsChanged(QString)"),
        QStringLiteral("ringtoneOnIncomingChanged(QString)"),
        QStringLiteral("ringtoneOnOutgoingChanged(QString)"),
        QStringLiteral("recordDirectoryChanged(QString)"),
        QStringLiteral("isRecordEnabledChanged(bool)"),
        QStringLiteral("isRecordOnCallChanged(bool)"),
        QStringLiteral("isCrashReportsSendingChanged(bool)"),
        QStringLiteral("isShowPhotoChanged(bool)"),
        QStringLiteral("isCallSoundChanged(bool)"),
        QStringLiteral("isDialerSoundChanged(bool)"),
        QStringLiteral("lastAccountIdChanged(int)"),
        QStringLiteral("previousConnectedAccountIdChanged(int)"),
        QStringLiteral("isSortContactsChanged(bool)"),
        QStringLiteral("languageChanged(QString)"),
        QStringLiteral("isVideoEnabledChanged(bool)"),
        QStringLiteral("isTrafficAlertShownChanged(bool)"),
        QStringLiteral("newVideoCaptureDevice(QString)"),
        QStringLiteral("newVideoSize(QString)"),
        QStringLiteral("minimizeToTrayChanged(bool)"),
        QStringLiteral("conferenceTutorialViewNeedToShowChanged(bool)"),
        QStringLiteral("onboardingViewNeedToShowChanged(bool)"),
        QStringLiteral("profileHelpViewNeedToShowChanged(bool)"),
        QStringLiteral("notificationTokenChanged(QString)"),
        QStringLiteral("reportsChartRangeIdChanged(int)"),
        QStringLiteral("reportsPlotRangeIdChanged(int)"),
        QStringLiteral("mainTabIndexChanged(int)"),
        QStringLiteral("voipTransportChanged(QString)"),
        QStringLiteral("voipLoggingDirectoryChanged(QString)"),
        QStringLiteral("voipLoggingMaskChanged(int)"),
        QStringLiteral("voipLoggingFilesCountChanged(int)"),
        QStringLiteral("applicationZoneIdChanged(QString)"),
        QStringLiteral("tutorialHintsDataChanged(QString)"),
        QStringLiteral("voipMicGainDbChanged(int)"),
        QStringLiteral("noiseSuppressionModeChanged(int)"),
        QStringLiteral("useSimplifiedUiChanged(bool)"),
        QStringLiteral("incomingMultiCallsEnabledChanged(bool)"),
        QStringLiteral("voipIceEnabledChanged(bool)"),
        QStringLiteral("voipStunEnabledChanged(bool)"),
        QStringLiteral("voipStunServerChanged(QString)"),
        QStringLiteral("onSettingsLoaded(SettingsMap)"),
        QStringLiteral("onSettingsSaved(SettingsMap)"),
    };
    for (int index = 0; index < signatures.size(); ++index) {
        const QString &signature = signatures.at(index);
        // A row is a signal unless its name starts with "onSettings", and those two are the
        // private slots.
        QTest::addRow("%d %s", index, qPrintable(signature))
            << index << signature << !signature.startsWith(QLatin1String("onSettings"));
    }
    // Nothing beyond the last row: a method added anywhere moves or adds one.
    QTest::newRow("end") << int(signatures.size()) << QString() << false;
}

void TestSettings::storeMethodsInTheirOrder()
{
    QFETCH(int, index);
    QFETCH(QString, signature);
    QFETCH(bool, isSignal);
    const QMetaObject &meta = Settings::staticMetaObject;
    // Counts only the store's own methods, skipping those inherited from QObject.
    const int count = meta.methodCount() - meta.methodOffset();
    // The end row checks that the store has exactly as many methods as listed.
    if (signature.isEmpty()) {
        QCOMPARE(count, index);
        return;
    }
    // Checked first so that a shorter method list fails with its count rather than reading past
    // the end.
    QVERIFY2(index < count, qPrintable(QStringLiteral("only %1 methods").arg(count)));
    const QMetaMethod method = meta.method(meta.methodOffset() + index);
    QCOMPARE(QString::fromLatin1(method.methodSignature()), signature);
    QCOMPARE(method.methodType(), isSignal ? QMetaMethod::Signal : QMetaMethod::Slot);
    QCOMPARE(method.access(), isSignal ? QMetaMethod::Public : QMetaMethod::Private);
    // Found by its name too, as a connection by name would look it up.
    QCOMPARE(meta.indexOfMethod(QMetaObject::normalizedSignature(qPrintable(signature)).constData()),
             meta.methodOffset() + index);
}

void TestSettings::runIn(const QString &scenario, const QString &home)
{
    // The child runs with HOME set to the given folder and a 60-second limit. Its output is
    // attached to a failure message.
    const ChildScenario::Result result =
        ChildScenario::run(scenario, {}, {{QStringLiteral("HOME"), home}}, 60000);
    QVERIFY2(result.finished && result.exitStatus == QProcess::NormalExit && result.exitCode == 0,
             (result.standardOutput + result.standardError).constData());
}

void TestSettings::scenarios_data()
{
    QTest::addColumn<QString>("scenario");
    QTest::newRow("fresh database") << QStringLiteral("fresh");
}

void TestSettings::scenarios()
{
    QFETCH(QString, scenario);
    // The folder is named after the scenario under the temporary directory. It is made if missing
    // and reused as it is.
    const QString home = QDir::temp().filePath(scenario);
    QVERIFY(QDir().mkpath(home));
    runIn(scenario, home);
}

void TestSettings::burstThenRestartReloads()
{
    // Burst and restart share this folder, so restart reads the file burst wrote.
    const QString home = QDir::temp().filePath(QStringLiteral("burst"));
    QVERIFY(QDir().mkpath(home));
    runIn(QStringLiteral("burst"), home);
    runIn(QStringLiteral("restart"), home);
}

// TestSettings runs as the parent, and runScenario is passed in as the child-side entry.
ZEL_TEST_MAIN_WITH_SCENARIOS(TestSettings, runScenario)
#include "tst_settings.moc"

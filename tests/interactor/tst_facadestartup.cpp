// The facade's staged start from stored state: each case seeds a real
// database file and the user's INI settings in one child process, then
// starts a facade over them in a second one (the settings store and its one
// settingsLoaded belong to the process).
#include "accountcontroller.h"
#include "accountsmodel.h"
#include "bundlesmanager.h"
#include "childscenario.h"
#include "databasecommandbasic.h"
#include "databasepath.h"
#include "databasethreadservice.h"
#include "dbc_accountinserter.h"
#include "dbc_accountremover.h"
#include "eventconstructor.h"
#include "interactor.h"
#include "productapplicationsettings.h"
#include "profilenotificationmodel.h"
#include "settings.h"
#include "testenvironment.h"
#include "typeregistratorprocessor.h"
#include "workplacesavatarsupdater.h"
#include "workplacesstatusupdater.h"

#include <QCoreApplication>
#include <QDir>
#include <QLocale>
#include <QLoggingCategory>
#include <QScopeGuard>
#include <QSemaphore>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include <memory>

namespace {
// The bound for each asynchronous wait inside a child; run() in the parent gives each whole child
// process 60000 ms.
constexpr int kTimeoutMs = 15000;
// The zone seeded into the settings. The start scenario first checks that the current zone differs
// from it, so a match afterwards can only come from the stored value.
const QString kZone = u"b414b5e5-a1f2-467e-9c94-7df3d72bb703"_qs;

// An unset variable reads as an empty string, which every use below treats as "not seeded".
QString env(const char *name)
{
    return qEnvironmentVariable(name);
}

// The INI file named after the organization and application that runScenario sets before any
// scenario runs. The seed writes lastLocale here directly, bypassing Settings.
QSettings userIni()
{
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QCoreApplication::organizationName(),
                     QCoreApplication::applicationName());
}

// Every command posted so far has run and its answer has arrived.
bool settle()
{
    // Posts an empty command after everything already posted. done is set from a slot on receiver,
    // which lives on this thread, so it turns true only once qWaitFor spins the event loop and the
    // answer is delivered. receiver is destroyed on return, so a late answer no longer writes to
    // the dead done.
    bool done = false;
    QObject receiver;
    auto *barrier = new DatabaseCommandBasic;
    QObject::connect(barrier, &DatabaseCommandBasic::resultReady, &receiver, [&done] { done = true; });
    DatabaseThreadService::instanceExecuteCommand(barrier);
    return QTest::qWaitFor([&done] { return done; }, kTimeoutMs);
}

// An empty login gets an empty password, as for the demo account. The result is the new id, or
// -100 on timeout, so a caller's ">= 0" check fails.
int insertAccount(const QString &login,
                  Model::Accounts::Base::Kind kind = Model::Accounts::Base::NOT_VERIFIED)
{
    auto account = Model::Accounts::AccountPtr_t::create();
    account->setLogin(login);
    account->setPassword(login.isEmpty() ? QString() : u"pw-"_qs + login);
    account->setKind(kind);
    auto *inserter = new DBC_AccountInserter(account);
    // The spy exists before the command is posted, so a fast answer cannot be missed;
    // constFirst().constFirst() is the first emission's first argument.
    QSignalSpy newId(inserter, &DBC_AccountInserter::newIdReady);
    DatabaseThreadService::instanceExecuteCommand(inserter);
    return newId.wait(kTimeoutMs) ? newId.constFirst().constFirst().toInt() : -100;
}

// A controller that only records the sign-ins asked of it.
class RecordingAccountController : public AccountController
{
public:
    using AccountController::AccountController;

    void Authorize(const QString &login, const QString &password, bool silent) override
    {
        // Silent is stored as text, so a whole sign-in compares as one QStringList, for example
        // {"bob", "pw-bob", "false"}.
        authorizations.append({login, password, silent ? u"true"_qs : u"false"_qs});
    }
    void Unauthorize() override { }
    // Counted so that ReactionsScenario can see needAccountInfoUpdate reaching the controller.
    void UpdateAccountInfo() override { ++accountInfoUpdates; }
    void saveCurrentAccountId(int) override { }

    QList<QStringList> authorizations;
    int accountInfoUpdates = 0;
};

// The facade with the recording controller in place of the product's.
class RecordingFacade : public Interactor::Interactor
{
public:
    RecordingAccountController &controller()
    {
        // The cast holds because createAccountController below makes the facade's controller a
        // RecordingAccountController.
        return static_cast<RecordingAccountController &>(accountController());
    }

protected:
    AccountController *createAccountController() override { return new RecordingAccountController(this); }
};
} // namespace

// The product's application object is reached by its class name; this one
// only records the languages announced to it.
class Application : public QCoreApplication
{
    Q_OBJECT

public:
    using QCoreApplication::QCoreApplication;
    // Each setLanguage call appends here, so an announcement made twice shows up as a second
    // entry.
    QStringList languages;

public Q_SLOTS:
    void setLanguage(QString language) { languages.append(language); }
};

// ---- child side ---------------------------------------------------------------

class SeedScenario : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Writes settings through Settings and through the INI, inserts alice and bob, then picks the
    // last account according to SEED_LAST. The final settle() makes sure every posted write has
    // run before the process exits.
    void seed()
    {
        QVERIFY(TestEnvironment::homeIsIsolated());
        Settings &settings = Settings::instance();
        QSignalSpy loaded(&settings, &Settings::settingsLoaded);
        // The load may already be over before the spy connects, in which case waiting alone would
        // time out.
        QVERIFY(settings.loadState() == Settings::Loaded || loaded.wait(kTimeoutMs));
        if (!env("SEED_LANGUAGE").isEmpty())
            settings.setLanguage(env("SEED_LANGUAGE"));
        if (!env("SEED_ZONE").isEmpty())
            settings.setApplicationZoneId(env("SEED_ZONE"));
        QSettings ini = userIni();
        // Removing the key, rather than leaving it, clears a value kept from an earlier run in the
        // same home directory.
        if (env("SEED_LAST_LOCALE").isEmpty())
            ini.remove(u"lastLocale"_qs);
        else
            ini.setValue(u"lastLocale"_qs, env("SEED_LAST_LOCALE"));
        ini.sync();

        QVERIFY(insertAccount(u"alice"_qs) >= 0);
        const int bob = insertAccount(u"bob"_qs);
        QVERIFY(bob >= 0);
        const QString last = env("SEED_LAST");
        // "valid" makes bob the last account (2 rows). "demo" adds a third, login-less account and
        // makes it last. "removed" deletes bob but keeps his id as last (1 row left). Any other
        // value stores -1.
        if (last == QLatin1String("valid")) {
            settings.setLastAccountId(bob);
        } else if (last == QLatin1String("demo")) {
            // A demo account has neither a web nor a SIP login.
            const int demo = insertAccount(QString(), Model::Accounts::Base::DEMO);
            QVERIFY(demo >= 0);
            settings.setLastAccountId(demo);
        } else if (last == QLatin1String("removed")) {
            DatabaseThreadService::instanceExecuteCommand(new DBC_AccountRemover(bob));
            settings.setLastAccountId(bob);
        } else {
            settings.setLastAccountId(-1);
        }
        QVERIFY(settle());
    }

    void cleanupTestCase() { DatabaseThreadService::release(); }
};

class StartScenario : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Starts the facade once, checks the order of the stages, the row counts, the sign-ins, the
    // language and the zone, then announces the settings load a second time to prove that nothing
    // runs again.
    void startsOnceFromStoredState()
    {
        auto *application = qobject_cast<Application *>(QCoreApplication::instance());
        QVERIFY(application);
        RecordingFacade facade;
        QSignalSpy initialized(&facade, &Interactor::Interactor::initialized);
        QSignalSpy zoneChanged(&facade, &Interactor::Interactor::applicationZoneChanged);
        QSignalSpy phoneInitialized(&facade, &Interactor::Interactor::phoneInitialized);

        QStringList order;
        connect(&facade.accountsModel(), &QAbstractItemModel::modelReset, this,
                [&order] { order << u"accounts"_qs; });
        connect(&facade, &Interactor::Interactor::phoneInitialized, this, [&order] { order << u"phone"_qs; });
        // Records whether the flag is already set when the signal fires; the check below requires
        // "initialized" to come last.
        connect(&facade, &Interactor::Interactor::initialized, this, [&order, &facade] {
            order << (facade.isInitialized() ? u"initialized"_qs : u"announced before the flag"_qs);
        });

        const QString zoneBefore = ProductApplicationSettings::instance()->getCurrentZoneId();
        QVERIFY(zoneBefore != kZone);
        facade.initialize();
        RecordingAccountController *controller = &facade.controller();
        QTRY_COMPARE_WITH_TIMEOUT(initialized.count(), 1, kTimeoutMs);
        QVERIFY(facade.isInitialized());
        QCOMPARE(order.last(), u"initialized"_qs);
        QVERIFY(order.contains(u"accounts"_qs));
        QVERIFY(order.contains(u"phone"_qs));
        const QString last = env("SEED_LAST");
        // "removed" leaves only alice (1), "demo" adds the demo account (3), and both other cases
        // keep alice and bob (2).
        QCOMPARE(facade.accountsModel().rowCount(),
                 last == QLatin1String("removed")    ? 1
                     : last == QLatin1String("demo") ? 3
                                                     : 2);
        // A demo account, which has no login to sign in with, is current
        // again by its id.
        if (last == QLatin1String("demo")) {
            QTRY_VERIFY_WITH_TIMEOUT(facade.accountsModel().currentItem()
                                         && facade.accountsModel().currentItem()->kind()
                                             == Model::Accounts::Base::DEMO,
                                     kTimeoutMs);
        } else {
            // Even a valid last account is not made current here; it is signed in again instead,
            // as checked below.
            QCOMPARE(facade.accountsModel().currentIndex(), -1);
        }

        // The last account is signed in again, and only a listed one.
        QList<QStringList> expectedSignIns;
        if (env("SEED_LAST") == QLatin1String("valid"))
            expectedSignIns.append({u"bob"_qs, u"pw-bob"_qs, u"false"_qs});
        QCOMPARE(controller->authorizations, expectedSignIns);

        // The parent sets LC_ALL to de_CH, so the system locale differs from the seeded en_US and
        // ru_RU and cannot be mistaken for a stored value.
        const QString language =
            env("EXPECT_LANGUAGE").isEmpty() ? QLocale::system().name() : env("EXPECT_LANGUAGE");
        QCOMPARE(Settings::instance().language(), language);
        // One announcement only, carrying the same language the settings hold.
        QCOMPARE(application->languages, QStringList {language});

        const bool zoneStored = !env("SEED_ZONE").isEmpty();
        QCOMPARE(zoneChanged.count(), zoneStored ? 1 : 0);
        // What is new is offered once the settings are read.
        QVERIFY(facade.profileNotificationsModel().checkExistsNotificationByType(
            ProfileNotificationModel::Feature));
        QCOMPARE(ProductApplicationSettings::instance()->getCurrentZoneId(),
                 zoneStored ? env("SEED_ZONE") : zoneBefore);

        // The store announces its load once; a second announcement must find
        // every stage done.
        emit Settings::instance().settingsLoaded();
        QVERIFY(settle());
        // A fixed wait: proves that the second announcement starts nothing again.
        QTest::qWait(50);
        QCOMPARE(initialized.count(), 1);
        QCOMPARE(phoneInitialized.count(), 1);
        QCOMPARE(zoneChanged.count(), zoneStored ? 1 : 0);
        QCOMPARE(application->languages.size(), 1);
        QCOMPARE(order.count(u"accounts"_qs), 1);
        // Only the feature card is present; the second load added none.
        QCOMPARE(facade.profileNotificationsModel().rowCount(), 1);
        QCOMPARE(controller->authorizations, expectedSignIns);
    }

    void cleanupTestCase() { DatabaseThreadService::release(); }
};

// What the start wires for good, whatever the stages do.
class ReactionsScenario : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The recording controller never signs in by itself, so its authorized and unauthorized
    // signals are emitted by hand to drive the reactions wired at start.
    void signInAndOutReachTheCards()
    {
        RecordingFacade facade;
        QSignalSpy loaded(&Settings::instance(), &Settings::settingsLoaded);
        facade.initialize();
        RecordingAccountController *controller = &facade.controller();
        // The settings' load adds the card of what is new first.
        QVERIFY(loaded.wait(kTimeoutMs));
        ProfileNotificationModel &cards = facade.profileNotificationsModel();
        QCOMPARE(facade.getProfileNotificationsModel(), &cards);
        const auto hasCard = [&cards](ProfileNotificationModel::Type type) {
            return cards.checkExistsNotificationByType(type);
        };

        // Signed in without a current account: nothing to offer.
        emit controller->authorized();
        QVERIFY(!hasCard(ProfileNotificationModel::AccountRequired));

        auto demo = Model::Accounts::AccountPtr_t::create();
        demo->setLogin(u"demo"_qs);
        demo->setKind(Model::Accounts::Base::DEMO);
        auto full = Model::Accounts::AccountPtr_t::create();
        full->setLogin(u"full"_qs);
        full->setKind(Model::Accounts::Base::VERIFIED);
        facade.accountsModel().add(demo);
        facade.accountsModel().add(full);
        // A demo account as current leads to the AccountRequired card after sign-in; a verified
        // one removes it.
        facade.accountsModel().setCurrent(demo);
        emit controller->authorized();
        QVERIFY(hasCard(ProfileNotificationModel::AccountRequired));
        facade.accountsModel().setCurrent(full);
        emit controller->authorized();
        QVERIFY(!hasCard(ProfileNotificationModel::AccountRequired));

        emit controller->phoneNumberStateChanged(AccountController::NotBought);
        // The Number card arrives asynchronously, hence the retrying wait.
        QTRY_VERIFY_WITH_TIMEOUT(hasCard(ProfileNotificationModel::Number), kTimeoutMs);
        QSignalSpy rows(&cards, &ProfileNotificationModel::rowChanged);
        // Sign-out clears every card in a single rowChanged emission.
        emit controller->unauthorized();
        QCOMPARE(cards.rowCount(), 0);
        QCOMPARE(rows.count(), 1);

        emit facade.workplacesStatusUpdater().needAccountInfoUpdate();
        QTRY_COMPARE_WITH_TIMEOUT(controller->accountInfoUpdates, 1, kTimeoutMs);
        // Made once: every later call answers the same service.
        QCOMPARE(&facade.workplacesStatusUpdater(), &facade.workplacesStatusUpdater());
        QCOMPARE(&facade.bundlesManager(), &facade.bundlesManager());
        QCOMPARE(&facade.eventConstructor(), &facade.eventConstructor());
        QCOMPARE(&facade.workplacesAvatarsUpdater(), &facade.workplacesAvatarsUpdater());
    }

    void cleanupTestCase() { DatabaseThreadService::release(); }
};

class UnansweredAccountsScenario : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void neverInitialisedWithoutAccounts()
    {
        RecordingFacade facade;
        // The list's thread never serves events: the accounts read never
        // reaches it, as if the database never answered. Released, the thread
        // hands the list back (only an object's own thread can move it), so
        // that it goes with the facade.
        AccountsModel *accounts = &facade.accountsModel();
        QThread *home = QThread::currentThread();
        QSemaphore release;
        // The thread runs only the function and has no event loop. Its wait is bounded, so it ends
        // even if the guard never releases it.
        std::unique_ptr<QThread> parked(QThread::create([&release, accounts, home] {
            release.tryAcquire(1, 5 * kTimeoutMs);
            accounts->moveToThread(home);
        }));
        // Moved from this thread, which owns the list, before the thread starts.
        accounts->moveToThread(parked.get());
        parked->start();
        // Before the facade goes, whatever the test's outcome.
        const auto handBack = qScopeGuard([&release, &parked] {
            release.release();
            parked->wait();
        });
        QSignalSpy initialized(&facade, &Interactor::Interactor::initialized);
        QSignalSpy phoneInitialized(&facade, &Interactor::Interactor::phoneInitialized);

        facade.initialize();
        RecordingAccountController *controller = &facade.controller();
        // The phone stage does not depend on the accounts list, so it still completes.
        QTRY_COMPARE_WITH_TIMEOUT(phoneInitialized.count(), 1, kTimeoutMs);
        QVERIFY(settle());
        // A fixed wait: proves that the start is not reported without the accounts list.
        QTest::qWait(100);
        // The settings stages did their work all the same.
        QVERIFY(!Settings::instance().language().isEmpty());
        QCOMPARE(initialized.count(), 0);
        QVERIFY(!facade.isInitialized());
        // With no accounts, no last account can be signed in again.
        QVERIFY(controller->authorizations.isEmpty());
    }

    void cleanupTestCase() { DatabaseThreadService::release(); }
};

namespace {
// Builds the Application subclass that StartScenario casts to, and sets the organization and
// application names; the seed and start processes must share these to read the same INI. Only the
// program name reaches qExec, so no other argument goes through QTest's command-line parsing. An
// unknown scenario exits with 2, which the parent reports as a failure.
int runScenario(int argc, char *argv[], const QString &scenario)
{
    Application application(argc, argv);
    QCoreApplication::setApplicationVersion(u"5.24.0.1"_qs);
    QCoreApplication::setOrganizationName(u"ZelTest"_qs);
    QCoreApplication::setApplicationName(u"startup"_qs);
    TypeRegistratorProcessor::instance()->RegisterAllTypes();
    QLoggingCategory::setFilterRules(u"zel.database.debug=false"_qs);
    char *arguments[] = {argv[0]};
    if (scenario == QLatin1String("seed")) {
        SeedScenario test;
        return QTest::qExec(&test, 1, arguments);
    }
    if (scenario == QLatin1String("start")) {
        StartScenario test;
        return QTest::qExec(&test, 1, arguments);
    }
    if (scenario == QLatin1String("reactions")) {
        ReactionsScenario test;
        return QTest::qExec(&test, 1, arguments);
    }
    if (scenario == QLatin1String("unanswered")) {
        UnansweredAccountsScenario test;
        return QTest::qExec(&test, 1, arguments);
    }
    return 2;
}
} // namespace

// ---- parent side --------------------------------------------------------------

class tst_FacadeStartup : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void startsFromStoredState_data();
    void startsFromStoredState();
    void neverInitialisedWhileTheAccountsDoNotArrive();
    void signInAndOutReachTheCards();

private:
    static void run(const QString &scenario, const QMap<QString, QString> &environment);
};

// Runs one child process with a 60000 ms limit. It passes only if the child finished, exited
// normally and returned 0.
void tst_FacadeStartup::run(const QString &scenario, const QMap<QString, QString> &environment)
{
    const ChildScenario::Result result = ChildScenario::run(scenario, {}, environment, 60000);
    // The child's own report says what failed; the message below is cut short.
    if (!result.finished || result.exitCode != 0)
        qWarning().noquote() << result.standardOutput << result.standardError;
    QVERIFY2(result.finished && result.exitStatus == QProcess::NormalExit && result.exitCode == 0,
             (result.standardOutput + result.standardError).constData());
}

void tst_FacadeStartup::startsFromStoredState_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("lastLocale");
    QTest::addColumn<QString>("expectedLanguage"); // empty: the system locale's name
    QTest::addColumn<QString>("lastAccount");
    QTest::addColumn<QString>("zone");

    // Each row seeds a stored language, an INI lastLocale, the last-account case and a zone.
    // expectedLanguage shows which one wins: the stored language first, then the INI locale, then
    // the system locale.
    QTest::newRow("stored language, no last account, zone")
        << u"ru_RU"_qs << u"en_US"_qs << u"ru_RU"_qs << u"none"_qs << kZone;
    QTest::newRow("INI locale, valid last account, no zone")
        << QString() << u"en_US"_qs << u"en_US"_qs << u"valid"_qs << QString();
    QTest::newRow("system locale, removed last account")
        << QString() << QString() << QString() << u"removed"_qs << QString();
    QTest::newRow("stored language, valid last account, zone")
        << u"en_US"_qs << QString() << u"en_US"_qs << u"valid"_qs << kZone;
    QTest::newRow("stored language, demo account last, no zone")
        << u"en_US"_qs << QString() << u"en_US"_qs << u"demo"_qs << QString();
}

void tst_FacadeStartup::startsFromStoredState()
{
    QFETCH(QString, language);
    QFETCH(QString, lastLocale);
    QFETCH(QString, expectedLanguage);
    QFETCH(QString, lastAccount);
    QFETCH(QString, zone);

    // One directory per data tag, with spaces replaced by underscores. Seed and start get the same
    // HOME and XDG_CONFIG_HOME, so the start process reads the files the seed wrote.
    const QString root =
        QDir::temp().filePath(QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'_'));
    QVERIFY(QDir().mkpath(root + u"/home"_qs));
    const QMap<QString, QString> environment {
        {u"HOME"_qs, root + u"/home"_qs},
        {u"XDG_CONFIG_HOME"_qs, root + u"/config"_qs},
        {u"LC_ALL"_qs, u"de_CH.UTF-8"_qs},
        {u"SEED_LANGUAGE"_qs, language},
        {u"SEED_LAST_LOCALE"_qs, lastLocale},
        {u"SEED_LAST"_qs, lastAccount},
        {u"SEED_ZONE"_qs, zone},
        {u"EXPECT_LANGUAGE"_qs, expectedLanguage},
    };
    run(u"seed"_qs, environment);
    run(u"start"_qs, environment);
}

void tst_FacadeStartup::neverInitialisedWhileTheAccountsDoNotArrive()
{
    // A fixed directory, so each run reuses the files an earlier run left there.
    const QString root = QDir::temp().filePath(u"unanswered"_qs);
    QVERIFY(QDir().mkpath(root + u"/home"_qs));
    run(u"unanswered"_qs, {{u"HOME"_qs, root + u"/home"_qs}, {u"XDG_CONFIG_HOME"_qs, root + u"/config"_qs}});
}

void tst_FacadeStartup::signInAndOutReachTheCards()
{
    const QString root = QDir::temp().filePath(u"reactions"_qs);
    QVERIFY(QDir().mkpath(root + u"/home"_qs));
    run(u"reactions"_qs, {{u"HOME"_qs, root + u"/home"_qs}, {u"XDG_CONFIG_HOME"_qs, root + u"/config"_qs}});
}

ZEL_TEST_MAIN_WITH_SCENARIOS(tst_FacadeStartup, runScenario)
#include "tst_facadestartup.moc"

// The application window's start over the database file a run finds: each
// case seeds the file, then starts the window's view model in a child process
// of its own (the settings store and the database belong to the process) and
// reads back which pages the window was told to show and what it was told.
#include "../interactor/actionqueuetesting.h"
#include "accountcontroller.h"
#include "applicationviewmodel.h"
#include "childscenario.h"
#include "databasequeries.h"
#include "databasetestsupport.h"
#include "databasethreadservice.h"
#include "firstlaunchviewmodel.h"
#include "interactor.h"
#include "interactorowner.h"
#include "registertypes.h"
#include "testenvironment.h"
#include "typeregistratorprocessor.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTest>

#include <iostream>

using ViewModel::Application;

namespace {

constexpr int kChildTimeoutMs = 60000;

QString databasePath()
{
    return DatabaseQueries::databasePath();
}

// A database file of the given version with one table of the user's own.
void seedDatabase(int majorVersion, int minorVersion)
{
    InspectionConnection connection(databasePath());
    QVERIFY(connection.isOpen());
    QVERIFY(connection.exec(
        QStringLiteral("CREATE TABLE version (major_id INTEGER, minor_id INTEGER, descr_id TEXT)")));
    QVERIFY(connection.exec(
        QStringLiteral("INSERT INTO version VALUES (%1, %2, 'KOV')").arg(majorVersion).arg(minorVersion)));
    QVERIFY(connection.exec(QStringLiteral("CREATE TABLE notes (note TEXT)")));
}

// The child: the window's two view models as the window makes them; every
// state and alert is written to standard output until the window shows the
// page given as the one argument and the answers under way have arrived.
int runSignInRace(int argc, char *argv[]);

int runScenario(int argc, char *argv[], const QString &scenario)
{
    if (scenario == QLatin1String("sign-in race"))
        return runSignInRace(argc, argv);
    QGuiApplication application(argc, argv);
    const int lastState = QCoreApplication::arguments().value(1).toInt();
    Zadedodev::RegisterTypes();
    TypeRegistratorProcessor::instance()->RegisterAllTypes();
    TypeRegistratorProcessor::destroy();

    bool lastShown = false;
    {
        ViewModel::FirstLaunch firstLaunch;
        Application window;
        QObject::connect(&window, &Application::stateChanged, [&](Application::State state) {
            std::cout << "state " << int(state) << std::endl;
            if (state == Application::StateFirstLaunch)
                firstLaunch.proceedToLogin();
            lastShown = lastShown || int(state) == lastState;
        });
        QObject::connect(&window, &Application::interactorErrorOccured,
                         [](const QString &title, const QString &) {
                             std::cout << "alert " << title.toStdString() << std::endl;
                         });
        (void)QTest::qWaitFor([&lastShown] { return lastShown; }, kChildTimeoutMs - 15000);
        // The answers still on their way (the account controller's state and
        // the saved-accounts check it asks for) may tell the window to show
        // further pages: they are written too. Twice: the check is queued by
        // this thread after the first drain began.
        if (lastShown && !(ActionQueueTesting::drainQueue() && ActionQueueTesting::drainQueue()))
            lastShown = false;
        QCoreApplication::processEvents();
    }
    const bool stopped = Interactor::Owner::instance()->stopWorkerThread(std::chrono::seconds(10));
    DatabaseThreadService::release();
    return lastShown && stopped ? 0 : 1;
}

// The child: on a fresh home the window waits on its first-launch page; the
// account controller then reports "authorizing" and "authorized" at once, as
// a quick first sign-in does. The window must stay signed in, also once the
// saved-accounts check made under "authorizing" has answered: the last state
// it was told is written to standard output.
int runSignInRace(int argc, char *argv[])
{
    QGuiApplication application(argc, argv);
    Zadedodev::RegisterTypes();
    TypeRegistratorProcessor::instance()->RegisterAllTypes();
    TypeRegistratorProcessor::destroy();

    bool answered = false;
    {
        Application window;
        Application::State last = Application::StateSplash;
        QObject::connect(&window, &Application::stateChanged,
                         [&last](Application::State state) { last = state; });
        if (QTest::qWaitFor([&last] { return last == Application::StateFirstLaunch; }, kChildTimeoutMs / 3)) {
            const bool reported = ActionQueueTesting::onFacade([](Interactor::Interactor &facade) {
                AccountController &controller = facade.accountController();
                emit controller.authorizationStateChanged(AccountController::AuthorizingState);
                emit controller.authorizationStateChanged(AccountController::AuthorizedState);
            });
            // Twice: the check is queued by the GUI thread after the first drain began.
            answered = reported
                && QTest::qWaitFor([&last] { return last == Application::StateActivated; }, 10000)
                && ActionQueueTesting::drainQueue() && ActionQueueTesting::drainQueue();
            QCoreApplication::processEvents();
        }
        std::cout << "last " << int(last) << std::endl;
    }
    const bool stopped = Interactor::Owner::instance()->stopWorkerThread(std::chrono::seconds(10));
    DatabaseThreadService::release();
    return answered && stopped ? 0 : 1;
}

} // namespace

class tst_StartStates : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void startOverTheFileFound_data();
    void startOverTheFileFound();
    void quickFirstSignInStaysSignedIn();
};

void tst_StartStates::initTestCase()
{
    QVERIFY(TestEnvironment::homeIsIsolated());
}

void tst_StartStates::init()
{
    const QFileInfo database(databasePath());
    QDir folder(database.absolutePath());
    QVERIFY(folder.mkpath(QStringLiteral(".")));
    for (const QString &name : folder.entryList({database.fileName() + QStringLiteral("*")}, QDir::Files))
        QVERIFY(folder.remove(name));
}

void tst_StartStates::startOverTheFileFound_data()
{
    QTest::addColumn<int>("majorVersion");
    QTest::addColumn<int>("minorVersion");
    // The pages the window was told to show, in order.
    QTest::addColumn<QStringList>("states");
    QTest::addColumn<bool>("alert");

    const QString migration = QString::number(Application::StateDbMigration);
    const QString firstLaunch = QString::number(Application::StateFirstLaunch);
    const QString signIn = QString::number(Application::StateNeedActivation);
    // Once on the sign-in page, the window stays there: the page made anew
    // would lose what the user typed.
    QTest::newRow("fresh home") << -1 << -1 << QStringList {firstLaunch, signIn} << false;
    // The migration page shows while the file is brought up to date.
    QTest::newRow("due for migration") << 4 << 5 << QStringList {migration, firstLaunch, signIn} << false;
    // Written by a later release: set aside, told, and a new start.
    QTest::newRow("cannot be migrated") << 5 << 0 << QStringList {firstLaunch, signIn} << true;
}

void tst_StartStates::startOverTheFileFound()
{
    QFETCH(int, majorVersion);
    QFETCH(int, minorVersion);
    QFETCH(QStringList, states);
    QFETCH(bool, alert);
    if (majorVersion >= 0)
        seedDatabase(majorVersion, minorVersion);

    const ChildScenario::Result child =
        ChildScenario::run(QStringLiteral("start"), {states.constLast()}, {}, kChildTimeoutMs);
    QVERIFY2(child.finished, child.standardError.right(2000).constData());
    const QStringList lines = QString::fromUtf8(child.standardOutput).split(u'\n', Qt::SkipEmptyParts);
    QStringList shown;
    bool alerted = false;
    for (const QString &line : lines) {
        if (line.startsWith(QLatin1String("state ")))
            shown << line.mid(6);
        alerted = alerted || line.startsWith(QLatin1String("alert "));
    }
    QCOMPARE(shown, states);
    QCOMPARE(alerted, alert);
    QCOMPARE(child.exitCode, 0);
}

void tst_StartStates::quickFirstSignInStaysSignedIn()
{
    const ChildScenario::Result child =
        ChildScenario::run(QStringLiteral("sign-in race"), {}, {}, kChildTimeoutMs);
    QVERIFY2(child.finished, child.standardError.right(2000).constData());
    QVERIFY2(child.exitCode == 0, child.standardError.right(2000).constData());
    QVERIFY(QString::fromUtf8(child.standardOutput)
                .split(u'\n', Qt::SkipEmptyParts)
                .contains(QStringLiteral("last %1").arg(int(Application::StateActivated))));
}

ZEL_TEST_MAIN_WITH_SCENARIOS(tst_StartStates, runScenario)
#include "tst_startstates.moc"

/*
 * Checks that the tray menu's Quit entry ends the program with its shutdown steps in a fixed
 * order, and that the tray icon class works when a tray host is present. initTestCase starts an
 * Xvfb display, a private dbus-daemon session bus, and a second copy of this test executable in
 * the watcher scenario, which plays the StatusNotifier watcher and prints "ready". When the
 * program registers its tray item, the watcher prints "item <bus name>". The quit test reads that
 * name, asks the item for its menu path and layout, finds Quit, and sends a clicked event.
 * cleanupTestCase kills the three helper processes.
 */
#include "childscenario.h"
#include "testenvironment.h"
#include "trayicon.h"
#include "zelphoneprocess.h"

#include <QAction>
#include <QApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDeadlineTimer>
#include <QProcessEnvironment>

#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <cstdio>

// A desktop's tray host as the freedesktop StatusNotifier protocol sees it:
// the program registers its tray item with the watcher, and the test clicks
// the item's menu entries through the item's exported menu.
class FakeStatusNotifierWatcher : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierWatcher")
    Q_PROPERTY(bool IsStatusNotifierHostRegistered READ isStatusNotifierHostRegistered)
    Q_PROPERTY(int ProtocolVersion READ protocolVersion)
    Q_PROPERTY(QStringList RegisteredStatusNotifierItems READ registeredItems)

public:
    // Always reports a host, since no real tray host runs on the private bus.
    bool isStatusNotifierHostRegistered() const { return true; }
    int protocolVersion() const { return 0; }
    QStringList registeredItems() const { return m_items; }

public slots:
    // Qt D-Bus fills a trailing QDBusMessage parameter with the incoming call, so it is not part
    // of the D-Bus signature; message.service() is the caller's unique bus name, which the test
    // then addresses.
    void RegisterStatusNotifierItem(const QString &service, const QDBusMessage &message)
    {
        m_items << service;
        // The bus name of the registering connection, where its item lives.
        std::printf("item %s\n", qPrintable(message.service()));
        // stdout is a pipe that the test reads line by line; without the flush the line could stay
        // buffered and the test would time out.
        std::fflush(stdout);
        emit StatusNotifierItemRegistered(service);
    }
    void RegisterStatusNotifierHost(const QString &) { }

signals:
    void StatusNotifierItemRegistered(const QString &service);
    void StatusNotifierItemUnregistered(const QString &service);
    void StatusNotifierHostRegistered();

private:
    // Grows by one on each registration, duplicates included.
    QStringList m_items;
};

namespace {

// Finds the menu entry labelled label in a com.canonical.dbusmenu layout
// (ia{sv}av); 0 when there is none.
int findEntry(const QDBusArgument &layout, const QString &label, int depth = 0)
{
    // Every child must still be read even once a match is found, because the QDBusArgument has to
    // be walked through to endArray and endStructure.
    int id = 0;
    QVariantMap properties;
    int found = 0;
    layout.beginStructure();
    layout >> id;
    layout >> properties;
    // Mnemonic underscores are stripped before comparing, so a label "_Quit" matches "Quit".
    if (properties.value(QStringLiteral("label")).toString().remove(u'_') == label)
        found = id;
    layout.beginArray();
    while (!layout.atEnd()) {
        QDBusVariant child;
        layout >> child;
        // Children deeper than eight levels are read but not searched; the first match found is
        // kept.
        if (!found && depth < 8)
            found = findEntry(qvariant_cast<QDBusArgument>(child.variant()), label, depth + 1);
    }
    layout.endArray();
    layout.endStructure();
    return found;
}

} // namespace

class TestTrayQuit : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void quitFromTheTrayMenuEndsTheProgramInOrder();
    void trayIconWithATrayHost();

private:
    QProcess m_display;
    QString m_displayName;
    QProcess m_bus;
    QString m_address;
    // The program asks the watcher while this process waits for the
    // program, so the watcher answers from a process of its own.
    QProcess m_watcher;
};

void TestTrayQuit::initTestCase()
{
    QVERIFY(TestEnvironment::homeIsIsolated());
    // The offscreen platform has no tray at all; an X server without a
    // window manager is enough for the desktop platform's tray support.
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    QVERIFY2(!xvfb.isEmpty(), "Xvfb is needed (scripts/install-deps.sh installs it)");
    // With -displayfd 1, Xvfb picks a free display number and writes it to its stdout, so the test
    // never guesses a number that is already taken.
    m_display.start(xvfb,
                    {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"),
                     QStringLiteral("tcp"), QStringLiteral("-screen"), QStringLiteral("0"),
                     QStringLiteral("640x480x24")});
    QVERIFY(m_display.waitForStarted(5000));
    const QDeadlineTimer displayDeadline(15000);
    // The loop also stops if Xvfb exits, so a failed start does not wait out the whole deadline.
    while (!m_display.canReadLine() && !displayDeadline.hasExpired()
           && m_display.state() == QProcess::Running)
        m_display.waitForReadyRead(200);
    // A line "99" becomes ":99".
    m_displayName = u':' + QString::fromUtf8(m_display.readLine()).trimmed();
    // Anything longer than the bare colon means a number was read; otherwise Xvfb's stderr is
    // shown.
    QVERIFY2(m_displayName.size() > 1, m_display.readAllStandardError().constData());

    const QString daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
    QVERIFY2(!daemon.isEmpty(), "dbus-daemon is needed (scripts/install-deps.sh installs it)");

    // A private session bus on a socket in this test's own folder.
    m_bus.start(daemon,
                {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address"),
                 QStringLiteral("--address=unix:tmpdir=") + QDir::tempPath()});
    QVERIFY(m_bus.waitForStarted(5000));
    const QDeadlineTimer deadline(10000);
    while (!m_bus.canReadLine() && !deadline.hasExpired())
        m_bus.waitForReadyRead(200);
    m_address = QString::fromUtf8(m_bus.readLine()).trimmed();
    QVERIFY2(!m_address.isEmpty(), m_bus.readAllStandardError().constData());
    // Must come before the first sessionBus() call in this process and before the watcher's
    // environment is taken, so that both use the private bus.
    qputenv("DBUS_SESSION_BUS_ADDRESS", m_address.toUtf8());

    // Read after the qputenv above, so the watcher inherits the private bus address.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(ChildScenario::kScenarioVariable), QStringLiteral("watcher"));
    m_watcher.setProcessEnvironment(environment);
    // Starts this same test executable again; the scenario variable makes it run runScenario's
    // watcher branch.
    m_watcher.start(QCoreApplication::applicationFilePath(), {});
    QVERIFY(m_watcher.waitForStarted(5000));
    const QDeadlineTimer watcherDeadline(10000);
    while (!m_watcher.canReadLine() && !watcherDeadline.hasExpired()
           && m_watcher.state() == QProcess::Running)
        m_watcher.waitForReadyRead(200);
    // The watcher prints "ready" only after it holds its service name, so the program started
    // later finds it.
    QCOMPARE(QString::fromUtf8(m_watcher.readLine()).trimmed(), QStringLiteral("ready"));
}

void TestTrayQuit::cleanupTestCase()
{
    // Each helper is killed rather than asked to stop, and the test waits up to five seconds for
    // each one.
    for (QProcess *process : {&m_watcher, &m_bus, &m_display}) {
        if (process->state() == QProcess::NotRunning)
            continue;
        process->kill();
        process->waitForFinished(5000);
    }
}

void TestTrayQuit::quitFromTheTrayMenuEndsTheProgramInOrder()
{
    QMap<QString, QString> environment {{QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), m_address},
                                        {QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb")},
                                        {QStringLiteral("DISPLAY"), m_displayName}};
#if defined(__SANITIZE_ADDRESS__)
    // Mesa's software GL driver, which the X11 platform loads, keeps two small
    // blocks for good and is unloaded before LeakSanitizer looks, so that its
    // frames cannot be named in the suppressions. The quit order does not
    // depend on GL: the program draws without it here.
    environment.insert(QStringLiteral("QT_XCB_GL_INTEGRATION"), QStringLiteral("none"));
    environment.insert(QStringLiteral("QT_QUICK_BACKEND"), QStringLiteral("software"));
#endif
    // The environment map sends the program to the private bus and the Xvfb display.
    ZelphoneProcess program({}, environment);
    QVERIFY2(program.waitForStarted(), qPrintable(program.log()));
    const QDeadlineTimer itemDeadline(15000);
    // The item line arrives only once the program's tray icon registers with the watcher.
    while (!m_watcher.canReadLine() && !itemDeadline.hasExpired())
        m_watcher.waitForReadyRead(200);
    const QString line = QString::fromUtf8(m_watcher.readLine()).trimmed();
    QVERIFY2(line.startsWith(QLatin1String("item ")), qPrintable(program.log()));
    // Drops the five characters of "item ".
    const QString item = line.mid(5);

    QDBusConnection bus = QDBusConnection::sessionBus();
    QVERIFY2(bus.isConnected(), qPrintable(bus.lastError().message()));
    // Properties.Get returns a variant that wraps an object path, so it is unwrapped twice.
    QDBusMessage getMenu = QDBusMessage::createMethodCall(item, QStringLiteral("/StatusNotifierItem"),
                                                          QStringLiteral("org.freedesktop.DBus.Properties"),
                                                          QStringLiteral("Get"));
    getMenu << QStringLiteral("org.kde.StatusNotifierItem") << QStringLiteral("Menu");
    const QDBusMessage menuReply = bus.call(getMenu, QDBus::Block, 10000);
    QVERIFY2(menuReply.type() == QDBusMessage::ReplyMessage, qPrintable(menuReply.errorMessage()));
    const QString menuPath =
        qvariant_cast<QDBusObjectPath>(qvariant_cast<QDBusVariant>(menuReply.arguments().at(0)).variant())
            .path();
    QVERIFY(!menuPath.isEmpty());

    QDBusMessage getLayout = QDBusMessage::createMethodCall(
        item, menuPath, QStringLiteral("com.canonical.dbusmenu"), QStringLiteral("GetLayout"));
    // GetLayout arguments: parent id 0 (the root), recursion depth -1 for the whole tree, and an
    // empty list for all properties; the layout is the reply's second argument, after the
    // revision.
    getLayout << 0 << -1 << QStringList();
    const QDBusMessage layoutReply = bus.call(getLayout, QDBus::Block, 10000);
    QVERIFY2(layoutReply.type() == QDBusMessage::ReplyMessage, qPrintable(layoutReply.errorMessage()));
    const int quitId =
        findEntry(qvariant_cast<QDBusArgument>(layoutReply.arguments().at(1)), QStringLiteral("Quit"));
    // findEntry returns 0 when there is no match, and 0 is also the root's id, so only a positive
    // id counts.
    QVERIFY2(quitId > 0, "the tray menu has no Quit entry");
    QVERIFY(program.isRunning());

    QDBusMessage click = QDBusMessage::createMethodCall(
        item, menuPath, QStringLiteral("com.canonical.dbusmenu"), QStringLiteral("Event"));
    // dbusmenu Event arguments: item id, event name, a data variant and an unsigned timestamp.
    click << quitId << QStringLiteral("clicked") << QVariant::fromValue(QDBusVariant(0)) << 0u;
    // Not blocking, since the program may end before it sends a reply.
    bus.call(click, QDBus::NoBlock);

    QVERIFY2(program.waitForExit(), qPrintable(program.log()));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
    const QString log = program.log();
    const QStringList markers {QStringLiteral("shutdown: stopping the interactor thread"),
                               QStringLiteral("shutdown: event loop ended with 0"),
                               QStringLiteral("shutdown: database thread released"),
                               QStringLiteral("shutdown: QML engine destroyed"),
                               QStringLiteral("shutdown: destroying the application object")};
    // Starting at -1 makes a missing marker fail too: indexOf gives -1, which is not greater than
    // -1; with markers found at 10 then 40, the second passes because 40 > 10.
    qsizetype previous = -1;
    for (const QString &marker : markers) {
        const qsizetype at = log.indexOf(marker);
        QVERIFY2(at > previous, qPrintable(marker + QStringLiteral(" out of order in:\n") + log));
        previous = at;
    }
    // The program must end through its own quit, not through a termination signal.
    QVERIFY(!log.contains(QLatin1String("termination signal")));
}

void TestTrayQuit::trayIconWithATrayHost()
{
    // The TrayIcon checks need a QApplication on the xcb platform, so they run in a child process
    // on the Xvfb display.
    const ChildScenario::Result result =
        ChildScenario::run(QStringLiteral("tray-icon"), {},
                           {{QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb")},
                            {QStringLiteral("DISPLAY"), m_displayName}});
    QVERIFY(result.finished);
    QVERIFY2(result.exitCode == 0, result.standardError.constData());
}

namespace {

// Returns 1 from the enclosing function, so it can be used only where an int is returned; stderr
// shows the failing condition's text and line.
#define SCENARIO_CHECK(condition)                                                                            \
    do {                                                                                                     \
        if (!(condition)) {                                                                                  \
            std::fprintf(stderr, "check failed: %s (line %d)\n", #condition, __LINE__);                      \
            return 1;                                                                                        \
        }                                                                                                    \
    } while (false)

int trayIconScenario(int argc, char **argv)
{
    QApplication application(argc, argv);
    // Both the Qt check and TrayIcon's own check must see a tray.
    SCENARIO_CHECK(QSystemTrayIcon::isSystemTrayAvailable());
    TrayIcon tray;
    SCENARIO_CHECK(tray.isSystemTrayAvailable());
    SCENARIO_CHECK(tray.quitAction() && tray.restoreAction());
    SCENARIO_CHECK(tray.quitText() == QLatin1String("Quit"));
    SCENARIO_CHECK(tray.restoreText() == QLatin1String("Open"));

    QSignalSpy iconChanged(&tray, &TrayIcon::iconURLChanged);
    tray.setIconURL(QStringLiteral("qrc:/images/trayicon.png"));
    SCENARIO_CHECK(iconChanged.count() == 1);
    // The qrc: scheme is turned into a resource path, so "qrc:/images/trayicon.png" is emitted as
    // ":/images/trayicon.png".
    SCENARIO_CHECK(iconChanged.at(0).at(0).toString() == QLatin1String(":/images/trayicon.png"));
    // An icon from a file has no name, so the same path is applied again.
    tray.setIconURL(QStringLiteral("qrc:/images/trayicon.png"));
    SCENARIO_CHECK(iconChanged.count() == 2);

    QSignalSpy restoreChanged(&tray, &TrayIcon::restoreTextChanged);
    tray.setRestoreText(QStringLiteral("Open"));
    // Setting the text it already holds emits nothing.
    SCENARIO_CHECK(restoreChanged.isEmpty());
    tray.setRestoreText(QStringLiteral("Restore"));
    SCENARIO_CHECK(restoreChanged.count() == 1 && tray.restoreText() == QLatin1String("Restore"));

    QSignalSpy showWindow(&tray, &TrayIcon::showWindow);
    // Calls the slot by name through the meta-object; invokeMethod returns false if no matching
    // slot exists, which fails the check.
    const auto activate = [&tray](QSystemTrayIcon::ActivationReason reason) {
        return QMetaObject::invokeMethod(&tray, "onTrayIconActivated",
                                         Q_ARG(QSystemTrayIcon::ActivationReason, reason));
    };
    SCENARIO_CHECK(activate(QSystemTrayIcon::Trigger));
    SCENARIO_CHECK(activate(QSystemTrayIcon::DoubleClick));
    SCENARIO_CHECK(activate(QSystemTrayIcon::Context));
    SCENARIO_CHECK(activate(QSystemTrayIcon::MiddleClick));
    // Of the four activation reasons, exactly two must ask for the window.
    SCENARIO_CHECK(showWindow.count() == 2);
    tray.restoreAction()->trigger();
    // The restore action asks for the window as well.
    SCENARIO_CHECK(showWindow.count() == 3);

    // Quit is queued: the click handling returns before the loop ends.
    bool quitDuringTrigger = false;
    QObject::connect(&application, &QCoreApplication::aboutToQuit,
                     [&quitDuringTrigger] { quitDuringTrigger = true; });
    // If aboutToQuit fires while trigger() is still running, the quit was not queued, and the
    // scenario exits with 4.
    QTimer::singleShot(0, tray.quitAction(), [&] {
        tray.quitAction()->trigger();
        if (quitDuringTrigger)
            QCoreApplication::exit(4);
    });
    // Exit code 3 if no quit arrives within ten seconds.
    QTimer::singleShot(10000, &application, [] { QCoreApplication::exit(3); });
    return QCoreApplication::exec();
}

// Exit code 2 means an unknown scenario, and 3 means the watcher could not claim its object path
// or service name.
int runScenario(int argc, char **argv, const QString &scenario)
{
    if (scenario == QLatin1String("tray-icon"))
        return trayIconScenario(argc, argv);
    if (scenario != QLatin1String("watcher"))
        return 2;
    QCoreApplication application(argc, argv);
    FakeStatusNotifierWatcher watcher;
    QDBusConnection bus = QDBusConnection::sessionBus();
    // The program looks the watcher up by this service name, so both the object and the name must
    // be registered.
    if (!bus.registerObject(QStringLiteral("/StatusNotifierWatcher"), &watcher,
                            QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals
                                | QDBusConnection::ExportAllProperties)
        || !bus.registerService(QStringLiteral("org.kde.StatusNotifierWatcher")))
        return 3;
    std::printf("ready\n");
    std::fflush(stdout);
    // Ended by the test; the limit only guards against a lost parent.
    QTimer::singleShot(120000, &application, &QCoreApplication::quit);
    return QCoreApplication::exec();
}
} // namespace

ZEL_TEST_MAIN_WITH_SCENARIOS(TestTrayQuit, runScenario)
#include "tst_trayquit.moc"

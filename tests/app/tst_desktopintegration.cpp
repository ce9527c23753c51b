/*
 * Tests the program's desktop integration inside an isolated home. It covers claiming the tel,
 * callto and sip URL schemes through MacHelper, which writes a launcher entry and edits the MIME
 * associations list; turning autostart on and off through AutostartHelper; the quoting of the Exec
 * program path; and TrayIcon when no tray exists. Paths come from DesktopEntry and follow
 * XDG_DATA_HOME and XDG_CONFIG_HOME. initTestCase refuses to run unless the home is isolated, and
 * cleanup() removes the launcher, the list and the autostart entry after each test, so every test
 * starts from none of them.
 */
#include "autostarthelper.h"
#include "desktopentry.h"
#include "machelper.h"
#include "testenvironment.h"
#include "trayicon.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTest>

namespace {

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Writes through DesktopEntry::writeFile and returns whether it succeeded, so tests can assert
// that their fixture files were written.
bool writeAll(const QString &path, const QByteArray &content)
{
    return DesktopEntry::writeFile(path, content);
}

} // namespace

class TestDesktopIntegration : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void claimsUrlSchemes();
    void claimKeepsOtherProgramsAssociations();
    void claimIsStable();

    void autostartOnAndOff();
    void autostartOffWithoutEntryAnnouncesNothing();
    void autostartIgnoresASiblingProgram();
    void autostartHonoursDisabledEntries_data();
    void autostartHonoursDisabledEntries();
    void failedAutostartIsNotAnnouncedAsOn();

    void execArgumentRoundTrip_data();
    void execArgumentRoundTrip();

    void trayIconIsInertWithoutATray();
};

void TestDesktopIntegration::initTestCase()
{
    QVERIFY(TestEnvironment::homeIsIsolated());
}

void TestDesktopIntegration::cleanup()
{
    QFile::remove(DesktopEntry::launcherPath());
    QFile::remove(DesktopEntry::mimeAppsListPath());
    // removeRecursively clears a normal autostart folder. The QFile::remove after it deletes the
    // plain file that failedAutostartIsNotAnnouncedAsOn puts in the folder's place.
    QDir(QFileInfo(DesktopEntry::autostartPath()).absolutePath()).removeRecursively();
    QFile::remove(QFileInfo(DesktopEntry::autostartPath()).absolutePath());
}

void TestDesktopIntegration::claimsUrlSchemes()
{
    MacHelper::instance()->setUrlHandlers();

    const QString launcher = DesktopEntry::launcherPath();
    // The launcher lives under XDG_DATA_HOME/applications, which the isolated environment sets.
    QVERIFY(launcher.startsWith(qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/applications/")));
    QCOMPARE(DesktopEntry::readKey(launcher, QStringLiteral("MimeType")),
             QStringLiteral("x-scheme-handler/tel;x-scheme-handler/callto;x-scheme-handler/sip;"));
    QCOMPARE(DesktopEntry::readKey(launcher, QStringLiteral("Type")), QStringLiteral("Application"));
    const QString exec = DesktopEntry::readKey(launcher, QStringLiteral("Exec"));
    // Exec ends with the %u field code for the URL, and the program before it parses back to this
    // test binary's own path.
    QVERIFY2(exec.endsWith(QStringLiteral(" %u")), qPrintable(exec));
    QCOMPARE(DesktopEntry::execProgram(exec), QCoreApplication::applicationFilePath());

    const QString list = QString::fromUtf8(readAll(DesktopEntry::mimeAppsListPath()));
    QVERIFY(DesktopEntry::mimeAppsListPath().startsWith(qEnvironmentVariable("XDG_CONFIG_HOME") + u'/'));
    // Each claimed scheme maps to the program's desktop file in the list and reports as the
    // default handler; an unclaimed scheme such as https does not.
    for (const QString &scheme : {QStringLiteral("tel"), QStringLiteral("callto"), QStringLiteral("sip")}) {
        QVERIFY2(list.contains(QStringLiteral("x-scheme-handler/%1=zelphone.desktop;").arg(scheme)),
                 qPrintable(list));
        QVERIFY(MacHelper::instance()->isDefaultUrlHandler(scheme));
    }
    QVERIFY(!MacHelper::instance()->isDefaultUrlHandler(QStringLiteral("https")));
    QVERIFY(list.indexOf(QLatin1String("[Default Applications]")) >= 0);
    QVERIFY(list.indexOf(QLatin1String("[Added Associations]")) >= 0);
}

void TestDesktopIntegration::claimKeepsOtherProgramsAssociations()
{
    // A list that already holds other programs' entries in all three sections, including another
    // handler for tel in both Default Applications and Added Associations.
    QVERIFY(writeAll(DesktopEntry::mimeAppsListPath(),
                     "# kept comment\n"
                     "[Default Applications]\n"
                     "text/html=firefox.desktop;\n"
                     "x-scheme-handler/tel=otherphone.desktop;\n"
                     "\n"
                     "[Added Associations]\n"
                     "x-scheme-handler/tel=otherphone.desktop;\n"
                     "image/png=viewer.desktop;\n"
                     "\n"
                     "[Removed Associations]\n"
                     "text/plain=editor.desktop;\n"));
    MacHelper::instance()->setUrlHandlers();

    const QString list = QString::fromUtf8(readAll(DesktopEntry::mimeAppsListPath()));
    // The comment, the unrelated types and the Removed Associations section survive unchanged.
    QVERIFY(list.startsWith(QLatin1String("# kept comment\n")));
    QVERIFY(list.contains(QLatin1String("text/html=firefox.desktop;")));
    QVERIFY(list.contains(QLatin1String("image/png=viewer.desktop;")));
    QVERIFY(list.contains(QLatin1String("[Removed Associations]\ntext/plain=editor.desktop;")));
    // tel's default now names this program alone.
    QVERIFY(list.contains(QLatin1String("x-scheme-handler/tel=zelphone.desktop;\n")));
    // Still offered as an alternative, after this program.
    QVERIFY(list.contains(QLatin1String("x-scheme-handler/tel=zelphone.desktop;otherphone.desktop;")));
    // The existing section is edited in place, not added a second time.
    QCOMPARE(list.count(QLatin1String("[Default Applications]")), 1);
    QVERIFY(MacHelper::instance()->isDefaultUrlHandler(QStringLiteral("tel")));
}

// Claiming twice leaves both files byte for byte the same, so repeated claims add no duplicate
// entries.
void TestDesktopIntegration::claimIsStable()
{
    MacHelper::instance()->setUrlHandlers();
    const QByteArray launcher = readAll(DesktopEntry::launcherPath());
    const QByteArray list = readAll(DesktopEntry::mimeAppsListPath());
    MacHelper::instance()->setUrlHandlers();
    QCOMPARE(readAll(DesktopEntry::launcherPath()), launcher);
    QCOMPARE(readAll(DesktopEntry::mimeAppsListPath()), list);
}

void TestDesktopIntegration::autostartOnAndOff()
{
    AutostartHelper *helper = AutostartHelper::instance();
    QSignalSpy changed(helper, &AutostartHelper::autostartChanged);
    // Autostart is available but starts off, since cleanup left no entry.
    QVERIFY(helper->isAutostartEnabled());
    QVERIFY(!helper->isAutostartOn());

    helper->setAutostart(true);
    // Each change emits autostartChanged once, carrying the new state.
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).toBool(), true);
    QVERIFY(helper->isAutostartOn());
    QVERIFY(DesktopEntry::autostartPath().startsWith(qEnvironmentVariable("XDG_CONFIG_HOME")
                                                     + QStringLiteral("/autostart/")));
    QCOMPARE(DesktopEntry::execProgram(
                 DesktopEntry::readKey(DesktopEntry::autostartPath(), QStringLiteral("Exec"))),
             QCoreApplication::applicationFilePath());

    helper->setAutostart(false);
    QCOMPARE(changed.count(), 2);
    QCOMPARE(changed.at(1).at(0).toBool(), false);
    QVERIFY(!helper->isAutostartOn());
    // Turning autostart off removes the entry file.
    QVERIFY(!QFile::exists(DesktopEntry::autostartPath()));
}

void TestDesktopIntegration::autostartOffWithoutEntryAnnouncesNothing()
{
    QSignalSpy changed(AutostartHelper::instance(), &AutostartHelper::autostartChanged);
    AutostartHelper::instance()->setAutostartOff();
    // Turning off what is already off emits nothing.
    QCOMPARE(changed.count(), 0);
}

void TestDesktopIntegration::autostartIgnoresASiblingProgram()
{
    // Another installation whose path extends ours is not this program.
    const QByteArray sibling = "[Desktop Entry]\nType=Application\nExec="
        + QFile::encodeName(QCoreApplication::applicationFilePath()) + "-beta\n";
    // Exec names this program's path with -beta appended, so matching on a path prefix would
    // wrongly claim it. The entry must be neither reported as on nor removed, and its bytes must
    // stay as written.
    QVERIFY(writeAll(DesktopEntry::autostartPath(), sibling));
    QSignalSpy changed(AutostartHelper::instance(), &AutostartHelper::autostartChanged);
    QVERIFY(!AutostartHelper::instance()->isAutostartOn());
    AutostartHelper::instance()->setAutostartOff();
    QCOMPARE(changed.count(), 0);
    QCOMPARE(readAll(DesktopEntry::autostartPath()), sibling);
}

void TestDesktopIntegration::autostartHonoursDisabledEntries_data()
{
    QTest::addColumn<QByteArray>("extraLine");
    QTest::addColumn<bool>("on");
    // An entry naming this program counts as on unless it also sets Hidden=true or the
    // desktop-specific enabled key to false.
    QTest::newRow("plain") << QByteArray() << true;
    QTest::newRow("hidden") << QByteArray("Hidden=true\n") << false;
    QTest::newRow("disabled") << QByteArray("X-GNOME-Autostart-enabled=false\n") << false;
}

void TestDesktopIntegration::autostartHonoursDisabledEntries()
{
    QFETCH(QByteArray, extraLine);
    // Exec uses the same quoting the program writes, so only the extra line decides the outcome.
    QVERIFY(writeAll(DesktopEntry::autostartPath(),
                     "[Desktop Entry]\nType=Application\nExec="
                         + DesktopEntry::quotedExecArgument(QCoreApplication::applicationFilePath()).toUtf8()
                         + "\n" + extraLine));
    QTEST(AutostartHelper::instance()->isAutostartOn(), "on");
}

void TestDesktopIntegration::failedAutostartIsNotAnnouncedAsOn()
{
    // A file where the autostart folder belongs makes the entry unwritable.
    const QString folder = QFileInfo(DesktopEntry::autostartPath()).absolutePath();
    QDir(folder).removeRecursively();
    // A plain file at the folder's path makes creating the entry fail.
    QVERIFY(writeAll(folder, "not a folder"));

    QSignalSpy changed(AutostartHelper::instance(), &AutostartHelper::autostartChanged);
    // ignoreMessage hides the expected warning, and it also fails the test if no warning matching
    // "cannot write" is emitted.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("cannot write")));
    AutostartHelper::instance()->setAutostartOn();
    // The failed attempt still emits once, with false, the real state rather than the requested
    // one.
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).toBool(), false);
    QVERIFY(!AutostartHelper::instance()->isAutostartOn());
}

void TestDesktopIntegration::execArgumentRoundTrip_data()
{
    // Each row puts a character that Exec quoting has to handle into the path: a space, a double
    // quote, a dollar sign, a backslash, a percent sign or a backtick.
    QTest::addColumn<QString>("program");
    QTest::newRow("plain") << QStringLiteral("/opt/zel/bin/zelphone");
    QTest::newRow("space") << QStringLiteral("/home/user/My Apps/zelphone");
    QTest::newRow("quote and dollar") << QStringLiteral("/tmp/a\"b$c/zelphone");
    QTest::newRow("backslash") << QStringLiteral("/tmp/a\\b/zelphone");
    QTest::newRow("percent") << QStringLiteral("/tmp/100%/zelphone");
    QTest::newRow("backtick") << QStringLiteral("/tmp/a`b/zelphone");
}

void TestDesktopIntegration::execArgumentRoundTrip()
{
    QFETCH(QString, program);
    // Appends the %u field code as the launcher does. execProgram must strip it and undo the
    // quoting to give back the exact path.
    const QString exec = DesktopEntry::quotedExecArgument(program) + QStringLiteral(" %u");
    QCOMPARE(DesktopEntry::execProgram(exec), program);
}

void TestDesktopIntegration::trayIconIsInertWithoutATray()
{
    // Meaningful only where no system tray exists, so it is skipped elsewhere.
    if (QSystemTrayIcon::isSystemTrayAvailable())
        QSKIP("a system tray is available here");
    TrayIcon tray;
    QSignalSpy iconChanged(&tray, &TrayIcon::iconURLChanged);
    QSignalSpy quitChanged(&tray, &TrayIcon::quitTextChanged);
    QVERIFY(!tray.isSystemTrayAvailable());
    // Without a tray, both setters are ignored: the values stay empty, no change signal fires and
    // no quit action is made.
    tray.setIconURL(QStringLiteral("qrc:/images/trayicon.png"));
    tray.setQuitText(QStringLiteral("Quit"));
    QVERIFY(tray.iconURL().isEmpty());
    QVERIFY(tray.quitText().isEmpty());
    QVERIFY(!tray.quitAction());
    QCOMPARE(iconChanged.count(), 0);
    QCOMPARE(quitChanged.count(), 0);
}

QTEST_MAIN(TestDesktopIntegration)
#include "tst_desktopintegration.moc"

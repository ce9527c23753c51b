// The interface language across starts of the real program window: a choice
// made on the settings page holds after a restart, and a first start follows
// the system's language. Each start runs in a child process of its own, as
// the program does.
#include "childscenario.h"
#include "databasepath.h"
#include "shell/application.h"
#include "shell/programwindow.h"
#include "testenvironment.h"

#include <QDateTime>
#include <QFile>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QSettings>
#include <QTest>
#include <QTimer>

#include <cstdio>

namespace {

QSettings userSettings()
{
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QCoreApplication::organizationName(),
                     QCoreApplication::applicationName());
}

// What the settings page does when the user picks a language, and nothing
// else: the application object switches and remembers it.
int chooseLanguage(int argc, char **argv, const QString &language)
{
    std::unique_ptr<Application> application = Application::createApplication(argc, argv);
    QQmlEngine engine;
    application->setQmlEngine(&engine);
    application->setLanguage(language);
    return 0;
}

// The program's start up to its sign-in page; prints what the page says and
// what the start left stored, then quits the way the program does.
int start(int argc, char **argv)
{
    ProgramWindow window;
    std::unique_ptr<Application> application = Application::createApplication(argc, argv);
    window.stopInteractorOnQuit(*application);
    if (!window.load(*application, QDateTime::currentDateTime()))
        return 3;
    QString shown;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&window, &shown] {
        const QObject *button = window.window()->findChild<QObject *>(QStringLiteral("signInButton"));
        if (!button || !button->property("visible").toBool())
            return;
        shown = button->property("text").toString();
        QCoreApplication::quit();
    });
    poll.start(50);
    QTimer::singleShot(20000, QCoreApplication::instance(), &QCoreApplication::quit);
    window.exec();
    window.unload();
    std::printf("shown=%s\nlocale=%s\nstored=%s\n", qPrintable(shown), qPrintable(QLocale().name()),
                qPrintable(userSettings().value(Application::kLastLocaleKey).toString()));
    std::fflush(stdout);
    application.reset();
    return shown.isEmpty() ? 4 : 0;
}

QString reportLines(const QString &output)
{
    static const QRegularExpression reportLine(QStringLiteral("^(shown|locale|stored)=.*$"),
                                               QRegularExpression::MultilineOption);
    QStringList lines;
    for (auto match = reportLine.globalMatch(output); match.hasNext();)
        lines << match.next().captured();
    return lines.isEmpty() ? QStringLiteral("no report from the start") : lines.join(u'\n');
}

int runScenario(int argc, char **argv, const QString &scenario)
{
    if (scenario.startsWith(QLatin1String("choose:")))
        return chooseLanguage(argc, argv, scenario.mid(7));
    if (scenario == QLatin1String("start"))
        return start(argc, argv);
    return 2;
}

} // namespace

class TestUiLanguage : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void startsInTheRememberedOrSystemLanguage_data();
    void startsInTheRememberedOrSystemLanguage();

private:
    QString settingsFile() const;
};

QString TestUiLanguage::settingsFile() const
{
    return userSettings().fileName();
}

// Every start begins without a remembered language: neither the INI entry
// nor the language a previous start stored in the program's database, which
// a start prefers to both.
void TestUiLanguage::init()
{
    QVERIFY(TestEnvironment::homeIsIsolated());
    QFile::remove(settingsFile());
    QVERIFY(!QFile::exists(settingsFile()));
    const QString database = DatabasePath::get();
    for (const QString &suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
        QFile::remove(database + suffix);
    QVERIFY(!QFile::exists(database));
}

void TestUiLanguage::startsInTheRememberedOrSystemLanguage_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("systemLanguage");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("locale");
    const QString russian = QStringLiteral("Войти");
    const QString english = QStringLiteral("Sign in");
    QTest::newRow("Russian chosen, English system") << "ru_RU"
                                                    << "en_US.UTF-8" << russian << "ru_RU";
    QTest::newRow("English chosen, Russian system") << "en_US"
                                                    << "ru_RU.UTF-8" << english << "en_US";
    QTest::newRow("first start, Russian system") << ""
                                                 << "ru_RU.UTF-8" << russian << "ru_RU";
    QTest::newRow("first start, German system") << ""
                                                << "de_DE.UTF-8" << english << "en_US";
}

void TestUiLanguage::startsInTheRememberedOrSystemLanguage()
{
    QFETCH(QString, chosen);
    QFETCH(QString, systemLanguage);
    QFETCH(QString, shown);
    QFETCH(QString, locale);
    const QMap<QString, QString> system {{QStringLiteral("LC_ALL"), systemLanguage},
                                         {QStringLiteral("LANG"), systemLanguage},
                                         {QStringLiteral("LANGUAGE"), QString()}};
    if (!chosen.isEmpty()) {
        const ChildScenario::Result choice =
            ChildScenario::run(QStringLiteral("choose:") + chosen, {}, system);
        QVERIFY(choice.finished);
        QVERIFY2(choice.exitCode == 0, choice.standardError.constData());
    }

    const ChildScenario::Result started = ChildScenario::run(QStringLiteral("start"), {}, system, 60000);
    QVERIFY2(started.finished, started.standardError.constData());
    QVERIFY2(started.exitCode == 0, started.standardError.constData());
    const QString output = QString::fromUtf8(started.standardOutput);
    // Only the start's own report: the library's log on the same output
    // would crowd it out of the failure message.
    const QString report = reportLines(output);
    QVERIFY2(output.contains(QStringLiteral("shown=%1\n").arg(shown)), qPrintable(report));
    QVERIFY2(output.contains(QStringLiteral("locale=%1\n").arg(locale)), qPrintable(report));
    // The start remembers what it applied: the next one starts the same.
    QVERIFY2(output.contains(QStringLiteral("stored=%1\n").arg(locale)), qPrintable(report));
}

ZEL_TEST_MAIN_WITH_SCENARIOS(TestUiLanguage, runScenario)
#include "tst_uilanguage.moc"

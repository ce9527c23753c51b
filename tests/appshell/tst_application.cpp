/*
 * Each row of the table is run by ChildScenario::run in a process of its own, with the row's
 * arguments on its command line. In the child, runScenario builds the Application from argc and
 * argv, calls the scenario function named by the row, and returns its result as the exit code: 0
 * if every check held, 1 if a SCENARIO_CHECK failed, 2 if the name is unknown. The parent sees
 * only whether the child finished, its exit code and its standard error. Rows run in table order,
 * so the first-start row runs before the not-first-start row, which comes last.
 */
#include "backkeyhandler.h"
#include "childscenario.h"
#include "commandlineparser.h"
#include "shell/application.h"
#include "testenvironment.h"

#include <QFileOpenEvent>
#include <QKeyEvent>
#include <QQmlEngine>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>

// The application object is the process's one QApplication and processes the
// command line, so each case runs in a child process of its own.
class TestApplication : public QObject
{
    Q_OBJECT

private slots:
    void scenarios_data();
    void scenarios();
};

void TestApplication::scenarios_data()
{
    QTest::addColumn<QString>("scenario");
    QTest::addColumn<QStringList>("arguments");
    // First: the other scenarios create the configuration folder.
    QTest::newRow("first start") << QStringLiteral("first-start") << QStringList {};
    QTest::newRow("file-open URL") << QStringLiteral("file-open") << QStringList {QStringLiteral("555")};
    QTest::newRow("back key") << QStringLiteral("back-key") << QStringList {};
    QTest::newRow("language needs an engine") << QStringLiteral("language-without-engine") << QStringList {};
    QTest::newRow("not the first start") << QStringLiteral("not-first-start") << QStringList {};
}

void TestApplication::scenarios()
{
    QFETCH(QString, scenario);
    QFETCH(QStringList, arguments);
    QVERIFY(TestEnvironment::homeIsIsolated());
    // A failing child's standard error carries the SCENARIO_CHECK message, and QVERIFY2 shows it
    // as the failure text.
    const ChildScenario::Result result = ChildScenario::run(scenario, arguments);
    QVERIFY(result.finished);
    QVERIFY2(result.exitCode == 0, result.standardError.constData());
}

namespace {

// Returns 1 from the enclosing function, so it can be used only in functions that return int; the
// condition's text and line go to standard error for the parent to report.
#define SCENARIO_CHECK(condition)                                                                            \
    do {                                                                                                     \
        if (!(condition)) {                                                                                  \
            std::fprintf(stderr, "check failed: %s (line %d)\n", #condition, __LINE__);                      \
            return 1;                                                                                        \
        }                                                                                                    \
    } while (false)

// Records the events that reach it.
class EventRecorder : public QObject
{
public:
    QList<QEvent::Type> seen;
    // Records each event before passing it on to QObject::event, so seen tells whether the
    // application let an event reach this object.
    bool event(QEvent *event) override
    {
        seen.append(event->type());
        return QObject::event(event);
    }
};

int fileOpen(Application &application)
{
    QSignalSpy gotUrl(&application, &Application::gotUrl);
    // The "555" is the argument given to the file-open row.
    SCENARIO_CHECK(application.numberToDial() == QLatin1String("555"));
    // A file-open event with an empty URL must not emit gotUrl.
    QFileOpenEvent empty {QUrl()};
    QCoreApplication::sendEvent(&application, &empty);
    SCENARIO_CHECK(gotUrl.isEmpty());

    const QUrl url(QStringLiteral("tel:+74951234567"));
    QFileOpenEvent opened(url);
    SCENARIO_CHECK(QCoreApplication::sendEvent(&application, &opened));
    SCENARIO_CHECK(gotUrl.count() == 1);
    SCENARIO_CHECK(gotUrl.at(0).at(0).toString() == url.toString());
    // The URL wins over the number from the command line from now on.
    SCENARIO_CHECK(application.numberToDial() == url.toString());
    return 0;
}

int backKey(Application &application)
{
    int asked = 0;
    // The comma expression counts the call and then returns false, so the handler declines every
    // back request.
    BackKeyHandler handler([&asked] { return ++asked, false; });
    EventRecorder target;
    QSignalSpy newEvent(&application, &Application::newEvent);

    // Pressing Escape does not consult the handler and reaches the target.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(&target, &press);
    SCENARIO_CHECK(asked == 0);
    SCENARIO_CHECK(target.seen.contains(QEvent::KeyPress));

    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(&target, &release);
    SCENARIO_CHECK(asked == 1);
    // Taken by the application, even though no handler took it.
    SCENARIO_CHECK(!target.seen.contains(QEvent::KeyRelease));

    QKeyEvent back(QEvent::KeyRelease, Qt::Key_Back, Qt::NoModifier);
    QCoreApplication::sendEvent(&target, &back);
    SCENARIO_CHECK(asked == 2);

    // A key other than Escape or Back is neither offered to the handler nor kept from the target.
    QKeyEvent other(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier);
    QCoreApplication::sendEvent(&target, &other);
    SCENARIO_CHECK(asked == 2);
    SCENARIO_CHECK(target.seen.contains(QEvent::KeyRelease));
    // The four events sent above are expected in newEvent; other events may add to the count.
    SCENARIO_CHECK(newEvent.count() >= 4);
    return 0;
}

int languageWithoutEngine(Application &application)
{
    // With no QML engine set, the language is not stored under kLastLocaleKey.
    application.setLanguage(QStringLiteral("ru_RU"));
    QSettings settings(QSettings::IniFormat, QSettings::UserScope, QCoreApplication::organizationName(),
                       QCoreApplication::applicationName());
    SCENARIO_CHECK(!settings.contains(Application::kLastLocaleKey));

    QQmlEngine engine;
    application.setQmlEngine(&engine);
    application.setLanguage(QString());
    // sync reloads the file, so values written through the application's own QSettings become
    // visible here.
    settings.sync();
    SCENARIO_CHECK(!settings.contains(Application::kLastLocaleKey));
    application.setLanguage(QStringLiteral("ru_RU"));
    settings.sync();
    SCENARIO_CHECK(settings.value(Application::kLastLocaleKey).toString() == QLatin1String("ru_RU"));
    return 0;
}

int firstStart(Application &application)
{
    SCENARIO_CHECK(application.firstStart());
    SCENARIO_CHECK(application.property("firstStart").toBool());
    SCENARIO_CHECK(!application.databaseIsCreated());
    return 0;
}

int notFirstStart(Application &application)
{
    SCENARIO_CHECK(!application.firstStart());
    return 0;
}

int runScenario(int argc, char **argv, const QString &scenario)
{
    // The application is built before the dispatch, so its command-line processing runs for every
    // scenario, unknown ones included.
    std::unique_ptr<Application> application = Application::createApplication(argc, argv);
    if (scenario == QLatin1String("file-open"))
        return fileOpen(*application);
    if (scenario == QLatin1String("back-key"))
        return backKey(*application);
    if (scenario == QLatin1String("language-without-engine"))
        return languageWithoutEngine(*application);
    if (scenario == QLatin1String("first-start"))
        return firstStart(*application);
    if (scenario == QLatin1String("not-first-start"))
        return notFirstStart(*application);
    return 2;
}

} // namespace

ZEL_TEST_MAIN_WITH_SCENARIOS(TestApplication, runScenario)
#include "tst_application.moc"

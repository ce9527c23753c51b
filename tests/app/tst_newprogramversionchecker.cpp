// The version check against the download page of the stand-in.
#include "childscenario.h"
#include "fakenetworkpath.h"
#include "networkaccessibility.h"
#include "newprogramversionchecker.h"
#include "updatetestsupport.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace UpdateTest;

namespace {

// Upper bound for each QTRY wait on the checker's first outcome. The dropped-connection and
// unreachable cases only finish once Qt gives up on the connection.
constexpr int kTimeoutMs = 15000;

// Every outcome one check delivered.
struct Outcomes
{
    // One entry per programVersionResult, holding prefix, version and extension in signal order,
    // so a whole result can be compared against a single QStringList.
    QList<QStringList> results;
    // Only the number of errorOccurred emissions is kept; its arguments are never inspected.
    int errors = 0;

    // The checker is the context object, so both connections go away when the checker is
    // destroyed. Construct this right after the checker and before check(), or an outcome emitted
    // during the call would be lost.
    explicit Outcomes(NewProgramVersionChecker *checker)
    {
        QObject::connect(checker, &NewProgramVersionChecker::programVersionResult, checker,
                         [this](const QString &prefix, const QString &version, const QString &extension) {
                             results.append({prefix, version, extension});
                         });
        QObject::connect(checker, &NewProgramVersionChecker::errorOccurred, checker, [this] { ++errors; });
    }
    // Total signals of both kinds. Tests first wait for this to pass zero, then require exactly 1,
    // which catches a second, late outcome from the same check.
    int count() const { return int(results.size()) + errors; }
};

// Runs in a child process that runScenario selects by name, so its own QCoreApplication, fake path
// and rewritten debug settings stay out of the parent's state. Returns 0 on pass, 1 on a wrong
// outcome and 2 if the settings could not be written.
int emptyPageLinkScenario(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Installs the same wired fake path the parent uses, so the empty page link is the only
    // difference from the parent's runs.
    Platform::FakeNetworkPath path(Platform::NetworkAccessibilityBits::Wired);
    Platform::NetworkAccessibility::setImplFactory(path.factory());
    // Overrides VersionCheckPageLink with an empty text. The base URL given is one no request is
    // expected to reach.
    if (!writeDebugSettings(QUrl(QStringLiteral("http://127.0.0.1:9")),
                            {{QStringLiteral("VersionCheckPageLink"), QString()}}))
        return 2;
    NewProgramVersionChecker checker;
    Outcomes outcomes(&checker);
    // No event loop runs after check(), so only an error emitted synchronously inside the call can
    // satisfy the result below.
    checker.check();
    // Reported during the call, before any request could be made.
    return outcomes.errors == 1 && outcomes.results.isEmpty() ? 0 : 1;
}

// Maps a scenario name to its child entry point. 3 marks an unknown name and stays distinct from
// the scenario's own 1 and 2.
int runScenario(int argc, char **argv, const QString &scenario)
{
    if (scenario == QStringLiteral("emptyPageLink"))
        return emptyPageLinkScenario(argc, argv);
    return 3;
}

} // namespace

// Drives NewProgramVersionChecker against answers that m_standIn serves for kPagePath. Each slot
// builds its own checker, and Qt runs the slots in declaration order, which
// unreachablePageIsOneError relies on.
class TestNewProgramVersionChecker : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void pageAnswers_data();
    void pageAnswers();
    void unreachablePageIsOneError();
    void emptyPageLinkIsAnErrorWithoutRequest();

private:
    // Holds m_standIn's working files and the child process's home folder.
    QTemporaryDir m_work;
    StandInProcess m_standIn;
    Platform::FakeNetworkPath m_path {Platform::NetworkAccessibilityBits::Wired};
};

void TestNewProgramVersionChecker::initTestCase()
{
    QVERIFY(m_work.isValid());
    Platform::NetworkAccessibility::setImplFactory(m_path.factory());
    // Starts with an empty scenario. pageAnswers installs each row's answer before its check.
    QVERIFY2(m_standIn.start(QJsonObject(), m_work.path()), qPrintable(m_standIn.errorText()));
    QVERIFY(writeDebugSettings(m_standIn.baseUrl()));
}

// Each row gives the JSON answer served for the page and the expected result. Links resolve
// against the page URL: "old/…" gives "/updates/old/" and a bare file name gives "/updates/", so
// the page sits under /updates/.
void TestNewProgramVersionChecker::pageAnswers_data()
{
    QTest::addColumn<QJsonObject>("answer");
    QTest::addColumn<QString>("prefix"); // relative to the stand-in; empty when no result comes
    QTest::addColumn<QString>("version");

    const QString list = QStringLiteral("<html><body><h1>Downloads</h1>\n"
                                        "<p><a href=\"%1\">Desktop</a></p>\n</body></html>");
    // The %1 inside the link is left in the text. pageAnswers replaces it with m_standIn's base
    // URL, which is only known after start.
    QTest::newRow("newer version, absolute link")
        << page(list.arg(QStringLiteral("%1/files/ZelPbx-5.25.0.1.deb"))) << QStringLiteral("/files/")
        << QStringLiteral("5.25.0.1");
    // Equal and older versions still produce a result, so the checker reports any matching link
    // and leaves version comparison to its caller.
    QTest::newRow("same version") << page(list.arg(QStringLiteral("/pkg/ZelBusiness-5.24.0.1.deb")))
                                  << QStringLiteral("/pkg/") << QStringLiteral("5.24.0.1");
    QTest::newRow("older version, relative link") << page(list.arg(QStringLiteral("old/ZelPbx-5.1.deb")))
                                                  << QStringLiteral("/updates/old/") << QStringLiteral("5.1");
    QTest::newRow("link beside the page") << page(list.arg(QStringLiteral("ZelPbx-6.0.deb")))
                                          << QStringLiteral("/updates/") << QStringLiteral("6.0");
    QTest::newRow("malformed page") << page(QStringLiteral("<html><body>Down for maintenance</bo"))
                                    << QString() << QString();
    // A link that does not end in the expected package suffix gives no match, and the check ends
    // in one error.
    QTest::newRow("package of another platform")
        << page(list.arg(QStringLiteral("ZelPbx-6.0.dmg"))) << QString() << QString();
    // A failed answer is a failure even when its body would match.
    QTest::newRow("error page that matches")
        << page(list.arg(QStringLiteral("ZelPbx-6.0.deb")), 404) << QString() << QString();
    QTest::newRow("server error") << page(QStringLiteral("oops"), 503) << QString() << QString();
    // This answer has no body, so pageAnswers leaves it unchanged.
    QTest::newRow("dropped connection")
        << QJsonObject {{QStringLiteral("drop"), true}} << QString() << QString();
}

void TestNewProgramVersionChecker::pageAnswers()
{
    QFETCH(QJsonObject, answer);
    QFETCH(QString, prefix);
    QFETCH(QString, version);
    const QString base = m_standIn.baseUrl().toString();
    // Only answers with a body get their placeholder filled with the base URL.
    if (answer.contains(QStringLiteral("body")))
        answer.insert(QStringLiteral("body"),
                      answer.value(QStringLiteral("body")).toString().replace(QStringLiteral("%1"), base));
    // Replaces the served paths for this row, leaving only kPagePath with this row's answer.
    QVERIFY(m_standIn.setScenario({{QStringLiteral("paths"), QJsonObject {{kPagePath, answer}}}}));

    NewProgramVersionChecker checker;
    Outcomes outcomes(&checker);
    checker.check();
    QTRY_VERIFY_WITH_TIMEOUT(outcomes.count() > 0, kTimeoutMs);
    // Whatever the reply still had to say has been said by now.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Runs any signal handlers posted by the deletions, so a second outcome would now be counted.
    QCoreApplication::processEvents();

    QCOMPARE(outcomes.count(), 1);
    if (prefix.isEmpty()) {
        QCOMPARE(outcomes.errors, 1);
    } else {
        QCOMPARE(outcomes.results.size(), 1);
        // The expected prefix is absolute, base URL plus the row's path. The extension is always
        // empty in these rows.
        QCOMPARE(outcomes.results.first(), (QStringList {base + prefix, version, QString()}));
    }
    // Qt sends a request once more when the connection closes unanswered.
    const QList<QJsonObject> requests = m_standIn.requestsOf(kPagePath);
    // At least one request must have arrived, and every one of them, retries included, must be a
    // GET.
    QVERIFY(!requests.isEmpty());
    for (const QJsonObject &request : requests)
        QCOMPARE(request.value(QStringLiteral("httpMethod")).toString(), QStringLiteral("GET"));
}

// Stops m_standIn for the rest of the run. It must stay after every slot that needs a served page.
void TestNewProgramVersionChecker::unreachablePageIsOneError()
{
    // With the stand-in gone nothing listens at the page's address.
    m_standIn.stop();
    NewProgramVersionChecker checker;
    Outcomes outcomes(&checker);
    checker.check();
    QTRY_VERIFY_WITH_TIMEOUT(outcomes.count() > 0, kTimeoutMs);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    QCOMPARE(outcomes.errors, 1);
    QVERIFY(outcomes.results.isEmpty());
}

void TestNewProgramVersionChecker::emptyPageLinkIsAnErrorWithoutRequest()
{
    // A fresh home under m_work, so the settings the child writes do not land in the parent's
    // home.
    const QString childHome = m_work.filePath(QStringLiteral("child-home"));
    QVERIFY(QDir().mkpath(childHome));
    const ChildScenario::Result child =
        ChildScenario::run(QStringLiteral("emptyPageLink"), {}, {{QStringLiteral("HOME"), childHome}});
    // finished is false if the child did not end; its standard error then becomes the failure
    // message.
    QVERIFY2(child.finished, child.standardError.constData());
    // 0 is the scenario's own pass code. 1, 2 or 3 point to a wrong outcome, a settings write
    // failure or an unknown name.
    QCOMPARE(child.exitCode, 0);
}

ZEL_TEST_MAIN_WITH_SCENARIOS(TestNewProgramVersionChecker, runScenario)
#include "tst_newprogramversionchecker.moc"

// The version check and the update download as actions on the interactor's
// worker thread, against the stand-in's download page and package.
#include "../app/updatetestsupport.h"
#include "downloadnewprogramversionaction.h"
#include "fakenetworkpath.h"
#include "interactorowner.h"
#include "networkaccessibility.h"
#include "newprogramversioncheckeraction.h"

#include <QCoreApplication>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

using namespace Interactor::Action;
using namespace UpdateTest;

namespace {

// Upper bound for each wait on the worker thread; every test waits until its queued action has
// been deleted, and a run that never ends fails after this long.
constexpr int kTimeoutMs = 20000;

Interactor::Owner *owner()
{
    return Interactor::Owner::instance();
}

// What reached the creator's (this) thread.
struct Deliveries : QObject
{
    // One entry per newProgramVersionPresented signal, holding prefix, version and extension in
    // that order, so a row can be compared with a three-element list.
    QList<QStringList> presented;
    // Counts errorOccurred signals from the checker; versionCheck_data gives the exact number each
    // page must produce.
    int errors = 0;
    QStringList downloaded;
    // Code and text of each error signal from the download action, in arrival order.
    QList<QPair<int, QString>> downloadErrors;
    // Counts update signals; the checked-package download expects at least one, and a package
    // already in the folder expects none.
    int updates = 0;
    // Only check() calls note(), so this holds the threads where the checker's reports were
    // handled; versionCheck requires each of them to be the test thread.
    QList<QThread *> threads;

    void note() { threads.append(QThread::currentThread()); }
};

} // namespace

class tst_VersionActions : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void versionComparison_data();
    void versionComparison();
    void versionCheck_data();
    void versionCheck();
    void downloadReportsTheCheckedPackage();
    void downloadForwardsItsError();
    void packageInTheFolderIsReportedAtOnce();

private:
    void check(Deliveries *deliveries);
    void download(const QString &version, Deliveries *deliveries);

    // Working folder handed to m_standIn.start; it lives for the whole test case.
    QTemporaryDir m_work;
    // Serves the pages and files under baseUrl(); each test replaces its scenario with setScenario
    // before queuing an action.
    StandInProcess m_standIn;
    // Its factory is installed in initTestCase before the facade exists, so the facade's network
    // monitor reports a wired path.
    Platform::FakeNetworkPath m_path {Platform::NetworkAccessibilityBits::Wired};
};

void tst_VersionActions::initTestCase()
{
    QVERIFY(m_work.isValid());
    // The installed version every comparison and check measures against; the rows of
    // versionComparison_data and versionCheck_data are written relative to it.
    QCoreApplication::setApplicationVersion(QStringLiteral("5.24.0.1"));
    // Before the facade makes its network monitor.
    Platform::NetworkAccessibility::setImplFactory(m_path.factory());
    QVERIFY2(m_standIn.start(QJsonObject(), m_work.path()), qPrintable(m_standIn.errorText()));
    // Stores the server's base URL in the debug settings before any action is queued.
    QVERIFY(writeDebugSettings(m_standIn.baseUrl()));
}

void tst_VersionActions::cleanupTestCase()
{
    // The worker thread must end before the process does.
    if (Interactor::Owner::exists())
        QVERIFY(Interactor::Owner::instance()->stopWorkerThread(std::chrono::seconds(10)));
}

void tst_VersionActions::versionComparison_data()
{
    QTest::addColumn<QString>("available");
    QTest::addColumn<bool>("newer");
    // Installed: 5.24.0.1.
    QTest::newRow("5.25") << "5.25" << true;
    // Equal versions are not newer.
    QTest::newRow("same") << "5.24.0.1" << false;
    QTest::newRow("5.24.0.10") << "5.24.0.10" << true;
    // The component 01 compares equal to 1, so this is the installed version again.
    QTest::newRow("leading zero") << "5.24.0.01" << false;
    QTest::newRow("6") << "6" << true;
    // A component without digits does not stop the comparison: this row still counts as newer.
    QTest::newRow("unreadable component") << "5.24.x.2" << true;
    QTest::newRow("older") << "5.23.9.9" << false;
    // Fewer components are allowed: the third component 1 beats 0, whatever follows in the
    // installed version.
    QTest::newRow("5.24.1") << "5.24.1" << true;
    // Four equal components followed by a fifth one count as newer.
    QTest::newRow("fifth component") << "5.24.0.1.1" << true;
    // Text without digits and the empty string are never newer.
    QTest::newRow("no digits") << "beta" << false;
    QTest::newRow("empty") << "" << false;
}

void tst_VersionActions::versionComparison()
{
    QFETCH(QString, available);
    QFETCH(bool, newer);
    // Calls the static comparison directly, with no action, thread or network involved.
    QCOMPARE(IA_NewProgramVersionChecker::isNewerVersion(QStringLiteral("5.24.0.1"), available), newer);
}

void tst_VersionActions::check(Deliveries *deliveries)
{
    // The action is deleted once its run has ended; the QPointer turns null then, which is how the
    // wait below learns that the check is over.
    auto *action = new IA_NewProgramVersionChecker;
    const QPointer<IA_NewProgramVersionChecker> alive(action);
    // Each connection has deliveries as its context, which lives on the test thread, so reports
    // emitted on the worker arrive here queued.
    connect(action, &IA_NewProgramVersionChecker::newProgramVersionPresented, deliveries,
            [deliveries](const QString &prefix, const QString &version, const QString &extension) {
                deliveries->presented.append({prefix, version, extension});
                deliveries->note();
            });
    connect(action, &IA_NewProgramVersionChecker::errorOccurred, deliveries, [deliveries] {
        ++deliveries->errors;
        deliveries->note();
    });
    owner()->inqueueAction(action);
    // Every check ends with its action, whatever it found.
    QTRY_VERIFY_WITH_TIMEOUT(alive.isNull(), kTimeoutMs);
    // Delivers reports queued to this thread just before the action went, so the caller sees all
    // of them.
    QCoreApplication::processEvents();
}

void tst_VersionActions::versionCheck_data()
{
    QTest::addColumn<QJsonObject>("answer");
    QTest::addColumn<QString>("presentedVersion");
    QTest::addColumn<int>("errors");

    // The checker reads the version from the file name in this link; the href is relative to the
    // server.
    const QString link = QStringLiteral("<a href=\"/dl/ZelPbx-%1.deb\">Download</a>");
    QTest::newRow("newer") << page(link.arg(QStringLiteral("5.24.1"))) << QStringLiteral("5.24.1") << 0;
    QTest::newRow("same") << page(link.arg(QStringLiteral("5.24.0.1"))) << QString() << 0;
    QTest::newRow("older") << page(link.arg(QStringLiteral("5.20"))) << QString() << 0;
    // A page with no link to read gives one error and no presentation.
    QTest::newRow("malformed") << page(QStringLiteral("<html><p>no link</p>")) << QString() << 1;
    // A 500 status is an error even though its link names a newer version.
    QTest::newRow("error page") << page(link.arg(QStringLiteral("9.0")), 500) << QString() << 1;
    // The "drop" answer gives no page at all, which counts as one error.
    QTest::newRow("unreachable") << QJsonObject {{QStringLiteral("drop"), true}} << QString() << 1;
}

void tst_VersionActions::versionCheck()
{
    QFETCH(QJsonObject, answer);
    QFETCH(QString, presentedVersion);
    QFETCH(int, errors);
    // The scenario is replaced for every row, so only this row's answer is served at kPagePath.
    QVERIFY(m_standIn.setScenario({{QStringLiteral("paths"), QJsonObject {{kPagePath, answer}}}}));
    Deliveries deliveries;
    check(&deliveries);
    QCOMPARE(deliveries.errors, errors);
    if (presentedVersion.isEmpty()) {
        QVERIFY(deliveries.presented.isEmpty());
    } else {
        // The presented prefix is the base URL followed by /dl/, and the extension is empty.
        QCOMPARE(deliveries.presented,
                 (QList<QStringList> {{m_standIn.baseUrl().toString() + QStringLiteral("/dl/"),
                                       presentedVersion, QString()}}));
    }
    for (QThread *thread : std::as_const(deliveries.threads))
        QCOMPARE(thread, QThread::currentThread());
}

void tst_VersionActions::download(const QString &version, Deliveries *deliveries)
{
    // Takes the same prefix, version and extension that a check presents, so the package is
    // fetched from the base URL's /dl/ folder.
    auto *action = new IA_DownloadNewProgramVersion(m_standIn.baseUrl().toString() + QStringLiteral("/dl/"),
                                                    version, QString());
    const QPointer<IA_DownloadNewProgramVersion> alive(action);
    connect(action, &IA_DownloadNewProgramVersion::downloaded, deliveries,
            [deliveries](const QString &path) { deliveries->downloaded.append(path); });
    connect(action, &IA_DownloadNewProgramVersion::error, deliveries,
            [deliveries](int code, const QString &text) {
                deliveries->downloadErrors.append({code, text});
            });
    connect(action, &IA_DownloadNewProgramVersion::update, deliveries,
            [deliveries] { ++deliveries->updates; });
    owner()->inqueueAction(action);
    QTRY_VERIFY_WITH_TIMEOUT(alive.isNull(), kTimeoutMs);
    QCoreApplication::processEvents();
}

void tst_VersionActions::downloadReportsTheCheckedPackage()
{
    const QByteArray bytes = randomBytes(300000, 3);
    // Serves the package together with its .sha256 file; the download must match both.
    QVERIFY(m_standIn.setScenario({{QStringLiteral("paths"),
                                    QJsonObject {{QStringLiteral("/dl/ZelPbx-5.24.1.deb"), package(bytes)},
                                                 {QStringLiteral("/dl/ZelPbx-5.24.1.deb.sha256"),
                                                  checksum(bytes, u"ZelPbx-5.24.1.deb"_qs)}}}}));
    Deliveries deliveries;
    download(QStringLiteral("5.24.1"), &deliveries);
    // The package is stored in updatesFolder() under the name it was served with.
    const QString path = QDir(updatesFolder()).filePath(QStringLiteral("ZelPbx-5.24.1.deb"));
    QCOMPARE(deliveries.downloaded, QStringList {path});
    QVERIFY(deliveries.downloadErrors.isEmpty());
    QVERIFY(deliveries.updates > 0);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The stored file holds exactly the served bytes.
    QCOMPARE(file.readAll(), bytes);
}

void tst_VersionActions::downloadForwardsItsError()
{
    // Only the checksum path is listed, answering 404, so the download fails before any package is
    // stored.
    QVERIFY(m_standIn.setScenario({{QStringLiteral("paths"),
                                    QJsonObject {{QStringLiteral("/dl/ZelPbx-5.30.deb.sha256"),
                                                  QJsonObject {{QStringLiteral("status"), 404},
                                                               {QStringLiteral("body"), QString()}}}}}}));
    Deliveries deliveries;
    download(QStringLiteral("5.30"), &deliveries);
    QVERIFY(deliveries.downloaded.isEmpty());
    QCOMPARE(deliveries.downloadErrors.size(), 1);
    // Only the error code is checked, not its text.
    QCOMPARE(deliveries.downloadErrors.first().first, 3);
    // Nothing is left in the updates folder after the failed download.
    QVERIFY(!QFile::exists(QDir(updatesFolder()).filePath(QStringLiteral("ZelPbx-5.30.deb"))));
}

void tst_VersionActions::packageInTheFolderIsReportedAtOnce()
{
    // Empty scenario: the request count checked below starts from nothing served.
    QVERIFY(m_standIn.setScenario(QJsonObject()));
    QVERIFY(QDir().mkpath(updatesFolder()));
    const QString path = QDir(updatesFolder()).filePath(QStringLiteral("ZelPbx-5.26.deb"));
    QFile file(path);
    // An empty file with the package's name already waits in the updates folder.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    Deliveries deliveries;
    download(QStringLiteral("5.26"), &deliveries);
    QCOMPARE(deliveries.downloaded, QStringList {path});
    // Reported at once: no progress updates and no request reached the server.
    QCOMPARE(deliveries.updates, 0);
    QCOMPARE(m_standIn.requests().size(), 0);
}

QTEST_GUILESS_MAIN(tst_VersionActions)
#include "tst_versionactions.moc"

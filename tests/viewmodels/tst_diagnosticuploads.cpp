// The problem report and the developers' log upload against the operator
// stand-in's object store: the report file's lines, the folder names, what
// lands in the store (the files, the photos, the trigger that names the
// folder), failures told as failures, and the SIP log count through the
// facade.
#include "../interactor/actionqueuetesting.h"
#include "../webapi/webapitestsupport.h"
#include "accountsmodel.h"
#include "childscenario.h"
#include "configpath.h"
#include "developerviewmodel.h"
#include "registertypes.h"
#include "reportphotosmodel.h"
#include "reportproblemviewmodel.h"
#include "settings.h"
#include "standinprocess.h"
#include "typeregistratorprocessor.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSysInfo>
#include <QTemporaryDir>

using Account = Model::Accounts::Base;

namespace {

constexpr int kTimeoutMs = 20000;
// The object store the program's own cloud configuration names.
const QJsonObject kStore {
    {QStringLiteral("objectStore"),
     QJsonObject {{QStringLiteral("bucket"), QStringLiteral("zel-business-reports")},
                  {QStringLiteral("apiKey"), QStringLiteral("AIzaSyZelPlaceholderKey0000000000000000")}}}};

QJsonObject failingStore()
{
    QJsonObject store = kStore.value(QStringLiteral("objectStore")).toObject();
    store.insert(QStringLiteral("answers"),
                 QJsonObject {{QStringLiteral("*"),
                               QJsonArray {QJsonObject {{QStringLiteral("status"), 503},
                                                        {QStringLiteral("repeat"), 100}}}}});
    return {{QStringLiteral("objectStore"), store}};
}

Model::Accounts::AccountPtr_t employee(Account::Type type = Account::USER_TYPE_USER)
{
    auto record = Model::Accounts::AccountPtr_t::create();
    record->setId(3);
    record->setKind(Account::VERIFIED);
    record->setName(QStringLiteral("Anna Petrova"));
    record->setLogin(QStringLiteral("anna@company.ru"));
    record->setPersonalAccount(QStringLiteral("771234567"));
    record->setClientNumber(QStringLiteral("+74951230100"));
    record->setExtensionNumber(QStringLiteral("101"));
    record->setSipLogin(QStringLiteral("anna"));
    record->setWorkplaceNumber(QStringLiteral("8589934593"));
    record->setCustomerPhone(QStringLiteral("+79035554433"));
    record->setType(type);
    return record;
}

bool makeCurrent(const Model::Accounts::AccountPtrList_t &accounts)
{
    return ActionQueueTesting::onFacade([accounts](Interactor::Interactor &facade) {
        facade.accountsModel().setItems(accounts);
        facade.accountsModel().setCurrentIndex(accounts.isEmpty() ? -1 : 0);
    });
}

bool writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(content) == content.size();
}

QStringList reportFiles()
{
    return QDir(ConfigPath().logsPath()).entryList({QStringLiteral("report*")}, QDir::Files);
}

} // namespace

class tst_DiagnosticUploads : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void reportDescribesTheAccount_data();
    void reportDescribesTheAccount();
    void folderNames_data();
    void folderNames();
    void reportWithPhotosLandsInTheStoreWithItsTrigger();
    void failedUploadIsToldAndLeavesNoReport();
    void reportWithoutAccountEndsAtOnce();
    void developerLogsGoToTheirOwnFolder();
    void sipLogCountFollowsTheEngine();
    void makeCrashEndsTheProgramAbnormally();

private:
    StandInProcess m_standIn;
    QTemporaryDir m_work;
};

void tst_DiagnosticUploads::initTestCase()
{
    QVERIFY(TestEnvironment::homeIsIsolated());
    QCoreApplication::setApplicationVersion(QStringLiteral("5.24.0.1"));
    Zadedodev::RegisterTypes();
    TypeRegistratorProcessor::instance()->RegisterAllTypes();
    TypeRegistratorProcessor::destroy();
    QVERIFY(m_work.isValid());
    QVERIFY2(m_standIn.start(kStore, m_work.path()), qPrintable(m_standIn.errorText()));
    // Before the product settings are first read: the web API and the object
    // store are the stand-in's.
    QVERIFY(WebApiTest::writeDebugSettings(
        m_standIn.baseUrl(), {{QStringLiteral("cloudStorageUrl"), m_standIn.baseUrl().toString()}}));
    QSignalSpy loaded(&Settings::instance(), &Settings::settingsLoaded);
    QVERIFY(loaded.wait(kTimeoutMs));
    QVERIFY(QDir().mkpath(ConfigPath().logsPath()));
    QVERIFY(
        writeFile(QDir(ConfigPath().logsPath()).filePath(QStringLiteral("zelphone_1.log")), "a log line\n"));
}

void tst_DiagnosticUploads::init()
{
    QVERIFY(m_standIn.setScenario(kStore));
}

void tst_DiagnosticUploads::cleanupTestCase()
{
    if (Interactor::Owner::exists())
        QVERIFY(Interactor::Owner::instance()->stopWorkerThread(std::chrono::seconds(10)));
}

void tst_DiagnosticUploads::reportDescribesTheAccount_data()
{
    QTest::addColumn<Model::Accounts::AccountPtr_t>("account");
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<QStringList>("absent");
    auto demo = employee();
    demo->setKind(Account::DEMO);
    auto registering = employee();
    registering->setKind(Account::CHECK_REGISTER);
    QTest::newRow("demo") << demo
                          << QStringList {QStringLiteral("account state: demo"),
                                          QStringLiteral("customer phone: +79035554433")}
                          << QStringList {QStringLiteral("account: "), QStringLiteral("sip login: ")};
    QTest::newRow("registering") << registering
                                 << QStringList {QStringLiteral(
                                        "account state: waiting registration complete")}
                                 << QStringList {QStringLiteral("billing account: ")};
    QTest::newRow("employee") << employee()
                              << QStringList {QStringLiteral("account: anna@company.ru"),
                                              QStringLiteral("billing account: 771234567"),
                                              QStringLiteral("current phone: +74951230100"),
                                              QStringLiteral("short phone: 101"),
                                              QStringLiteral("sip login: anna"),
                                              QStringLiteral("workplace number: 8589934593"),
                                              QStringLiteral("account type: employee")}
                              << QStringList {QStringLiteral("customer state: "),
                                              QStringLiteral("account state: ")};
    QTest::newRow("administrator") << employee(Account::USER_TYPE_ADMIN)
                                   << QStringList {QStringLiteral("account type: admin"),
                                                   QStringLiteral("customer state: financial block"),
                                                   QStringLiteral("phone number state: updating...")}
                                   << QStringList {};
}

void tst_DiagnosticUploads::reportDescribesTheAccount()
{
    QFETCH(Model::Accounts::AccountPtr_t, account);
    QFETCH(QStringList, present);
    QFETCH(QStringList, absent);
    const QString text = ViewModel::ReportProblem::reportText(
        QStringLiteral("anna@company.ru"), QStringLiteral("No sound\nsince Monday"), account,
        AccountController::CS_FinBlocked, AccountController::NotBought);
    const QStringList lines = text.split(u'\n');
    QCOMPARE(lines.first(), QStringLiteral("email for reply: anna@company.ru"));
    QCOMPARE(lines.at(1), QStringLiteral("environment: 127.0.0.1"));
    for (const QString &line : present)
        QVERIFY2(lines.contains(line), qPrintable(line));
    for (const QString &start : absent) {
        for (const QString &line : lines)
            QVERIFY2(!line.startsWith(start), qPrintable(line));
    }
    QVERIFY(lines.contains(QStringLiteral("os: ") + QSysInfo::prettyProductName()));
    QVERIFY(lines.contains(QStringLiteral("app version: 5.24.0.1")));
    // The user's text after one empty line, as typed, and a last line end.
    QVERIFY(text.endsWith(QStringLiteral("\n\nNo sound\nsince Monday\n")));
    QVERIFY(lines.at(lines.size() - 5).startsWith(QStringLiteral("physical dots per inch: ")));
}

void tst_DiagnosticUploads::folderNames_data()
{
    QTest::addColumn<bool>("callReport");
    QTest::addColumn<bool>("developerMode");
    QTest::addColumn<QString>("login");
    QTest::addColumn<QString>("folder");
    QTest::newRow("report") << false << false << "anna@company.ru"
                            << "reports/2026-03-10-09:05:07_anna@company.ru";
    QTest::newRow("call, developer") << true << true << "anna@company.ru"
                                     << "call_quality_test/2026-03-10-09:05:07_anna@company.ru";
    QTest::newRow("SIP sign-in") << false << true << ""
                                 << "reports_test/2026-03-10-09:05:07_+79035554433";
}

void tst_DiagnosticUploads::folderNames()
{
    QFETCH(bool, callReport);
    QFETCH(bool, developerMode);
    QFETCH(QString, login);
    QFETCH(QString, folder);
    auto account = employee();
    account->setLogin(login);
    const QDateTime time(QDate(2026, 3, 10), QTime(9, 5, 7));
    QCOMPARE(ViewModel::ReportProblem::folderName(callReport, developerMode, time, account), folder);
    // The developers' folder: the API's host, the login (empty or not), the
    // system and the time.
    QCOMPARE(
        ViewModel::Developer::folderName(QStringLiteral("https://api.zel.example:8443/rpc"), account, time),
        QStringLiteral("api.zel.example/%1/%2/2026-03-10-09:05:07").arg(login, QSysInfo::productType()));
}

void tst_DiagnosticUploads::reportWithPhotosLandsInTheStoreWithItsTrigger()
{
    QVERIFY(makeCurrent({employee()}));
    // A report left by an earlier run goes when the pop-up opens.
    QVERIFY(writeFile(QDir(ConfigPath().logsPath()).filePath(QStringLiteral("report.log")),
                      QByteArray(4000, 'o')));
    ViewModel::ReportProblem report;
    QVERIFY(reportFiles().isEmpty());
    auto *photos = qobject_cast<ReportPhotosModel *>(report.photosModel());
    QVERIFY(photos);
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::red);
    const QString photo = m_work.filePath(QStringLiteral("screen.png"));
    QVERIFY(picture.save(photo));
    QVERIFY(photos->addFiles({QUrl::fromLocalFile(photo).toString()}));

    QSignalSpy busy(&report, &ViewModel::ReportProblem::busyChanged);
    QSignalSpy failed(&report, &ViewModel::ReportProblem::sendFailed);
    report.sendProblemReport(QStringLiteral("anna@company.ru"), QStringLiteral("Calls drop"));
    QVERIFY(report.busy());
    QTRY_VERIFY_WITH_TIMEOUT(!report.busy(), kTimeoutMs);
    QCOMPARE(busy.count(), 2);
    QCOMPARE(failed.count(), 0);

    const auto hasTrigger = [this] {
        const QStringList names = m_standIn.objects().keys();
        return std::any_of(names.cbegin(), names.cend(),
                           [](const QString &name) { return name.startsWith(QStringLiteral("triggers/")); });
    };
    QTRY_VERIFY_WITH_TIMEOUT(hasTrigger(), kTimeoutMs);
    const QHash<QString, QByteArray> objects = m_standIn.objects();
    QString folder;
    QString trigger;
    for (auto it = objects.cbegin(); it != objects.cend(); ++it) {
        if (it.key().startsWith(QStringLiteral("triggers/")))
            trigger = it.key();
        else if (it.key().endsWith(QStringLiteral("/report.log")))
            folder = it.key().chopped(QStringLiteral("/report.log").size());
    }
    QVERIFY2(QRegularExpression(
                 QStringLiteral("^reports/\\d{4}-\\d\\d-\\d\\d-\\d\\d:\\d\\d:\\d\\d_anna@company\\.ru$"))
                 .match(folder)
                 .hasMatch(),
             qPrintable(folder));
    // The new report replaced the old one's bytes.
    const QByteArray text = objects.value(folder + QStringLiteral("/report.log"));
    QVERIFY(text.startsWith("email for reply: anna@company.ru\n"));
    QVERIFY(text.endsWith("\n\nCalls drop\n"));
    QVERIFY(!text.contains("oooo"));
    QCOMPARE(objects.value(folder + QStringLiteral("/zelphone_1.log")), QByteArray("a log line\n"));
    QVERIFY(objects.contains(folder + QStringLiteral("/screen.png")));
    QVERIFY2(QRegularExpression(QStringLiteral("^triggers/\\{[0-9a-f-]{36}\\}$")).match(trigger).hasMatch(),
             qPrintable(trigger));
    QCOMPARE(objects.value(trigger), folder.toUtf8());
    // Sent: the report and the photos are gone.
    QVERIFY(reportFiles().isEmpty());
    QCOMPARE(photos->count(), 0);
}

void tst_DiagnosticUploads::failedUploadIsToldAndLeavesNoReport()
{
    QVERIFY(makeCurrent({employee()}));
    QVERIFY(m_standIn.setScenario(failingStore()));
    ViewModel::ReportProblem report;
    QSignalSpy failed(&report, &ViewModel::ReportProblem::sendFailed);
    report.setCallReport(true);
    QVERIFY(report.callReport());
    report.sendProblemReport(QStringLiteral("anna@company.ru"), QStringLiteral("Echo"));
    QTRY_COMPARE_WITH_TIMEOUT(failed.count(), 1, kTimeoutMs);
    QVERIFY(!report.busy());
    QVERIFY(reportFiles().isEmpty());
    QVERIFY(ActionQueueTesting::drainQueue());
    QTest::qWait(200);
    QCOMPARE(failed.count(), 1);
    QVERIFY(m_standIn.objects().isEmpty());
}

void tst_DiagnosticUploads::reportWithoutAccountEndsAtOnce()
{
    QVERIFY(makeCurrent({}));
    ViewModel::ReportProblem report;
    ViewModel::Developer developer;
    QTRY_VERIFY_WITH_TIMEOUT(!developer.busy(), kTimeoutMs);
    QSignalSpy reportFailed(&report, &ViewModel::ReportProblem::sendFailed);
    QSignalSpy logsFailed(&developer, &ViewModel::Developer::sendFailed);
    report.sendProblemReport(QStringLiteral("anna@company.ru"), QStringLiteral("Nothing works"));
    developer.sendLogs();
    QTRY_COMPARE_WITH_TIMEOUT(reportFailed.count(), 1, kTimeoutMs);
    QTRY_COMPARE_WITH_TIMEOUT(logsFailed.count(), 1, kTimeoutMs);
    QVERIFY(!report.busy());
    QVERIFY(!developer.busy());
    QVERIFY(m_standIn.objects().isEmpty());
}

void tst_DiagnosticUploads::developerLogsGoToTheirOwnFolder()
{
    ViewModel::Developer developer;
    QTRY_VERIFY_WITH_TIMEOUT(!developer.busy(), kTimeoutMs);
    QVERIFY(developer.canSendLogs());
    // The account as the account request hands it over (the road itself is
    // the problem report's).
    developer.sendLogsFor(employee());
    QVERIFY(developer.busy());
    QTRY_VERIFY_WITH_TIMEOUT(!developer.busy(), kTimeoutMs);
    const QHash<QString, QByteArray> objects = m_standIn.objects();
    const QString prefix = QStringLiteral("127.0.0.1/anna@company.ru/%1/").arg(QSysInfo::productType());
    QString log;
    for (auto it = objects.cbegin(); it != objects.cend(); ++it) {
        QVERIFY2(it.key().startsWith(prefix), qPrintable(it.key()));
        if (it.key().endsWith(QStringLiteral("/zelphone_1.log")))
            log = it.key();
    }
    QVERIFY(!log.isEmpty());
    QCOMPARE(objects.value(log), QByteArray("a log line\n"));
}

void tst_DiagnosticUploads::sipLogCountFollowsTheEngine()
{
    ViewModel::Developer developer;
    QVERIFY(developer.busy());
    QSignalSpy count(&developer, &ViewModel::Developer::voipLogsCountChanged);
    QTRY_VERIFY_WITH_TIMEOUT(!developer.busy(), kTimeoutMs);
    QCOMPARE(count.count(), 1);
    const int stored = developer.voipLogsCount();

    // The same count again starts nothing.
    QSignalSpy busy(&developer, &ViewModel::Developer::busyChanged);
    developer.setVoipLogsCount(stored);
    QCOMPARE(busy.count(), 0);

    developer.setVoipLogsCount(stored == 3 ? 4 : 3);
    QVERIFY(developer.busy());
    QTRY_VERIFY_WITH_TIMEOUT(!developer.busy(), kTimeoutMs);
    QCOMPARE(count.count(), 2);
    QCOMPARE(count.constLast().at(0).toInt(), developer.voipLogsCount());

    // Off: confirmed without a count to show.
    developer.setVoipLogsCount(0);
    QTRY_VERIFY_WITH_TIMEOUT(!developer.busy(), kTimeoutMs);
    QCOMPARE(count.count(), 2);
    ViewModel::Developer again;
    QTRY_VERIFY_WITH_TIMEOUT(!again.busy(), kTimeoutMs);
    QCOMPARE(again.voipLogsCount(), 0);
}

// In a child process of its own: the crash must end it at once.
void tst_DiagnosticUploads::makeCrashEndsTheProgramAbnormally()
{
    const ChildScenario::Result result = ChildScenario::run(QStringLiteral("make-crash"));
    QVERIFY(result.finished);
    QCOMPARE(result.exitStatus, QProcess::CrashExit);
    QVERIFY(!result.standardError.contains("still running"));
}

namespace {

int runScenario(int argc, char **argv, const QString &scenario)
{
    QCoreApplication application(argc, argv);
    if (scenario != QLatin1String("make-crash"))
        return 2;
    ViewModel::Developer developer;
    developer.makeCrash();
    // Not reached when the crash works.
    qInfo("still running");
    return 0;
}

} // namespace

ZEL_TEST_MAIN_WITH_SCENARIOS(tst_DiagnosticUploads, runScenario)
#include "tst_diagnosticuploads.moc"

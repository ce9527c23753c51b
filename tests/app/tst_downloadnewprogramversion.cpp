// The update download against the stand-in's package and its published
// checksum: complete, interrupted and resumed, refused, and the updates folder
// keeping everything that is not ours.
#include "downloadnewprogramversion.h"
#include "fakenetworkpath.h"
#include "networkaccessibility.h"
#include "updatetestsupport.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace UpdateTest;

namespace {

// Upper bound for each wait on a download; it is longer than the 10000 ms delay that
// stopEndsTheTransferWithOneError puts on the server's answer.
constexpr int kTimeoutMs = 20000;
const QString kVersion = QStringLiteral("5.25.0.1");
const QString kFileName = QStringLiteral("ZelPbx-5.25.0.1.deb");
// The package path is /updates/ plus kFileName, which is also prefix() plus kFileName. The
// checksum is published next to it with .sha256 appended, and the tests see the downloader request
// both paths.
const QString kPackagePath = QStringLiteral("/updates/ZelPbx-5.25.0.1.deb");
const QString kChecksumPath = QStringLiteral("/updates/ZelPbx-5.25.0.1.deb.sha256");
// A 1500000-byte package ends with progress (1500, 1500), so the update signal counts thousands of
// bytes.
constexpr qsizetype kPackageSize = 1500000;

// Everything one download reported, in order.
struct Report
{
    // finished paths, error code and text pairs, progress pairs and redirect URLs are each kept in
    // arrival order. order interleaves running, stopped, finished and error, so tests can check
    // which came last.
    QStringList finished;
    QList<QPair<int, QString>> errors;
    QList<QPair<int, int>> updates;
    QList<QUrl> redirects;
    QStringList order;

    explicit Report(DownloadNewProgramVersion *downloader)
    {
        // Using the downloader as the context object disconnects these lambdas when it is
        // destroyed. A Report left alive after its downloader is reset or replaced therefore
        // records nothing more.
        QObject::connect(downloader, &DownloadNewProgramVersion::finished, downloader,
                         [this](const QString &path) {
                             finished.append(path);
                             order.append(QStringLiteral("finished"));
                         });
        QObject::connect(downloader, &DownloadNewProgramVersion::error, downloader,
                         [this](int code, const QString &text) {
                             errors.append({code, text});
                             order.append(QStringLiteral("error"));
                         });
        QObject::connect(downloader, &DownloadNewProgramVersion::update, downloader,
                         [this](int received, int total) {
                             updates.append({received, total});
                         });
        QObject::connect(downloader, &DownloadNewProgramVersion::redirected, downloader,
                         [this](const QUrl &url) { redirects.append(url); });
        QObject::connect(
            downloader, &DownloadNewProgramVersion::runningChanged, downloader, [this, downloader] {
                order.append(downloader->running() ? QStringLiteral("running") : QStringLiteral("stopped"));
            });
    }
    // A download is over once it has reported either outcome; every test expects exactly one.
    int outcomes() const { return int(finished.size() + errors.size()); }
};

QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    // True only if the file opened and every byte was written; Truncate replaces any earlier
    // content.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(content) == content.size();
}

QString destination()
{
    // The name a finished package must have in the updates folder.
    return QDir(updatesFolder()).filePath(kFileName);
}

QString partial()
{
    // The in-progress file holding the bytes received so far, which a later download resumes from.
    return destination() + QStringLiteral(".part");
}

} // namespace

class TestDownloadNewProgramVersion : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void completeDownloadIsCheckedAndNamed();
    void packageInTheFolderIsReusedWithoutTraffic();
    void onlyOurOlderPackagesLeaveTheFolder();
    void interruptedDownloadResumesWhereItBrokeOff();
    void partThatCannotGoOnStartsOver_data();
    void partThatCannotGoOnStartsOver();
    void refusals_data();
    void refusals();
    void packageFromAnotherSiteIsNotFetched_data();
    void packageFromAnotherSiteIsNotFetched();
    void emptyPrefixTouchesNothing();
    void redirectIsReportedAndRefused();
    void startNeverReplacesAnExistingFile();
    void stopEndsTheTransferWithOneError();
    void shutdownKeepsWhatArrivedForTheNextDownload();

private:
    // Publishes package (and the checksum of published) under the package path.
    bool publish(const QJsonValue &packageAnswer, const QByteArray &published);
    // Runs one download() to its end.
    void runDownload(Report **report, std::unique_ptr<DownloadNewProgramVersion> *downloader,
                     const QString &prefix = {}, const QString &version = kVersion);
    // The server's base URL with /updates/ appended; prefix() plus kFileName is exactly
    // kPackagePath on that server.
    QString prefix() const { return m_standIn.baseUrl().toString() + QStringLiteral("/updates/"); }

    QTemporaryDir m_work;
    StandInProcess m_standIn;
    // Reports a wired connection; initTestCase installs its factory as the NetworkAccessibility
    // implementation before any downloader exists.
    Platform::FakeNetworkPath m_path {Platform::NetworkAccessibilityBits::Wired};
    // 1500000 pseudo-random bytes, made once in initTestCase and published as the package by most
    // tests.
    QByteArray m_package;
};

void TestDownloadNewProgramVersion::initTestCase()
{
    QVERIFY(m_work.isValid());
    // The factory and the debug settings are both in place before any download; the settings point
    // at the server's base URL.
    Platform::NetworkAccessibility::setImplFactory(m_path.factory());
    QVERIFY2(m_standIn.start(QJsonObject(), m_work.path()), qPrintable(m_standIn.errorText()));
    QVERIFY(writeDebugSettings(m_standIn.baseUrl()));
    m_package = randomBytes(kPackageSize, 31);
}

void TestDownloadNewProgramVersion::init()
{
    // Every test starts from an empty updates folder, so packages, parts or foreign files from an
    // earlier test cannot change its result.
    QDir(updatesFolder()).removeRecursively();
    QVERIFY(QDir().mkpath(updatesFolder()));
}

bool TestDownloadNewProgramVersion::publish(const QJsonValue &packageAnswer, const QByteArray &published)
{
    // The checksum is computed from published, not from packageAnswer, so a test can serve one
    // package while publishing the checksum of another. An array as packageAnswer gives one answer
    // per request, in order, which the resume tests use.
    return m_standIn.setScenario(
        {{QStringLiteral("paths"),
          QJsonObject {{kPackagePath, packageAnswer}, {kChecksumPath, checksum(published, kFileName)}}}});
}

// A null packagePrefix, the default, means prefix(). The Report is created with new and handed to
// the caller, who must own it, and assigning *downloader destroys any earlier downloader first.
void TestDownloadNewProgramVersion::runDownload(Report **report,
                                                std::unique_ptr<DownloadNewProgramVersion> *downloader,
                                                const QString &packagePrefix, const QString &version)
{
    *downloader = std::make_unique<DownloadNewProgramVersion>(
        packagePrefix.isNull() ? prefix() : packagePrefix, version, QString());
    *report = new Report(downloader->get());
    (*downloader)->download();
    // Waits for the first outcome, then processes pending events once more, so a second, unwanted
    // outcome would be counted before the check that there is exactly one.
    QTRY_VERIFY_WITH_TIMEOUT((*report)->outcomes() > 0, kTimeoutMs);
    QCoreApplication::processEvents();
    QCOMPARE((*report)->outcomes(), 1);
}

void TestDownloadNewProgramVersion::completeDownloadIsCheckedAndNamed()
{
    QVERIFY(publish(package(m_package), m_package));
    std::unique_ptr<DownloadNewProgramVersion> downloader;
    Report *report = nullptr;
    runDownload(&report, &downloader);
    std::unique_ptr<Report> owned(report);

    QCOMPARE(report->finished, QStringList {destination()});
    QCOMPARE(contentOf(destination()), m_package);
    QVERIFY(!QFile::exists(partial()));
    // 1500000 bytes report as 1500 of 1500 at the end, and progress() reaches 1.0.
    QCOMPARE(report->updates.last(), (QPair<int, int>(1500, 1500)));
    QCOMPARE(downloader->progress(), 1.0);
    QVERIFY(!downloader->running());
    QCOMPARE(report->order.first(), QStringLiteral("running"));
    // running is reported first, and stopped comes before finished, so a listener on finished
    // already sees the downloader idle.
    QCOMPARE(report->order.mid(report->order.size() - 2),
             (QStringList {QStringLiteral("stopped"), QStringLiteral("finished")}));
    QCOMPARE(downloader->url().toString(), prefix() + kFileName);
    // The checksum first, then the package.
    const QJsonArray requests = m_standIn.requests();
    // Exactly two requests, so neither file is fetched twice.
    QCOMPARE(requests.size(), 2);
    QCOMPARE(requests.at(0).toObject().value(QStringLiteral("path")).toString(), kChecksumPath);
    QCOMPARE(requests.at(1).toObject().value(QStringLiteral("path")).toString(), kPackagePath);
}

void TestDownloadNewProgramVersion::packageInTheFolderIsReusedWithoutTraffic()
{
    QVERIFY(publish(package(m_package), m_package));
    // Any file already carrying the package name counts as done. Its content is not checked, it is
    // reported as finished, and neither the checksum nor the package is requested.
    QVERIFY(writeFile(destination(), "kept"));
    std::unique_ptr<DownloadNewProgramVersion> downloader;
    Report *report = nullptr;
    runDownload(&report, &downloader);
    std::unique_ptr<Report> owned(report);
    QCOMPARE(report->finished, QStringList {destination()});
    QVERIFY(report->updates.isEmpty());
    QCOMPARE(contentOf(destination()), QByteArray("kept"));
    QCOMPARE(m_standIn.requests().size(), 0);
}

void TestDownloadNewProgramVersion::onlyOurOlderPackagesLeaveTheFolder()
{
    QVERIFY(publish(package(m_package), m_package));
    const QDir folder(updatesFolder());
    // ours are older versions of the package and of its part: the package's name prefix, a
    // version, then .deb or .deb.part.
    const QStringList ours {QStringLiteral("ZelPbx-5.20.deb"), QStringLiteral("ZelPbx-5.24.0.1.deb.part"),
                            QStringLiteral("ZelPbx-4.deb")};
    // theirs share something with ours but not the whole form: a non-version suffix, an extra
    // extension, another prefix, or another kind of file.
    const QStringList theirs {QStringLiteral("notes.txt"), QStringLiteral("ZelPbx-beta.deb"),
                              QStringLiteral("ZelPbx-5.20.deb.bak"), QStringLiteral("other-5.20.deb")};
    for (const QString &name : ours + theirs)
        QVERIFY(writeFile(folder.filePath(name), name.toUtf8()));
    // A folder with a package-like name is left alone, content and all.
    QVERIFY(folder.mkpath(QStringLiteral("ZelPbx-5.1.deb")));
    QVERIFY(writeFile(folder.filePath(QStringLiteral("ZelPbx-5.1.deb/inside")), "x"));

    std::unique_ptr<DownloadNewProgramVersion> downloader;
    Report *report = nullptr;
    runDownload(&report, &downloader);
    std::unique_ptr<Report> owned(report);
    QCOMPARE(report->finished.size(), 1);
    for (const QString &name : ours)
        QVERIFY2(!folder.exists(name), qPrintable(name));
    for (const QString &name : theirs)
        QVERIFY2(folder.exists(name), qPrintable(name));
    QVERIFY(folder.exists(QStringLiteral("ZelPbx-5.1.deb/inside")));
    QVERIFY(folder.exists(kFileName));
}

void TestDownloadNewProgramVersion::interruptedDownloadResumesWhereItBrokeOff()
{
    const QJsonObject ranges {{QStringLiteral("acceptRanges"), true}};
    QJsonObject broken = package(m_package, ranges);
    // The first answer stops after 600000 bytes and the second is the whole package; both accept
    // ranges.
    broken.insert(QStringLiteral("truncateAfter"), 600000);
    QVERIFY(publish(QJsonArray {broken, package(m_package, ranges)}, m_package));

    std::unique_ptr<DownloadNewProgramVersion> downloader;
    Report *report = nullptr;
    runDownload(&report, &downloader);
    std::unique_ptr<Report> first(report);
    QCOMPARE(report->errors.size(), 1);
    // The break is reported as error code 3, and the part keeps exactly the 600000 bytes received.
    QCOMPARE(report->errors.first().first, 3);
    QVERIFY(!QFile::exists(destination()));
    QCOMPARE(contentOf(partial()), m_package.left(600000));

    runDownload(&report, &downloader);
    std::unique_ptr<Report> second(report);
    QCOMPARE(report->finished, QStringList {destination()});
    QCOMPARE(contentOf(destination()), m_package);
    QVERIFY(!QFile::exists(partial()));
    // Progress counts the whole package from where it went on.
    QVERIFY(report->updates.first().first >= 600);
    QCOMPARE(report->updates.last(), (QPair<int, int>(1500, 1500)));
    const QList<QJsonObject> packageRequests = m_standIn.requestsOf(kPackagePath);
    QCOMPARE(packageRequests.size(), 2);
    const QJsonObject firstHeaders = packageRequests.at(0).value(QStringLiteral("headers")).toObject();
    const QJsonObject secondHeaders = packageRequests.at(1).value(QStringLiteral("headers")).toObject();
    QVERIFY(!firstHeaders.contains(QStringLiteral("range")));
    // The first request asks from the start; the resumed one asks for bytes=600000-, the length of
    // the part.
    QCOMPARE(secondHeaders.value(QStringLiteral("range")).toString(), QStringLiteral("bytes=600000-"));
}

void TestDownloadNewProgramVersion::partThatCannotGoOnStartsOver_data()
{
    QTest::addColumn<QByteArray>("partBefore");
    QTest::addColumn<QJsonArray>("answers");
    QTest::addColumn<int>("packageRequests");

    const QJsonObject ranges {{QStringLiteral("acceptRanges"), true}};
    // elsewhere answers 206 with a Content-Range that starts at byte 0 rather than where the part
    // ends.
    QJsonObject elsewhere = package(m_package);
    elsewhere.insert(QStringLiteral("status"), 206);
    elsewhere.insert(QStringLiteral("headers"),
                     QJsonObject {{QStringLiteral("Content-Range"),
                                   QStringLiteral("bytes 0-%1/%2").arg(kPackageSize - 1).arg(kPackageSize)}});

    // A server that ignores the range and sends everything replaces the part in one request. A
    // range starting elsewhere, or a 1500100-byte part longer than the package, makes the
    // downloader drop the part and ask again for the whole package, hence two requests.
    QTest::newRow("server sends it all") << m_package.left(300000) << QJsonArray {package(m_package)} << 1;
    QTest::newRow("server resumes elsewhere")
        << m_package.left(300000) << QJsonArray {elsewhere, package(m_package)} << 2;
    QTest::newRow("part longer than the package")
        << m_package + QByteArray(100, 'x') << QJsonArray {package(m_package, ranges)} << 2;
}

void TestDownloadNewProgramVersion::partThatCannotGoOnStartsOver()
{
    QFETCH(QByteArray, partBefore);
    QFETCH(QJsonArray, answers);
    QFETCH(int, packageRequests);
    QVERIFY(publish(answers, m_package));
    // A part is in place before the download starts, so the first request carries a Range header.
    QVERIFY(writeFile(partial(), partBefore));

    std::unique_ptr<DownloadNewProgramVersion> downloader;
    Report *report = nullptr;
    runDownload(&report, &downloader);
    std::unique_ptr<Report> owned(report);
    QCOMPARE(report->finished, QStringList {destination()});
    QCOMPARE(contentOf(destination()), m_package);
    QVERIFY(!QFile::exists(partial()));
    const QList<QJsonObject> requests = m_standIn.requestsOf(kPackagePath);
    QCOMPARE(requests.size(), packageRequests);
    // The first asks for the rest; one made again asks for the whole package.
    QVERIFY(requests.first().value(QStringLiteral("headers")).toObject().contains(QStringLiteral("range")));
    if (packageRequests > 1)
        QVERIFY(
            !requests.last().value(QStringLiteral("headers")).toObject().contains(QStringLiteral("range")));
}

void TestDownloadNewProgramVersion::refusals_data()
{
    QTest::addColumn<QJsonObject>("scenario");
    QTest::addColumn<QByteArray>("partBefore");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("packageRequested");

    // Two different 200000-byte contents: package is the one whose checksum is published, and
    // other is the one served or left in the part in the mismatch rows.
    const QByteArray package = randomBytes(200000, 7);
    const QByteArray other = randomBytes(200000, 8);
    const auto paths = [](const QJsonValue &packageAnswer, const QJsonValue &checksumAnswer) {
        return QJsonObject {{QStringLiteral("paths"),
                             QJsonObject {{kPackagePath, packageAnswer}, {kChecksumPath, checksumAnswer}}}};
    };
    const QJsonObject ranges {{QStringLiteral("acceptRanges"), true}};

    // All rows expect error code 3. The text is matched as a prefix, so the empty text of the last
    // two rows accepts any message.
    QTest::newRow("package does not match its checksum")
        << paths(UpdateTest::package(other), checksum(package, kFileName)) << QByteArray() << 3
        << QStringLiteral("The package failed its check") << true;
    // A part from other followed by the rest of package joins into bytes that fail the checksum,
    // so a resumed download is checked as a whole.
    QTest::newRow("resumed onto the part of another package")
        << paths(UpdateTest::package(package, ranges), checksum(package, kFileName)) << other.left(1000) << 3
        << QStringLiteral("The package failed its check") << true;
    // When the checksum is missing or unreadable, the package is never requested, since the
    // checksum is fetched first.
    QTest::newRow("no checksum published")
        << paths(UpdateTest::package(package),
                 QJsonObject {{QStringLiteral("status"), 404},
                              {QStringLiteral("body"), QStringLiteral("gone")}})
        << QByteArray() << 3 << QStringLiteral("The checksum of the package is not available") << false;
    QTest::newRow("checksum unreadable")
        << paths(UpdateTest::package(package),
                 QJsonObject {{QStringLiteral("body"), QStringLiteral("d41d8cd9")}})
        << QByteArray() << 3 << QStringLiteral("The checksum of the package is unreadable") << false;
    // Here the checksum was fine, so the package was asked for and the failure came from its
    // answer.
    QTest::newRow("package missing") << paths(
        QJsonObject {{QStringLiteral("status"), 404}, {QStringLiteral("body"), QStringLiteral("gone")}},
        checksum(package, kFileName)) << QByteArray()
                                     << 3 << QString() << true;
    QTest::newRow("connection dropped before any byte")
        << paths(QJsonObject {{QStringLiteral("drop"), true}}, checksum(package, kFileName)) << QByteArray()
        << 3 << QString() << true;
}

void TestDownloadNewProgramVersion::refusals()
{
    QFETCH(QJsonObject, scenario);
    QFETCH(QByteArray, partBefore);
    QFETCH(int, code);
    QFETCH(QString, text);
    QFETCH(bool, packageRequested);
    QVERIFY(m_standIn.setScenario(scenario));
    if (!partBefore.isEmpty())
        QVERIFY(writeFile(partial(), partBefore));

    std::unique_ptr<DownloadNewProgramVersion> downloader;
    Report *report = nullptr;
    runDownload(&report, &downloader);
    std::unique_ptr<Report> owned(report);
    QCOMPARE(report->errors.size(), 1);
    QCOMPARE(report->errors.first().first, code);
    // QString::startsWith with an empty text is always true.
    QVERIFY2(report->errors.first().second.startsWith(text), qPrintable(report->errors.first().second));
    QVERIFY(!QFile::exists(destination()));
    // Nothing refused is kept for a later attempt.
    QVERIFY(!QFile::exists(partial()));
    QVERIFY(!downloader->running());
    // The package request is absent only in rows where the checksum step already refused.
    QCOMPARE(m_standIn.requestsOf(kPackagePath).isEmpty(), !packageRequested);
}

void TestDownloadNewProgramVersion::packageFromAnotherSiteIsNotFetched_data()
{
    QTest::addColumn<QString>("packagePrefix");
    const QUrl standIn = m_standIn.baseUrl();
    // Each prefix differs from the server's base URL in one part only: host name, port, scheme, or
    // not HTTP at all.
    QTest::newRow("another host") << QStringLiteral("http://localhost:%1/updates/").arg(standIn.port());
    QTest::newRow("another port") << QStringLiteral("http://127.0.0.1:%1/updates/").arg(standIn.port() + 1);
    QTest::newRow("another scheme") << QStringLiteral("https://127.0.0.1:%1/updates/").arg(standIn.port());
    QTest::newRow("not the web") << QStringLiteral("file:///tmp/");
}

void TestDownloadNewProgramVersion::packageFromAnotherSiteIsNotFetched()
{
    QFETCH(QString, packagePrefix);
    QVERIFY(publish(package(m_package), m_package));
    std::unique_ptr<DownloadNewProgramVersion> downloader;
    Report *report = nullptr;
    runDownload(&report, &downloader, packagePrefix);
    std::unique_ptr<Report> owned(report);
    QCOMPARE(report->errors.size(), 1);
    // Refused with code 1 before any request, the checksum request included.
    QCOMPARE(report->errors.first().first, 1);
    QCOMPARE(m_standIn.requests().size(), 0);
}

void TestDownloadNewProgramVersion::emptyPrefixTouchesNothing()
{
    const QString older = QDir(updatesFolder()).filePath(QStringLiteral("ZelPbx-5.20.deb"));
    QVERIFY(writeFile(older, "old"));
    // An empty but non-null prefix, and a version that climbs out of the updates folder, must both
    // be refused.
    for (const auto &[packagePrefix, version] : {std::pair {QString(QStringLiteral("")), kVersion},
                                                 std::pair {prefix(), QStringLiteral("../../x")}}) {
        DownloadNewProgramVersion downloader(packagePrefix, version, QString());
        Report report(&downloader);
        downloader.download();
        // Refused within the call.
        QCOMPARE(report.errors.size(), 1);
        // Code 2. The older package survives, so the refusal comes before the folder is cleaned,
        // and no request reaches the server.
        QCOMPARE(report.errors.first().first, 2);
    }
    QVERIFY(QFile::exists(older));
    QCOMPARE(m_standIn.requests().size(), 0);
}

void TestDownloadNewProgramVersion::redirectIsReportedAndRefused()
{
    // The package path answers 302 with a Location on the same server, under /mirror/.
    const QString elsewhere = m_standIn.baseUrl().toString() + QStringLiteral("/mirror/") + kFileName;
    QVERIFY(publish(
        QJsonObject {{QStringLiteral("status"), 302},
                     {QStringLiteral("body"), QString()},
                     {QStringLiteral("headers"), QJsonObject {{QStringLiteral("Location"), elsewhere}}}},
        m_package));
    std::unique_ptr<DownloadNewProgramVersion> downloader;
    Report *report = nullptr;
    runDownload(&report, &downloader);
    std::unique_ptr<Report> owned(report);
    // The redirect is reported through redirected, then refused with code 3, and the mirror path
    // is never requested.
    QCOMPARE(report->redirects, QList<QUrl> {QUrl(elsewhere)});
    QCOMPARE(report->errors, (QList<QPair<int, QString>> {{3, QStringLiteral("Re-directs not allowed")}}));
    QVERIFY(!QFile::exists(destination()));
    QVERIFY(m_standIn.requestsOf(QStringLiteral("/mirror/") + kFileName).isEmpty());
}

void TestDownloadNewProgramVersion::startNeverReplacesAnExistingFile()
{
    QVERIFY(publish(package(m_package), m_package));
    QVERIFY(writeFile(destination(), "earlier"));
    DownloadNewProgramVersion downloader(prefix(), kVersion, QString());
    Report report(&downloader);
    // Uses setDestination and start directly instead of download(), pointing at a file that
    // already exists.
    downloader.setDestination(QUrl::fromLocalFile(destination()));
    downloader.start(QUrl(prefix() + kFileName));
    // The refusal is reported within start() itself, with code 2 and the destination path in the
    // message, and the file keeps its content.
    QCOMPARE(report.errors.size(), 1);
    QCOMPARE(
        report.errors.first(),
        (QPair<int, QString>(
            2, QStringLiteral("Overwriting not allowed for destination file \"%1\"").arg(destination()))));
    QCOMPARE(contentOf(destination()), QByteArray("earlier"));
    QCOMPARE(m_standIn.requests().size(), 0);
}

void TestDownloadNewProgramVersion::stopEndsTheTransferWithOneError()
{
    QJsonObject slow = package(m_package);
    // The server holds its answer for 10000 ms, so the transfer is still open when stop() is
    // called.
    slow.insert(QStringLiteral("delayMs"), 10000);
    QVERIFY(publish(slow, m_package));
    DownloadNewProgramVersion downloader(prefix(), kVersion, QString());
    Report report(&downloader);
    QSignalSpy started(&downloader, &DownloadNewProgramVersion::started);
    downloader.download();
    // Waiting for started ensures stop() hits a running transfer.
    QVERIFY(started.wait(kTimeoutMs));
    downloader.stop();
    // stop() reports one error, code 3, before it returns, then stopped; no part or package file
    // remains.
    QCOMPARE(report.errors.size(), 1);
    QCOMPARE(report.errors.first().first, 3);
    QCOMPARE(report.order.mid(report.order.size() - 2),
             (QStringList {QStringLiteral("error"), QStringLiteral("stopped")}));
    QVERIFY(!QFile::exists(destination()));
    QVERIFY(!QFile::exists(partial()));
}

// The shutdown step in the middle of a transfer (the server has sent part of
// the package and says no more): what arrived stays in the part, nothing
// takes the package's name, and the next download asks only for the rest.
void TestDownloadNewProgramVersion::shutdownKeepsWhatArrivedForTheNextDownload()
{
    constexpr qsizetype kSent = 400000;
    const QJsonObject ranges {{QStringLiteral("acceptRanges"), true}};
    QJsonObject stalled = package(m_package, ranges);
    // stallAfter makes the first answer send 400000 bytes and then hold; the second answer is the
    // whole package.
    stalled.insert(QStringLiteral("stallAfter"), kSent);
    QVERIFY(publish(QJsonArray {stalled, package(m_package, ranges)}, m_package));

    auto downloader = std::make_unique<DownloadNewProgramVersion>(prefix(), kVersion, QString());
    Report report(downloader.get());
    downloader->download();
    // Waits until all 400000 bytes are in the part file on disk, not merely received.
    QTRY_COMPARE_WITH_TIMEOUT(QFileInfo(partial()).size(), kSent, kTimeoutMs);
    // shutdownSaveFile keeps the part as it is and gives nothing the package's name.
    downloader->shutdownSaveFile();
    QVERIFY(!QFile::exists(destination()));
    QCOMPARE(contentOf(partial()), m_package.left(kSent));
    // The rest of the shutdown: the reply is let go with the downloader.
    downloader.reset();
    // Neither the shutdown nor the destruction reports an outcome, and the part is unchanged
    // afterwards.
    QCOMPARE(report.outcomes(), 0);
    QCOMPARE(contentOf(partial()), m_package.left(kSent));

    std::unique_ptr<Report> again;
    Report *next = nullptr;
    // runDownload makes a new downloader in the same unique_ptr, which is now empty.
    runDownload(&next, &downloader);
    again.reset(next);
    QCOMPARE(next->finished, QStringList {destination()});
    QCOMPARE(contentOf(destination()), m_package);
    QVERIFY(!QFile::exists(partial()));
    const QList<QJsonObject> packageRequests = m_standIn.requestsOf(kPackagePath);
    QCOMPARE(packageRequests.size(), 2);
    // The second package request resumes at bytes=400000-, the size of the kept part.
    QCOMPARE(packageRequests.at(1).value(QStringLiteral("headers")).toObject().value(QStringLiteral("range")),
             QJsonValue(QStringLiteral("bytes=%1-").arg(kSent)));
}

QTEST_GUILESS_MAIN(TestDownloadNewProgramVersion)
#include "tst_downloadnewprogramversion.moc"

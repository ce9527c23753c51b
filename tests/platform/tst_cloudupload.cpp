// The cloud upload over our object-store client, against the stand-in's
// object store: single operations and their error codes, and batches of
// files with retries, failures, dropped connections and files of one name.
#include "firebaseapp.h"
#include "firebasefilesuploader.h"
#include "firebasestorage.h"
#include "standinprocess.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLoggingCategory>
#include <QMutex>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <list>

using Firebase::Storage;
using StorageError = Firebase::Storage::StorageError;

namespace {

// The limit for every wait here: Recorder::waitFor, the caller thread's join and each
// QTRY_COMPARE_WITH_TIMEOUT.
constexpr int kTimeoutMs = 15000;
// Both the object store and the default configuration name this bucket; a configuration naming
// another bucket gets BucketNotFound.
const QString kBucket = QStringLiteral("zel-test-reports");
// The object store accepts this key and the default configuration carries it.
// storedObjectsComeBack checks that no log line contains it, and configuration() puts its first
// eight characters into file names.
const QString kKey = QStringLiteral("AIzaSyTestKeyThatMustNotBeLogged00000000");

// Builds a scenario whose objectStore section holds the bucket, the key and per-object answers
// keyed by object path. With no answers, uploads are stored as sent.
QJsonObject store(const QJsonObject &answers = {}, const QString &bucket = kBucket)
{
    return {{QStringLiteral("objectStore"),
             QJsonObject {{QStringLiteral("bucket"), bucket},
                          {QStringLiteral("apiKey"), kKey},
                          {QStringLiteral("answers"), answers}}}};
}

// Answers with the given HTTP status and a JSON error body. status(404, "projectNotFound") adds a
// reason field, which the "no such project" row expects to map to ProjectNotFound.
QJsonObject status(int code, const QString &reason = {})
{
    QJsonObject error {{QStringLiteral("code"), code},
                       {QStringLiteral("message"), QStringLiteral("refused")}};
    if (!reason.isEmpty())
        error.insert(QStringLiteral("reason"), reason);
    return {{QStringLiteral("status"), code},
            {QStringLiteral("body"),
             QString::fromUtf8(QJsonDocument(QJsonObject {{QStringLiteral("error"), error}}).toJson())}};
}

// An answer that drops the connection; kStore answers by storing the object.
const QJsonObject kDrop {{QStringLiteral("drop"), true}};
const QJsonObject kStore {{QStringLiteral("store"), true}};

// One outcome of one storage operation.
struct Outcome
{
    // The object path, or the local path when a local file can't be read.
    QString path;
    StorageError error = StorageError::None;
    QString description;
    // size and exists stay -1 unless the outcome came from uploaded or objectExist; in that case
    // exists is 1 or 0.
    qint64 size = -1;
    QByteArray content;
    int exists = -1;
};

// Everything one storage reported.
struct Recorder : QObject
{
    QList<Outcome> outcomes;
    QList<QThread *> threads;

    // Each slot fills only the field its signal carries and leaves the others at their
    // not-reported defaults.
    explicit Recorder(Storage *storage)
    {
        connect(storage, &Storage::error, this,
                [this](const QString &path, StorageError error, const QString &text) {
                    add({path, error, text, -1, {}, -1});
                });
        connect(storage, &Storage::uploaded, this, [this](const QString &path, qlonglong size) {
            add({path, StorageError::None, {}, size, {}, -1});
        });
        connect(storage, &Storage::downloaded, this, [this](const QString &path, const QByteArray &content) {
            add({path, StorageError::None, {}, -1, content, -1});
        });
        connect(storage, &Storage::objectExist, this, [this](const QString &path, bool exists) {
            add({path, StorageError::None, {}, -1, {}, exists ? 1 : 0});
        });
    }
    void add(const Outcome &outcome)
    {
        outcomes.append(outcome);
        // Kept beside each outcome so a test can check which thread a signal was delivered in.
        threads.append(QThread::currentThread());
    }
    bool waitFor(int count)
    {
        // Runs the event loop until count outcomes are in, and returns false after kTimeoutMs.
        return QTest::qWaitFor([this, count] { return outcomes.size() >= count; }, kTimeoutMs);
    }
};

// What a batch uploader reported.
struct BatchReport
{
    QStringList folders;
    QList<QPair<StorageError, QString>> errors;

    explicit BatchReport(FirebaseFilesUploader *uploader)
    {
        // The uploader is the context object, so both slots are delivered in its thread and end
        // with it.
        QObject::connect(uploader, &FirebaseFilesUploader::allFilesUploaded, uploader,
                         [this](const QString &folder) { folders.append(folder); });
        QObject::connect(uploader, &FirebaseFilesUploader::fileUploadingError, uploader,
                         [this](StorageError error, const QString &text) {
                             errors.append({error, text});
                         });
    }
};

QStringList g_logLines;
QMutex g_logMutex;
// Installed only in storedObjectsComeBack to keep every message; the mutex covers messages logged
// from other threads.
void collectLog(QtMsgType, const QMessageLogContext &, const QString &message)
{
    QMutexLocker locker(&g_logMutex);
    g_logLines.append(message);
}

} // namespace

class TestCloudUpload : public QObject
{
    Q_OBJECT

private slots:
    // QTest runs initTestCase once, then init before each test function.
    void initTestCase();
    void init();

    void storedObjectsComeBack();
    void failuresKeepTheirCodes_data();
    void failuresKeepTheirCodes();
    void unusableConfigurationFailsEveryOperationAtOnce();
    void unreadableLocalFileIsReportedUnderItsPath();
    void callsFromAnotherThreadAnswerOnTheStoragesThread();

    void batchCompletesItsFolderOnce();
    void batchesOfTwoFoldersCompleteApart();
    void filesOfOneNameAreStoredApart();
    void failedUploadsAreTriedAgain();
    void fileThatAlwaysFailsLeavesTheBatchReported();
    void fileGoneBeforeItsRetryLeavesTheBatchReported();
    void unreadableFilesAndEmptyBatchesDoNothing();
    void unusableStorageTriesEveryAttemptWithinTheCall();
    void triggersAreNotPartOfABatch();

private:
    QString writeLocal(const QString &relativePath, const QByteArray &content);
    std::unique_ptr<Storage> makeStorage(const QString &configuration = {});
    QString configuration(const QString &bucket, const QString &key);

    // Holds the generated configurations and the local files; every path the tests build is inside
    // it.
    QTemporaryDir m_work;
    StandInProcess m_standIn;
    std::unique_ptr<Firebase::FirebaseApp> m_app;
    // Apps built from other configurations. Each Storage keeps a pointer to its app, so the apps
    // stay alive until the test object goes.
    std::list<std::unique_ptr<Firebase::FirebaseApp>> m_otherApps;
};

void TestCloudUpload::initTestCase()
{
    QVERIFY(m_work.isValid());
    // Debug logging stays off except inside storedObjectsComeBack.
    QLoggingCategory::setFilterRules(QStringLiteral("zel.platform.debug=false"));
    // Started once with an empty answer set in the work directory; later tests only replace the
    // scenario.
    QVERIFY2(m_standIn.start(store(), m_work.path()), qPrintable(m_standIn.errorText()));
    m_app = std::make_unique<Firebase::FirebaseApp>(configuration(kBucket, kKey));
    QVERIFY(m_app->options().isValid());
}

void TestCloudUpload::init()
{
    // Resets the answers before each test, so answers set by one test don't reach the next. The
    // request counts checked later assume each test starts with none.
    QVERIFY(m_standIn.setScenario(store()));
}

QString TestCloudUpload::configuration(const QString &bucket, const QString &key)
{
    // One file per bucket and key prefix, rewritten on each call. An empty bucket still gives a
    // file, and its configuration names no bucket.
    const QString path = m_work.filePath(QStringLiteral("services-%1-%2.json").arg(bucket, key.left(8)));
    const QJsonObject content {
        {QStringLiteral("project_info"),
         QJsonObject {{QStringLiteral("project_id"), QStringLiteral("zel-test")},
                      {QStringLiteral("storage_bucket"), bucket}}},
        {QStringLiteral("client"),
         QJsonArray {QJsonObject {
             {QStringLiteral("api_key"), QJsonArray {QJsonObject {{QStringLiteral("current_key"), key}}}}}}},
        {QStringLiteral("configuration_version"), QStringLiteral("1")}};
    QFile file(path);
    // A failed open is not reported; the path comes back anyway.
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(QJsonDocument(content).toJson());
    return path;
}

std::unique_ptr<Storage> TestCloudUpload::makeStorage(const QString &configurationPath)
{
    // An empty path uses the shared m_app; any other path builds a new app kept in m_otherApps.
    if (configurationPath.isEmpty())
        return std::make_unique<Storage>(m_app.get(), m_standIn.baseUrl());
    m_otherApps.push_back(std::make_unique<Firebase::FirebaseApp>(configurationPath));
    return std::make_unique<Storage>(m_otherApps.back().get(), m_standIn.baseUrl());
}

QString TestCloudUpload::writeLocal(const QString &relativePath, const QByteArray &content)
{
    const QString path = m_work.filePath(relativePath);
    // Creates the parent folders, so callers can pass nested names such as a/x.log.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // An empty path signals a failed open or a short write.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(content) != content.size())
        return {};
    return path;
}

void TestCloudUpload::storedObjectsComeBack()
{
    auto storage = makeStorage();
    QVERIFY(storage->initSuccessful());
    Recorder recorder(storage.get());
    // Debug output is switched on and captured only around this test's calls.
    g_logLines.clear();
    QLoggingCategory::setFilterRules(QStringLiteral("zel.platform.debug=true"));
    const QtMessageHandler previous = qInstallMessageHandler(collectLog);

    const QString path = QStringLiteral("reports/2026-03-01 12:00/report.log");
    // The length is given so the control byte and 0xff survive: 9 + 9 + 2 = 20 bytes.
    const QByteArray content("line one\nline two\n\x01\xff", 20);
    storage->uploadData(content, path);
    // Each wait lets the previous operation finish first, so the object is stored before it is
    // downloaded and checked.
    QVERIFY(recorder.waitFor(1));
    storage->downloadFile(path);
    QVERIFY(recorder.waitFor(2));
    storage->isObjectExist(path);
    storage->isObjectExist(QStringLiteral("reports/missing.log"));
    QVERIFY(recorder.waitFor(4));

    qInstallMessageHandler(previous);
    QLoggingCategory::setFilterRules(QStringLiteral("zel.platform.debug=false"));
    QCOMPARE(recorder.outcomes.at(0).path, path);
    QCOMPARE(recorder.outcomes.at(0).error, StorageError::None);
    QCOMPARE(recorder.outcomes.at(0).size, qint64(content.size()));
    QCOMPARE(recorder.outcomes.at(1).content, content);
    QCOMPARE(recorder.outcomes.at(2).exists, 1);
    QCOMPARE(recorder.outcomes.at(3).exists, 0);
    // The whole name is one object, slashes and blanks included.
    QCOMPARE(m_standIn.objects().value(path), content);
    // The first request is the upload. toPercentEncoding turns the slashes and blanks into %2F and
    // %20, so the name sits in one path segment after /o/.
    const QJsonObject put = m_standIn.requests().at(0).toObject();
    QCOMPARE(put.value(QStringLiteral("httpMethod")).toString(), QStringLiteral("PUT"));
    QCOMPARE(put.value(QStringLiteral("path")).toString(),
             QStringLiteral("/b/%1/o/%2").arg(kBucket, QString::fromLatin1(QUrl::toPercentEncoding(path))));
    // The project key travels as a credential and reaches no log line.
    QVERIFY(!g_logLines.isEmpty());
    for (const QString &line : std::as_const(g_logLines))
        QVERIFY2(!line.contains(kKey), qPrintable(line));
}

void TestCloudUpload::failuresKeepTheirCodes_data()
{
    QTest::addColumn<QJsonObject>("scenario");
    QTest::addColumn<QString>("configurationBucket");
    QTest::addColumn<QString>("configurationKey");
    QTest::addColumn<int>("operation"); // 0 upload, 1 download, 2 exists
    QTest::addColumn<StorageError>("error");

    const QString object = QStringLiteral("F/x.log");
    // A scenario where only F/x.log gets the given answer.
    const auto answer = [&object](const QJsonObject &value) {
        return store({{object, value}});
    };
    // Claims 3 bytes with an md5Hash other than that of "abc", so the upload must report
    // NonMatchingChecksum.
    QJsonObject wrongMd5 {{QStringLiteral("body"),
                           QStringLiteral("{\"size\":\"3\",\"md5Hash\":\"AAAAAAAAAAAAAAAAAAAAAA==\"}")}};

    // The store was started with kKey, so any other key is refused as Unauthenticated.
    QTest::newRow("wrong key") << store() << kBucket << QStringLiteral("AIzaSyOther") << 0
                               << StorageError::Unauthenticated;
    QTest::newRow("forbidden") << answer(status(403)) << kBucket << kKey << 0 << StorageError::Unauthorized;
    QTest::newRow("no such bucket") << store() << QStringLiteral("other-bucket") << kKey << 0
                                    << StorageError::BucketNotFound;
    QTest::newRow("no such project") << answer(status(404, QStringLiteral("projectNotFound"))) << kBucket
                                     << kKey << 0 << StorageError::ProjectNotFound;
    // Downloads an object that was never stored.
    QTest::newRow("no such object") << store() << kBucket << kKey << 1 << StorageError::ObjectNotFound;
    QTest::newRow("quota") << answer(status(429)) << kBucket << kKey << 0 << StorageError::QuotaExceeded;
    QTest::newRow("server failure") << answer(status(503)) << kBucket << kKey << 0 << StorageError::Unknown;
    // A dropped connection gives Unknown for an upload and for an existence check alike.
    QTest::newRow("dropped upload") << answer(kDrop) << kBucket << kKey << 0 << StorageError::Unknown;
    QTest::newRow("dropped check") << answer(kDrop) << kBucket << kKey << 2 << StorageError::Unknown;
    QTest::newRow("stored bytes differ")
        << answer(wrongMd5) << kBucket << kKey << 0 << StorageError::NonMatchingChecksum;
    // One byte over Storage::maximumDownloadSize, sent base64-encoded in the answer.
    QTest::newRow("object too large") << answer(
        QJsonObject {{QStringLiteral("bodyBase64"),
                      QString::fromLatin1(QByteArray(Storage::maximumDownloadSize + 1, 'x').toBase64())},
                     {QStringLiteral("contentType"), QStringLiteral("application/octet-stream")}})
                                      << kBucket << kKey << 1 << StorageError::DownloadSizeExceeded;
}

void TestCloudUpload::failuresKeepTheirCodes()
{
    QFETCH(QJsonObject, scenario);
    QFETCH(QString, configurationBucket);
    QFETCH(QString, configurationKey);
    QFETCH(int, operation);
    QFETCH(StorageError, error);
    QVERIFY(m_standIn.setScenario(scenario));
    // A fresh configuration per row, so the bucket and key rows reach the store with their own
    // values.
    auto storage = makeStorage(configuration(configurationBucket, configurationKey));
    Recorder recorder(storage.get());
    const QString object = QStringLiteral("F/x.log");
    if (operation == 0)
        storage->uploadData("abc", object);
    else if (operation == 1)
        storage->downloadFile(object);
    else
        storage->isObjectExist(object);
    QVERIFY(recorder.waitFor(1));
    // Gives a second report time to arrive, so the size check proves each failure is reported
    // once.
    QCoreApplication::processEvents();
    QCOMPARE(recorder.outcomes.size(), 1);
    QCOMPARE(recorder.outcomes.first().path, object);
    QCOMPARE(recorder.outcomes.first().error, error);
    QVERIFY(!recorder.outcomes.first().description.isEmpty());
}

void TestCloudUpload::unusableConfigurationFailsEveryOperationAtOnce()
{
    const QString noBucket = configuration(QString(), kKey);
    // ignoreMessage must come before the warnings, and QTest fails the function if they never
    // come.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("names no bucket")));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("no usable object store")));
    auto storage = makeStorage(noBucket);
    QVERIFY(!storage->initSuccessful());
    Recorder recorder(storage.get());
    // No event loop runs between these calls and the count, so each failure is reported inside its
    // call.
    storage->uploadData("abc", QStringLiteral("F/a"));
    storage->downloadFile(QStringLiteral("F/b"));
    storage->isObjectExist(QStringLiteral("F/c"));
    // All within the calls.
    QCOMPARE(recorder.outcomes.size(), 3);
    for (const Outcome &outcome : std::as_const(recorder.outcomes)) {
        QCOMPARE(outcome.error, StorageError::Unknown);
        QCOMPARE(outcome.description, QStringLiteral("Firebase instance init failed!!!"));
    }
    // The unusable storage sends nothing to the store.
    QCOMPARE(m_standIn.requests().size(), 0);

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("no cloud configuration")));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("no usable object store")));
    // A missing configuration file, and below it a file URL as base, also leave the storage
    // unusable.
    QVERIFY(!makeStorage(m_work.filePath(QStringLiteral("missing.json")))->initSuccessful());
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("no usable object store")));
    QVERIFY(!Storage(m_app.get(), QUrl(QStringLiteral("file:///tmp"))).initSuccessful());
}

void TestCloudUpload::unreadableLocalFileIsReportedUnderItsPath()
{
    auto storage = makeStorage();
    Recorder recorder(storage.get());
    const QString missing = m_work.filePath(QStringLiteral("nothing-here.log"));
    // A missing local file fails at once and is reported under its local path rather than an
    // object name.
    storage->uploadFile(missing, QStringLiteral("F"));
    QCOMPARE(recorder.outcomes.size(), 1);
    QCOMPARE(recorder.outcomes.first().path, missing);
    QCOMPARE(recorder.outcomes.first().error, StorageError::FileNotFound);
    QCOMPARE(recorder.outcomes.first().description, QStringLiteral("Can't read file data"));

    const QString local = writeLocal(QStringLiteral("dir/y.log"), "why");
    // The object name is the folder plus the file name with the local directory dropped, so
    // dir/y.log becomes F/y.log.
    storage->uploadFile(local, QStringLiteral("F"));
    QVERIFY(recorder.waitFor(2));
    QCOMPARE(recorder.outcomes.at(1).path, QStringLiteral("F/y.log"));
    QCOMPARE(m_standIn.objects().value(QStringLiteral("F/y.log")), QByteArray("why"));
}

void TestCloudUpload::callsFromAnotherThreadAnswerOnTheStoragesThread()
{
    auto storage = makeStorage();
    Recorder recorder(storage.get());
    // uploadData is called on the worker thread; the join at wait() makes sure the call has
    // returned before the test waits for its answer.
    std::unique_ptr<QThread> caller(QThread::create(
        [&storage] { storage->uploadData("from a worker", QStringLiteral("F/worker.log")); }));
    caller->start();
    QVERIFY(caller->wait(kTimeoutMs));
    QVERIFY(recorder.waitFor(1));
    QCOMPARE(recorder.outcomes.first().error, StorageError::None);
    // The uploaded signal reaches the recorder in the test's thread, not the worker's.
    QCOMPARE(recorder.threads.first(), QThread::currentThread());
}

void TestCloudUpload::batchCompletesItsFolderOnce()
{
    auto storage = makeStorage();
    FirebaseFilesUploader uploader(storage.get());
    BatchReport report(&uploader);
    QSignalSpy uploaded(storage.get(), &Storage::uploaded);
    const QStringList files {writeLocal(QStringLiteral("a/x.log"), "x"),
                             writeLocal(QStringLiteral("b/y.log"), "yy"),
                             writeLocal(QStringLiteral("c/z.log"), "zzz")};
    // The last argument is the retry count: a file that fails every time is tried once and five
    // more times.
    uploader.uploadFiles(files, QStringLiteral("F"), 5);
    // Every file is pending as soon as the call returns.
    QCOMPARE(uploader.pendingPaths().size(), 3);
    QTRY_COMPARE_WITH_TIMEOUT(report.folders, QStringList {QStringLiteral("F")}, kTimeoutMs);
    // The folder is complete only after its third file.
    QCOMPARE(uploaded.count(), 3);
    QVERIFY(uploader.pendingPaths().isEmpty());
    const QHash<QString, QByteArray> objects = m_standIn.objects();
    QCOMPARE(objects.value(QStringLiteral("F/x.log")), QByteArray("x"));
    QCOMPARE(objects.value(QStringLiteral("F/y.log")), QByteArray("yy"));
    QCOMPARE(objects.value(QStringLiteral("F/z.log")), QByteArray("zzz"));
    // Extra events would show a second completion for the same folder.
    QCoreApplication::processEvents();
    QCOMPARE(report.folders.size(), 1);
    QVERIFY(report.errors.isEmpty());
}

void TestCloudUpload::batchesOfTwoFoldersCompleteApart()
{
    auto storage = makeStorage();
    FirebaseFilesUploader uploader(storage.get());
    BatchReport report(&uploader);
    // Two folders in flight at once, each with its own x.log.
    uploader.uploadFiles({writeLocal(QStringLiteral("a/x.log"), "x")}, QStringLiteral("F"), 5);
    uploader.uploadFiles(
        {writeLocal(QStringLiteral("b/x.log"), "x2"), writeLocal(QStringLiteral("b/w.log"), "w")},
        QStringLiteral("G"), 5);
    // The order in which the folders complete isn't fixed, so they are compared as a set.
    QTRY_COMPARE_WITH_TIMEOUT(report.folders.size(), 2, kTimeoutMs);
    QCOMPARE(QSet<QString>(report.folders.cbegin(), report.folders.cend()),
             (QSet<QString> {QStringLiteral("F"), QStringLiteral("G")}));
    QCOMPARE(m_standIn.objects().value(QStringLiteral("G/x.log")), QByteArray("x2"));
}

void TestCloudUpload::filesOfOneNameAreStoredApart()
{
    auto storage = makeStorage();
    FirebaseFilesUploader uploader(storage.get());
    BatchReport report(&uploader);
    // Files sharing a name get -2 and -3 in list order, placed before the extension, or at the end
    // when there is none.
    uploader.uploadFiles(
        {writeLocal(QStringLiteral("a/x.log"), "first"), writeLocal(QStringLiteral("b/x.log"), "second"),
         writeLocal(QStringLiteral("c/x.log"), "third"), writeLocal(QStringLiteral("d/README"), "r"),
         writeLocal(QStringLiteral("e/README"), "r2")},
        QStringLiteral("F"), 5);
    QCOMPARE(uploader.pendingPaths().size(), 5);
    QTRY_COMPARE_WITH_TIMEOUT(report.folders, QStringList {QStringLiteral("F")}, kTimeoutMs);
    const QHash<QString, QByteArray> objects = m_standIn.objects();
    // Five objects prove no upload overwrote another.
    QCOMPARE(objects.size(), 5);
    QCOMPARE(objects.value(QStringLiteral("F/x.log")), QByteArray("first"));
    QCOMPARE(objects.value(QStringLiteral("F/x-2.log")), QByteArray("second"));
    QCOMPARE(objects.value(QStringLiteral("F/x-3.log")), QByteArray("third"));
    QCOMPARE(objects.value(QStringLiteral("F/README")), QByteArray("r"));
    QCOMPARE(objects.value(QStringLiteral("F/README-2")), QByteArray("r2"));
}

void TestCloudUpload::failedUploadsAreTriedAgain()
{
    // The answers for F/x.log are used in turn: two 503s, a dropped connection, then storing. That
    // makes 4 requests, within the five retries.
    QJsonObject unavailable = status(503);
    unavailable.insert(QStringLiteral("repeat"), 2);
    QVERIFY(
        m_standIn.setScenario(store({{QStringLiteral("F/x.log"), QJsonArray {unavailable, kDrop, kStore}}})));
    auto storage = makeStorage();
    FirebaseFilesUploader uploader(storage.get());
    BatchReport report(&uploader);
    uploader.uploadFiles({writeLocal(QStringLiteral("a/x.log"), "x")}, QStringLiteral("F"), 5);
    QTRY_COMPARE_WITH_TIMEOUT(report.folders, QStringList {QStringLiteral("F")}, kTimeoutMs);
    // The retries succeed, so no batch error is reported.
    QVERIFY(report.errors.isEmpty());
    QCOMPARE(m_standIn.objects().value(QStringLiteral("F/x.log")), QByteArray("x"));
    QCOMPARE(m_standIn.requests().size(), 4);
}

void TestCloudUpload::fileThatAlwaysFailsLeavesTheBatchReported()
{
    // bad.log always drops; slow.log is stored 3000 ms late.
    QVERIFY(m_standIn.setScenario(
        store({{QStringLiteral("F/bad.log"), kDrop},
               {QStringLiteral("F/slow.log"),
                QJsonObject {{QStringLiteral("store"), true}, {QStringLiteral("delayMs"), 3000}}}})));
    auto storage = makeStorage();
    FirebaseFilesUploader uploader(storage.get());
    BatchReport report(&uploader);
    QSignalSpy uploaded(storage.get(), &Storage::uploaded);
    QSignalSpy failures(storage.get(), &Storage::error);
    uploader.uploadFiles(
        {writeLocal(QStringLiteral("a/bad.log"), "b"), writeLocal(QStringLiteral("a/slow.log"), "s")},
        QStringLiteral("F"), 5);
    // One fileUploadingError, raised once the retries are used up.
    QTRY_COMPARE_WITH_TIMEOUT(report.errors.size(), 1, kTimeoutMs);
    QCOMPARE(report.errors.first().first, StorageError::Unknown);
    // Tried once and five more times.
    QCOMPARE(failures.count(), 6);

    // The rest of its folder arrives, but the folder is not complete.
    QTRY_COMPARE_WITH_TIMEOUT(uploaded.count(), 1, kTimeoutMs);
    QCoreApplication::processEvents();
    QVERIFY(report.folders.isEmpty());
    // The failed file is no longer pending either.
    QVERIFY(uploader.pendingPaths().isEmpty());
    QCOMPARE(report.errors.size(), 1);

    // A later batch into the folder completes it.
    uploader.uploadFiles({writeLocal(QStringLiteral("a/next.log"), "n")}, QStringLiteral("F"), 5);
    QTRY_COMPARE_WITH_TIMEOUT(report.folders, QStringList {QStringLiteral("F")}, kTimeoutMs);
}

void TestCloudUpload::fileGoneBeforeItsRetryLeavesTheBatchReported()
{
    // Every upload of F/x.log is refused with 503.
    QVERIFY(m_standIn.setScenario(store({{QStringLiteral("F/x.log"), status(503)}})));
    auto storage = makeStorage();
    FirebaseFilesUploader uploader(storage.get());
    BatchReport report(&uploader);
    const QString local = writeLocal(QStringLiteral("gone/x.log"), "x");
    // The file goes as soon as its first upload has failed.
    QObject::connect(
        storage.get(), &Storage::error, &uploader, [local] { QFile::remove(local); }, Qt::DirectConnection);
    uploader.uploadFiles({local}, QStringLiteral("F"), 5);
    QTRY_COMPARE_WITH_TIMEOUT(report.errors.size(), 1, kTimeoutMs);
    // The retry finds no local file and reports FileNotFound as the batch error.
    QCOMPARE(report.errors.first().first, StorageError::FileNotFound);
    QVERIFY(uploader.pendingPaths().isEmpty());
    // The retry already on its way when the file went, then none.
    QCOMPARE(m_standIn.requests().size(), 2);
}

void TestCloudUpload::unreadableFilesAndEmptyBatchesDoNothing()
{
    auto storage = makeStorage();
    FirebaseFilesUploader uploader(storage.get());
    BatchReport report(&uploader);
    // One warning per unreadable file; such files are skipped and leave no pending path.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("can't open file:")));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("can't open file:")));
    uploader.uploadFiles(
        {m_work.filePath(QStringLiteral("no-1.log")), m_work.filePath(QStringLiteral("no-2.log"))},
        QStringLiteral("F"), 5);
    // An empty batch completes no folder.
    uploader.uploadFiles({}, QStringLiteral("F"), 5);
    QVERIFY(uploader.pendingPaths().isEmpty());
    QCoreApplication::processEvents();
    QVERIFY(report.folders.isEmpty());
    QVERIFY(report.errors.isEmpty());
    QCOMPARE(m_standIn.requests().size(), 0);
}

void TestCloudUpload::unusableStorageTriesEveryAttemptWithinTheCall()
{
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("no usable object store")));
    // An empty base URL makes the storage unusable, as the ignored warning shows.
    Storage storage(m_app.get(), QUrl());
    FirebaseFilesUploader uploader(&storage);
    BatchReport report(&uploader);
    QSignalSpy failures(&storage, &Storage::error);
    uploader.uploadFiles({writeLocal(QStringLiteral("a/x.log"), "x")}, QStringLiteral("F"), 5);
    // Counted right after the call: with the storage unusable, all six attempts fail within
    // uploadFiles.
    QCOMPARE(failures.count(), 6);
    QCOMPARE(report.errors,
             (QList<QPair<StorageError, QString>> {
                 {StorageError::Unknown, QStringLiteral("Firebase instance init failed!!!")}}));
    QVERIFY(uploader.pendingPaths().isEmpty());
}

void TestCloudUpload::triggersAreNotPartOfABatch()
{
    // The batch file is stored 1000 ms late, so the triggers go out while the batch is still
    // pending.
    QVERIFY(m_standIn.setScenario(
        store({{QStringLiteral("F/x.log"),
                QJsonObject {{QStringLiteral("store"), true}, {QStringLiteral("delayMs"), 1000}}}})));
    auto storage = makeStorage();
    FirebaseFilesUploader uploader(storage.get());
    BatchReport report(&uploader);
    QSignalSpy uploaded(storage.get(), &Storage::uploaded);
    uploader.uploadFiles({writeLocal(QStringLiteral("a/x.log"), "x")}, QStringLiteral("F"), 5);
    // Triggers are uploaded on their own: neither completes a folder, not even F/other under the
    // batch's folder.
    uploader.uploadTrigger("{\"report\":1}", QStringLiteral("triggers/F"));
    uploader.uploadTrigger("again", QStringLiteral("F/other"));
    // Three uploads, the batch file and both triggers, yet F is reported once.
    QTRY_COMPARE_WITH_TIMEOUT(uploaded.count(), 3, kTimeoutMs);
    QCOMPARE(report.folders, QStringList {QStringLiteral("F")});
    QCOMPARE(m_standIn.objects().value(QStringLiteral("triggers/F")), QByteArray("{\"report\":1}"));
}

// QCoreApplication is enough, as no test needs a GUI.
QTEST_GUILESS_MAIN(TestCloudUpload)
#include "tst_cloudupload.moc"

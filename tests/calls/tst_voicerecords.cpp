// Call recordings through the real queue and worker thread against the
// operator stand-in: the download into the cache folder and its reuse, two
// downloads of one recording at once, the failures that leave no file, the
// recording service's status and the changes this client cannot make.
#include "../interactor/actionqueuetesting.h"
#include "../webapi/webapitestsupport.h"
#include "getvoicerecord.h"
#include "getvoicerecordservicestatus.h"
#include "mainthreadlog.h"
#include "recordshistorymodel.h"
#include "voicerecordfile.h"
#include "voicerecordservicechange.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QTcpServer>
#include <QTemporaryDir>

#include <optional>

using namespace WebApiTest;
using namespace ActionQueueTesting;
using namespace Interactor::Action;

namespace {

const QString kItemMethod = QStringLiteral("getVoiceRecordItem");
const QString kStatusMethod = QStringLiteral("getVoiceRecordServiceStatus");

// What one recording action reported, read in this thread.
struct RecordOutcome
{
    QList<QUrl> files;
    QList<ConnectionErrors::Type> errors;
    int count() const { return int(files.size() + errors.size()); }
};

// The receiver is the connections' context, so the lambdas run in the test thread. They are
// disconnected when the receiver is destroyed, before the outcome they write to goes away.
void watch(IA_GetVoiceRecord *action, QObject *receiver, RecordOutcome *outcome)
{
    QObject::connect(action, &IA_GetVoiceRecord::voiceRecord, receiver,
                     [outcome](const QUrl &url) { outcome->files.append(url); });
    QObject::connect(action, &IA_GetVoiceRecord::error, receiver,
                     [outcome](ConnectionErrors::Type error) { outcome->errors.append(error); });
}

// Fills the bytes with a repeating pattern: i=0 gives 7, i=1 gives 38 and i=9 gives 286&255=30. A
// truncated or shifted file then differs from the expected bytes.
QByteArray recordingBytes(int size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        bytes[i] = char((i * 31 + 7) & 0xff);
    return bytes;
}

// A missing file yields a marker that cannot equal any expected content, rather than an empty
// array.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// The cache folder is taken from the path of a dummy id. Hidden files are listed too, so a
// leftover temporary file would show up. Names are sorted, which makes the comparisons stable.
QStringList cacheFiles()
{
    return QDir(QFileInfo(VoiceRecordFile::pathFor(u"x"_qs)).absolutePath())
        .entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

} // namespace

class tst_VoiceRecords : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cacheFileName_data();
    void cacheFileName();
    void downloadsOnceAndPlaysFromTheCache();
    void twoDownloadsOfOneRecordBothGetTheWholeFile();
    void failuresLeaveNoFile_data();
    void failuresLeaveNoFile();
    void serviceStatus_data();
    void serviceStatus();
    void serviceChangesAreRefused();
    void untrustedServerGetsNothing();
    void demoCompanyServesItsRecordings();

private:
    // Emplaced in initTestCase and kept for the whole run.
    std::optional<MainThreadLog> m_log;
    bool answer(const QJsonObject &methods, const QJsonObject &paths = {});
    QString addressOf(const QString &path) const;
    RecordOutcome fetch(const QString &recordId);

    QTemporaryDir m_work;
    StandInProcess m_standIn;
    Platform::FakeNetworkPath m_path;
};

void tst_VoiceRecords::initTestCase()
{
    m_log.emplace();
    QVERIFY(m_work.isValid());
    QVERIFY2(startStandIn(m_standIn, m_work.path(), m_path), qPrintable(m_standIn.errorText()));
    QVERIFY(answer({}));
    QVERIFY(signInFacadeClient(u"alice"_qs, u"s3cret-pass"_qs));
}

// Clearing the network accessibility factory happens even if no worker thread was started.
void tst_VoiceRecords::cleanupTestCase()
{
    if (Interactor::Owner::exists())
        QVERIFY(owner()->stopWorkerThread(std::chrono::seconds(10)));
    Platform::NetworkAccessibility::setImplFactory({});
}

// Empties the cache folder before each test, so cacheFiles() sees only what that test wrote.
// removeRecursively also returns true when the folder does not exist yet.
void tst_VoiceRecords::init()
{
    const QString folder = QFileInfo(VoiceRecordFile::pathFor(u"x"_qs)).absolutePath();
    QVERIFY(QDir(folder).removeRecursively());
}

bool tst_VoiceRecords::answer(const QJsonObject &methods, const QJsonObject &paths)
{
    QJsonObject all = methods;
    all.insert(u"getToken"_qs, tokenAnswer(u"T1"_qs));
    return m_standIn.setScenario({{u"methods"_qs, all}, {u"paths"_qs, paths}});
}

QString tst_VoiceRecords::addressOf(const QString &path) const
{
    return m_standIn.baseUrl().resolved(QUrl(path)).toString();
}

// Queues one action and waits up to kTimeoutMs for its first report. If none arrives, the empty
// outcome is returned, and the caller's count checks fail.
RecordOutcome tst_VoiceRecords::fetch(const QString &recordId)
{
    QObject receiver;
    RecordOutcome outcome;
    auto *action = new IA_GetVoiceRecord(recordId);
    watch(action, &receiver, &outcome);
    owner()->inqueueAction(action);
    if (!QTest::qWaitFor([&outcome] { return outcome.count() > 0; }, kTimeoutMs))
        return outcome;
    // Nothing more may follow the one outcome.
    drainQueue();
    // After the queue drains, a short wait lets any second, unexpected report arrive and be
    // counted.
    QTest::qWait(50);
    return outcome;
}

void tst_VoiceRecords::cacheFileName_data()
{
    QTest::addColumn<QString>("recordId");
    QTest::addColumn<QString>("fileName");
    QTest::newRow("plain") << u"1234-abcd"_qs << u"1234-abcd.mp3"_qs;
    // Blanks and slashes become underscores. The ".mp3" suffix is matched case-sensitively, so
    // "rec.MP3" gets a second suffix. The path-climbing id keeps its dots but loses its slashes,
    // so the file stays in the cache folder. An empty id gives an empty name.
    QTest::newRow("blank and slash") << u"12 34/ab"_qs << u"12_34_ab.mp3"_qs;
    QTest::newRow("already mp3") << u"rec.mp3"_qs << u"rec.mp3"_qs;
    QTest::newRow("other case") << u"rec.MP3"_qs << u"rec.MP3.mp3"_qs;
    QTest::newRow("climbing up") << u"../../etc/passwd"_qs << u".._.._etc_passwd.mp3"_qs;
    QTest::newRow("empty") << QString() << QString();
}

void tst_VoiceRecords::cacheFileName()
{
    QFETCH(QString, recordId);
    QFETCH(QString, fileName);
    QCOMPARE(VoiceRecordFile::fileNameFor(recordId), fileName);
    const QString path = VoiceRecordFile::pathFor(recordId);
    QCOMPARE(QFileInfo(path).fileName(), fileName);
    // An empty name has no folder to check. Every other name must resolve into the application's
    // cache location.
    if (!fileName.isEmpty())
        QCOMPARE(QFileInfo(path).absolutePath(),
                 QDir(QStandardPaths::writableLocation(QStandardPaths::CacheLocation)).absolutePath());
}

void tst_VoiceRecords::downloadsOnceAndPlaysFromTheCache()
{
    const QByteArray bytes = recordingBytes(300000);
    const QString recordId = u"conf 7/1"_qs;
    // The item answer lists two addresses, but only the first one is scripted with a body. The
    // file written to disk must equal those 300000 bytes.
    QVERIFY(answer({{kItemMethod,
                     result({{u"uri"_qs,
                              QJsonArray {addressOf(u"/records/conf-7-1.mp3"_qs),
                                          addressOf(u"/records/other.mp3"_qs)}}})}},
                   {{u"/records/conf-7-1.mp3"_qs,
                     QJsonObject {{u"bodyBase64"_qs, QString::fromLatin1(bytes.toBase64())},
                                  {u"contentType"_qs, u"audio/mpeg"_qs}}}}));
    const RecordOutcome first = fetch(recordId);
    QCOMPARE(first.errors.size(), 0);
    QCOMPARE(first.files.size(), 1);
    const QString path = VoiceRecordFile::pathFor(recordId);
    QCOMPARE(first.files.first(), QUrl::fromLocalFile(path));
    // The id "conf 7/1" becomes the file name "conf_7_1.mp3".
    QVERIFY(path.endsWith(u"/conf_7_1.mp3"_qs));
    QCOMPARE(readFile(path), bytes);
    QCOMPARE(cacheFiles(), QStringList {u"conf_7_1.mp3"_qs});
    const QList<QJsonObject> asked = m_standIn.bodiesOf(kItemMethod);
    QCOMPARE(asked.size(), 1);
    // The request carries the raw id, not the file name derived from it.
    QCOMPARE(asked.first().value(u"params"_qs).toObject().value(u"voice_record_id"_qs).toString(), recordId);

    // Played again: from the file, without asking anybody.
    const RecordOutcome again = fetch(recordId);
    QCOMPARE(again.files, first.files);
    QCOMPARE(m_standIn.bodiesOf(kItemMethod).size(), 1);
    QCOMPARE(m_standIn.requestsOf(u"/records/conf-7-1.mp3"_qs).size(), 1);
}

void tst_VoiceRecords::twoDownloadsOfOneRecordBothGetTheWholeFile()
{
    // The path is scripted with two answers of the same 2 MiB body, the first one delayed by 400
    // ms.
    const QByteArray bytes = recordingBytes(2 * 1024 * 1024);
    const QString body = QString::fromLatin1(bytes.toBase64());
    // The first transfer is still under way when the second one ends.
    QVERIFY(answer({{kItemMethod, result({{u"uri"_qs, QJsonArray {addressOf(u"/records/twice.mp3"_qs)}}})}},
                   {{u"/records/twice.mp3"_qs,
                     QJsonArray {QJsonObject {{u"bodyBase64"_qs, body}, {u"delayMs"_qs, 400}},
                                 QJsonObject {{u"bodyBase64"_qs, body}}}}}));
    QObject receiver;
    RecordOutcome outcomes[2];
    // Both actions for the same id are queued back to back, before either has reported.
    for (RecordOutcome &outcome : outcomes) {
        auto *action = new IA_GetVoiceRecord(u"twice"_qs);
        watch(action, &receiver, &outcome);
        owner()->inqueueAction(action);
    }
    QTRY_VERIFY_WITH_TIMEOUT(outcomes[0].count() == 1 && outcomes[1].count() == 1, kTimeoutMs);
    // Both actions reached the server, so neither was served from a file the other had not
    // finished.
    QCOMPARE(m_standIn.requestsOf(u"/records/twice.mp3"_qs).size(), 2);
    const QString path = VoiceRecordFile::pathFor(u"twice"_qs);
    for (const RecordOutcome &outcome : outcomes) {
        QCOMPARE(outcome.errors.size(), 0);
        QCOMPARE(outcome.files, QList<QUrl> {QUrl::fromLocalFile(path)});
    }
    QCOMPARE(readFile(path), bytes);
    // No temporary file of either transfer is left behind.
    QCOMPARE(cacheFiles(), QStringList {u"twice.mp3"_qs});
}

void tst_VoiceRecords::failuresLeaveNoFile_data()
{
    QTest::addColumn<QString>("recordId");
    QTest::addColumn<QJsonValue>("itemAnswer");
    QTest::addColumn<QJsonValue>("fileAnswer");
    QTest::addColumn<bool>("closedPort");
    QTest::addColumn<int>("error");
    QTest::addColumn<int>("itemRequests");

    // The address is given as a bare path and is rewritten to a full address at 696.
    const QJsonObject link = result({{u"uri"_qs, QJsonArray {u"/records/f.mp3"_qs}}});
    const QJsonObject file {{u"bodyBase64"_qs, QString::fromLatin1(recordingBytes(5000).toBase64())}};
    // Rows 658 to 667 expect UnknownError: an empty address list, a JSON-RPC error object and a
    // 404. A body cut after 1000 bytes and a port with no listener expect NoNetworkError. An empty
    // id expects no item request at all.
    QTest::newRow("no address") << u"f"_qs << QJsonValue(result({{u"uri"_qs, QJsonArray()}}))
                                << QJsonValue(file) << false << int(ConnectionErrors::UnknownError) << 1;
    QTest::newRow("refused by the server")
        << u"f"_qs
        << QJsonValue(QJsonObject {
               {u"error"_qs, QJsonObject {{u"code"_qs, -32000}, {u"message"_qs, u"Record not found"_qs}}}})
        << QJsonValue(file) << false << int(ConnectionErrors::UnknownError) << 1;
    QTest::newRow("file not found") << u"f"_qs << QJsonValue(link)
                                    << QJsonValue(QJsonObject {{u"status"_qs, 404}, {u"body"_qs, u"gone"_qs}})
                                    << false << int(ConnectionErrors::UnknownError) << 1;
    QTest::newRow("transfer broken off")
        << u"f"_qs << QJsonValue(link)
        << QJsonValue(
               QJsonObject {{u"bodyBase64"_qs, file.value(u"bodyBase64"_qs)}, {u"truncateAfter"_qs, 1000}})
        << false << int(ConnectionErrors::NoNetworkError) << 1;
    QTest::newRow("nobody listens") << u"f"_qs << QJsonValue(link) << QJsonValue(file) << true
                                    << int(ConnectionErrors::NoNetworkError) << 1;
    QTest::newRow("no record id") << QString() << QJsonValue(link) << QJsonValue(file) << false
                                  << int(ConnectionErrors::UnknownError) << 0;
}

void tst_VoiceRecords::failuresLeaveNoFile()
{
    QFETCH(QString, recordId);
    QFETCH(QJsonValue, itemAnswer);
    QFETCH(QJsonValue, fileAnswer);
    QFETCH(bool, closedPort);
    QFETCH(int, error);
    QFETCH(int, itemRequests);

    QJsonObject item = itemAnswer.toObject();
    QString closedAddress;
    // The probe takes a free local port and is destroyed at the end of this block. Nothing listens
    // there when the fetch runs.
    if (closedPort) {
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost));
        closedAddress = u"http://127.0.0.1:%1/records/f.mp3"_qs.arg(probe.serverPort());
    }
    // Addresses given as paths point at the stand-in.
    if (item.contains(u"result"_qs)) {
        QJsonArray addresses;
        for (const QJsonValue &address : item.value(u"result"_qs).toObject().value(u"uri"_qs).toArray())
            addresses.append(closedPort ? closedAddress : addressOf(address.toString()));
        item = result({{u"uri"_qs, addresses}});
    }
    QVERIFY(answer({{kItemMethod, item}}, {{u"/records/f.mp3"_qs, fileAnswer}}));
    const RecordOutcome outcome = fetch(recordId);
    QCOMPARE(outcome.files.size(), 0);
    QCOMPARE(outcome.errors, QList<ConnectionErrors::Type> {ConnectionErrors::Type(error)});
    QCOMPARE(m_standIn.bodiesOf(kItemMethod).size(), itemRequests);
    QCOMPARE(cacheFiles(), QStringList());

    // The next request for the record tries again.
    if (!recordId.isEmpty()) {
        // After a failure the record is requested again, raising the item count from 1 to 2. The
        // empty id is skipped because it never sends a request.
        fetch(recordId);
        QCOMPARE(m_standIn.bodiesOf(kItemMethod).size(), 2);
    }
}

void tst_VoiceRecords::serviceStatus_data()
{
    QTest::addColumn<QJsonObject>("answer");
    QTest::addColumn<bool>("reported");
    QTest::addColumn<bool>("isActive");
    QTest::addColumn<bool>("isBlocked");
    // A number becomes a QDateTime in seconds since the epoch. A null or absent timestamp is
    // expected as an invalid QDateTime.
    QTest::addColumn<QDateTime>("deleteTimestamp");
    // -1 marks the rows that report a status. Those rows never read the error column.
    QTest::addColumn<int>("error");

    QTest::newRow("active") << result(
        {{u"status"_qs,
          QJsonObject {
              {u"isActive"_qs, true}, {u"isBlocked"_qs, false}, {u"deleteTimestamp"_qs, QJsonValue::Null}}}})
                            << true << true << false << QDateTime() << -1;
    QTest::newRow("switch-off planned")
        << result(
               {{u"status"_qs,
                 QJsonObject {
                     {u"isActive"_qs, true}, {u"isBlocked"_qs, true}, {u"deleteTimestamp"_qs, 1767225600}}}})
        << true << true << true << QDateTime::fromSecsSinceEpoch(1767225600) << -1;
    // An empty status object is still reported, with both flags false.
    QTest::newRow("nothing said") << result({{u"status"_qs, QJsonObject()}}) << true << false << false
                                  << QDateTime() << -1;
    QTest::newRow("server error")
        << QJsonObject {{u"error"_qs, QJsonObject {{u"code"_qs, -32000}, {u"message"_qs, u"Internal"_qs}}}}
        << false << false << false << QDateTime() << int(ConnectionErrors::UnknownError);
    QTest::newRow("connection dropped") << QJsonObject {{u"drop"_qs, true}} << false << false << false
                                        << QDateTime() << int(ConnectionErrors::NoNetworkError);
}

void tst_VoiceRecords::serviceStatus()
{
    QFETCH(QJsonObject, answer);
    QFETCH(bool, reported);
    QFETCH(bool, isActive);
    QFETCH(bool, isBlocked);
    QFETCH(QDateTime, deleteTimestamp);
    QFETCH(int, error);

    QVERIFY(this->answer({{kStatusMethod, answer}}));
    QObject receiver;
    QList<QVariantList> statuses;
    QList<ConnectionErrors::Type> errors;
    auto *action = new IA_GetVoiceRecordServiceStatus;
    connect(action, &IA_GetVoiceRecordServiceStatus::serviceStatus, &receiver,
            [&statuses](bool active, bool blocked, const QDateTime &deletion) {
                statuses.append({active, blocked, deletion});
            });
    connect(action, &IA_GetVoiceRecordServiceStatus::error, &receiver,
            [&errors](ConnectionErrors::Type type) { errors.append(type); });
    owner()->inqueueAction(action);
    // Waits up to 30 s for the single report. After the queue drains, the total is checked again
    // to rule out a second report.
    QTRY_COMPARE_WITH_TIMEOUT(statuses.size() + errors.size(), 1, 30000);
    QVERIFY(drainQueue());
    QCOMPARE(statuses.size() + errors.size(), 1);
    if (reported) {
        QCOMPARE(statuses.first().at(0).toBool(), isActive);
        QCOMPARE(statuses.first().at(1).toBool(), isBlocked);
        QCOMPARE(statuses.first().at(2).toDateTime(), deleteTimestamp);
    } else {
        QCOMPARE(errors.first(), ConnectionErrors::Type(error));
    }
}

void tst_VoiceRecords::serviceChangesAreRefused()
{
    QVERIFY(answer({}));
    QObject receiver;
    QList<QString> messages;
    int successes = 0;
    const auto queue = [&](VoiceRecordServiceChange *action) {
        connect(action, &VoiceRecordServiceChange::success, &receiver, [&successes] { ++successes; });
        connect(action, &VoiceRecordServiceChange::error, &receiver,
                [&messages](ConnectionErrors::Type type, const QString &message) {
                    // Each error is recorded as its numeric type and message. All three actions
                    // must give type 0 with the same message.
                    messages.append(QString::number(type) + u' ' + message);
                });
        owner()->inqueueAction(action);
    };
    queue(new IA_AddVoiceRecordService);
    queue(new IA_DeleteVoiceRecordService);
    queue(new IA_RestoreVoiceRecordService);
    QTRY_COMPARE_WITH_TIMEOUT(messages.size(), 3, kTimeoutMs);
    QCOMPARE(messages, QStringList(3, u"0 Service unvailable"_qs));
    QVERIFY(drainQueue());
    QCOMPARE(successes, 0);
    // Nothing was asked of the server.
    QCOMPARE(m_standIn.requests().size(), 0);
}

// A recording is fetched only from a server whose certificate is trusted.
void tst_VoiceRecords::untrustedServerGetsNothing()
{
    QVERIFY(QDir().mkpath(m_work.filePath(u"tls"_qs)) && QDir().mkpath(m_work.filePath(u"files"_qs)));
    TestCertificates certificates;
    QString problem;
    QVERIFY2(TestCertificates::generate(m_work.filePath(u"tls"_qs), &certificates, &problem),
             qPrintable(problem));
    StandInProcess files;
    const QByteArray bytes = recordingBytes(1000);
    QVERIFY2(files.start(
                 {{u"paths"_qs,
                   QJsonObject {{u"/rec/x.mp3"_qs,
                                 QJsonObject {{u"bodyBase64"_qs, QString::fromLatin1(bytes.toBase64())}}}}}},
                 m_work.filePath(u"files"_qs),
                 {certificates.serverCertificateFile, certificates.serverKeyFile}),
             qPrintable(files.errorText()));
    QVERIFY(files.baseUrl().scheme() == u"https"_qs);
    QVERIFY(answer(
        {{kItemMethod,
          result({{u"uri"_qs, QJsonArray {files.baseUrl().resolved(QUrl(u"/rec/x.mp3"_qs)).toString()}}})}}));
    // The fetch must end in exactly one error and leave the cache empty. The file server must have
    // recorded no request for the path.
    const RecordOutcome outcome = fetch(u"tls"_qs);
    QCOMPARE(outcome.files.size(), 0);
    QCOMPARE(outcome.errors.size(), 1);
    QCOMPARE(cacheFiles(), QStringList());
    QCOMPARE(files.requestsOf(u"/rec/x.mp3"_qs).size(), 0);
    files.stop();
}

// The demo company's records can be played: their recordings are served by
// the stand-in itself. Signs the facade in as the demo's administrator, so it
// runs last.
void tst_VoiceRecords::demoCompanyServesItsRecordings()
{
    // This scenario replaces the scripted methods used by the earlier tests.
    QVERIFY(m_standIn.setScenario({{u"demo"_qs, true}}));
    QVERIFY(signInFacadeClient(u"admin@demo.zel.test"_qs, u"Demo-admin-1"_qs));
    RecordsHistoryModel model;
    QSignalSpy completed(&model, &RecordsHistoryModel::fetchCompleted);
    model.fetch({}, true);
    QVERIFY(completed.wait(kTimeoutMs));
    QString recordId;
    // Takes the first row whose record id is not empty. The loop stops as soon as one is found.
    for (int row = 0; row < model.rowCount() && recordId.isEmpty(); ++row)
        recordId = model.index(row, 0).data(RecordsHistoryModel::RecordIdRole).toString();
    QVERIFY2(!recordId.isEmpty(), "the demo company recorded none of its calls");
    const RecordOutcome outcome = fetch(recordId);
    QCOMPARE(outcome.errors.size(), 0);
    QCOMPARE(outcome.files.size(), 1);
    const QByteArray audio = readFile(outcome.files.first().toLocalFile());
    // The size is 38 * 417 = 15846 bytes. The first two bytes are compared with a fixed prefix.
    QCOMPARE(audio.size(), 38 * 417);
    QCOMPARE(audio.left(2), QByteArray("\xff\xfb"));
}

// Runs the tests under a QCoreApplication without a GUI.
QTEST_GUILESS_MAIN(tst_VoiceRecords)
#include "tst_voicerecords.moc"

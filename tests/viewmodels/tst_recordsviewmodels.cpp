// The call-records screens over the real queue and worker thread against the
// operator stand-in: the records page's status, fetches, recordings and
// saving; the recording-service page; the filter page's choices written into
// and restored from the records page's filter.
#include "../interactor/actionqueuetesting.h"
#include "../webapi/webapitestsupport.h"
#include "accountsmodel.h"
#include "calltypes.h"
#include "contactfactory.h"
#include "contactsmodel_ref_union.h"
#include "contactworkplace.h"
#include "drumlistmodel.h"
#include "mainthreadlog.h"
#include "recordsfilterviewmodel.h"
#include "recordshistorymodel.h"
#include "recordsviewmodel.h"
#include "servicerecordsviewmodel.h"
#include "voicerecordfile.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QTemporaryDir>
#include <optional>

using namespace WebApiTest;
using namespace ActionQueueTesting;

namespace {

// Method names that the scenarios answer and that bodiesOf() counts requests by.
const QString kStatusMethod = QStringLiteral("getVoiceRecordServiceStatus");
const QString kAdminMethod = QStringLiteral("getCallHistoryListAdmin");

// A service-status result; deletion defaults to JSON null, meaning no switch-off is planned, while
// serviceStatusAndSwitching passes seconds since the epoch instead.
QJsonObject status(bool active, bool blocked, const QJsonValue &deletion = QJsonValue::Null)
{
    return result(
        {{u"status"_qs,
          QJsonObject {
              {u"isActive"_qs, active}, {u"isBlocked"_qs, blocked}, {u"deleteTimestamp"_qs, deletion}}}});
}

// n incoming records, each with one voice record id r0 to r(n-1); page(0) is an empty list, which
// ends the records page's walk back in time.
QJsonObject page(int n)
{
    QJsonArray records;
    for (int i = 0; i < n; ++i)
        records.append(QJsonObject {
            {u"direction"_qs, u"incoming"_qs},
            {u"cli"_qs, u"74951234567"_qs},
            {u"cld"_qs, u"sip-own"_qs},
            {u"start_time"_qs, u"2026-03-01 12:30:00"_qs},
            {u"voice_record"_qs, QJsonArray {QJsonObject {{u"record_h323_conf_id"_qs, u"r%1"_qs.arg(i)}}}}});
    return result({{u"serviceHistoryRecords"_qs, records}});
}

// A JSON-RPC error in the server-error range (-32000) with the given message; the records page
// turns it into its error signals.
QJsonObject serverError(const QString &message = u"Internal"_qs)
{
    return {{u"error"_qs, QJsonObject {{u"code"_qs, -32000}, {u"message"_qs, message}}}};
}

} // namespace

// Every case talks to a real worker thread and the server process m_standIn; each sets its own
// scenario with answer() before building the view model it checks.
class tst_RecordsViewModels : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void recordsFetchOnceTheServiceIsOn();
    void recordsStayIdleWhileTheServiceIsOff_data();
    void recordsStayIdleWhileTheServiceIsOff();
    void recordsReportFailures_data();
    void recordsReportFailures();
    void resultEmptyOnlyForTheUsersPeriod();
    void recordingIsFetchedAndSaved();
    void serviceStatusAndSwitching();
    void filterWritesThePageChoices_data();
    void filterWritesThePageChoices();
    void filterRestoresTheRecordsFilter();
    void filterTextsEmitOnlyOnChange();

private:
    // Emplaced at the start of initTestCase, before the server and the facade start.
    std::optional<MainThreadLog> m_log;
    bool answer(const QJsonObject &methods);

    QTemporaryDir m_work;
    // m_standIn keeps its files in m_work and reaches the client through m_path.
    StandInProcess m_standIn;
    Platform::FakeNetworkPath m_path;
};

void tst_RecordsViewModels::initTestCase()
{
    m_log.emplace();
    QVERIFY(m_work.isValid());
    // The process's error text is printed if it fails to start.
    QVERIFY2(startStandIn(m_standIn, m_work.path(), m_path), qPrintable(m_standIn.errorText()));
    // A scenario with just the token answer goes in first, because the sign-in below needs it.
    QVERIFY(answer({}));
    QVERIFY(signInFacadeClient(u"alice"_qs, u"s3cret-pass"_qs));
    ContactsModel_ref_union *contacts = nullptr;
    // On the facade's thread: the account is an administrator with a billing value, both read back
    // by recordsFetchOnceTheServiceIsOn, its SIP login matches the cld of every record page()
    // builds, and its workplace id is what the employee list's first row shows.
    QVERIFY(onFacade([&contacts](Interactor::Interactor &facade) {
        contacts = &facade.contactsModel();
        auto account = Model::Accounts::AccountPtr_t::create();
        account->setId(1);
        account->setLogin(u"olga@company.test"_qs);
        account->setName(u"Olga Own"_qs);
        account->setWorkplaceId(u"10"_qs);
        account->setSipLogin(u"sip-own"_qs);
        account->setType(Model::Accounts::Base::USER_TYPE_ADMIN);
        account->setBilling(u"zel"_qs);
        facade.accountsModel().add(account);
        facade.accountsModel().setCurrent(account);
    }));
    // A workplace contact with id 11, the id filterRestoresTheRecordsFilter expects the employee
    // list to select.
    const auto contact = Model::Contacts::Factory::create(Model::Contacts::Kinds::Workplace)
                             .objectCast<Model::Contacts::Workplace>();
    contact->setId(u"11"_qs);
    contact->setName(u"Ann Lee"_qs);
    contact->setSipId(u"sip-ann"_qs);
    QVERIFY(contacts->add(contact, ContactsModel_ref::Undefined));
    // The add lands asynchronously, so the row count is polled.
    QTRY_COMPARE_WITH_TIMEOUT(contacts->rowCount() > 0, true, kTimeoutMs);
}

void tst_RecordsViewModels::cleanupTestCase()
{
    if (Interactor::Owner::exists())
        QVERIFY(owner()->stopWorkerThread(std::chrono::seconds(10)));
    // The network accessibility factory is reset so nothing set for these cases outlives them.
    Platform::NetworkAccessibility::setImplFactory({});
}

// Every scenario gets a token answer, so re-authentication succeeds whatever the case sets;
// insert() replaces any getToken the caller put in methods.
bool tst_RecordsViewModels::answer(const QJsonObject &methods)
{
    QJsonObject all = methods;
    all.insert(u"getToken"_qs, tokenAnswer(u"T1"_qs));
    return m_standIn.setScenario({{u"methods"_qs, all}});
}

void tst_RecordsViewModels::recordsFetchOnceTheServiceIsOn()
{
    // Service on and three records: status is asked first, then one history page.
    QVERIFY(answer({{kStatusMethod, status(true, false)}, {kAdminMethod, page(3)}}));
    ViewModel::Records records;
    QSignalSpy enabled(&records, &ViewModel::Records::recordsEnabledChanged);
    QSignalSpy waiting(&records, &ViewModel::Records::waitingChanged);
    QSignalSpy completed(&records, &ViewModel::Records::fetchCompleted);
    QSignalSpy more(&records, &ViewModel::Records::canFetchMoreChanged);
    // Before any answer the page is waiting and has no filter yet.
    QVERIFY(records.waiting());
    QVERIFY(!records.filter());
    // fetchCompleted comes only after both answers, so the checks below see the final state.
    QVERIFY(completed.wait(kTimeoutMs));
    QCOMPARE(enabled.size(), 1);
    // recordsEnabledChanged is sent once, carrying true.
    QCOMPARE(enabled.first().first().toBool(), true);
    QVERIFY(records.statusReceived());
    QVERIFY(records.recordsEnabled());
    QVERIFY(!records.waiting());
    // waitingChanged fired once: the page starts waiting at construction and only the end of the
    // fetch changes it.
    QCOMPARE(waiting.size(), 1);
    // The fetch made without a filter leaves a default one in place.
    QVERIFY(records.filter());
    QCOMPARE(records.model()->rowCount(), 3);
    QVERIFY(!records.resultEmpty());
    QVERIFY(records.canFetchMore()); // the default period walks on
    QCOMPARE(more.size(), 1);
    QVERIFY(records.isAdmin());
    QCOMPARE(records.billing(), u"zel"_qs);
    // Exactly one history request was sent.
    QCOMPARE(m_standIn.bodiesOf(kAdminMethod).size(), 1);

    // Back key: backKey, then hideMe, and the key is taken.
    QSignalSpy back(&records, &ViewModel::Records::backKey);
    QSignalSpy hide(&records, &ViewModel::Records::hideMe);
    // The key is taken (true) and backKey comes with hideMe, unlike the filter page, which does
    // not hide.
    QVERIFY(records.backKeyPressed());
    QCOMPARE(back.size(), 1);
    QCOMPARE(hide.size(), 1);

    // resetStatus emits every time, even when the value is already false: the count goes 1, 2, 3,
    // and the last carries false.
    records.resetStatus();
    QCOMPARE(enabled.size(), 2);
    records.resetStatus();
    QCOMPARE(enabled.size(), 3);
    QCOMPARE(enabled.last().first().toBool(), false);
    QVERIFY(!records.statusReceived());
}

void tst_RecordsViewModels::recordsStayIdleWhileTheServiceIsOff_data()
{
    // Both rows count as off: inactive, or active but blocked.
    QTest::addColumn<bool>("active");
    QTest::addColumn<bool>("blocked");
    QTest::newRow("off") << false << false;
    QTest::newRow("on but blocked") << true << true;
}

void tst_RecordsViewModels::recordsStayIdleWhileTheServiceIsOff()
{
    QFETCH(bool, active);
    QFETCH(bool, blocked);
    QVERIFY(answer({{kStatusMethod, status(active, blocked)}, {kAdminMethod, page(3)}}));
    ViewModel::Records records;
    QSignalSpy enabled(&records, &ViewModel::Records::recordsEnabledChanged);
    // The status decision is awaited, then the queue drained, so any history fetch would already
    // have been sent.
    QVERIFY(enabled.wait(kTimeoutMs));
    QVERIFY(drainQueue());
    QVERIFY(records.statusReceived());
    QVERIFY(!records.recordsEnabled());
    QVERIFY(!records.waiting());
    QVERIFY(!records.filter());
    // No history request reaches the server while the service is off.
    QCOMPARE(m_standIn.bodiesOf(kAdminMethod).size(), 0);
}

void tst_RecordsViewModels::recordsReportFailures_data()
{
    QTest::addColumn<QJsonObject>("statusAnswer");
    QTest::addColumn<QJsonObject>("historyAnswer");
    QTest::addColumn<QByteArray>("expected");
    // A status failure, refused or dropped, is always statusError; for history a refusal is
    // historyError and a dropped connection connectionError. The drop key makes the server close
    // the connection without an answer.
    QTest::newRow("status refused") << serverError() << page(1) << QByteArray("statusError");
    QTest::newRow("status connection lost")
        << QJsonObject {{u"drop"_qs, true}} << page(1) << QByteArray("statusError");
    QTest::newRow("history refused") << status(true, false) << serverError() << QByteArray("historyError");
    QTest::newRow("history connection lost")
        << status(true, false) << QJsonObject {{u"drop"_qs, true}} << QByteArray("connectionError");
}

void tst_RecordsViewModels::recordsReportFailures()
{
    QFETCH(QJsonObject, statusAnswer);
    QFETCH(QJsonObject, historyAnswer);
    QFETCH(QByteArray, expected);
    QVERIFY(answer({{kStatusMethod, statusAnswer}, {kAdminMethod, historyAnswer}}));
    ViewModel::Records records;
    QSignalSpy statusError(&records, &ViewModel::Records::statusError);
    QSignalSpy historyError(&records, &ViewModel::Records::historyError);
    QSignalSpy connectionError(&records, &ViewModel::Records::connectionError);
    // A longer limit than kTimeoutMs leaves room for the client's own waits before a dropped
    // connection is reported.
    QTRY_COMPARE_WITH_TIMEOUT(statusError.size() + historyError.size() + connectionError.size(), 1, 30000);
    QVERIFY(drainQueue());
    // Picks the name of the first spy that fired; the next check proves only one fired at all,
    // even after the drain.
    const QByteArray seen = statusError.size() ? "statusError"
        : historyError.size()                  ? "historyError"
                                               : "connectionError";
    QCOMPARE(seen, expected);
    QCOMPARE(statusError.size() + historyError.size() + connectionError.size(), 1);
    // A failure leaves the page not waiting.
    QVERIFY(!records.waiting());
}

void tst_RecordsViewModels::resultEmptyOnlyForTheUsersPeriod()
{
    // The service is off, so the construction fetches nothing and the explicit calls below are the
    // only history requests; every page comes back empty.
    QVERIFY(answer({{kStatusMethod, status(false, false)}, {kAdminMethod, page(0)}}));
    ViewModel::Records records;
    QVERIFY(drainQueue());
    QSignalSpy completed(&records, &ViewModel::Records::fetchCompleted);
    auto filter = RecordsHistoryFilterPtr::create();
    filter->dateFrom = QDate(2026, 1, 1);
    filter->dateTo = QDate(2026, 1, 2);
    // With an explicit two-day window waiting turns on at once, and an empty answer means nothing
    // found.
    records.getRecordHistory(filter);
    QVERIFY(records.waiting());
    QVERIFY(completed.wait(kTimeoutMs));
    QVERIFY(records.resultEmpty());
    // The same filter object is kept, not a copy: shared pointers compare by identity.
    QCOMPARE(records.filter(), filter);
    // Without a period the model walks back on its own: never "nothing found"
    // (the walk ends after two empty windows here).
    records.getRecordHistory({});
    // A null filter clears resultEmpty at once, before any answer.
    QVERIFY(!records.resultEmpty());
    QVERIFY(completed.wait(kTimeoutMs));
    QVERIFY(!records.resultEmpty());
    QVERIFY(records.filter());
    // The page makes a filter of its own, with no start date.
    QVERIFY(!records.filter()->dateFrom.isValid());
}

void tst_RecordsViewModels::recordingIsFetchedAndSaved()
{
    // 4096 bytes served base64-encoded at the recording's path; the saved file must equal them
    // byte for byte.
    const QByteArray bytes(4096, 'm');
    // Set directly rather than with answer(), as it needs a paths section, so the token answer is
    // written in by hand; an array answers successive calls in order, so the first
    // getVoiceRecordItem gets the uri and the second the error.
    QVERIFY(m_standIn.setScenario(
        {{u"methods"_qs,
          QJsonObject {
              {u"getToken"_qs, tokenAnswer(u"T1"_qs)},
              {kStatusMethod, status(false, false)},
              {u"getVoiceRecordItem"_qs,
               QJsonArray {
                   result({{u"uri"_qs,
                            QJsonArray {m_standIn.baseUrl().resolved(QUrl(u"/rec/a.mp3"_qs)).toString()}}}),
                   serverError(u"Record not found"_qs)}}}},
         {u"paths"_qs,
          QJsonObject {{u"/rec/a.mp3"_qs,
                        QJsonObject {{u"bodyBase64"_qs, QString::fromLatin1(bytes.toBase64())}}}}}}));
    ViewModel::Records records;
    QVERIFY(drainQueue());
    QSignalSpy received(&records, &ViewModel::Records::voiceRecordReceived);
    QSignalSpy failed(&records, &ViewModel::Records::recordError);
    // The id with a space also names the local file; received carries that file as a URL.
    records.getVoiceRecord(u"vm a"_qs);
    QVERIFY(records.waiting());
    QVERIFY(received.wait(kTimeoutMs));
    QVERIFY(!records.waiting());
    const QUrl url = received.first().first().toUrl();
    QCOMPARE(url, QUrl::fromLocalFile(VoiceRecordFile::pathFor(u"vm a"_qs)));
    // The second call draws the error answer: recordError, and waiting drops again.
    records.getVoiceRecord(u"missing"_qs);
    QVERIFY(failed.wait(kTimeoutMs));
    QVERIFY(!records.waiting());

    // Saving: the proposal is the file's name in the home folder; a chosen
    // name that exists is replaced (the dialog asked already).
    QString proposed;
    QString chosen = m_work.filePath(u"saved.mp3"_qs);
    // The asker takes the place of the save dialog: it gets the proposed path and returns the
    // chosen one, an empty string meaning cancel.
    records.setSaveLocationAsker([&proposed, &chosen](const QString &path) {
        proposed = path;
        return chosen;
    });
    QSignalSpy saveFailed(&records, &ViewModel::Records::saveError);
    {
        // A file with other content is made first so the check below proves it gets replaced;
        // QFile closes it when the block ends, before the save.
        QFile old(chosen);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    records.save(url);
    // The proposal is the id with its space turned into an underscore, in the home folder: vm a
    // becomes vm_a.mp3.
    QCOMPARE(proposed, QDir::home().filePath(u"vm_a.mp3"_qs));
    QCOMPARE(saveFailed.size(), 0);
    QFile saved(chosen);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    // The whole content is replaced, not appended: the old three bytes are gone.
    QCOMPARE(saved.readAll(), bytes);
    // Cancelled: nothing happens.
    chosen.clear();
    records.save(url);
    QCOMPARE(saveFailed.size(), 0);
    // A folder that is not there: an error, and nothing is left behind.
    chosen = m_work.filePath(u"no/such/folder/x.mp3"_qs);
    // Saving into a missing folder fails with one saveError and creates no file.
    records.save(url);
    QCOMPARE(saveFailed.size(), 1);
    QVERIFY(!QFile::exists(chosen));
}

void tst_RecordsViewModels::serviceStatusAndSwitching()
{
    // Sent as seconds since the epoch and shown back by deleteTimestamp() as dd.MM.yy text.
    const QDateTime deletion(QDate(2026, 4, 30), QTime(12, 0));
    // Two status answers in order: the first without a planned switch-off, the second with one.
    QVERIFY(answer({{kStatusMethod,
                     QJsonArray {status(true, false), status(true, false, deletion.toSecsSinceEpoch())}}}));
    ViewModel::ServiceRecords service;
    QSignalSpy received(&service, &ViewModel::ServiceRecords::statusReceivedChanged);
    QSignalSpy unavailable(&service, &ViewModel::ServiceRecords::serviceUnavailableError);
    QSignalSpy waiting(&service, &ViewModel::ServiceRecords::waitingChanged);
    QSignalSpy adding(&service, &ViewModel::ServiceRecords::addingServiceChanged);
    QVERIFY(received.wait(kTimeoutMs));
    QVERIFY(service.statusReceived());
    QVERIFY(service.serviceEnabled());
    QVERIFY(!service.deletionPending());
    // No planned switch-off gives an empty text.
    QCOMPARE(service.deleteTimestamp(), QString());

    // Switching off is not offered here: the portal alert, the page busy a
    // moment longer than the answer.
    service.disableService();
    // disableService turns waiting on at once and keeps it on right after the alert;
    // waitingChanged fires exactly twice, on and then off.
    QVERIFY(service.waiting());
    QVERIFY(unavailable.wait(kTimeoutMs));
    QVERIFY(service.waiting());
    QVERIFY(unavailable.first().first().toString().contains(u"web portal"_qs));
    QTRY_VERIFY_WITH_TIMEOUT(!service.waiting(), kTimeoutMs);
    QCOMPARE(waiting.size(), 2);

    service.requestServiceStatus();
    // A new request clears statusReceived at once, before the answer.
    QVERIFY(!service.statusReceived());
    QTRY_VERIFY_WITH_TIMEOUT(service.statusReceived(), kTimeoutMs);
    QVERIFY(service.deletionPending());
    QCOMPARE(service.deleteTimestamp(), deletion.toString(u"dd.MM.yy"_qs));
    // With a switch-off planned, switching on restores: the restore goes by
    // `waiting`, never by `addingService`.
    service.enableService();
    QVERIFY(service.waiting());
    QVERIFY(!service.addingService());
    QTRY_COMPARE_WITH_TIMEOUT(unavailable.size(), 2, kTimeoutMs);
    // addingService never changed during the restore.
    QCOMPARE(adding.size(), 0);
    QTRY_VERIFY_WITH_TIMEOUT(!service.waiting(), kTimeoutMs);

    // Without one, switching on adds the service.
    QVERIFY(answer({{kStatusMethod, status(false, false)}}));
    service.requestServiceStatus();
    QTRY_VERIFY_WITH_TIMEOUT(service.statusReceived() && !service.deletionPending(), kTimeoutMs);
    service.enableService();
    // addingService turns on at once and goes off only after the alert.
    QVERIFY(service.addingService());
    QTRY_COMPARE_WITH_TIMEOUT(unavailable.size(), 3, kTimeoutMs);
    QTRY_VERIFY_WITH_TIMEOUT(!service.addingService(), kTimeoutMs);

    QSignalSpy hide(&service, &ViewModel::ServiceRecords::hideMe);
    // Unlike the filter page, the key here is both taken and hides the page.
    QVERIFY(service.backKeyPressed());
    QCOMPARE(hide.size(), 1);
}

void tst_RecordsViewModels::filterWritesThePageChoices_data()
{
    // Columns: the typed date range and the dates it must write, the typed and the written number,
    // the durations set and the bounds written. A duration at its limit writes -1, no bound:
    // 0..3600 gives -1/-1, 30..600 stays 30/600, 0..0 gives -1/0.
    QTest::addColumn<QString>("dateRange");
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("to");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("number");
    QTest::addColumn<int>("durationFrom");
    QTest::addColumn<int>("durationTo");
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");

    QTest::newRow("nothing chosen") << QString() << QDate() << QDate() << QString() << QString() << 0 << 3600
                                    << -1 << -1;
    QTest::newRow("one day") << u"31.12.24"_qs << QDate(2024, 12, 31) << QDate(2024, 12, 31)
                             << u"+7 (495) 123-45-67"_qs << u"74951234567"_qs << 30 << 600 << 30 << 600;
    QTest::newRow("a range") << u"01.02.26/15.02.26"_qs << QDate(2026, 2, 1) << QDate(2026, 2, 15)
                             << QString() << QString() << 0 << 0 << -1 << 0;
    // A day that does not exist in its month parses to no dates at all.
    QTest::newRow("no date") << u"31.02.26"_qs << QDate() << QDate() << QString() << QString() << 0 << 3600
                             << -1 << -1;
}

void tst_RecordsViewModels::filterWritesThePageChoices()
{
    QFETCH(QString, dateRange);
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    QFETCH(QString, typed);
    QFETCH(QString, number);
    QFETCH(int, durationFrom);
    QFETCH(int, durationTo);
    QFETCH(int, minimum);
    QFETCH(int, maximum);

    QVERIFY(answer({}));
    ViewModel::RecordsFilter page;
    // The upper duration limit before any filter is set.
    QCOMPARE(page.maximumDuration(), 3600);
    auto shared = RecordsHistoryFilterPtr::create();
    // A non-zero offset shows that writing the page's choices starts paging again from 0.
    shared->offset = 300;
    page.setFilter(shared);
    page.setDateRange(dateRange);
    page.setNumberToSearch(typed);
    page.setDurationFrom(durationFrom);
    page.setDurationTo(durationTo);
    auto *callTypes = qobject_cast<DrumListModel *>(page.callTypeModel());
    // Four call types; row 1 is Incoming, which also writes that type's statuses.
    QCOMPARE(callTypes->rowCount(), 4);
    callTypes->setCurrentIndex(1);
    const RecordsHistoryFilterPtr written = page.filter();
    // The records page's own filter object, edited in place.
    QCOMPARE(written, shared);
    QCOMPARE(written->dateFrom, from);
    QCOMPARE(written->dateTo, to);
    QCOMPARE(written->number, number);
    QCOMPARE(written->durationFrom, minimum);
    QCOMPARE(written->durationTo, maximum);
    QCOMPARE(written->callType, int(CallTypes::Incoming));
    QCOMPARE(written->statuses, CallTypes::callStatuses(CallTypes::Incoming));
    QCOMPARE(written->offset, 0);
    // No service number was chosen, so none is written.
    QVERIFY(written->customerNumber.isEmpty());
    callTypes->setCurrentIndex(-1);
    // With no row selected, call type 0 is written.
    QCOMPARE(page.filter()->callType, 0);
}

void tst_RecordsViewModels::filterRestoresTheRecordsFilter()
{
    // Number lists the page loads on its own: only the DID list has entries, the second matching
    // the filter's customerNumber.
    QVERIFY(answer({{u"getFreeNumberList"_qs, result({{u"numberList"_qs, QJsonArray()}})},
                    {u"getDIDNumberList"_qs,
                     result({{u"numberList"_qs,
                              QJsonArray {QJsonObject {{u"number"_qs, u"74957770000"_qs}},
                                          QJsonObject {{u"number"_qs, u"74957770001"_qs}}}}})},
                    {u"getDEFNumberList"_qs, result({{u"numberList"_qs, QJsonArray()}})}}));
    // durationTo is left as created, so the page shows the maximum and writes -1 back.
    auto shared = RecordsHistoryFilterPtr::create();
    shared->dateFrom = QDate(2026, 3, 2);
    shared->dateTo = QDate(2026, 3, 2);
    shared->workplaceId = u"11"_qs;
    shared->customerNumber = u"74957770001"_qs;
    shared->number = u"74951234567"_qs;
    shared->callType = CallTypes::Outgoing;
    shared->durationFrom = 45;
    ViewModel::RecordsFilter page;
    QSignalSpy admin(&page, &ViewModel::RecordsFilter::isAdminChanged);
    page.setFilter(shared);
    // A one-day range is shown with both ends, as from/to.
    QCOMPARE(page.dateRange(), u"02.03.26/02.03.26"_qs);
    QCOMPARE(page.durationFrom(), 45);
    QCOMPARE(page.durationTo(), 3600);
    auto *callTypes = qobject_cast<DrumListModel *>(page.callTypeModel());
    // The drum selects the filter's call type by its value.
    QCOMPARE(callTypes->currentValue(), u"outgoing"_qs);
    // The lists that come later select by the filter when they arrive.
    auto *employees = qobject_cast<DrumListModel *>(page.employeeModel());
    auto *numbers = qobject_cast<DrumListModel *>(page.serviceNumberModel());
    QTRY_COMPARE_WITH_TIMEOUT(employees->currentValue(), u"11"_qs, kTimeoutMs);
    // Row 0 of the employees is the current account with its own workplace id, while the selection
    // follows the filter to the contact's id.
    QCOMPARE(employees->index(0, 0).data(DrumListModel::DisplayRole).toString(), u"Olga Own"_qs);
    QCOMPARE(employees->index(0, 0).data(DrumListModel::ValueRole).toString(), u"10"_qs);
    QTRY_COMPARE_WITH_TIMEOUT(numbers->currentValue(), u"74957770001"_qs, kTimeoutMs);
    // Only the two DID numbers are listed; the empty lists add none.
    QCOMPARE(numbers->rowCount(), 2);
    QCOMPARE(page.numberToSearch(), u"74951234567"_qs);
    // The admin state may arrive after setFilter, so at least one change is expected.
    QVERIFY(admin.size() >= 1);
    QVERIFY(page.isAdmin());
    QVERIFY(page.isZelBilling());
    // Apply without changes gives the same filter back.
    const RecordsHistoryFilterPtr written = page.filter();
    QCOMPARE(written->workplaceId, u"11"_qs);
    QCOMPARE(written->customerNumber, u"74957770001"_qs);
    QCOMPARE(written->dateFrom, QDate(2026, 3, 2));
    QCOMPARE(written->dateTo, QDate(2026, 3, 2));
    QCOMPARE(written->callType, int(CallTypes::Outgoing));
    QCOMPARE(written->durationFrom, 45);
    // 3600 is the maximum, so no upper bound is written, as in the nothing-chosen row.
    QCOMPARE(written->durationTo, -1);

    // The back key alone does not close the page.
    QSignalSpy back(&page, &ViewModel::RecordsFilter::backKey);
    QSignalSpy hide(&page, &ViewModel::RecordsFilter::hideMe);
    QVERIFY(page.backKeyPressed());
    QCOMPARE(back.size(), 1);
    QCOMPARE(hide.size(), 0);
}

void tst_RecordsViewModels::filterTextsEmitOnlyOnChange()
{
    QVERIFY(answer({}));
    ViewModel::RecordsFilter page;
    QSignalSpy range(&page, &ViewModel::RecordsFilter::dateRangeChanged);
    QSignalSpy from(&page, &ViewModel::RecordsFilter::durationFromChanged);
    // The same text written twice emits once.
    page.setProperty("dateRange", u"01.01.26"_qs);
    page.setProperty("dateRange", u"01.01.26"_qs);
    QCOMPARE(range.size(), 1);
    page.setProperty("numberToSearch", u"abc"_qs);
    // The spy is made after the first write, so only the letter-case change is counted, and it
    // counts as a change.
    QSignalSpy number(&page, &ViewModel::RecordsFilter::numberToSearchChanged);
    page.setProperty("numberToSearch", u"ABC"_qs);
    QCOMPARE(number.size(), 1);
    page.setDurationFrom(0);
    // 0 is already the starting value, so nothing is emitted.
    QCOMPARE(from.size(), 0);
}

QTEST_MAIN(tst_RecordsViewModels)
#include "tst_recordsviewmodels.moc"

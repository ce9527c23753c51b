// The cloud call history: the calls screen's model paging, walking back in
// date windows, merging refreshes and saving with the account, through the
// real queue and worker thread against the operator stand-in; its search
// proxy; the saved form and the call types.
#include "../interactor/actionqueuetesting.h"
#include "../webapi/webapitestsupport.h"
#include "accountsmodel.h"
#include "callhistoryperiod.h"
#include "callshistorymodel.h"
#include "callshistoryproxymodel.h"
#include "callsignalsobserver.h"
#include "calltypes.h"
#include "cloudcallhistoryjson.h"
#include "contactfactory.h"
#include "contactsmodel_ref_union.h"
#include "contactworkplace.h"
#include "mainthreadlog.h"
#include "manualtimer.h"
#include "phonenumber.h"

#include <QAbstractItemModelTester>
#include <QJsonArray>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTimer>
#include <optional>

using namespace WebApiTest;
using namespace ActionQueueTesting;
using JsonRpcApi::v2::CallHistoryPeriod::moscowTimeZone;

namespace {

// JSON-RPC method whose answers each case scripts through answer() and whose recorded request
// bodies the cases read back with bodiesOf().
const QString kMethod = QStringLiteral("getCallHistoryListWp");
// Set as the current account's SIP login in initTestCase; a row whose number equals it exactly is
// expected to show kOwnExtension instead.
const QString kOwnSipLogin = QStringLiteral("1099");
const QString kOwnExtension = QStringLiteral("501");

// A server time text ("yyyy-MM-dd hh:mm:ss", Moscow wall-clock time).
QDateTime moscow(const QString &text)
{
    // For a 19-character text, left(10) is the date part and mid(11) skips the space at index 10
    // and takes the time part.
    const QDate date = QDate::fromString(text.left(10), QStringLiteral("yyyy-MM-dd"));
    const QTime time = QTime::fromString(text.mid(11), QStringLiteral("hh:mm:ss"));
    // If either part fails to parse, the result is a null QDateTime, so a malformed server time
    // fails the comparisons that use it instead of passing as midnight.
    return date.isValid() && time.isValid() ? QDateTime(date, time, moscowTimeZone()) : QDateTime();
}

// One call as the server lists it.
QJsonObject serverCall(const QString &id, const QString &start,
                       const QString &cli = QStringLiteral("74950001111"),
                       const QString &cld = QStringLiteral("74950002222"))
{
    // used_quantity is the duration in seconds (75 s is later read back as "01:15"), and the
    // record id is "r-" plus the call id, so each row's RecordIdRole can be predicted from its id.
    return {{QStringLiteral("call_session_id"), id},
            {QStringLiteral("start_time"), start},
            {QStringLiteral("direction"), QStringLiteral("outgoing")},
            {QStringLiteral("cli"), cli},
            {QStringLiteral("cld"), cld},
            {QStringLiteral("used_quantity"), 75},
            {QStringLiteral("status"), QStringLiteral("accepted")},
            {QStringLiteral("voice_record"),
             QJsonArray {QJsonObject {{QStringLiteral("record_h323_conf_id"), QStringLiteral("r-") + id}}}}};
}

QJsonObject page(const QJsonArray &calls)
{
    // Puts the calls under serviceHistoryRecords inside the result envelope built by the included
    // web API test support; an empty array makes an empty page.
    return result({{QStringLiteral("serviceHistoryRecords"), calls}});
}

// n calls one minute apart, newest first, from the newest start on.
QJsonArray calls(int n, const QString &prefix, const QDateTime &newest)
{
    // Call i starts 60*i seconds before newest and gets id prefix+i: three calls with prefix "a"
    // are a0, a1 and a2, one minute apart, so the last element is always the oldest call and
    // serves as the paging anchor in later cases.
    QJsonArray list;
    for (int i = 0; i < n; ++i)
        list.append(serverCall(prefix + QString::number(i),
                               newest.addSecs(-60 * i).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"))));
    return list;
}

// An in-memory item for feeding the model directly, bypassing the server; only id and timestamp
// vary, and cli is fixed.
CloudCallHistoryItemPtr item(const QString &id, const QDateTime &start)
{
    auto call = CloudCallHistoryItemPtr::create();
    call->id = id;
    call->timestamp = start;
    call->cli = QStringLiteral("74950001111");
    return call;
}

QStringList ids(const QAbstractItemModel &model)
{
    // Reads CallIdRole from column 0 of each row in order, so it works on the history model and on
    // the search proxy alike.
    QStringList result;
    for (int row = 0; row < model.rowCount(); ++row)
        result << model.index(row, 0).data(CallsHistoryModel::CallIdRole).toString();
    return result;
}

QJsonObject paramsOf(const QJsonObject &body)
{
    // The params object of one recorded request body; a missing key yields an empty object, so
    // every value read from it falls back to its default.
    return body.value(QStringLiteral("params")).toObject();
}

} // namespace

// Drives the history model through the real action queue and worker thread against a scripted
// JSON-RPC server; each case scripts the answers, then inspects the requests that server recorded.
class tst_CloudHistory : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void callTypes();
    void savedFormKeepsEveryField();
    void firstFetchAsksTheLast30Days();
    void fullPagesGoOnByOffset();
    void defaultPeriodWalksBackInWindows();
    void callersPeriodIsNeverLeft();
    void refreshMergesWithoutDoubles();
    void merge_data();
    void merge();
    void modelHoldsAtMost100000Rows();
    void rowsAreSavedAndShownOnTheNextStart();
    void ownAndColleaguesSipIdsBecomeShortNumbers();
    void errorsReachTheScreen_data();
    void errorsReachTheScreen();
    void cancelledPageReportsNothing();
    void endedCallRefreshesTwiceAtMost();
    void productRefreshesFiveSecondsAfterACall();
    void searchText_data();
    void searchText();
    void searchFindsNumbersByName();

private:
    // Held in an optional so the log is built when initTestCase runs, before anything else this
    // class sets up.
    std::optional<MainThreadLog> m_log;
    bool answer(const QJsonValue &pages);
    bool useSavedState(const QJsonArray &state);
    QJsonArray savedState();
    // Builds a history model and waits for its load of the saved calls to finish.
    std::unique_ptr<CallsHistoryModel> newModel();
    // A null filter lets the model choose its default period.
    static bool fetchAndWait(CallsHistoryModel &model, CallsHistoryFilterPtr filter = {});

    // Working directory for the scripted server; it must exist before startStandIn is called.
    QTemporaryDir m_work;
    StandInProcess m_standIn;
    Platform::FakeNetworkPath m_path;
};

void tst_CloudHistory::initTestCase()
{
    // The log object is created before the server and the facade start.
    m_log.emplace();
    QVERIFY(m_work.isValid());
    // Starts the scripted server and routes the fake network path to it; on failure its error text
    // is printed.
    QVERIFY2(startStandIn(m_standIn, m_work.path(), m_path), qPrintable(m_standIn.errorText()));
    // A default answer of one empty page, so a fetch made during sign-in or setup gets an answer.
    QVERIFY(answer(page({})));
    QVERIFY(signInFacadeClient(u"alice"_qs, u"s3cret-pass"_qs));
    ContactsModel_ref_union *contacts = nullptr;
    // Runs on the facade's thread; the contacts model pointer is taken out for the colleague
    // lambda, which runs afterwards on this thread.
    QVERIFY(onFacade([&contacts](Interactor::Interactor &facade) {
        contacts = &facade.contactsModel();
        auto account = Model::Accounts::AccountPtr_t::create();
        account->setId(1);
        account->setLogin(u"alice@company.test"_qs);
        account->setSipLogin(kOwnSipLogin);
        account->setExtensionNumber(kOwnExtension);
        // A current account is required: useSavedState and savedState read and edit
        // currentItemCopy(), and the short-number case depends on its SIP login and extension.
        facade.accountsModel().add(account);
        facade.accountsModel().setCurrent(account);
    }));
    // Colleagues as the company list holds them; one without a SIP id.
    const auto colleague = [contacts](const QString &id, const QString &name, const QString &dialId,
                                      const QString &sipId, const QString &number) {
        // The factory returns a generic contact; the Workplace cast gives access to the dial id
        // and SIP id setters.
        const auto contact = Model::Contacts::Factory::create(Model::Contacts::Kinds::Workplace)
                                 .objectCast<Model::Contacts::Workplace>();
        contact->setId(id);
        contact->setName(name);
        contact->setDialId(dialId);
        contact->setSipId(sipId);
        contact->addNumber(PhoneNumber(number, QString(), QString(), 1));
        // The add result is returned so the QVERIFY calls below fail if a colleague is not added.
        return contacts->add(contact, ContactsModel_ref::Undefined);
    };
    QVERIFY(colleague(u"11"_qs, u"Ann"_qs, u"191"_qs, u"1011"_qs, u"+74950003333"_qs));
    // This colleague has an empty SIP id, so a blank number in a row must not resolve to this
    // colleague's dial id.
    QVERIFY(colleague(u"12"_qs, u"Bob"_qs, u"192"_qs, QString(), u"+74950004444"_qs));
    // The list sorts its rows in the background before it shows them.
    const auto workplaces = [contacts] {
        return contacts
            ->contactsByCondition([](const Model::Contacts::ContactConstPtr_t &contact) {
                return contact->kind() == Model::Contacts::Kinds::Workplace;
            })
            .size();
    };
    // Only two workplace contacts are added, so the wait ends once both of them are visible.
    QTRY_COMPARE_WITH_TIMEOUT(workplaces(), 2, kTimeoutMs);
}

void tst_CloudHistory::cleanupTestCase()
{
    // The worker thread is stopped only if an owner was created; the 10 s limit keeps a hung
    // thread from blocking the run forever.
    if (Interactor::Owner::exists())
        QVERIFY(owner()->stopWorkerThread(std::chrono::seconds(10)));
    // Clears the NetworkAccessibility implementation factory when the run finishes.
    Platform::NetworkAccessibility::setImplFactory({});
}

void tst_CloudHistory::init()
{
    // Each case starts with an empty saved history, so a new model has no rows until a fetch or a
    // direct merge adds some.
    QVERIFY(useSavedState({}));
}

bool tst_CloudHistory::answer(const QJsonValue &pages)
{
    // getToken always returns the same token; kMethod gets either one answer, or an array the
    // cases treat as successive answers, one per request.
    return m_standIn.setScenario(
        {{u"methods"_qs, QJsonObject {{u"getToken"_qs, tokenAnswer(u"T1"_qs)}, {kMethod, pages}}}});
}

bool tst_CloudHistory::useSavedState(const QJsonArray &state)
{
    // The queue is drained first so work still queued cannot save over the state after it is set;
    // the account is edited through a copy passed to edit(), not changed in place.
    return drainQueue() && onFacade([state](Interactor::Interactor &facade) {
               const Model::Accounts::AccountPtr_t copy = facade.accountsModel().currentItemCopy();
               copy->setCallsHistoryModelState(state);
               facade.accountsModel().edit(copy);
           });
}

QJsonArray tst_CloudHistory::savedState()
{
    QJsonArray state;
    // If the drain or the facade call fails, a one-string array is returned; it cannot equal any
    // saved history, so the comparison that follows fails visibly.
    if (!drainQueue() || !onFacade([&state](Interactor::Interactor &facade) {
            state = facade.accountsModel().currentItemCopy()->callsHistoryModelState();
        }))
        return {QStringLiteral("not read")};
    return state;
}

// A model as the calls screen makes it, once it has read the saved calls.
std::unique_ptr<CallsHistoryModel> tst_CloudHistory::newModel()
{
    // The model starts reading the saved calls when it is constructed; draining the queue lets
    // that read finish before the caller inspects rows. The drain result is not checked.
    auto model = std::make_unique<CallsHistoryModel>();
    drainQueue();
    return model;
}

bool tst_CloudHistory::fetchAndWait(CallsHistoryModel &model, CallsHistoryFilterPtr filter)
{
    // The spy is created before fetch() so that a completion arriving during the call is still
    // counted.
    QSignalSpy completed(&model, &CallsHistoryModel::fetchCompleted);
    // A fetch with -1 and no filter is the calls screen's plain fetch; the wait returns false
    // after kTimeoutMs.
    model.fetch(filter, -1);
    return completed.wait(kTimeoutMs);
}

void tst_CloudHistory::callTypes()
{
    // Type names match only in exact lower case: "Incoming" and an empty string both fall back to
    // AllTypes.
    QCOMPARE(CallTypes::callTypeId(u"incoming"_qs), CallTypes::Incoming);
    QCOMPARE(CallTypes::callTypeId(u"forwarded"_qs), CallTypes::Forwarded);
    QCOMPARE(CallTypes::callTypeId(u"Incoming"_qs), CallTypes::AllTypes);
    QCOMPARE(CallTypes::callTypeId(QString()), CallTypes::AllTypes);
    // AllTypes maps to a single -1 entry rather than an empty list; an unknown id (7) maps to an
    // empty list and an empty name.
    QCOMPARE(CallTypes::callStatuses(CallTypes::Internal), QList<int>({512, 513}));
    QCOMPARE(CallTypes::callStatuses(CallTypes::AllTypes), QList<int>({-1}));
    QCOMPARE(CallTypes::callStatuses(CallTypes::TypeId(7)), QList<int>());
    QCOMPARE(CallTypes::callTypeName(CallTypes::Outgoing), u"outgoing"_qs);
    QCOMPARE(CallTypes::callTypeName(CallTypes::TypeId(7)), QString());
}

void tst_CloudHistory::savedFormKeepsEveryField()
{
    // A time late in the evening in the server's zone, so any zone shift on the round trip would
    // show up in the timestamp check.
    auto call = item(u"c1"_qs, moscow(u"2026-03-01 23:30:15"_qs));
    call->callType = u"incoming"_qs;
    call->cld = u"501"_qs;
    call->duration = 3725;
    call->rid = u"rec-1"_qs;
    call->status = u"not accepted"_qs;
    const QJsonArray state = cloudCallHistoryItemsToJson({call});
    QCOMPARE(state.size(), 1);
    const QJsonObject saved = state.first().toObject();
    // QJsonObject keeps its keys sorted, so this checks that exactly these eight fields are saved
    // and nothing more.
    QCOMPARE(saved.keys(),
             QStringList({u"callType"_qs, u"cld"_qs, u"cli"_qs, u"duration"_qs, u"id"_qs, u"rid"_qs,
                          u"status"_qs, u"timestamp"_qs}));
    // Duration is saved as a JSON number, not as text.
    QVERIFY(saved.value(u"duration"_qs).isDouble());

    QJsonArray withOddOnes = state;
    // Two bad entries: a bare number, and an object whose timestamp cannot be parsed.
    withOddOnes.append(3);
    withOddOnes.append(QJsonObject {{u"id"_qs, u"c2"_qs}, {u"timestamp"_qs, u"yesterday"_qs}});
    const QList<CloudCallHistoryItemPtr> read = cloudCallHistoryItemsFromJson(withOddOnes);
    // Neither bad entry is skipped: the bare number becomes an empty item (no id, zero duration),
    // and the object keeps its id with an invalid timestamp.
    QCOMPARE(read.size(), 3);
    const CloudCallHistoryItem &back = *read.first();
    QCOMPARE(back.id, call->id);
    QCOMPARE(back.callType, call->callType);
    QCOMPARE(back.cli, call->cli);
    QCOMPARE(back.cld, call->cld);
    QCOMPARE(back.duration, call->duration);
    QCOMPARE(back.rid, call->rid);
    QCOMPARE(back.status, call->status);
    // The same moment, whatever zone the server's time came in.
    QCOMPARE(back.timestamp.toMSecsSinceEpoch(), call->timestamp.toMSecsSinceEpoch());
    QVERIFY(read.at(1)->id.isEmpty());
    QCOMPARE(read.at(1)->duration, 0);
    QCOMPARE(read.at(2)->id, u"c2"_qs);
    QVERIFY(!read.at(2)->timestamp.isValid());
}

void tst_CloudHistory::firstFetchAsksTheLast30Days()
{
    // Three calls stamped now, so they fall inside the default window.
    QVERIFY(answer(page(calls(3, u"a"_qs, QDateTime::currentDateTime().toTimeZone(moscowTimeZone())))));
    auto model = newModel();
    QAbstractItemModelTester tester(model.get(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    // The fetch is bracketed by two clock readings, so the window checks below allow for however
    // long the fetch took.
    const QDateTime before = QDateTime::currentDateTime().toTimeZone(moscowTimeZone());
    QVERIFY(fetchAndWait(*model));
    const QDateTime after = QDateTime::currentDateTime().toTimeZone(moscowTimeZone());
    QCOMPARE(model->rowCount(), 3);

    const QList<QJsonObject> bodies = m_standIn.bodiesOf(kMethod);
    QCOMPARE(bodies.size(), 1);
    const QJsonObject params = paramsOf(bodies.first());
    const QDateTime from = moscow(params.value(u"date_from"_qs).toString());
    const QDateTime to = moscow(params.value(u"date_to"_qs).toString());
    // The extra second below before-30 days covers the server text dropping milliseconds.
    QVERIFY2(from >= before.addDays(-30).addSecs(-1) && from <= after.addDays(-30),
             qPrintable(from.toString()));
    // The window's end lies about 30 seconds ahead of now, within one second either way.
    QVERIFY2(to >= before.addSecs(29) && to <= after.addSecs(31), qPrintable(to.toString()));
    QCOMPARE(params.value(u"types"_qs).toArray(), QJsonArray({u"voice_call"_qs}));
    QCOMPARE(params.value(u"limit"_qs).toInt(), 100);
    // toInt(-1) makes a missing offset fail the check instead of reading as 0.
    QCOMPARE(params.value(u"offset"_qs).toInt(-1), 0);
    // A fetch with no filter sends none of these optional parameters.
    for (const char *absent : {"numbers", "customer_numbers", "status", "duration_from", "duration_to"})
        QVERIFY2(!params.contains(QLatin1String(absent)), absent);

    // The rows as the screen reads them.
    const QModelIndex first = model->index(0, 0);
    QCOMPARE(first.data(CallsHistoryModel::CallTypeRole).toString(), u"outgoing"_qs);
    QCOMPARE(first.data(CallsHistoryModel::DurationRole).toInt(), 75);
    // 75 seconds is shown as minutes and seconds: 1 min 15 s, giving "01:15".
    QCOMPARE(first.data(CallsHistoryModel::DurationStringRole).toString(), u"01:15"_qs);
    QCOMPARE(first.data(CallsHistoryModel::RecordIdRole).toString(), u"r-a0"_qs);
    QCOMPARE(first.data(CallsHistoryModel::StatusRole).toString(), u"accepted"_qs);
    // IndexRole returns the row's own position.
    QCOMPARE(model->index(2, 0).data(CallsHistoryModel::IndexRole).toInt(), 2);
    QVERIFY(!first.data(Qt::DisplayRole).isValid());
    // Role name the QML view binds to.
    QCOMPARE(model->roleNames().value(CallsHistoryModel::OutNumberRole), QByteArray("out_number"));
}

void tst_CloudHistory::fullPagesGoOnByOffset()
{
    // The newest call is 10 s in the past, so it lies inside the first window.
    const QDateTime newest = QDateTime::currentDateTime().toTimeZone(moscowTimeZone()).addSecs(-10);
    const QJsonArray first = calls(100, u"p"_qs, newest);
    // Answers in order: 100 calls, a further 100 two days older, then a single call.
    QVERIFY(answer(QJsonArray {page(first), page(calls(100, u"q"_qs, newest.addDays(-2))),
                               page(calls(1, u"r"_qs, newest.addDays(-3)))}));
    auto model = newModel();
    QAbstractItemModelTester tester(model.get(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    QVERIFY(fetchAndWait(*model));
    // A full first page of 100 leaves more to fetch.
    QVERIFY(model->canFetchMore({}));
    // This spy is made after the first fetch, so it counts only the two fetchMore completions.
    QSignalSpy completed(model.get(), &CallsHistoryModel::fetchCompleted);
    model->fetchMore({});
    QVERIFY(completed.wait(kTimeoutMs));
    model->fetchMore({});
    QVERIFY(completed.wait(kTimeoutMs));
    // 100 + 100 + 1 rows across three pages.
    QCOMPARE(model->rowCount(), 201);
    const QList<QJsonObject> bodies = m_standIn.bodiesOf(kMethod);
    QCOMPARE(bodies.size(), 3);
    // Paging goes on below the oldest row: the window ends there, from offset 0...
    const QJsonObject second = paramsOf(bodies.at(1));
    QCOMPARE(second.value(u"offset"_qs).toInt(-1), 0);
    QCOMPARE(second.value(u"date_to"_qs).toString(),
             first.last().toObject().value(u"start_time"_qs).toString());
    // ...and after a full page the same window from the next hundred.
    const QJsonObject third = paramsOf(bodies.at(2));
    QCOMPARE(third.value(u"offset"_qs).toInt(), 100);
    QCOMPARE(third.value(u"date_to"_qs).toString(), second.value(u"date_to"_qs).toString());
    QCOMPARE(third.value(u"date_from"_qs).toString(), second.value(u"date_from"_qs).toString());
}

void tst_CloudHistory::defaultPeriodWalksBackInWindows()
{
    // Forty days back puts every call outside the first 30-day window, so the first window comes
    // back empty.
    const QDateTime newest = QDateTime::currentDateTime().toTimeZone(moscowTimeZone()).addDays(-40);
    // Empty first window, then a window with calls, then nothing at all.
    QVERIFY(answer(QJsonArray {page({}), page(calls(100, u"a"_qs, newest)),
                               page(calls(2, u"b"_qs, newest.addDays(-1))), page({}), page({})}));
    auto model = newModel();
    QAbstractItemModelTester tester(model.get(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy completed(model.get(), &CallsHistoryModel::fetchCompleted);
    QSignalSpy started(model.get(), &CallsHistoryModel::fetchStarted);
    QVERIFY(fetchAndWait(*model));
    // The empty window was followed at once by the 365 days before it.
    QCOMPARE(started.size(), 2);
    QCOMPARE(model->rowCount(), 100);
    QVERIFY(model->canFetchMore({}));
    QList<QJsonObject> bodies = m_standIn.bodiesOf(kMethod);
    QCOMPARE(bodies.size(), 2);
    // The second window ends one second before the first one starts, so the two windows never
    // overlap.
    const QDateTime firstFrom = moscow(paramsOf(bodies.at(0)).value(u"date_from"_qs).toString());
    const QDateTime secondTo = moscow(paramsOf(bodies.at(1)).value(u"date_to"_qs).toString());
    const QDateTime secondFrom = moscow(paramsOf(bodies.at(1)).value(u"date_from"_qs).toString());
    QCOMPARE(secondTo, firstFrom.addSecs(-1));
    QCOMPARE(secondFrom, secondTo.addDays(-365));

    // Page two: re-anchored at the oldest row; 2 calls, so the window moves back 30 days.
    model->fetchMore({});
    // The walk may send several requests per page; completion is awaited, not a request count.
    QTRY_COMPARE_WITH_TIMEOUT(completed.size(), 2, kTimeoutMs);
    // 100 + 2 rows after page two.
    QCOMPARE(model->rowCount(), 102);
    QVERIFY(model->canFetchMore({}));
    // Page three: an empty 30-day window, then an empty 365-day one ends the walk.
    model->fetchMore({});
    QTRY_COMPARE_WITH_TIMEOUT(completed.size(), 3, kTimeoutMs);
    // The final page's completion reports false, and after it canFetchMore is false too.
    QCOMPARE(completed.last().first().toBool(), false);
    QVERIFY(!model->canFetchMore({}));
    bodies = m_standIn.bodiesOf(kMethod);
    QCOMPARE(bodies.size(), 5);
    const QJsonObject third = paramsOf(bodies.at(2));
    const QJsonObject fourth = paramsOf(bodies.at(3));
    const QJsonObject fifth = paramsOf(bodies.at(4));
    // The same calls() arguments rebuild the oldest a-row's start time, the point page two was
    // anchored at.
    const QDateTime anchor =
        moscow(calls(100, u"a"_qs, newest).last().toObject().value(u"start_time"_qs).toString());
    QCOMPARE(moscow(third.value(u"date_to"_qs).toString()), anchor);
    QCOMPARE(moscow(third.value(u"date_from"_qs).toString()), anchor.addDays(-30));
    // Each window ends one second before the previous one starts: 30 days, then 30 days, then 365
    // days, e.g. the fifth starts at anchor - 60 days - 2 s - 365 days.
    QCOMPARE(moscow(fourth.value(u"date_to"_qs).toString()), anchor.addDays(-30).addSecs(-1));
    QCOMPARE(moscow(fourth.value(u"date_from"_qs).toString()), anchor.addDays(-60).addSecs(-1));
    QCOMPARE(moscow(fifth.value(u"date_from"_qs).toString()), anchor.addDays(-60).addSecs(-2).addDays(-365));
    // After the walk has ended, fetchMore sends no further request; the count stays at 5.
    model->fetchMore({});
    QVERIFY(drainQueue());
    QCOMPARE(m_standIn.bodiesOf(kMethod).size(), 5);
}

void tst_CloudHistory::callersPeriodIsNeverLeft()
{
    QVERIFY(answer(page({})));
    auto model = newModel();
    auto filter = CallsHistoryFilterPtr::create();
    // A caller-set period: even an empty answer must not make the model walk back past it.
    filter->dateFrom = moscow(u"2026-01-01 00:00:00"_qs);
    filter->dateTo = moscow(u"2026-01-31 23:59:59"_qs);
    filter->number = u"74950001111"_qs;
    filter->callType = CallTypes::Incoming;
    filter->statuses = CallTypes::callStatuses(CallTypes::Incoming);
    filter->durationFrom = 0;
    QSignalSpy completed(model.get(), &CallsHistoryModel::fetchCompleted);
    QVERIFY(fetchAndWait(*model, filter));
    // The only completion reports false, and the model offers no further page.
    QCOMPARE(completed.first().first().toBool(), false);
    QVERIFY(!model->canFetchMore({}));
    const QList<QJsonObject> bodies = m_standIn.bodiesOf(kMethod);
    QCOMPARE(bodies.size(), 1);
    const QJsonObject params = paramsOf(bodies.first());
    QCOMPARE(params.value(u"date_from"_qs).toString(), u"2026-01-01 00:00:00"_qs);
    QCOMPARE(params.value(u"date_to"_qs).toString(), u"2026-01-31 23:59:59"_qs);
    QCOMPARE(params.value(u"numbers"_qs).toArray(), QJsonArray({u"74950001111"_qs}));
    // The Incoming type's status list as sent to the server; the number filter is sent as a
    // one-element array.
    QCOMPARE(params.value(u"status"_qs).toArray(), QJsonArray({0, 1}));
    // A duration floor of zero is still sent, not treated as absent.
    QCOMPARE(params.value(u"duration_from"_qs).toInt(-1), 0);
    // The caller's filter is the caller's: the model worked on its own copy.
    QCOMPARE(filter->offset, 0);
}

void tst_CloudHistory::refreshMergesWithoutDoubles()
{
    // Ten minutes back, so the refresh window has room for a call 30 s newer.
    const QDateTime newest = QDateTime::currentDateTime().toTimeZone(moscowTimeZone()).addSecs(-600);
    const QString newestText = newest.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    // First answer: old0 at newest and old1 a minute earlier; the refresh adds new, then twin and
    // a repeat of old0, both in old0's second.
    QVERIFY(answer(QJsonArray {
        page(calls(2, u"old"_qs, newest)),
        // The refresh repeats the newest row, beside a call of the same second.
        page({serverCall(u"new"_qs, newest.addSecs(30).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"))),
              serverCall(u"twin"_qs, newestText), serverCall(u"old0"_qs, newestText)}),
    }));
    auto model = newModel();
    QAbstractItemModelTester tester(model.get(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    QVERIFY(fetchAndWait(*model));
    // The model already has rows, so this second fetch is a refresh; new and twin go on top, and
    // the repeated old0 is not added twice.
    QVERIFY(fetchAndWait(*model));
    QCOMPARE(ids(*model), QStringList({u"new"_qs, u"twin"_qs, u"old0"_qs, u"old1"_qs}));
    const QJsonObject refresh = paramsOf(m_standIn.bodiesOf(kMethod).at(1));
    // The refresh window starts at the newest row's second inclusively, which is why calls from
    // that second come back and must be matched by id.
    QCOMPARE(refresh.value(u"date_from"_qs).toString(), newestText);
    QCOMPARE(refresh.value(u"offset"_qs).toInt(-1), 0);
}

// Rows "a" (12:00:30), "b" (12:00:20), "c" (12:00:10) then one page.
void tst_CloudHistory::merge_data()
{
    QTest::addColumn<QList<CloudCallHistoryItemPtr>>("data");
    QTest::addColumn<bool>("addedOnTop");
    QTest::addColumn<QStringList>("rows");
    // The seconds are padded to two digits: at(5) gives 12:00:05.
    const auto at = [](int second) {
        return moscow(u"2026-03-01 12:00:%1"_qs.arg(second, 2, 10, QLatin1Char('0')));
    };
    const QStringList start {u"a"_qs, u"b"_qs, u"c"_qs};
    // An empty list changes nothing and reports nothing added on top.
    QTest::newRow("nothing") << QList<CloudCallHistoryItemPtr>() << false << start;
    QTest::newRow("all newer") << QList<CloudCallHistoryItemPtr>(
        {item(u"y"_qs, at(50)), item(u"x"_qs, at(40))})
                               << true << (QStringList {u"y"_qs, u"x"_qs} + start);
    // Already-held ids are skipped; only x is new, and it goes above a.
    QTest::newRow("refresh repeating the newest") << QList<CloudCallHistoryItemPtr>(
        {item(u"x"_qs, at(40)), item(u"a"_qs, at(30)), item(u"b"_qs, at(20))})
                                                  << true << (QStringList {u"x"_qs} + start);
    QTest::newRow("refresh with nothing new")
        << QList<CloudCallHistoryItemPtr>({item(u"a"_qs, at(30)), item(u"b"_qs, at(20))}) << false << start;
    // A new id sharing a's second still counts as newer and goes on top.
    QTest::newRow("a new call in the newest second")
        << QList<CloudCallHistoryItemPtr>({item(u"a2"_qs, at(30)), item(u"a"_qs, at(30))}) << true
        << (QStringList {u"a2"_qs} + start);
    // Rows b and c already exist; only d is new, and it goes below c, so nothing is added on top.
    QTest::newRow("older page overlapping the oldest") << QList<CloudCallHistoryItemPtr>(
        {item(u"b"_qs, at(20)), item(u"c"_qs, at(10)), item(u"d"_qs, at(5))})
                                                       << false << (start + QStringList {u"d"_qs});
    // c2 shares c's second but not its id, so it is kept and placed after c and before d.
    QTest::newRow("an older call in the oldest second") << QList<CloudCallHistoryItemPtr>(
        {item(u"c"_qs, at(10)), item(u"c2"_qs, at(10)), item(u"d"_qs, at(5))})
                                                        << false << (start + QStringList {u"c2"_qs, u"d"_qs});
}

void tst_CloudHistory::merge()
{
    QFETCH(QList<CloudCallHistoryItemPtr>, data);
    QFETCH(bool, addedOnTop);
    auto model = newModel();
    QAbstractItemModelTester tester(model.get(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    const QList<CloudCallHistoryItemPtr> start {item(u"a"_qs, moscow(u"2026-03-01 12:00:30"_qs)),
                                                item(u"b"_qs, moscow(u"2026-03-01 12:00:20"_qs)),
                                                item(u"c"_qs, moscow(u"2026-03-01 12:00:10"_qs))};
    bool added = false;
    // appendModelData is invoked by name through the meta-object; its return value says whether
    // rows were added on top.
    QVERIFY(QMetaObject::invokeMethod(model.get(), "appendModelData", Q_RETURN_ARG(bool, added),
                                      Q_ARG(QList<CloudCallHistoryItemPtr>, start), Q_ARG(bool, true)));
    QVERIFY(added);
    QVERIFY(QMetaObject::invokeMethod(model.get(), "appendModelData", Q_RETURN_ARG(bool, added),
                                      Q_ARG(QList<CloudCallHistoryItemPtr>, data), Q_ARG(bool, false)));
    QCOMPARE(added, addedOnTop);
    QTEST(ids(*model), "rows");
    // Every merge of calls is saved, even one that added nothing.
    const QJsonArray saved = savedState();
    // With no data, the saved state stays as empty as init left it; with any calls it holds every
    // row of the model.
    QCOMPARE(saved.size(), data.isEmpty() ? 0 : model->rowCount());
}

void tst_CloudHistory::modelHoldsAtMost100000Rows()
{
    auto model = newModel();
    const QDateTime newest = moscow(u"2026-03-01 12:00:00"_qs);
    QList<CloudCallHistoryItemPtr> rows;
    // 99,999 rows one second apart, just below the 100,000 cap.
    for (int i = 0; i < 99999; ++i)
        rows.append(item(QString::number(i), newest.addSecs(-i)));
    bool added = false;
    QVERIFY(QMetaObject::invokeMethod(model.get(), "appendModelData", Q_RETURN_ARG(bool, added),
                                      Q_ARG(QList<CloudCallHistoryItemPtr>, rows), Q_ARG(bool, true)));
    QSignalSpy removed(model.get(), &QAbstractItemModel::rowsRemoved);
    const QList<CloudCallHistoryItemPtr> newer {item(u"n1"_qs, newest.addSecs(2)),
                                                item(u"n0"_qs, newest.addSecs(1))};
    // Two more rows make 100,001, so one row has to go.
    QVERIFY(QMetaObject::invokeMethod(model.get(), "appendModelData", Q_RETURN_ARG(bool, added),
                                      Q_ARG(QList<CloudCallHistoryItemPtr>, newer), Q_ARG(bool, true)));
    QCOMPARE(model->rowCount(), 100000);
    // The row is dropped from the bottom in a single removal, so the oldest row, 99998, leaves and
    // 99997 becomes the last row.
    QCOMPARE(removed.size(), 1);
    QCOMPARE(model->index(0, 0).data(CallsHistoryModel::CallIdRole).toString(), u"n1"_qs);
    QCOMPARE(model->index(99999, 0).data(CallsHistoryModel::CallIdRole).toString(), u"99997"_qs);
}

void tst_CloudHistory::rowsAreSavedAndShownOnTheNextStart()
{
    const QDateTime newest = QDateTime::currentDateTime().toTimeZone(moscowTimeZone()).addSecs(-60);
    QVERIFY(answer(page(calls(3, u"s"_qs, newest))));
    {
        auto model = newModel();
        QVERIFY(fetchAndWait(*model));
    }
    QJsonArray saved = savedState();
    QCOMPARE(saved.size(), 3);
    // A member of no row: saving the rows again would drop it.
    QJsonObject marked = saved.first().toObject();
    // An extra key the model does not know about.
    marked.insert(u"marker"_qs, true);
    saved.replace(0, marked);
    QVERIFY(useSavedState(saved));

    auto next = newModel();
    // The next model shows the saved rows before any fetch is made.
    QCOMPARE(ids(*next), QStringList({u"s0"_qs, u"s1"_qs, u"s2"_qs}));
    const QModelIndex first = next->index(0, 0);
    QCOMPARE(first.data(CallsHistoryModel::RecordIdRole).toString(), u"r-s0"_qs);
    // Section, date and time are shown in this machine's local time, not in the server's zone.
    QCOMPARE(first.data(CallsHistoryModel::SectionRole).toString(),
             newest.toLocalTime().toString(u"yyyy-MM-dd"_qs));
    QCOMPARE(first.data(CallsHistoryModel::DateRole).toString(), newest.toLocalTime().toString(u"dd.MM"_qs));
    QCOMPARE(first.data(CallsHistoryModel::TimeRole).toString(), newest.toLocalTime().toString(u"hh:mm"_qs));
    // The state comes back with the marker still in it: loading saved rows does not save them
    // again.
    QCOMPARE(savedState(), saved);
}

void tst_CloudHistory::ownAndColleaguesSipIdsBecomeShortNumbers()
{
    const QString now = QDateTime::currentDateTime()
                            .toTimeZone(moscowTimeZone())
                            .addSecs(-60)
                            .toString(u"yyyy-MM-dd hh:mm:ss"_qs);
    // Row 0 comes from the first colleague's SIP id and goes to our own SIP login; row 1 comes
    // from our login and goes to a blank number; in row 2 our login appears only inside a longer
    // number.
    QVERIFY(answer(page({serverCall(u"1"_qs, now, u"1011"_qs, kOwnSipLogin),
                         serverCall(u"2"_qs, now, kOwnSipLogin, QString()),
                         serverCall(u"3"_qs, now, u"74950001111"_qs, u"10990"_qs)})));
    auto model = newModel();
    QVERIFY(fetchAndWait(*model));
    QCOMPARE(model->rowCount(), 3);
    const auto numbers = [&model](int row) {
        const QModelIndex index = model->index(row, 0);
        return QStringList {index.data(CallsHistoryModel::UserNumberRole).toString(),
                            index.data(CallsHistoryModel::OutNumberRole).toString()};
    };
    // The colleague's SIP id shows as that colleague's dial id, and our login as our extension.
    QCOMPARE(numbers(0), QStringList({u"191"_qs, kOwnExtension}));
    // A blank number is nobody's: not the short number of a colleague without SIP id.
    QCOMPARE(numbers(1), QStringList({kOwnExtension, QString()}));
    // Only exact matches are replaced, so a number merely containing our login stays as it is.
    QCOMPARE(numbers(2), QStringList({u"74950001111"_qs, u"10990"_qs}));
}

void tst_CloudHistory::errorsReachTheScreen_data()
{
    QTest::addColumn<QJsonObject>("failure");
    QTest::addColumn<ConnectionErrors::Type>("error");
    // An RPC error answer is reported as UnknownError.
    QTest::newRow("server error") << rpcError(-32000, u"Internal"_qs) << ConnectionErrors::UnknownError;
    // The network stack sends once more on a kept-alive connection closed
    // without an answer: that one is dropped too.
    QTest::newRow("connection dropped")
        << QJsonObject {{u"drop"_qs, true}, {u"repeat"_qs, 2}} << ConnectionErrors::NoNetworkError;
}

void tst_CloudHistory::errorsReachTheScreen()
{
    QFETCH(QJsonObject, failure);
    QFETCH(ConnectionErrors::Type, error);
    // The failure answers the first request; the page with one call answers the retry.
    QVERIFY(answer(QJsonArray {failure, page(calls(1, u"e"_qs, QDateTime::currentDateTime().addSecs(-60)))}));
    auto model = newModel();
    QSignalSpy errors(model.get(), &CallsHistoryModel::fetchError);
    QSignalSpy completed(model.get(), &CallsHistoryModel::fetchCompleted);
    // A plain fetch: no completion is expected, only the error.
    model->fetch({}, -1);
    QVERIFY(errors.wait(kTimeoutMs));
    QCOMPARE(errors.size(), 1);
    QCOMPARE(errors.first().first().value<ConnectionErrors::Type>(), error);
    QCOMPARE(completed.size(), 0);
    // The failed fetch neither emits fetchCompleted nor adds rows.
    QCOMPARE(model->rowCount(), 0);
    // The screen's retry is a new fetch.
    QVERIFY(fetchAndWait(*model));
    QCOMPARE(model->rowCount(), 1);
}

void tst_CloudHistory::cancelledPageReportsNothing()
{
    // The first request is held under the name "first" until released, and then dropped; the
    // second request gets a page.
    QVERIFY(answer(QJsonArray {QJsonObject {{u"hold"_qs, u"first"_qs}, {u"drop"_qs, true}},
                               page(calls(1, u"c"_qs, QDateTime::currentDateTime().addSecs(-60)))}));
    auto model = newModel();
    QSignalSpy errors(model.get(), &CallsHistoryModel::fetchError);
    model->fetch({}, -1);
    // The held request has reached the server before the new fetch replaces it.
    QTRY_COMPARE_WITH_TIMEOUT(m_standIn.bodiesOf(kMethod).size(), 1, kTimeoutMs);
    QVERIFY(fetchAndWait(*model));
    // release() returns how many held requests it let go.
    QCOMPARE(m_standIn.release(u"first"_qs), 1);
    // The drains around the 200 ms wait give any late failure of the replaced request time to
    // reach the model; none may surface as an error.
    QVERIFY(drainQueue());
    QTest::qWait(200);
    QVERIFY(drainQueue());
    QCOMPARE(errors.size(), 0);
    QCOMPARE(ids(*model), QStringList({u"c0"_qs}));
}

void tst_CloudHistory::endedCallRefreshesTwiceAtMost()
{
    const QDateTime newest = QDateTime::currentDateTime().toTimeZone(moscowTimeZone()).addSecs(-60);
    QVERIFY(answer(page(calls(1, u"r"_qs, newest))));
    auto model = newModel();
    // Injected timer: pauses end only when the test calls runNext(), and each requested length is
    // recorded.
    ManualTimer pause;
    model->setTimer(pause.timer());
    QVERIFY(fetchAndWait(*model));
    // qOverload picks the int overload of the signal.
    QSignalSpy refreshing(model.get(), qOverload<int>(&CallsHistoryModel::autoRefrechingCallsList));
    // Emitted on the observer singleton as if a call had just ended.
    emit CallSignalsObserver::instance()->callTerminated(CallDescription(), QString(),
                                                         PhoneTerminateParams());
    // The server has not seen the call yet: a refresh after 5 s, one more 5 s
    // later, each pause ended by the test.
    QCOMPARE(refreshing.size(), 1);
    QCOMPARE(m_standIn.bodiesOf(kMethod).size(), 1);
    QVERIFY(pause.runNext());
    QTRY_COMPARE_WITH_TIMEOUT(refreshing.size(), 2, kTimeoutMs);
    QCOMPARE(m_standIn.bodiesOf(kMethod).size(), 2);
    QVERIFY(pause.runNext());
    QTRY_COMPARE_WITH_TIMEOUT(refreshing.size(), 3, kTimeoutMs);
    QCOMPARE(m_standIn.bodiesOf(kMethod).size(), 3);
    QCOMPARE(refreshing.at(0).first().toInt(), 0);
    QCOMPARE(refreshing.at(1).first().toInt(), 1);
    QCOMPARE(refreshing.at(2).first().toInt(), 2);
    // Twice at most: no third pause was asked for, so no third refresh can come.
    QCOMPARE(
        pause.pauses(),
        QList<std::chrono::milliseconds>({std::chrono::milliseconds(5000), std::chrono::milliseconds(5000)}));
    QCOMPARE(pause.waiting(), 0);
    // Each refresh gets the same one-call answer, and the merge keeps it as a single row.
    QCOMPARE(model->rowCount(), 1);
}

// The product's own timer: the one case that keeps it, and it does not wait for it.
void tst_CloudHistory::productRefreshesFiveSecondsAfterACall()
{
    // No timer is injected here, so the model keeps its own QTimer child.
    auto model = newModel();
    emit CallSignalsObserver::instance()->callTerminated(CallDescription(), QString(),
                                                         PhoneTerminateParams());
    const QList<QTimer *> timers = model->findChildren<QTimer *>();
    // Only one timer child exists, armed by the call's end.
    QCOMPARE(timers.size(), 1);
    QCOMPARE(timers.first()->interval(), 5000);
    QVERIFY(timers.first()->isSingleShot());
    QVERIFY(timers.first()->isActive());
    // The timer is single-shot, 5000 ms, coarse and already running; the case ends without waiting
    // for it to fire.
    QCOMPARE(timers.first()->timerType(), Qt::CoarseTimer);
}

void tst_CloudHistory::searchText_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QStringList>("rows");
    QTest::newRow("empty: every row") << QString() << QString() << QStringList({u"1"_qs, u"2"_qs, u"3"_qs});
    // Spaces and punctuation are removed from a typed number; the remaining digits match part of
    // row 1's calling number.
    QTest::newRow("a number as typed")
        << u" +7 (495) 000-11 "_qs << u"749500011"_qs << QStringList({u"1"_qs});
    QTest::newRow("part of the called number") << u"2222"_qs << u"2222"_qs << QStringList({u"2"_qs});
    // Text that is not a number is only trimmed; no row matches that name.
    QTest::newRow("a name nobody has") << u"  Zed "_qs << u"Zed"_qs << QStringList();
    // Letters of another script are stored unchanged and match nothing here.
    QTest::newRow("letters of another script") << u"Анна"_qs << u"Анна"_qs << QStringList();
}

void tst_CloudHistory::searchText()
{
    QFETCH(QString, typed);
    QStandardItemModel source;
    // Each row sets only the roles the proxy searches: id, calling number and called number.
    const auto add = [&source](const QString &id, const QString &cli, const QString &cld) {
        auto *row = new QStandardItem;
        row->setData(id, CallsHistoryModel::CallIdRole);
        row->setData(cli, CallsHistoryModel::UserNumberRole);
        row->setData(cld, CallsHistoryModel::OutNumberRole);
        source.appendRow(row);
    };
    add(u"1"_qs, u"74950001111"_qs, u"501"_qs);
    add(u"2"_qs, u"501"_qs, u"74950002222"_qs);
    add(u"3"_qs, u"191"_qs, u"501"_qs);
    CallsHistoryProxyModel proxy;
    // The tester is attached before the source is set, so it also checks the proxy's reaction to
    // the source change.
    QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
    proxy.setSourceModel(&source);
    proxy.setText(typed);
    QTEST(proxy.text(), "stored");
    // Lets any work the proxy queued finish before its rows are read.
    QVERIFY(drainQueue());
    QTEST(ids(proxy), "rows");
}

void tst_CloudHistory::searchFindsNumbersByName()
{
    QStandardItemModel source;
    // The first two numbers belong to the two colleagues added in initTestCase; the third belongs
    // to no one.
    for (const QString &cli : {u"74950003333"_qs, u"74950004444"_qs, u"74950005555"_qs}) {
        auto *row = new QStandardItem;
        row->setData(cli, CallsHistoryModel::CallIdRole);
        row->setData(cli, CallsHistoryModel::UserNumberRole);
        row->setData(kOwnExtension, CallsHistoryModel::OutNumberRole);
        source.appendRow(row);
    }
    CallsHistoryProxyModel proxy;
    proxy.setSourceModel(&source);
    proxy.setText(u"ann"_qs);
    // A name typed in lower case finds that colleague's number; the match is not immediate, hence
    // the retrying compare.
    QTRY_COMPARE_WITH_TIMEOUT(ids(proxy), QStringList({u"74950003333"_qs}), kTimeoutMs);
    proxy.setText(u"Bob"_qs);
    QTRY_COMPARE_WITH_TIMEOUT(ids(proxy), QStringList({u"74950004444"_qs}), kTimeoutMs);
    proxy.setText(QString());
    // Clearing the text shows every row again at once, with no wait.
    QCOMPARE(proxy.rowCount(), 3);
}

// Runs the cases under a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(tst_CloudHistory)
#include "tst_cloudhistory.moc"

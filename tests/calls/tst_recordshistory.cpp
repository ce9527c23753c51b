// The company's call records: naming the parties of a record from the own
// account and the company contacts, the page action's request choice against
// the operator stand-in, and the records model's paging and window walk
// through the real queue and worker thread.
#include "../interactor/actionqueuetesting.h"
#include "../webapi/webapitestsupport.h"
#include "accountbase.h"
#include "accountcontroller.h"
#include "accountsmodel.h"
#include "callhistoryperiod.h"
#include "contactfactory.h"
#include "contactsmodel_ref_union.h"
#include "contactworkplace.h"
#include "mainthreadlog.h"
#include "phonenumber.h"
#include "phonenumberformatterregexp.h"
#include "recordshistorymodel.h"
#include "recordsnumberdirectory.h"

#include <QAbstractItemModelTester>
#include <QCoreApplication>
#include <QJsonArray>
#include <QTemporaryDir>
#include <optional>

using namespace WebApiTest;
using namespace ActionQueueTesting;
using JsonRpcApi::v2::CallHistoryPeriod::moscowTimeZone;

namespace {

// The two server methods a records request can go to; requestFollowsTheAccount checks that each
// case calls exactly one of them.
const QString kAdminMethod = QStringLiteral("getCallHistoryListAdmin");
const QString kWpMethod = QStringLiteral("getCallHistoryListWp");

// Each workplace gets its extension (dialId) and the same work number, 74950003333, so two of them
// share that number; describe relies on the later one winning it.
Model::Contacts::ContactPtr_t workplace(const QString &id, const QString &name, const QString &dialId,
                                        const QString &sipId, const QString &softPhone = {})
{
    const auto contact = Model::Contacts::Factory::create(Model::Contacts::Kinds::Workplace)
                             .objectCast<Model::Contacts::Workplace>();
    contact->setId(id);
    contact->setName(name);
    contact->setDialId(dialId);
    contact->setSipId(sipId);
    contact->setLocationSoftPhone(softPhone);
    contact->addNumber(
        PhoneNumber(dialId, QString(), QCoreApplication::translate("QObject", "Extension"), 0));
    contact->addNumber(PhoneNumber(u"74950003333"_qs, QString(), u"Work"_qs, 0));
    return contact;
}

Model::Contacts::ContactPtr_t serviceContact(const QString &name, const QString &number)
{
    // The id is "s-" plus the name, and the contact has a single number, kept as it was written.
    const auto contact = Model::Contacts::Factory::create(Model::Contacts::Kinds::Service);
    contact->setId(u"s-"_qs + name);
    contact->setName(name);
    contact->addNumber(PhoneNumber(number, QString(), u"Support"_qs, 0));
    return contact;
}

// The own account as describe and the model see it: "sip-own" and "soft-own" both resolve to "Olga
// Own", with extension 100.
Model::Accounts::AccountPtr_t ownAccount()
{
    auto account = Model::Accounts::AccountPtr_t::create();
    account->setName(u"Olga Own"_qs);
    account->setSipLogin(u"sip-own"_qs);
    account->setExtensionNumber(u"100"_qs);
    account->setLocationSoftPhone(u"soft-own"_qs);
    return account;
}

// One record as the server lists it.
QJsonObject serverRecord(const QString &direction, const QString &cli, const QString &cld,
                         const QString &service = u"74957770000"_qs, const QString &recordId = u"rec"_qs,
                         const QString &start = u"2026-03-01 12:30:00"_qs)
{
    // An empty recordId leaves "voice_record" empty, which gives a call without a recording.
    // used_quantity is always 75, shown as "01:15" in modelRolesAndPagingByOffset.
    QJsonArray recordings;
    if (!recordId.isEmpty())
        recordings.append(QJsonObject {{u"record_h323_conf_id"_qs, recordId}});
    return {{u"direction"_qs, direction},    {u"cli"_qs, cli},          {u"cld"_qs, cld},
            {u"service"_qs, service},        {u"used_quantity"_qs, 75}, {u"start_time"_qs, start},
            {u"voice_record"_qs, recordings}};
}

QJsonObject page(const QJsonArray &records)
{
    // A successful JSON-RPC answer with these records under "serviceHistoryRecords".
    return result({{u"serviceHistoryRecords"_qs, records}});
}

QJsonArray records(int n, const QString &prefix)
{
    // For example, records(3, "a") gives three outgoing records with record ids "a0", "a1" and
    // "a2", so the tests can tell which page a row came from.
    QJsonArray list;
    for (int i = 0; i < n; ++i)
        list.append(serverRecord(u"outgoing"_qs, u"1"_qs, u"2"_qs, u"3"_qs, prefix + QString::number(i)));
    return list;
}

QJsonObject paramsOf(const QJsonObject &body)
{
    return body.value(u"params"_qs).toObject();
}

QStringList recordIds(const QAbstractItemModel &model)
{
    // Row order is kept, so comparisons also check the order of the records.
    QStringList ids;
    for (int row = 0; row < model.rowCount(); ++row)
        ids << model.index(row, 0).data(RecordsHistoryModel::RecordIdRole).toString();
    return ids;
}

} // namespace

class tst_RecordsHistory : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void describe_data();
    void describe();
    void requestFollowsTheAccount_data();
    void requestFollowsTheAccount();
    void pageNamesPartiesAndDropsUnrecorded();
    void modelRolesAndPagingByOffset();
    void defaultPeriodWalksBackInWindows();
    void newFetchReplacesRowsAndCancelsThePageInFlight();
    void errorsKeepRowsAndStopPaging();

private:
    // Emplaced in initTestCase instead of at construction.
    std::optional<MainThreadLog> m_log;
    bool useAccount(Model::Accounts::Base::Type type, const QString &billing);
    bool answer(const QJsonValue &adminPages, const QJsonValue &wpPages = QJsonObject());
    static bool fetchAndWait(RecordsHistoryModel &model, RecordsHistoryFilterPtr filter = {});

    QTemporaryDir m_work;
    StandInProcess m_standIn;
    Platform::FakeNetworkPath m_path;
};

void tst_RecordsHistory::initTestCase()
{
    m_log.emplace();
    QVERIFY(m_work.isValid());
    QVERIFY2(startStandIn(m_standIn, m_work.path(), m_path), qPrintable(m_standIn.errorText()));
    // The records methods start with an empty page; each case sets its own scenario before it
    // fetches.
    QVERIFY(answer(page({})));
    QVERIFY(signInFacadeClient(u"alice"_qs, u"s3cret-pass"_qs));
    ContactsModel_ref_union *contacts = nullptr;
    // onFacade runs in the facade's thread; it passes out the contacts model pointer so the
    // colleagues can then be added from this thread.
    QVERIFY(onFacade([&contacts](Interactor::Interactor &facade) {
        contacts = &facade.contactsModel();
        auto account = ownAccount();
        account->setId(1);
        account->setLogin(u"olga@company.test"_qs);
        facade.accountsModel().add(account);
        facade.accountsModel().setCurrent(account);
    }));
    // Two colleagues, Ann Lee (191) and Bob Ray (192), whom the pages name by their SIP ids.
    QVERIFY(contacts->add(workplace(u"11"_qs, u"Ann Lee"_qs, u"191"_qs, u"sip-ann"_qs),
                          ContactsModel_ref::Undefined));
    QVERIFY(contacts->add(workplace(u"12"_qs, u"Bob Ray"_qs, u"192"_qs, u"sip-bob"_qs),
                          ContactsModel_ref::Undefined));
    const auto workplaces = [contacts] {
        return contacts
            ->contactsByCondition([](const Model::Contacts::ContactConstPtr_t &contact) {
                return contact->kind() == Model::Contacts::Kinds::Workplace;
            })
            .size();
    };
    // Contacts are added asynchronously, so the test waits until both workplaces show up before
    // any case reads them.
    QTRY_COMPARE_WITH_TIMEOUT(workplaces(), 2, kTimeoutMs);
    // The account's sign-in goes on in the background and, once through,
    // writes the account's billing over whatever a case set: the cases start
    // after it.
    const auto signedIn = [] {
        bool done = false;
        onFacade([&done](Interactor::Interactor &facade) {
            const Model::Accounts::AccountPtr_t current = facade.accountsModel().currentItemCopy();
            done = facade.accountController().authorizationState() == AccountController::AuthorizedState
                && current && current->kind() == Model::Accounts::Base::VERIFIED;
        });
        return done;
    };
    // Checks both the controller's AuthorizedState and a VERIFIED current account before any case
    // sets billing.
    QVERIFY(QTest::qWaitFor(signedIn, kTimeoutMs));
}

void tst_RecordsHistory::cleanupTestCase()
{
    // The worker thread is stopped only if the facade owner was ever created, with 10 s to finish.
    if (Interactor::Owner::exists())
        QVERIFY(owner()->stopWorkerThread(std::chrono::seconds(10)));
    Platform::NetworkAccessibility::setImplFactory({});
}

bool tst_RecordsHistory::useAccount(Model::Accounts::Base::Type type, const QString &billing)
{
    // Holds only when the current account exists and has exactly this type and billing.
    const auto applied = [type, billing] {
        bool done = false;
        onFacade([&done, type, billing](Interactor::Interactor &facade) {
            const Model::Accounts::AccountPtr_t current = facade.accountsModel().currentItemCopy();
            done = current && current->type() == type && current->billing() == billing;
        });
        return done;
    };
    // The account controller edits the account too (its sign-in goes on in
    // the background): edit again until the change holds.
    for (int attempt = 0; attempt < 5; ++attempt) {
        // Each attempt drains the queue, then edits a copy of the current account; a failed drain
        // or facade call ends the loop at once with false.
        if (!drainQueue() || !onFacade([type, billing](Interactor::Interactor &facade) {
                const Model::Accounts::AccountPtr_t copy = facade.accountsModel().currentItemCopy();
                copy->setType(type);
                copy->setBilling(billing);
                facade.accountsModel().edit(copy);
            }))
            return false;
        // The list takes the change in its own thread.
        if (QTest::qWaitFor(applied, 2000))
            return true;
    }
    // After five attempts of up to 2000 ms each without the change holding, the case fails.
    return false;
}

bool tst_RecordsHistory::answer(const QJsonValue &adminPages, const QJsonValue &wpPages)
{
    // getToken always answers with token "T1". The workplace method reuses the admin answer unless
    // wpPages is a non-empty object, so an array passed there is replaced too. An array answer
    // gives one entry per call in turn, as the paging cases use it.
    return m_standIn.setScenario(
        {{u"methods"_qs,
          QJsonObject {{u"getToken"_qs, tokenAnswer(u"T1"_qs)},
                       {kAdminMethod, adminPages},
                       {kWpMethod, wpPages.toObject().isEmpty() ? adminPages : wpPages}}}});
}

bool tst_RecordsHistory::fetchAndWait(RecordsHistoryModel &model, RecordsHistoryFilterPtr filter)
{
    // The spy exists before fetch() starts, so even a completion emitted at once is caught. The
    // second argument, false, keeps the rows until the first page arrives.
    QSignalSpy completed(&model, &RecordsHistoryModel::fetchCompleted);
    model.fetch(filter, false);
    return completed.wait(kTimeoutMs);
}

void tst_RecordsHistory::describe_data()
{
    // How a number nobody knows is shown.
    const QString kFormatted = PhoneNumberFormatterRegexp(u"74951234567"_qs).visibleNumber;
    QVERIFY(!kFormatted.isEmpty());
    QTest::addColumn<QString>("direction");
    QTest::addColumn<QString>("cli");
    QTest::addColumn<QString>("cld");
    QTest::addColumn<QString>("service");
    QTest::addColumn<QStringList>("expected"); // user name, user number, out name, out number
    QTest::addColumn<QList<int>>("locations");

    // The unknown caller gets the formatted number as its name. The own soft phone is named after
    // the account and shown with the service number; only this row has a non-zero location, on the
    // callee side.
    QTest::newRow("incoming to the own soft phone")
        << u"incoming"_qs << u"74951234567"_qs << u"soft-own"_qs << u"74957770000"_qs
        << QStringList {kFormatted, u"74951234567"_qs, u"Olga Own"_qs, u"74957770000"_qs}
        << QList<int> {0, 2};
    // For outgoing and forwarded calls the colleague takes the service number, while the called
    // party keeps its raw number and has no name.
    QTest::newRow("outgoing from a colleague")
        << u"outgoing"_qs << u"sip-ann"_qs << u"74951234567"_qs << u"74957770000"_qs
        << QStringList {u"Ann Lee"_qs, u"74957770000"_qs, QString(), u"74951234567"_qs} << QList<int> {0, 0};
    QTest::newRow("forwarded") << u"forwarded"_qs << u"sip-bob"_qs << u"74951234567"_qs << u"74957770000"_qs
                               << QStringList {u"Bob Ray"_qs, u"74957770000"_qs, QString(), u"74951234567"_qs}
                               << QList<int> {0, 0};
    // Both SIP ids resolve to colleagues and are shown by their extensions.
    QTest::newRow("internal between colleagues")
        << u"internal"_qs << u"sip-ann"_qs << u"sip-bob"_qs << u"74957770000"_qs
        << QStringList {u"Ann Lee"_qs, u"191"_qs, u"Bob Ray"_qs, u"192"_qs} << QList<int> {0, 0};
    // Both colleagues have 74950003333; Bob Ray, added later, takes it and is shown as 192.
    // "sip-own" becomes the own account with extension 100.
    QTest::newRow("internal from a colleague's work number")
        << u"internal"_qs << u"74950003333"_qs << u"sip-own"_qs << u"74957770000"_qs
        << QStringList {u"Bob Ray"_qs, u"192"_qs, u"Olga Own"_qs, u"100"_qs} << QList<int> {0, 0};
    // The contact is stored as "8 (495) 000-11-22", yet it matches 74950001122.
    QTest::newRow("service contact written with 8")
        << u"incoming"_qs << u"74950001122"_qs << u"sip-own"_qs << u"74957770000"_qs
        << QStringList {u"Help Desk"_qs, u"74950001122"_qs, u"Olga Own"_qs, u"74957770000"_qs}
        << QList<int> {0, 0};
    // An unknown callee such as a group gets no name, and the service number takes its place.
    QTest::newRow("group of the company")
        << u"unknown"_qs << u"74951234567"_qs << u"group-17"_qs << u"74957770000"_qs
        << QStringList {kFormatted, u"74951234567"_qs, QString(), u"74957770000"_qs} << QList<int> {0, 0};
    // With an empty service text the callee keeps "sip-own" as its number, though it is still
    // named.
    QTest::newRow("no service text keeps the number")
        << u"incoming"_qs << u"74951234567"_qs << u"sip-own"_qs << QString()
        << QStringList {kFormatted, u"74951234567"_qs, u"Olga Own"_qs, u"sip-own"_qs} << QList<int> {0, 0};
    // Nothing is named, and the service number fills the caller's number.
    QTest::newRow("no number names nobody")
        << u"outgoing"_qs << QString() << QString() << u"74957770000"_qs
        << QStringList {QString(), u"74957770000"_qs, QString(), QString()} << QList<int> {0, 0};
}

void tst_RecordsHistory::describe()
{
    QFETCH(QString, direction);
    QFETCH(QString, cli);
    QFETCH(QString, cld);
    QFETCH(QString, service);
    QFETCH(QStringList, expected);
    QFETCH(QList<int>, locations);

    // A directory of its own, filled here without the facade, so describe() is checked apart from
    // the queue and the contacts model.
    RecordsNumberDirectory directory;
    auto account = ownAccount();
    directory.addAccount(*account);
    directory.addContact(*workplace(u"11"_qs, u"Ann Lee"_qs, u"191"_qs, u"sip-ann"_qs));
    // The later colleague with the same work number wins it.
    directory.addContact(*workplace(u"12"_qs, u"Bob Ray"_qs, u"192"_qs, u"sip-bob"_qs));
    directory.addContact(*serviceContact(u"Help Desk"_qs, u"8 (495) 000-11-22"_qs));
    // An empty number matches no entry, which keeps the last row's parties unnamed.
    QVERIFY(!directory.find(QString()));

    RecordsHistoryItem item;
    item.callType = direction;
    item.userNumber = cli;
    item.outNumber = cld;
    item.service = service;
    // describe() writes names, numbers and locations back into the item in place.
    directory.describe(item);
    QCOMPARE((QStringList {item.userName, item.userNumber, item.outName, item.outNumber}), expected);
    QCOMPARE((QList<int> {item.userNumberLocation, item.outNumberLocation}), locations);
}

void tst_RecordsHistory::requestFollowsTheAccount_data()
{
    // The row names call type 1 an administrator and type 2 an employee.
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("billing");
    QTest::addColumn<QString>("workplaceId");
    QTest::addColumn<QDate>("to");
    QTest::addColumn<QString>("method");
    QTest::addColumn<int>("lagSecs"); // behind the server's clock; -1: the end of the day

    const QDate lastWeek = QDate::currentDate().addDays(-7);
    // An administrator with billing "itl" and a workplace id gets that id sent and no lag. Billing
    // "zel" gets a 930 s lag, and upper-case "ITL" is treated the same as "zel". An employee
    // always uses the workplace method, and a past day ends at 23:59:59.
    QTest::newRow("administrator, itl") << 1 << u"itl"_qs << u"8589934593"_qs << QDate() << kAdminMethod << 0;
    QTest::newRow("administrator, zel") << 1 << u"zel"_qs << QString() << QDate() << kAdminMethod << 930;
    QTest::newRow("administrator, ITL is not itl")
        << 1 << u"ITL"_qs << QString() << QDate() << kAdminMethod << 930;
    QTest::newRow("employee with a workplace") << 2 << u"itl"_qs << u"77"_qs << QDate() << kWpMethod << 0;
    QTest::newRow("a past day") << 2 << u"zel"_qs << QString() << lastWeek << kWpMethod << -1;
}

void tst_RecordsHistory::requestFollowsTheAccount()
{
    QFETCH(int, type);
    QFETCH(QString, billing);
    QFETCH(QString, workplaceId);
    QFETCH(QDate, to);
    QFETCH(QString, method);
    QFETCH(int, lagSecs);

    // Type and billing decide the method and the lag, so they are set before the model is built.
    QVERIFY(useAccount(Model::Accounts::Base::Type(type), billing));
    QVERIFY(answer(page({})));
    auto filter = RecordsHistoryFilterPtr::create();
    filter->dateFrom = QDate(2026, 1, 5);
    filter->dateTo = to;
    filter->workplaceId = workplaceId;
    RecordsHistoryModel model;
    // Before and after bracket the moment the request was sent, in the server's Moscow time.
    const QDateTime before = QDateTime::currentDateTime().toTimeZone(moscowTimeZone());
    QVERIFY(fetchAndWait(model, filter));
    const QDateTime after = QDateTime::currentDateTime().toTimeZone(moscowTimeZone());

    // The method that was not expected must not have been called at all.
    const QString other = method == kAdminMethod ? kWpMethod : kAdminMethod;
    QCOMPARE(m_standIn.bodiesOf(other).size(), 0);
    const QList<QJsonObject> bodies = m_standIn.bodiesOf(method);
    QCOMPARE(bodies.size(), 1);
    const QJsonObject params = paramsOf(bodies.first());
    QCOMPARE(params.value(u"date_from"_qs).toString(), u"2026-01-05 00:00:00"_qs);
    const QString dateTo = params.value(u"date_to"_qs).toString();
    if (lagSecs < 0) {
        QCOMPARE(dateTo, to.toString(u"yyyy-MM-dd"_qs) + u" 23:59:59"_qs);
    } else {
        // Reads date_to as Moscow time from "yyyy-MM-dd hh:mm:ss". It must lie 30 - lagSecs
        // seconds from now, give or take 1 s. For lag 930 that is 900 s, 15 minutes, before now;
        // for lag 0 it is 30 s ahead.
        const QDateTime sent(QDate::fromString(dateTo.left(10), u"yyyy-MM-dd"_qs),
                             QTime::fromString(dateTo.mid(11), u"hh:mm:ss"_qs), moscowTimeZone());
        QVERIFY2(sent >= before.addSecs(30 - lagSecs - 1) && sent <= after.addSecs(30 - lagSecs + 1),
                 qPrintable(dateTo));
    }
    // workplace_id is sent only with the admin method and a non-empty id; the employee row's "77"
    // is left out.
    if (method == kAdminMethod && !workplaceId.isEmpty())
        QCOMPARE(params.value(u"workplace_id"_qs), QJsonValue(workplaceId));
    else
        QVERIFY(!params.contains(u"workplace_id"_qs));
    QCOMPARE(params.value(u"types"_qs).toArray(), QJsonArray({u"voice_call"_qs}));
    // Each request asks for voice calls only, 100 records per page.
    QCOMPARE(params.value(u"limit"_qs).toInt(), 100);
    // The caller's filter stays the caller's.
    QCOMPARE(filter->offset, 0);
    QCOMPARE(filter->dateTo, to);
}

void tst_RecordsHistory::pageNamesPartiesAndDropsUnrecorded()
{
    QVERIFY(useAccount(Model::Accounts::Base::USER_TYPE_USER, u"zel"_qs));
    // Record 1 is internal, "sip-ann" to "soft-own". Record 2 is incoming to "sip-bob" with an
    // empty record id, so it has no recording. Record 3 has only a direction.
    QVERIFY(answer(
        page({serverRecord(u"internal"_qs, u"sip-ann"_qs, u"soft-own"_qs),
              serverRecord(u"incoming"_qs, u"74951234567"_qs, u"sip-bob"_qs, u"74957770000"_qs, QString()),
              QJsonObject {{u"direction"_qs, u"outgoing"_qs}}})));
    RecordsHistoryModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QVERIFY(fetchAndWait(model));
    QCOMPARE(model.rowCount(), 3);
    const QModelIndex internal = model.index(0, 0);
    QCOMPARE(internal.data(RecordsHistoryModel::UserNameRole).toString(), u"Ann Lee"_qs);
    QCOMPARE(internal.data(RecordsHistoryModel::UserNumberRole).toString(), u"191"_qs);
    QCOMPARE(internal.data(RecordsHistoryModel::OutNameRole).toString(), u"Olga Own"_qs);
    QCOMPARE(internal.data(RecordsHistoryModel::OutNumberRole).toString(), u"100"_qs);
    // Calls that reach the own soft phone are marked with SoftPhoneLocation.
    QCOMPARE(internal.data(RecordsHistoryModel::OutNumberLocationRole).toInt(),
             int(RecordsHistoryModel::SoftPhoneLocation));
    const QModelIndex incoming = model.index(1, 0);
    // The callee "sip-bob" is named, and the number shown stays the service number.
    QCOMPARE(incoming.data(RecordsHistoryModel::OutNameRole).toString(), u"Bob Ray"_qs);
    QCOMPARE(incoming.data(RecordsHistoryModel::OutNumberRole).toString(), u"74957770000"_qs);
    // A record with nothing in it stays, with empty texts.
    QCOMPARE(model.index(2, 0).data(RecordsHistoryModel::DurationRole).toInt(), 0);
    QCOMPARE(model.index(2, 0).data(RecordsHistoryModel::UserNumberRole).toString(), QString());

    // Asked by length, calls without a recording are left out.
    auto filter = RecordsHistoryFilterPtr::create();
    // Records 1 and 2 both last 75 s and record 3 lasts 0, so only record 1, "rec", is left:
    // record 2 drops out for having no recording.
    filter->durationFrom = 30;
    QVERIFY(fetchAndWait(model, filter));
    QCOMPARE(recordIds(model), QStringList {u"rec"_qs});
}

void tst_RecordsHistory::modelRolesAndPagingByOffset()
{
    QVERIFY(useAccount(Model::Accounts::Base::USER_TYPE_USER, u"zel"_qs));
    // A first page of exactly 100 records, the page limit, means more may follow; the 3 records
    // after it end the paging.
    QVERIFY(answer(QJsonArray {page(records(100, u"a"_qs)), page(records(3, u"b"_qs))}));
    RecordsHistoryModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    auto filter = RecordsHistoryFilterPtr::create();
    filter->dateFrom = QDate(2026, 2, 1);
    filter->dateTo = QDate(2026, 2, 28);
    QSignalSpy completed(&model, &RecordsHistoryModel::fetchCompleted);
    QVERIFY(fetchAndWait(model, filter));
    QCOMPARE(model.rowCount(), 100);
    QVERIFY(model.canFetchMore({}));
    // fetchCompleted carries true while more pages may follow.
    QCOMPARE(completed.last().first().toBool(), true);
    model.fetchMore({});
    model.fetchMore({}); // one page at a time
    QTRY_COMPARE_WITH_TIMEOUT(completed.size(), 2, kTimeoutMs);
    QCOMPARE(model.rowCount(), 103);
    QVERIFY(!model.canFetchMore({}));
    QCOMPARE(completed.last().first().toBool(), false);
    const QList<QJsonObject> bodies = m_standIn.bodiesOf(kWpMethod);
    QCOMPARE(bodies.size(), 2);
    // The second page asks from offset 100 and keeps the filter's end of day.
    QCOMPARE(paramsOf(bodies.at(1)).value(u"offset"_qs).toInt(), 100);
    QCOMPARE(paramsOf(bodies.at(1)).value(u"date_to"_qs).toString(), u"2026-02-28 23:59:59"_qs);

    const QModelIndex first = model.index(0, 0);
    // Every record starts at 2026-03-01 12:30 Moscow time; the date, time and section roles show
    // it in local time.
    const QDateTime start = QDateTime(QDate(2026, 3, 1), QTime(12, 30), moscowTimeZone()).toLocalTime();
    QCOMPARE(first.data(RecordsHistoryModel::IndexRole).toInt(), 0);
    QCOMPARE(model.index(102, 0).data(RecordsHistoryModel::IndexRole).toInt(), 102);
    QCOMPARE(first.data(RecordsHistoryModel::CallTypeRole).toString(), u"outgoing"_qs);
    QCOMPARE(first.data(RecordsHistoryModel::DurationRole).toInt(), 75);
    // 75 s is shown as minutes and seconds, "01:15".
    QCOMPARE(first.data(RecordsHistoryModel::DurationStringRole).toString(), u"01:15"_qs);
    QCOMPARE(first.data(RecordsHistoryModel::DateRole).toString(), start.toString(u"dd.MM"_qs));
    QCOMPARE(first.data(RecordsHistoryModel::TimeRole).toString(), start.toString(u"hh:mm"_qs));
    QCOMPARE(first.data(RecordsHistoryModel::SectionRole).toString(), start.toString(u"yyyy-MM-dd"_qs));
    QCOMPARE(first.data(RecordsHistoryModel::RecordIdRole).toString(), u"a0"_qs);
    QVERIFY(!first.data(Qt::DisplayRole).isValid());
    // Qt::UserRole is 256, so role 257 is the first custom role and 270 the fourteenth.
    QCOMPARE(model.roleNames().size(), 14);
    QCOMPARE(model.roleNames().value(257), QByteArray("index"));
    QCOMPARE(model.roleNames().value(270), QByteArray("record_id"));
    QCOMPARE(model.roleNames().value(261), QByteArray("user_number_location"));
}

void tst_RecordsHistory::defaultPeriodWalksBackInWindows()
{
    QVERIFY(useAccount(Model::Accounts::Base::USER_TYPE_USER, u"zel"_qs));
    // Empty first window, a window with records, then nothing at all.
    QVERIFY(answer(QJsonArray {page({}), page(records(2, u"a"_qs)), page({}), page({})}));
    RecordsHistoryModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy started(&model, &RecordsHistoryModel::fetchStarted);
    QSignalSpy completed(&model, &RecordsHistoryModel::fetchCompleted);
    // Today's date in Moscow time; the default window is counted from this day.
    const QDate today = QDateTime::currentDateTime().toTimeZone(moscowTimeZone()).date();
    QVERIFY(fetchAndWait(model));
    // The first window comes back empty, so the same fetch moves on to the next window without
    // being asked, giving two starts and one completion.
    QCOMPARE(started.size(), 2);
    QCOMPARE(model.rowCount(), 2);
    QVERIFY(model.canFetchMore({}));
    // The third and fourth windows are both empty, which ends the walk with false and no new rows.
    model.fetchMore({});
    QTRY_COMPARE_WITH_TIMEOUT(completed.size(), 2, kTimeoutMs);
    QCOMPARE(completed.last().first().toBool(), false);
    QVERIFY(!model.canFetchMore({}));
    QCOMPARE(model.rowCount(), 2);

    const QList<QJsonObject> bodies = m_standIn.bodiesOf(kWpMethod);
    QCOMPARE(bodies.size(), 4);
    const auto day = [](const QJsonObject &body, const QString &key) {
        return QDate::fromString(paramsOf(body).value(key).toString().left(10), u"yyyy-MM-dd"_qs);
    };
    const QDate firstFrom = day(bodies.at(0), u"date_from"_qs);
    // The first window starts 30 or 29 days before today.
    QVERIFY(firstFrom == today.addDays(-30) || firstFrom == today.addDays(-29));
    // The second window ends the day before the first begins and reaches 366 days further back; it
    // ends at 23:59:59.
    QCOMPARE(day(bodies.at(1), u"date_to"_qs), firstFrom.addDays(-1));
    QCOMPARE(day(bodies.at(1), u"date_from"_qs), firstFrom.addDays(-366));
    QCOMPARE(paramsOf(bodies.at(1)).value(u"date_to"_qs).toString().mid(11), u"23:59:59"_qs);
    // The third window spans 30 days before the second; the fourth starts 365 days before the
    // third's start - 1.
    QCOMPARE(day(bodies.at(2), u"date_to"_qs), firstFrom.addDays(-367));
    QCOMPARE(day(bodies.at(2), u"date_from"_qs), firstFrom.addDays(-397));
    QCOMPARE(day(bodies.at(3), u"date_from"_qs), firstFrom.addDays(-398 - 365));
    // Once the walk is over, fetchMore sends no further request.
    model.fetchMore({});
    QVERIFY(drainQueue());
    QCOMPARE(m_standIn.bodiesOf(kWpMethod).size(), 4);
}

void tst_RecordsHistory::newFetchReplacesRowsAndCancelsThePageInFlight()
{
    QVERIFY(useAccount(Model::Accounts::Base::USER_TYPE_USER, u"zel"_qs));
    auto filter = RecordsHistoryFilterPtr::create();
    filter->dateFrom = QDate(2026, 2, 1);
    QVERIFY(answer(page(records(3, u"a"_qs))));
    RecordsHistoryModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QVERIFY(fetchAndWait(model, filter));
    QCOMPARE(model.rowCount(), 3);

    // Without a reset the rows stay until the new first page replaces them.
    QVERIFY(answer(QJsonArray {
        QJsonObject {{u"hold"_qs, u"slow"_qs},
                     {u"result"_qs, QJsonObject {{u"serviceHistoryRecords"_qs, records(1, u"stale"_qs)}}}},
        page(records(2, u"b"_qs))}));
    QSignalSpy completed(&model, &RecordsHistoryModel::fetchCompleted);
    model.fetch(filter, false);
    QTRY_COMPARE_WITH_TIMEOUT(m_standIn.bodiesOf(kWpMethod).size(), 1, kTimeoutMs);
    // No reset, so the old three rows stay while the first page is held.
    QCOMPARE(model.rowCount(), 3);
    model.fetch(filter, false);
    QVERIFY(completed.wait(kTimeoutMs));
    QCOMPARE(recordIds(model), QStringList({u"b0"_qs, u"b1"_qs}));
    // The held stale page is released after its fetch was replaced. It must change neither the
    // rows nor the count of completions, and the 200 ms wait gives it time to arrive.
    QCOMPARE(m_standIn.release(u"slow"_qs), 1);
    QVERIFY(drainQueue());
    QTest::qWait(200);
    QCOMPARE(completed.size(), 1);
    QCOMPARE(recordIds(model), QStringList({u"b0"_qs, u"b1"_qs}));

    // With a reset they go at once.
    QVERIFY(answer(
        QJsonObject {{u"hold"_qs, u"later"_qs},
                     {u"result"_qs, QJsonObject {{u"serviceHistoryRecords"_qs, records(1, u"c"_qs)}}}}));
    // With a reset the rows go and paging stops at once, before any answer.
    model.fetch(filter, true);
    QCOMPARE(model.rowCount(), 0);
    QVERIFY(!model.canFetchMore({}));
    QTRY_COMPARE_WITH_TIMEOUT(m_standIn.bodiesOf(kWpMethod).size(), 1, kTimeoutMs);
    // The answer may arrive while release() waits for the stand-in.
    QCOMPARE(m_standIn.release(u"later"_qs), 1);
    QTRY_COMPARE_WITH_TIMEOUT(completed.size(), 2, kTimeoutMs);
    QCOMPARE(recordIds(model), QStringList {u"c0"_qs});

    // The failure of a cancelled page is dropped with it: the screen hears
    // only of what it still waits for.
    QSignalSpy errors(&model, &RecordsHistoryModel::fetchError);
    QVERIFY(answer(QJsonArray {
        QJsonObject {{u"hold"_qs, u"failing"_qs},
                     {u"error"_qs, QJsonObject {{u"code"_qs, -32000}, {u"message"_qs, u"Internal"_qs}}}},
        page(records(1, u"d"_qs))}));
    model.fetch(filter, false);
    QTRY_COMPARE_WITH_TIMEOUT(m_standIn.bodiesOf(kWpMethod).size(), 1, kTimeoutMs);
    model.fetch(filter, false);
    // The third completion belongs to the replacing fetch; only after it is the failure released.
    QTRY_COMPARE_WITH_TIMEOUT(completed.size(), 3, kTimeoutMs);
    QCOMPARE(m_standIn.release(u"failing"_qs), 1);
    QVERIFY(drainQueue());
    QTest::qWait(200);
    QCOMPARE(errors.size(), 0);
    QCOMPARE(recordIds(model), QStringList {u"d0"_qs});
}

void tst_RecordsHistory::errorsKeepRowsAndStopPaging()
{
    QVERIFY(useAccount(Model::Accounts::Base::USER_TYPE_USER, u"zel"_qs));
    auto filter = RecordsHistoryFilterPtr::create();
    filter->dateFrom = QDate(2026, 2, 1);
    // A full first page, then a JSON-RPC error for the second.
    QVERIFY(answer(QJsonArray {
        page(records(100, u"a"_qs)),
        QJsonObject {{u"error"_qs, QJsonObject {{u"code"_qs, -32000}, {u"message"_qs, u"Internal"_qs}}}}}));
    RecordsHistoryModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QVERIFY(fetchAndWait(model, filter));
    QSignalSpy errors(&model, &RecordsHistoryModel::fetchError);
    model.fetchMore({});
    QVERIFY(errors.wait(kTimeoutMs));
    // A server error code is reported as UnknownError, and the rows already loaded stay.
    QCOMPARE(errors.first().first().value<ConnectionErrors::Type>(), ConnectionErrors::UnknownError);
    QCOMPARE(model.rowCount(), 100);
    // The failed page still holds the model: nothing more until the next fetch.
    model.fetchMore({});
    QVERIFY(drainQueue());
    // Two bodies in all: the last fetchMore sent nothing.
    QCOMPARE(m_standIn.bodiesOf(kWpMethod).size(), 2);
}

QTEST_GUILESS_MAIN(tst_RecordsHistory)
#include "tst_recordshistory.moc"

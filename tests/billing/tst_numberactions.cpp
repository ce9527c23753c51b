// The service-number actions through the queue and the worker thread against
// the operator stand-in: the lists by kind, the offers, adding, deleting and
// restoring a number, and all the customer's numbers joined. Each action
// ends with exactly one outcome.
#include "../interactor/actionqueuetesting.h"
#include "../webapi/webapitestsupport.h"
#include "addadditionalnumbertocustomer.h"
#include "deleteadditionalnumberfromcustomer.h"
#include "getcustomernumberlist.h"
#include "getnewnumberlistwhithprice.h"
#include "getnumberlist.h"
#include "mainthreadlog.h"
#include "restoreadditionalnumberoncustomer.h"

#include <QJsonArray>
#include <QTemporaryDir>
#include <optional>

using namespace WebApiTest;
using namespace ActionQueueTesting;
using namespace Interactor::Action;

namespace {

// Builds one entry of a number list as the server returns it. The delete_timestamp key is only
// present for a positive time, so the default 0 leaves it out.
QJsonObject numberEntry(const QString &number, const QString &status, qint64 deleteTimestamp = 0)
{
    QJsonObject entry {
        {u"number"_qs, number},
        {u"name"_qs, u"Office "_qs + number},
        {u"status"_qs, status},
        {u"ctype"_qs, u"DID"_qs},
        {u"license_fee"_qs,
         QJsonObject {{u"price"_qs, QJsonObject {{u"value"_qs, 150}, {u"currency"_qs, u"RUB"_qs}}}}}};
    if (deleteTimestamp > 0)
        entry.insert(u"delete_timestamp"_qs, deleteTimestamp);
    return entry;
}

// Wraps the entries in a JSON-RPC result under numberList, the key the list actions read.
QJsonObject numberList(const QJsonArray &numbers)
{
    return result({{u"numberList"_qs, numbers}});
}

// A money object: the amount under value, with the currency code beside it.
QJsonObject price(double value)
{
    return {{u"price"_qs, QJsonObject {{u"value"_qs, value}, {u"currency"_qs, u"RUB"_qs}}}};
}

// Every offer has the same type and prices, which is why offers expects "gold 1000 300 0" for each
// number.
QJsonObject offer(const QString &number)
{
    return {{u"number"_qs, number},
            {u"type"_qs, u"gold"_qs},
            {u"initial_payment"_qs, price(1000)},
            {u"license_fee"_qs, price(300)},
            {u"mgp"_qs, price(0)}};
}

// Flattens a parsed list into "number|status;..." with the status as its integer, so a whole list
// is checked with one QCOMPARE.
QString describe(const ServicePhoneNumber::ServicePhoneNumberList &numbers)
{
    QStringList entries;
    for (const auto &number : numbers)
        entries << number->number() + QLatin1Char('|') + QString::number(int(number->status()));
    return entries.join(QLatin1Char(';'));
}

// Does the same for the joined customer list, numbers only, kept in the array's order.
QString describe(const QJsonArray &numbers)
{
    QStringList entries;
    for (const QJsonValue &number : numbers)
        entries << number.toObject().value(u"number"_qs).toString();
    return entries.join(QLatin1Char(';'));
}

} // namespace

// Each test installs a scenario with answer, then drives one action through run; m_seen records
// what that action reported.
class tst_NumberActions : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void listOfOneKind_data();
    void listOfOneKind();
    void listFailures_data();
    void listFailures();
    void kindWithoutListAsksNothing_data();
    void kindWithoutListAsksNothing();
    void offers_data();
    void offers();
    void numberChanges_data();
    void numberChanges();
    void customerNumbers_data();
    void customerNumbers();
    void customerNumbersJoinInArrivalOrder();

private:
    // Empty until initTestCase and kept for the whole run, so one log serves every test.
    std::optional<MainThreadLog> m_log;
    // Each call replaces the whole scenario, so answers set by an earlier test are gone. getToken
    // is added every time, so the token request always gets T1, which listOfOneKind then finds in
    // the request params.
    bool answer(const QJsonObject &methods);
    // Queues action and waits until it is gone; seen collects its reports.
    bool run(InteractorBase *action);

    // Cleared at the start of each run, so a test sees only the reports of its own action.
    QStringList m_seen;
    QTemporaryDir m_work;
    StandInProcess m_standIn;
    Platform::FakeNetworkPath m_path;
};

void tst_NumberActions::initTestCase()
{
    // The order matters: the process needs the temporary directory, and sign-in needs the token
    // answer that answer({}) installs.
    m_log.emplace();
    QVERIFY(m_work.isValid());
    QVERIFY2(startStandIn(m_standIn, m_work.path(), m_path), qPrintable(m_standIn.errorText()));
    QVERIFY(answer({}));
    QVERIFY(signInFacadeClient(u"alice"_qs, u"s3cret-pass"_qs));
}

void tst_NumberActions::cleanupTestCase()
{
    // The worker thread is only stopped if an owner was ever created. The network accessibility
    // factory is then reset, so nothing set up by startStandIn outlives the test case.
    if (Interactor::Owner::exists())
        QVERIFY(owner()->stopWorkerThread(std::chrono::seconds(10)));
    Platform::NetworkAccessibility::setImplFactory({});
}

bool tst_NumberActions::answer(const QJsonObject &methods)
{
    QJsonObject all = methods;
    all.insert(u"getToken"_qs, tokenAnswer(u"T1"_qs));
    return m_standIn.setScenario({{u"methods"_qs, all}});
}

bool tst_NumberActions::run(InteractorBase *action)
{
    m_seen.clear();
    bool ended = false;
    // The local receiver is the connection's context, so the connection ends when run returns. A
    // late destruction then cannot write to an ended variable that no longer exists.
    QObject receiver;
    connect(action, &QObject::destroyed, &receiver, [&ended] { ended = true; });
    // The test relies on the queue deleting the action once it is done; that deletion is what run
    // waits for, returning false if it does not happen within kTimeoutMs.
    owner()->inqueueAction(action);
    // Reports posted before the action went are in once the queue has drained.
    return QTest::qWaitFor([&ended] { return ended; }, kTimeoutMs) && drainQueue();
}

void tst_NumberActions::listOfOneKind_data()
{
    QTest::addColumn<JsonRpcApi::NumberTypeCode>("type");
    QTest::addColumn<QString>("method");
    QTest::newRow("city") << JsonRpcApi::DID << u"getDIDNumberList"_qs;
    QTest::newRow("toll-free") << JsonRpcApi::Free << u"getFreeNumberList"_qs;
    QTest::newRow("mobile") << JsonRpcApi::DEF << u"getDEFNumberList"_qs;
}

// Each number kind is fetched through its own server method. The three entries cover active,
// active with a deletion time, and reserved.
void tst_NumberActions::listOfOneKind()
{
    QFETCH(JsonRpcApi::NumberTypeCode, type);
    QFETCH(QString, method);
    // An active number with a deletion time set is on its way out.
    QVERIFY(answer({{method,
                     numberList({numberEntry(u"74951230301"_qs, u"active"_qs),
                                 numberEntry(u"74951230302"_qs, u"active"_qs, 1735689600),
                                 numberEntry(u"74951230303"_qs, u"reserved"_qs)})}}));
    auto *action = new IA_GetNumberList(type);
    connect(action, &IA_GetNumberList::finished, this,
            [this](const ServicePhoneNumber::ServicePhoneNumberList &list) { m_seen << describe(list); });
    connect(action, &IA_GetNumberList::error, this, [this] { m_seen << u"error"_qs; });
    QVERIFY(run(action));
    // The second number comes back with a status other than plain active, because of its deletion
    // time; the third keeps its reserved status.
    QCOMPARE(m_seen, QStringList({u"74951230301|1;74951230302|4;74951230303|2"_qs}));
    // Exactly one request goes out per action, carrying the token received at sign-in.
    QCOMPARE(m_standIn.bodiesOf(method).size(), 1);
    QCOMPARE(m_standIn.bodiesOf(method).first().value(u"params"_qs).toObject().value(u"token"_qs),
             QJsonValue(u"T1"_qs));
}

void tst_NumberActions::listFailures_data()
{
    QTest::addColumn<QJsonObject>("answer");
    QTest::newRow("server refuses") << rpcError(-32000, u"Internal"_qs);
    // Never an empty list for an answer without one.
    QTest::newRow("no list") << result({{u"numberList"_qs, u"none"_qs}});
    // The reply is a raw body rather than a JSON-RPC object, so it cannot be parsed.
    QTest::newRow("not JSON") << QJsonObject {{u"status"_qs, 200}, {u"body"_qs, u"<html>"_qs}};
}

void tst_NumberActions::listFailures()
{
    QFETCH(QJsonObject, answer);
    // this->answer names the member function, since the local answer is the fetched column.
    QVERIFY(this->answer({{u"getFreeNumberList"_qs, answer}}));
    auto *action = new IA_GetNumberList(JsonRpcApi::Free);
    connect(action, &IA_GetNumberList::finished, this, [this] { m_seen << u"finished"_qs; });
    connect(action, &IA_GetNumberList::error, this, [this] { m_seen << u"error"_qs; });
    QVERIFY(run(action));
    // Exactly one report is expected: an error, and never finished as well.
    QCOMPARE(m_seen, QStringList({u"error"_qs}));
}

void tst_NumberActions::kindWithoutListAsksNothing_data()
{
    QTest::addColumn<int>("type");
    QTest::newRow("not known yet") << int(JsonRpcApi::Undefined);
    // 7 lies past the enum's values; the column is an int so that it can be cast into the enum.
    QTest::newRow("out of range") << 7;
}

void tst_NumberActions::kindWithoutListAsksNothing()
{
    QFETCH(int, type);
    QVERIFY(answer({}));
    auto *action = new IA_GetNumberList(JsonRpcApi::NumberTypeCode(type));
    connect(action, &IA_GetNumberList::finished, this, [this] { m_seen << u"finished"_qs; });
    connect(action, &IA_GetNumberList::error, this, [this] { m_seen << u"error"_qs; });
    QVERIFY(run(action));
    // Such a kind ends the action with no report at all, and none of the three list methods is
    // ever called.
    QVERIFY(m_seen.isEmpty());
    for (const QString &method : {u"getFreeNumberList"_qs, u"getDIDNumberList"_qs, u"getDEFNumberList"_qs})
        QCOMPARE(m_standIn.bodiesOf(method).size(), 0);
}

void tst_NumberActions::offers_data()
{
    QTest::addColumn<QJsonObject>("answer");
    QTest::addColumn<QStringList>("seen");
    QTest::newRow("two offers")
        << result({{u"number_list"_qs, QJsonArray {offer(u"74950000001"_qs), offer(u"74950000002"_qs)}}})
        << QStringList({u"74950000001 gold 1000 300 0;74950000002 gold 1000 300 0"_qs});
    // An empty offer list is still a success. finished comes with an empty list, which shows as
    // one empty string rather than "error".
    QTest::newRow("nothing on offer")
        << result({{u"number_list"_qs, QJsonArray()}}) << QStringList({QString()});
    QTest::newRow("server refuses") << rpcError(-32000, u"Internal"_qs) << QStringList({u"error"_qs});
}

void tst_NumberActions::offers()
{
    QFETCH(QJsonObject, answer);
    QFETCH(QStringList, seen);
    QVERIFY(this->answer({{u"getNewNumberListWithPrice"_qs, answer}}));
    // The city category and the limit go to the server as type_city_category and limit, as checked
    // below.
    auto *action = new IA_GetNewNumberListWhithPrice(u"495"_qs, 10);
    connect(action, &IA_GetNewNumberListWhithPrice::finished, this,
            [this](const NewNumber::NewNumberList &list) {
                QStringList entries;
                for (const auto &number : list)
                    entries << QStringList {number->number(), number->type(),
                                            QString::number(number->initialPayment().amount),
                                            QString::number(number->licenseFee().amount),
                                            QString::number(number->mgp().amount)}
                                   .join(QLatin1Char(' '));
                m_seen << entries.join(QLatin1Char(';'));
            });
    connect(action, &IA_GetNewNumberListWhithPrice::error, this, [this] { m_seen << u"error"_qs; });
    QVERIFY(run(action));
    QCOMPARE(m_seen, seen);
    const QList<QJsonObject> bodies = m_standIn.bodiesOf(u"getNewNumberListWithPrice"_qs);
    QCOMPARE(bodies.size(), 1);
    const QJsonObject params = bodies.first().value(u"params"_qs).toObject();
    QCOMPARE(params.value(u"type_city_category"_qs), QJsonValue(u"495"_qs));
    QCOMPARE(params.value(u"limit"_qs), QJsonValue(10));
}

void tst_NumberActions::numberChanges_data()
{
    QTest::addColumn<QString>("method");
    QTest::addColumn<QJsonObject>("answer");
    QTest::addColumn<QString>("seen");
    const QList<QString> methods {u"addAdditionalNumberToCustomer"_qs,
                                  u"deleteAdditionalNumberFromCustomer"_qs,
                                  u"restoreAdditionalNumberOnCustomer"_qs};
    // Five scenarios for each of the three methods give fifteen rows in all.
    for (const QString &method : methods) {
        // An empty result, with no success key, counts as done.
        QTest::addRow("%s done", qPrintable(method)) << method << result({}) << u"finished"_qs;
        QTest::addRow("%s confirmed", qPrintable(method))
            << method << result({{u"success"_qs, true}}) << u"finished"_qs;
        // A failure the server reports as an answer is a failure.
        QTest::addRow("%s unsuccessful", qPrintable(method))
            << method << result({{u"success"_qs, false}}) << u"error"_qs;
        QTest::addRow("%s refused", qPrintable(method))
            << method << rpcError(-32000, u"Internal"_qs) << u"error"_qs;
        // The connection is closed without an answer, twice according to the scenario's repeat.
        QTest::addRow("%s connection dropped", qPrintable(method))
            << method << QJsonObject {{u"drop"_qs, true}, {u"repeat"_qs, 2}} << u"error"_qs;
    }
}

void tst_NumberActions::numberChanges()
{
    QFETCH(QString, method);
    QFETCH(QJsonObject, answer);
    QFETCH(QString, seen);
    QVERIFY(this->answer({{method, answer}}));
    const QString number = u"+74951230301"_qs;
    InteractorBase *action = nullptr;
    // The lambda is generic so the same connections work for all three action classes, whose
    // finished and error signals are distinct members.
    const auto follow = [this](auto *change) {
        using Change = std::remove_pointer_t<decltype(change)>;
        connect(change, &Change::finished, this, [this] { m_seen << u"finished"_qs; });
        connect(change, &Change::error, this, [this] { m_seen << u"error"_qs; });
        return change;
    };
    if (method == u"addAdditionalNumberToCustomer"_qs)
        action = follow(new IA_AddAdditionalNumberToCustomer(number));
    else if (method == u"deleteAdditionalNumberFromCustomer"_qs)
        action = follow(new IA_DeleteAdditionalNumberFromCustomer(number));
    else
        action = follow(new IA_RestoreAdditionalNumberOnCustomer(number));
    QVERIFY(run(action));
    QCOMPARE(m_seen, QStringList({seen}));
    // Not sent again by this program: a purchase that went through once must
    // not go twice, not even by Qt's HTTP layer, which posts once more by
    // itself when the server closes a kept-alive connection without an
    // answer. A deletion or a restoration done twice changes nothing.
    const QList<QJsonObject> bodies = m_standIn.bodiesOf(method);
    QVERIFY(!bodies.isEmpty());
    const bool purchase = method == u"addAdditionalNumberToCustomer"_qs;
    // Trace of the limit: a deletion or restoration whose connection dropped may be seen twice
    // (limit 2). A purchase under the same drop, and every row without a drop, must be seen once
    // (limit 1).
    QVERIFY(bodies.size() <= (answer.contains(u"drop"_qs) && !purchase ? 2 : 1));
    // The number is sent as given, with its leading plus.
    QCOMPARE(bodies.first().value(u"params"_qs).toObject().value(u"number"_qs), QJsonValue(number));
}

void tst_NumberActions::customerNumbers_data()
{
    QTest::addColumn<bool>("withMobile");
    QTest::addColumn<QJsonObject>("mobileAnswer");
    QTest::addColumn<QJsonObject>("cityAnswer");
    QTest::addColumn<QString>("seen");
    // asked lists the methods that must get exactly one request; the others must get none.
    QTest::addColumn<QStringList>("asked");
    const QJsonObject city = numberList({numberEntry(u"74951230301"_qs, u"active"_qs)});
    const QJsonObject mobile = numberList({numberEntry(u"79161230301"_qs, u"active"_qs)});
    const QStringList all {u"getFreeNumberList"_qs, u"getDIDNumberList"_qs, u"getDEFNumberList"_qs};
    // Without mobile numbers only the toll-free and city lists are asked for, so mobileAnswer goes
    // unused. The sorted join puts "74951230301" before "8800".
    QTest::newRow("without mobile numbers")
        << false << mobile << city << u"74951230301;8800"_qs << all.mid(0, 2);
    QTest::newRow("with mobile numbers")
        << true << mobile << city << u"74951230301;79161230301;8800"_qs << all;
    // One list came, another failed: nothing but the error.
    QTest::newRow("a list refused") << true << mobile << rpcError(-32000, u"Internal"_qs) << u"error 0"_qs
                                    << all;
    // result({}) has no numberList, so the city list cannot be read and the whole action fails.
    QTest::newRow("a list unreadable") << false << mobile << result({}) << u"error 0"_qs << all.mid(0, 2);
}

void tst_NumberActions::customerNumbers()
{
    QFETCH(bool, withMobile);
    QFETCH(QJsonObject, mobileAnswer);
    QFETCH(QJsonObject, cityAnswer);
    QFETCH(QString, seen);
    QFETCH(QStringList, asked);
    // The toll-free list answers the same way in every row.
    const QJsonObject free = numberList({numberEntry(u"8800"_qs, u"active"_qs)});
    QVERIFY(answer({{u"getFreeNumberList"_qs, free},
                    {u"getDIDNumberList"_qs, cityAnswer},
                    {u"getDEFNumberList"_qs, mobileAnswer}}));
    // withMobile decides whether the mobile list is fetched as well.
    auto *action = new IA_GetCustomerNumberList(withMobile);
    // The order of the lists is the order their answers came in: not known here.
    connect(action, &IA_GetCustomerNumberList::success, this, [this](const QJsonArray &numbers) {
        // The numbers are sorted before comparing, since the join order depends on the answers'
        // timing.
        QStringList sorted = describe(numbers).split(QLatin1Char(';'));
        sorted.sort();
        m_seen << sorted.join(QLatin1Char(';'));
    });
    // The error carries a ConnectionErrors::Type, recorded by its integer value.
    connect(action, &IA_GetCustomerNumberList::error, this,
            [this](ConnectionErrors::Type error) { m_seen << u"error %1"_qs.arg(int(error)); });
    QVERIFY(run(action));
    QCOMPARE(m_seen, QStringList({seen}));
    // The lists still on their way after an error are asked for all the same.
    for (const QString &method : {u"getFreeNumberList"_qs, u"getDIDNumberList"_qs, u"getDEFNumberList"_qs})
        QTRY_COMPARE_WITH_TIMEOUT(m_standIn.bodiesOf(method).size(), asked.contains(method) ? 1 : 0,
                                  kTimeoutMs);
}

// Only the city list answers at once, so the joined array must start with its number and then hold
// the toll-free numbers in their own order.
void tst_NumberActions::customerNumbersJoinInArrivalOrder()
{
    QJsonObject free =
        numberList({numberEntry(u"8800"_qs, u"active"_qs), numberEntry(u"8801"_qs, u"active"_qs)});
    // Answered well after the other, whatever the load of the machine.
    free.insert(u"delayMs"_qs, 1500);
    QVERIFY(answer({{u"getFreeNumberList"_qs, free},
                    {u"getDIDNumberList"_qs, numberList({numberEntry(u"74951230301"_qs, u"active"_qs)})}}));
    // false means only the toll-free and city lists are fetched.
    auto *action = new IA_GetCustomerNumberList(false);
    connect(action, &IA_GetCustomerNumberList::success, this,
            [this](const QJsonArray &numbers) { m_seen << describe(numbers); });
    QVERIFY(run(action));
    // No error handler is connected, so an error would leave m_seen empty and fail this
    // comparison.
    QCOMPARE(m_seen, QStringList({u"74951230301;8800;8801"_qs}));
}

QTEST_GUILESS_MAIN(tst_NumberActions)
#include "tst_numberactions.moc"

// The service-number requests against the operator stand-in: the lists by
// kind, the numbers on offer with their prices, and adding, deleting and
// restoring an additional number; every failure of a list reaches its own
// error(int) once.
#include "errorcodes.h"
#include "numberlistrequests.h"
#include "webapitestsupport.h"

#include <QJsonArray>
#include <QNetworkReply>
#include <QTemporaryDir>

using namespace JsonRpcApi::v2;
using namespace WebApiTest;

namespace {

// The amount and the currency text are joined with no separator. For example, 500 in RUB gives
// "500RUB" and 0.5 in EUR gives "0.5EUR". A price that is absent shows as "0", so its currency
// text is empty.
QString money(const Money &cost)
{
    return QString::number(cost.amount) + Money::currencyToString(cost.currency);
}

// A single probe serves all three list requests, since each answers with GetNumberListReply.
// finished is overloaded, so qOverload picks the typed list or the raw array. The typed line
// writes each number as number|description|status|money|delete time in seconds, with entries
// joined by ';'. The raw line counts the JSON entries, and the error line records the code.
template<typename Request> Probe numberList()
{
    using Reply = GetNumberListReply;
    return ProbeOf<Request>::make(
        {line<Reply>(
             "finished", qOverload<const ServicePhoneNumber::ServicePhoneNumberList &>(&Reply::finished),
             [](const ServicePhoneNumber::ServicePhoneNumberList &numbers) {
                 QStringList entries;
                 for (const auto &number : numbers)
                     entries << QStringList {number->number(), number->description(),
                                             QString::number(int(number->status())), money(number->cost()),
                                             QString::number(number->deleteTime().toSecsSinceEpoch())}
                                    .join(QLatin1Char('|'));
                 return entries.join(QLatin1Char(';'));
             }),
         line<Reply>("raw", qOverload<const QJsonArray &>(&Reply::finished),
                     [](const QJsonArray &numbers) { return QString::number(numbers.size()); }),
         line<Reply>("error", qOverload<int>(&Reply::error),
                     [](int code) { return QString::number(code); })});
}

// Each offer is written as number|type|initial payment|licence fee|MGP, joined by ';'. The
// category and the limit are passed on as given.
Probe offers(const QString &category = u"495"_qs, int limit = 10)
{
    return ProbeOf<GetNewNumberListWithPrice, QString, int>::make(
        {line<GetNewNumberListWithPriceReply>(
            "finished", &GetNewNumberListWithPriceReply::finished,
            [](const NewNumber::NewNumberList &numbers) {
                QStringList entries;
                for (const auto &number : numbers)
                    entries << QStringList {number->number(), number->type(), money(number->initialPayment()),
                                            money(number->licenseFee()), money(number->mgp())}
                                   .join(QLatin1Char('|'));
                return entries.join(QLatin1Char(';'));
            })},
        category, limit);
}

// The probe has no lines, so these rows always see nothing. Success or failure is judged only by
// the outcome's finished and error counts.
template<typename Request> Probe change(const QString &number = u"+74951230301"_qs)
{
    return ProbeOf<Request, QString>::make({}, number);
}

// Wraps a price as {"price": {"value", "currency"}}. The value is left as given, so a row can pass
// a number, a numeric text or a non-numeric text.
QJsonObject fee(const QJsonValue &value, const QJsonValue &currency = u"RUB"_qs)
{
    return {{u"price"_qs, QJsonObject {{u"value"_qs, value}, {u"currency"_qs, currency}}}};
}

// Builds one list entry: the base entry, with the keys in changes replacing its own, and then the
// keys in without removed. Unchanged, it reads back as kActive.
QJsonObject number(const QJsonObject &changes = {}, const QStringList &without = {})
{
    QJsonObject entry {{u"number"_qs, u"+74951230100"_qs},
                       {u"name"_qs, u"Main office"_qs},
                       {u"status"_qs, u"active"_qs},
                       {u"license_fee"_qs, fee(500)}};
    for (auto it = changes.begin(); it != changes.end(); ++it)
        entry.insert(it.key(), it.value());
    for (const QString &key : without)
        entry.remove(key);
    return entry;
}

QJsonObject numbers(const QJsonArray &list)
{
    return result({{u"numberList"_qs, list}});
}

// Builds an offer the same way. The base licence fee is the text "500.00" on purpose, so the row
// at 435 already covers a numeric text being read as 500.
QJsonObject offer(const QJsonObject &changes = {}, const QStringList &without = {})
{
    QJsonObject entry {{u"number"_qs, u"+74951230301"_qs},
                       {u"type"_qs, u"DID"_qs},
                       {u"initial_payment"_qs, fee(1000)},
                       {u"license_fee"_qs, fee(u"500.00"_qs)},
                       {u"mgp"_qs, fee(0)}};
    for (auto it = changes.begin(); it != changes.end(); ++it)
        entry.insert(it.key(), it.value());
    for (const QString &key : without)
        entry.remove(key);
    return entry;
}

// The base entry read back: the status "active" becomes 1, the fee reads as 500RUB, and with no
// "delete_timestamp" the delete time is 0.
const QString kActive = u"+74951230100|Main office|1|500RUB|0"_qs;
// The base offer read back: the MGP value 0 still carries its currency, giving "0RUB".
const QString kOffer = u"+74951230301|DID|1000RUB|500RUB|0RUB"_qs;

} // namespace

class tst_NumberListRequests : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void sends_data();
    void sends();
    void reads_data();
    void reads();
    void statuses_data();
    void statuses();
    void listsAreAskedAgainAfterALostConnection();

private:
    QTemporaryDir m_work;
    StandInProcess m_standIn;
    Platform::FakeNetworkPath m_path;
};

void tst_NumberListRequests::initTestCase()
{
    QVERIFY(m_work.isValid());
    QVERIFY2(startStandIn(m_standIn, m_work.path(), m_path), qPrintable(m_standIn.errorText()));
}

void tst_NumberListRequests::sends_data()
{
    QTest::addColumn<Probe>("probe");
    QTest::addColumn<QString>("method");
    // The list requests send nothing besides the token, so their expected params are empty.
    QTest::addColumn<QJsonObject>("params"); // besides the token

    QTest::newRow("free numbers") << numberList<GetFreeNumberList>() << u"getFreeNumberList"_qs
                                  << QJsonObject();
    QTest::newRow("city numbers") << numberList<GetDidNumberList>() << u"getDIDNumberList"_qs
                                  << QJsonObject();
    QTest::newRow("mobile numbers") << numberList<GetDefNumberList>() << u"getDEFNumberList"_qs
                                    << QJsonObject();
    // The category goes under "type_city_category", and the limit is sent as a number.
    QTest::newRow("offers") << offers(u"495"_qs, 25) << u"getNewNumberListWithPrice"_qs
                            << QJsonObject {{u"type_city_category"_qs, u"495"_qs}, {u"limit"_qs, 25}};
    // The number is sent exactly as typed, with its spaces and dash, for adding, deleting and
    // restoring alike.
    const QJsonObject oneNumber {{u"number"_qs, u"+7 495 123-03-01"_qs}};
    QTest::newRow("add") << change<AddAdditionalNumberToCustomer>(u"+7 495 123-03-01"_qs)
                         << u"addAdditionalNumberToCustomer"_qs << oneNumber;
    QTest::newRow("delete") << change<DeleteAdditionalNumberFromCustomer>(u"+7 495 123-03-01"_qs)
                            << u"deleteAdditionalNumberFromCustomer"_qs << oneNumber;
    QTest::newRow("restore") << change<RestoreAdditionalNumberOnCustomer>(u"+7 495 123-03-01"_qs)
                             << u"restoreAdditionalNumberOnCustomer"_qs << oneNumber;
}

void tst_NumberListRequests::sends()
{
    QFETCH(Probe, probe);
    QFETCH(QString, method);
    QFETCH(QJsonObject, params);

    Session session(m_standIn);
    // The scripted answer holds an empty "numberList", so every probe in sends_data can finish.
    // outcome.finished of 1 confirms it.
    QVERIFY(session.start({{method, result({{u"numberList"_qs, QJsonArray()}})}}));
    Outcome outcome;
    QStringList seen;
    QVERIFY(session.run(probe, &outcome, &seen));
    QCOMPARE(outcome.finished, 1);
    QJsonObject expected = params;
    // The expected parameters are the row's own with "token" set to "T1", the token the session's
    // calls carry.
    expected.insert(u"token"_qs, u"T1"_qs);
    QCOMPARE(session.paramsOf(method), expected);
}

void tst_NumberListRequests::reads_data()
{
    QTest::addColumn<Probe>("probe");
    QTest::addColumn<QString>("method");
    QTest::addColumn<QJsonObject>("answer");
    QTest::addColumn<QStringList>("seen");
    QTest::addColumn<int>("finished");
    QTest::addColumn<int>("errors"); // of the base

    const auto row = [](const char *name, const Probe &probe, const QString &method,
                        const QJsonObject &answer, const QStringList &seen, int finished = 1,
                        int errors = 0) {
        QTest::newRow(name) << probe << method << answer << seen << finished << errors;
    };
    const Probe did = numberList<GetDidNumberList>();
    const QString didMethod = u"getDIDNumberList"_qs;
    const QString offersMethod = u"getNewNumberListWithPrice"_qs;
    // The protocol error's code is put into text once, so rows can build the expected "error(n)"
    // line from it.
    const QString proto = QString::number(::JsonRpcApi::ErrorCode::ProtocolError);

    // A readable list fires both finished overloads: first the typed line, then the raw count.
    row("a number", did, didMethod, numbers({number()}), {u"finished(%1)"_qs.arg(kActive), u"raw(1)"_qs});
    // A fee given as the text "500.00" reads the same as the number 500.
    row("a fee as a text", did, didMethod, numbers({number({{u"license_fee"_qs, fee(u"500.00"_qs)}})}),
        {u"finished(%1)"_qs.arg(kActive), u"raw(1)"_qs});
    // Any "delete_timestamp" turns the status into 4, even when the text says "blocked". The
    // timestamp 1 comes back as delete time 1.
    row("deleted whatever its status", did, didMethod,
        numbers({number({{u"status"_qs, u"blocked"_qs}, {u"delete_timestamp"_qs, 1}})}),
        {u"finished(+74951230100|Main office|4|500RUB|1)"_qs, u"raw(1)"_qs});
    // A fractional timestamp of 12.5 is read as no deletion at all: the status stays 1 and the
    // delete time stays 0.
    row("a deletion time with a fraction", did, didMethod,
        numbers({number({{u"delete_timestamp"_qs, 12.5}})}), {u"finished(%1)"_qs.arg(kActive), u"raw(1)"_qs});
    // "Blocked" does not match "blocked", so the status falls to 5, yet the list still finishes.
    row("a status in capitals is unknown", did, didMethod, numbers({number({{u"status"_qs, u"Blocked"_qs}})}),
        {u"finished(+74951230100|Main office|5|500RUB|0)"_qs, u"raw(1)"_qs});
    // An empty licence-fee object gives a zero amount with no currency ("0"), and it is not
    // treated as an error.
    row("no fee", did, didMethod, numbers({number({{u"license_fee"_qs, QJsonObject()}})}),
        {u"finished(+74951230100|Main office|1|0|0)"_qs, u"raw(1)"_qs});
    row("no numbers", did, didMethod, numbers({}), {u"finished()"_qs, u"raw(0)"_qs});
    // An answer without its list is no empty list.
    row("no list", did, didMethod, result({}), {u"error(%1)"_qs.arg(proto)}, 0, 1);
    // A malformed list fails the whole call. The reply's error(int) fires with the protocol error
    // code, and the base counts one error, so both the row's seen and its errors are checked.
    row("a list of another type", did, didMethod, result({{u"numberList"_qs, QJsonObject()}}),
        {u"error(%1)"_qs.arg(proto)}, 0, 1);
    // One unreadable fee fails the whole list. The offers request instead drops the bad entry and
    // keeps the others.
    row("a fee that is no amount", did, didMethod, numbers({number({{u"license_fee"_qs, fee(u"free"_qs)}})}),
        {u"error(%1)"_qs.arg(proto)}, 0, 1);
    // A JSON-RPC refusal goes only to the list's own error(int), with the server's code. The base
    // records no error, which is why errors is 0 here but 1 in the protocol-error rows.
    row("list refused: its own error alone", did, didMethod, rpcError(-32000, u"Access denied"_qs),
        {u"error(-32000)"_qs}, 0, 0);
    // A body that is not JSON reports InvalidJson instead of the protocol error.
    row("a page that is no JSON", did, didMethod, QJsonObject {{u"body"_qs, u"oops"_qs}},
        {u"error(%1)"_qs.arg(::JsonRpcApi::ErrorCode::InvalidJson)}, 0, 1);

    // The second offer overrides its number and its MGP, which here is 0.5 in EUR.
    row("offers", offers(), offersMethod,
        result(
            {{u"number_list"_qs,
              QJsonArray {offer(),
                          offer({{u"number"_qs, u"+74951230302"_qs}, {u"mgp"_qs, fee(0.5, u"EUR"_qs)}})}}}),
        {u"finished(%1;+74951230302|DID|1000RUB|500RUB|0.5EUR)"_qs.arg(kOffer)});
    // For offers, an empty "number_list" and a missing one (442) both finish empty. A number list
    // without its list fails instead (425).
    row("no offers", offers(), offersMethod, result({{u"number_list"_qs, QJsonArray()}}), {u"finished()"_qs});
    row("offers not given", offers(), offersMethod, result({}), {u"finished()"_qs});
    // An offer that cannot be read is left out; the others still come.
    row("an offer without its MGP", offers(), offersMethod,
        result({{u"number_list"_qs, QJsonArray {offer(), offer({}, {u"mgp"_qs})}}}),
        {u"finished(%1)"_qs.arg(kOffer)});
    // An initial payment given as a bare text, not as a price object, drops that offer, and the
    // offer after it still comes through.
    row("an offer with a price as a text", offers(), offersMethod,
        result({{u"number_list"_qs, QJsonArray {offer({{u"initial_payment"_qs, u"1000"_qs}}), offer()}}}),
        {u"finished(%1)"_qs.arg(kOffer)});
    // An offer whose number is a double is dropped, and so is the non-object entry 5, which leaves
    // an empty list.
    row("an offer whose number is no text", offers(), offersMethod,
        result({{u"number_list"_qs, QJsonArray {offer({{u"number"_qs, 74951230301.0}}), 5}}}),
        {u"finished()"_qs});
    // The licence-fee value "n/a" is no amount, so the only offer is dropped. The call still
    // finishes, with nothing in it.
    row("an offer without an amount", offers(), offersMethod,
        result({{u"number_list"_qs, QJsonArray {offer({{u"license_fee"_qs, fee(u"n/a"_qs)}})}}}),
        {u"finished()"_qs});
    // The offers probe has no error line, so a refusal shows only as one error counted by the
    // base.
    row("offers refused", offers(), offersMethod, rpcError(-32000, u"Access denied"_qs), {}, 0, 1);

    // The change requests finish when "success" is true or absent (460). "success": false counts
    // as an error (462), just like a JSON-RPC refusal (464).
    row("added", change<AddAdditionalNumberToCustomer>(), u"addAdditionalNumberToCustomer"_qs,
        result({{u"success"_qs, true}}), {});
    row("deleted, nothing said", change<DeleteAdditionalNumberFromCustomer>(),
        u"deleteAdditionalNumberFromCustomer"_qs, result({}), {});
    row("restore refused by its answer", change<RestoreAdditionalNumberOnCustomer>(),
        u"restoreAdditionalNumberOnCustomer"_qs, result({{u"success"_qs, false}}), {}, 0, 1);
    row("add refused", change<AddAdditionalNumberToCustomer>(), u"addAdditionalNumberToCustomer"_qs,
        rpcError(-32000, u"Number is not available"_qs), {}, 0, 1);
}

// As in the number-choice test, runRow takes the probe, method and answer columns of the current
// row itself.
void tst_NumberListRequests::reads()
{
    QFETCH(QStringList, seen);
    QFETCH(int, finished);
    QFETCH(int, errors);

    Session session(m_standIn);
    Outcome outcome;
    QStringList received;
    QVERIFY(session.runRow(&outcome, &received));
    QCOMPARE(received, seen);
    QCOMPARE(outcome.finished, finished);
    QCOMPARE(outcome.errors, errors);
}

// The deleted flag overrides any text, and the texts match only exactly, in lower case. An unknown
// text, a capitalised one or no text at all gives Unknown.
void tst_NumberListRequests::statuses_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("deleted");
    QTest::addColumn<ServicePhoneNumber::Status>("status");
    QTest::newRow("adding") << u"adding"_qs << false << ServicePhoneNumber::Adding;
    QTest::newRow("active") << u"active"_qs << false << ServicePhoneNumber::Active;
    QTest::newRow("reserved") << u"reserved"_qs << false << ServicePhoneNumber::Reserved;
    QTest::newRow("blocked") << u"blocked"_qs << false << ServicePhoneNumber::Blocked;
    QTest::newRow("deleted wins") << u"active"_qs << true << ServicePhoneNumber::Deleted;
    // A state this client does not know is never shown as a working number.
    QTest::newRow("unknown") << u"suspended"_qs << false << ServicePhoneNumber::Unknown;
    QTest::newRow("letter case counts") << u"Active"_qs << false << ServicePhoneNumber::Unknown;
    QTest::newRow("none") << QString() << false << ServicePhoneNumber::Unknown;
}

void tst_NumberListRequests::statuses()
{
    QFETCH(QString, text);
    QFETCH(bool, deleted);
    QFETCH(ServicePhoneNumber::Status, status);
    QCOMPARE(toStatus(text, deleted), status);
}

// The lists are asked for again after a lost connection; the offers are not.
void tst_NumberListRequests::listsAreAskedAgainAfterALostConnection()
{
    Session session(m_standIn);
    // Both methods are scripted with a dropped connection, repeated 3 times, followed by a list
    // with the base number.
    const QJsonArray dropped {QJsonObject {{u"drop"_qs, true}, {u"repeat"_qs, 3}}, numbers({number()})};
    QVERIFY(session.start({{u"getFreeNumberList"_qs, dropped}, {u"getNewNumberListWithPrice"_qs, dropped}}));
    // Five posts leave room for the dropped attempts before the good answer.
    auto policy = session.api()->resendPolicy();
    policy.maxPosts = 5;
    session.api()->setResendPolicy(policy);

    Outcome list;
    QStringList seen;
    // The free-number list is resent until the scripted answer arrives, and it then reads as the
    // base number.
    QVERIFY(session.run(numberList<GetFreeNumberList>(), &list, &seen));
    QCOMPARE(seen, (QStringList {u"finished(%1)"_qs.arg(kActive), u"raw(1)"_qs}));

    Outcome offered;
    seen.clear();
    // The offers request is not resent. It fails on the first drop with a code that
    // checkNoNetworkError recognises, and emits no line.
    QVERIFY(session.run(offers(), &offered, &seen));
    QCOMPARE(seen, QStringList());
    QCOMPARE(offered.errors, 1);
    QVERIFY(::JsonRpcApi::checkNoNetworkError(offered.errorCode));
}

QTEST_GUILESS_MAIN(tst_NumberListRequests)
#include "tst_numberlistrequests.moc"

// The customer status, services and finance requests against the operator
// stand-in: what each sends, how each reply reads good answers, errors,
// amounts in either JSON type and incomplete members.
#include "customerrequests.h"
#include "errorcodes.h"
#include "financerequests.h"
#include "webapitestsupport.h"

#include <QJsonArray>
#include <QTemporaryDir>

using namespace JsonRpcApi::v2;
using namespace WebApiTest;

namespace {

// The blocked reply answers no request of the client; a method of the tests reaches it.
class ProbeBlocked : public SecureRequestBase<CheckAccountFinanciallyBlockedReply, false>
{
public:
    // The rows below answer this method name, so the reply type can be tested without a client
    // request.
    QString methodName() const override { return QStringLiteral("probeBlocked"); }
    QString urlSuffix() const override { return UrlSuffix::common(); }
};

// Renders a flag as "true" or "false" for the contract and blocked lines.
QString flag(bool value)
{
    return value ? u"true"_qs : u"false"_qs;
}

// The flags arrive as one number and are printed in decimal, so each row checks the bit layout as
// a sum.
Probe status()
{
    return ProbeOf<GetCustomerStatus>::make(
        {line<GetCustomerStatusReply>("finished", &GetCustomerStatusReply::finished,
                                      [](quint32 flags) { return QString::number(flags); })});
}

Probe services()
{
    return ProbeOf<GetAccountServices>::make(
        {line<GetAccountServicesReply>("receivedServices", &GetAccountServicesReply::receivedServices,
                                       [](const QJsonObject &object) { return compact(object); })});
}

// QString::number on the float prints 1500.5 without trailing zeros, so "1,500.50" and 1500.5 give
// the same line.
Probe debt()
{
    return ProbeOf<GetFinancialDebt>::make({line<GetFinancialDebtReply>(
        "finished", &GetFinancialDebtReply::finished, [](float value, const QString &currency) {
            return QString::number(value) + QLatin1Char(' ') + currency;
        })});
}

// Each payment prints as amount@UTC ISO time. "!local" is added when the parsed time is not in
// local time, so the rows, which have no "!local", also check the time spec.
Probe payments()
{
    return ProbeOf<GetPaymentHistory>::make({line<GetPaymentHistoryReply>(
        "finished", &GetPaymentHistoryReply::finished, [](const ::JsonRpcApi::PaymentList &list) {
            QStringList entries;
            for (const auto &payment : list)
                entries << u"%1@%2%3"_qs.arg(payment->amount())
                               .arg(payment->dateTime().toUTC().toString(Qt::ISODate),
                                    payment->dateTime().timeSpec() == Qt::LocalTime ? QString()
                                                                                    : u"!local"_qs);
            return entries.join(QLatin1Char(';'));
        })});
}

// The contract request is built with its own transfer timeout, taken from kTransferTimeoutMs.
Probe contract()
{
    return ProbeOf<CheckAccountContractSigned, TransferTimeout>::make(
        {line<CheckAccountContractSignedReply>("finished", &CheckAccountContractSignedReply::finished,
                                               &flag)},
        TransferTimeout {CheckAccountContractSigned::kTransferTimeoutMs});
}

Probe blocked()
{
    return ProbeOf<ProbeBlocked>::make({line<CheckAccountFinanciallyBlockedReply>(
        "finished", &CheckAccountFinanciallyBlockedReply::finished, &flag)});
}

QJsonObject statusAnswer(const QJsonValue &status)
{
    return result({{u"status"_qs, status}});
}

// The five members are all booleans. Rows build on this object, either removing a member or
// replacing the whole object.
QJsonObject flags(bool test, bool contract, bool active, bool block, bool finBlock)
{
    return {{u"test"_qs, test},
            {u"contract"_qs, contract},
            {u"active"_qs, active},
            {u"block"_qs, block},
            {u"fin_block"_qs, finBlock}};
}

} // namespace

class tst_CustomerRequests : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void sends_data();
    void sends();
    void reads_data();
    void reads();

private:
    QTemporaryDir m_work;
    StandInProcess m_standIn;
    Platform::FakeNetworkPath m_path;
};

void tst_CustomerRequests::initTestCase()
{
    QVERIFY(m_work.isValid());
    QVERIFY2(startStandIn(m_standIn, m_work.path(), m_path), qPrintable(m_standIn.errorText()));
}

void tst_CustomerRequests::sends_data()
{
    QTest::addColumn<Probe>("probe");
    QTest::addColumn<QString>("method");
    QTest::addColumn<QJsonObject>("params");

    // The params column lists only what is expected besides the token. Debt is the one request
    // with extra params, need_pay true.
    QTest::newRow("status") << status() << u"getCustomerStatus"_qs << QJsonObject();
    QTest::newRow("services") << services() << u"getAvailableServicesByToken"_qs << QJsonObject();
    QTest::newRow("debt") << debt() << u"getAccountBalance"_qs << QJsonObject {{u"need_pay"_qs, true}};
    QTest::newRow("payments") << payments() << u"getPaymentHistory"_qs << QJsonObject();
    QTest::newRow("contract") << contract() << u"getClientContractAndTestStatus"_qs << QJsonObject();
}

void tst_CustomerRequests::sends()
{
    QFETCH(Probe, probe);
    QFETCH(QString, method);
    QFETCH(QJsonObject, params);

    Session session(m_standIn);
    QVERIFY(session.start({{method, result({})}}));
    Outcome outcome;
    QStringList seen;
    QVERIFY(session.run(probe, &outcome, &seen));
    QCOMPARE(m_standIn.bodiesOf(method).size(), 1);
    QCOMPARE(m_standIn.requests().last().toObject().value(u"path"_qs).toString(), u"/api/phone/common"_qs);
    // The expected params are the row's params plus token "T1", compared in full.
    QJsonObject expected = params;
    expected.insert(u"token"_qs, u"T1"_qs);
    QCOMPARE(session.paramsOf(method), expected);
}

void tst_CustomerRequests::reads_data()
{
    QTest::addColumn<Probe>("probe");
    QTest::addColumn<QString>("method");
    QTest::addColumn<QJsonObject>("answer");
    QTest::addColumn<QStringList>("seen");
    QTest::addColumn<int>("errorCode"); // 0: the call finishes
    QTest::addColumn<QString>("errorMessage");

    const auto row = [](const char *name, const Probe &probe, const QString &method,
                        const QJsonObject &answer, const QStringList &seen, int errorCode = 0,
                        const QString &errorMessage = {}) {
        QTest::newRow(name) << probe << method << answer << seen << errorCode << errorMessage;
    };
    const int proto = ::JsonRpcApi::ErrorCode::ProtocolError;
    const QString statusMethod = u"getCustomerStatus"_qs;

    row("status, all off", status(), statusMethod, statusAnswer(flags(false, false, false, false, false)),
        {u"finished(0)"_qs});
    // test and active give 5: test is bit value 1 and active is 4. All on gives 31, the five bits
    // 1+2+4+8+16.
    row("status, test and active", status(), statusMethod,
        statusAnswer(flags(true, false, true, false, false)), {u"finished(5)"_qs});
    row("status, all on", status(), statusMethod, statusAnswer(flags(true, true, true, true, true)),
        {u"finished(31)"_qs});
    // 0, "0" and null count as off; 1 and "true" count as on. Only contract (2) and active (4) are
    // on, so the result is 6.
    row("status, flags as numbers and texts", status(), statusMethod,
        statusAnswer(QJsonObject {{u"test"_qs, 0},
                                  {u"contract"_qs, 1},
                                  {u"active"_qs, u"true"_qs},
                                  {u"block"_qs, u"0"_qs},
                                  {u"fin_block"_qs, QJsonValue::Null}}),
        {u"finished(6)"_qs});
    // Removing fin_block fails the call, whereas a null fin_block in the row above still reads as
    // off.
    QJsonObject incomplete = flags(true, true, true, false, false);
    incomplete.remove(u"fin_block"_qs);
    row("status, incomplete", status(), statusMethod, statusAnswer(incomplete), {}, proto,
        u"received incomplete status"_qs);
    row("status, not an object", status(), statusMethod, statusAnswer(u"active"_qs), {}, proto,
        u"invalid type of status field in reply"_qs);
    row("status, missing", status(), statusMethod, result({}), {}, proto,
        u"status field not found in reply"_qs);
    // The row expects the value "x" from the error data object after the newline.
    row("status, error with data", status(), statusMethod,
        rpcError(-32000, u"Bad"_qs, QJsonObject {{u"a"_qs, u"x"_qs}}), {}, -32000,
        u"Error occured: Bad (-32000)\nx"_qs);

    const QJsonObject serviceList {{u"services"_qs, QJsonObject {{u"call_swap_by_extension"_qs, true}}}};
    row("services", services(), u"getAvailableServicesByToken"_qs, result(serviceList),
        {u"receivedServices(%1)"_qs.arg(compact(serviceList))});
    row("services, empty", services(), u"getAvailableServicesByToken"_qs, result({}),
        {u"receivedServices({})"_qs});
    row("services, error without data", services(), u"getAvailableServicesByToken"_qs,
        rpcError(-32601, u"Method not found"_qs), {}, -32601,
        u"Error occured: Method not found (-32601)\n"_qs);

    // The currency is fixed, and only need_pay varies in type and content.
    const auto debtAnswer = [](const QJsonValue &amount) {
        return result({{u"need_pay"_qs, amount}, {u"currency"_qs, u"RUB"_qs}});
    };
    const QString debtMethod = u"getAccountBalance"_qs;
    row("debt as text", debt(), debtMethod, debtAnswer(u"1500.5"_qs), {u"finished(1500.5 RUB)"_qs});
    row("debt as number", debt(), debtMethod, debtAnswer(1500.5), {u"finished(1500.5 RUB)"_qs});
    row("debt with group separator", debt(), debtMethod, debtAnswer(u"1,500.50"_qs),
        {u"finished(1500.5 RUB)"_qs});
    // Text that is not a number and a missing need_pay both fail with the same message.
    row("debt not a number", debt(), debtMethod, debtAnswer(u"much"_qs), {}, proto, u"invalid need_pay"_qs);
    row("debt missing", debt(), debtMethod, result({{u"currency"_qs, u"RUB"_qs}}), {}, proto,
        u"invalid need_pay"_qs);

    const qint64 newYear2021 = 1609459200000; // 2021-01-01 00:00 UTC
    // Only the first and third entries are kept. The second has no date, the fourth has amount
    // "lots", and the fifth has date "yesterday". The third's date is a string of milliseconds one
    // hour (3600000) later, and "5000.00" prints as 5000.
    const QJsonArray paymentList {
        QJsonObject {{u"amount"_qs, u"5000.00"_qs}, {u"payment_date"_qs, newYear2021}},
        QJsonObject {{u"amount"_qs, 10}},
        QJsonObject {{u"amount"_qs, 2500.5}, {u"payment_date"_qs, QString::number(newYear2021 + 3600000)}},
        QJsonObject {{u"amount"_qs, u"lots"_qs}, {u"payment_date"_qs, newYear2021}},
        QJsonObject {{u"amount"_qs, 7}, {u"payment_date"_qs, u"yesterday"_qs}}};
    row("payments", payments(), u"getPaymentHistory"_qs, result({{u"paymentList"_qs, paymentList}}),
        {u"finished(5000@2021-01-01T00:00:00Z;2500.5@2021-01-01T01:00:00Z)"_qs});
    row("payments missing", payments(), u"getPaymentHistory"_qs, result({}), {u"finished()"_qs});

    // Only the number 1 reads as signed. 2, 0, boolean true and a missing member all give false.
    const QString contractMethod = u"getClientContractAndTestStatus"_qs;
    row("contract signed", contract(), contractMethod, result({{u"isContractSigned"_qs, 1}}),
        {u"finished(true)"_qs});
    row("contract 2", contract(), contractMethod, result({{u"isContractSigned"_qs, 2}}),
        {u"finished(false)"_qs});
    row("contract 0", contract(), contractMethod, result({{u"isContractSigned"_qs, 0}}),
        {u"finished(false)"_qs});
    row("contract boolean", contract(), contractMethod, result({{u"isContractSigned"_qs, true}}),
        {u"finished(false)"_qs});
    row("contract missing", contract(), contractMethod, result({}), {u"finished(false)"_qs});

    // As with the contract, only the number 1 reads as blocked; boolean true gives false.
    row("blocked", blocked(), u"probeBlocked"_qs, result({{u"blocked"_qs, 1}}), {u"finished(true)"_qs});
    row("not blocked", blocked(), u"probeBlocked"_qs, result({{u"blocked"_qs, 0}}), {u"finished(false)"_qs});
    row("blocked as a boolean", blocked(), u"probeBlocked"_qs, result({{u"blocked"_qs, true}}),
        {u"finished(false)"_qs});
}

// Like the charges test, this runs the current row through session.runRow. It then checks the
// signals against seen and the outcome against the expected error code and message.
void tst_CustomerRequests::reads()
{
    QFETCH(QStringList, seen);
    QFETCH(int, errorCode);
    QFETCH(QString, errorMessage);

    Session session(m_standIn);
    Outcome outcome;
    QStringList received;
    QVERIFY(session.runRow(&outcome, &received));
    QCOMPARE(received, seen);
    verifyOneOutcome(outcome, errorCode, errorMessage);
}

QTEST_GUILESS_MAIN(tst_CustomerRequests)
#include "tst_customerrequests.moc"

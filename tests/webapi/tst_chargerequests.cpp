// The customer's charges and option remains against the operator stand-in:
// amounts and counts in either JSON type, missing members, and amounts that
// are none; and the titles of the products charged.
#include "chargerequests.h"
#include "errorcodes.h"
#include "webapitestsupport.h"

#include <QTemporaryDir>

using namespace JsonRpcApi::v2;
using namespace WebApiTest;

namespace {

// Prints the amount, a space, then the currency text. When that text is empty, the result ends in
// a space: 5 with no currency gives "5 ", and the following " total " then leaves the two spaces
// seen in the USD row.
QString money(const Money &cost)
{
    return QString::number(cost.amount) + QLatin1Char(' ') + Money::currencyToString(cost.currency);
}

// Each finished signal becomes one line: name/title=cost entries joined by ';', then " total " and
// the total. An empty list with a total of 0 and no currency reads " total 0 ", as the "nothing
// charged" row expects.
Probe charges()
{
    return ProbeOf<GetCustomerCharges>::make({line<GetCustomerChargesReply>(
        "finished", &GetCustomerChargesReply::finished,
        [](const Charge::ChargeList &list, const Money &total) {
            QStringList entries;
            for (const auto &charge : list)
                entries << charge->name() + QLatin1Char('/') + charge->title() + QLatin1Char('=')
                        + money(charge->cost());
            return entries.join(QLatin1Char(';')) + u" total "_qs + money(total);
        })});
}

// Arguments are reordered so that remaining comes before threshold, minutes first. Signal values
// (1000, 15, 100, 97) print as "15/1000 97/100".
Probe remains()
{
    return ProbeOf<GetCustomerOptionsRemains>::make({line<GetCustomerOptionsRemainsReply>(
        "finished", &GetCustomerOptionsRemainsReply::finished,
        [](int minutesThreshold, int minutesRemaining, int messagesThreshold, int messagesRemaining) {
            return u"%1/%2 %3/%4"_qs.arg(minutesRemaining)
                .arg(minutesThreshold)
                .arg(messagesRemaining)
                .arg(messagesThreshold);
        })});
}

// The value may be a number, a string or a boolean, so rows can test how amounts are parsed. The
// currency defaults to RUB.
QJsonObject amount(const QJsonValue &value, const QJsonValue &currency = u"RUB"_qs)
{
    return {{u"value"_qs, value}, {u"currency"_qs, currency}};
}

// Passing QJsonValue::Undefined as total leaves the total member out, which the "amount not given"
// row relies on. By default the total is amount(0).
QJsonObject chargesAnswer(const QJsonObject &detail, const QJsonValue &total = amount(0))
{
    QJsonObject charges {{u"detail"_qs, detail}};
    if (!total.isUndefined())
        charges.insert(u"total"_qs, total);
    return result({{u"charges"_qs, charges}});
}

// Only the minutes remaining varies. The thresholds and the messages remaining are fixed strings,
// so their parsing is exercised in every remains row.
QJsonObject remainsAnswer(const QJsonValue &minutesRemaining)
{
    return result(
        {{u"minutes"_qs, QJsonObject {{u"threshold"_qs, u"1000"_qs}, {u"remaining"_qs, minutesRemaining}}},
         {u"messages"_qs, QJsonObject {{u"threshold"_qs, u"100"_qs}, {u"remaining"_qs, u"97"_qs}}}});
}

} // namespace

class tst_ChargeRequests : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void sends();
    void reads_data();
    void reads();
    void productTitles_data();
    void productTitles();

private:
    QTemporaryDir m_work;
    StandInProcess m_standIn;
    Platform::FakeNetworkPath m_path;
};

void tst_ChargeRequests::initTestCase()
{
    QVERIFY(m_work.isValid());
    QVERIFY2(startStandIn(m_standIn, m_work.path(), m_path), qPrintable(m_standIn.errorText()));
}

// Both methods are answered in one session, and the two probes run one after the other into the
// same seen list; each must finish once. Each request must carry the token member and nothing
// else.
void tst_ChargeRequests::sends()
{
    Session session(m_standIn);
    QVERIFY(session.start({{u"getCustomerCharges"_qs, chargesAnswer({})},
                           {u"getCustomerOptionsRemains"_qs, remainsAnswer(u"1"_qs)}}));
    Outcome first;
    Outcome second;
    QStringList seen;
    QVERIFY(session.run(charges(), &first, &seen));
    QVERIFY(session.run(remains(), &second, &seen));
    QCOMPARE(first.finished + second.finished, 2);
    const QJsonObject tokenOnly {{u"token"_qs, u"T1"_qs}};
    QCOMPARE(session.paramsOf(u"getCustomerCharges"_qs), tokenOnly);
    QCOMPARE(session.paramsOf(u"getCustomerOptionsRemains"_qs), tokenOnly);
}

void tst_ChargeRequests::reads_data()
{
    QTest::addColumn<Probe>("probe");
    QTest::addColumn<QString>("method");
    QTest::addColumn<QJsonObject>("answer");
    QTest::addColumn<QStringList>("seen");
    QTest::addColumn<int>("errorCode"); // 0: the call finishes
    QTest::addColumn<QString>("errorMessage");

    // errorCode defaults to 0 and the message to empty, for rows that are expected to finish.
    const auto row = [](const char *name, const Probe &probe, const QString &method,
                        const QJsonObject &answer, const QStringList &seen, int errorCode = 0,
                        const QString &errorMessage = {}) {
        QTest::newRow(name) << probe << method << answer << seen << errorCode << errorMessage;
    };
    const int proto = ::JsonRpcApi::ErrorCode::ProtocolError;
    const QString chargesMethod = u"getCustomerCharges"_qs;
    const QString remainsMethod = u"getCustomerOptionsRemains"_qs;

    // voip is inserted before bundle, but QJsonObject keeps its keys sorted, so bundle is listed
    // first. The total is 300 + 2490.5 = 2790.5.
    row("charges in key order", charges(), chargesMethod,
        chargesAnswer({{u"voip"_qs, amount(300)}, {u"bundle"_qs, amount(2490.5)}}, amount(2790.5)),
        {u"finished(bundle/My current bundle=2490.5 RUB;voip/VoIP service=300 RUB total 2790.5 RUB)"_qs});
    // "rub" and "Rub" both print as RUB. USD prints as an empty currency, giving "5  total".
    row("currencies in any letter case, unknown ones none", charges(), chargesMethod,
        chargesAnswer({{u"vpbx"_qs, amount(10, u"rub"_qs)}, {u"workplace"_qs, amount(5, u"USD"_qs)}},
                      amount(15, u"Rub"_qs)),
        {u"finished(vpbx/Virtual PBX=10 RUB;workplace/Workplaces=5  total 15 RUB)"_qs});
    // The group separator in "1,000.50" is accepted, and the amount reads as 1000.5.
    row("amounts as texts", charges(), chargesMethod,
        chargesAnswer({{u"did_number"_qs, amount(u"1,000.50"_qs)}}, amount(u"1000.5"_qs)),
        {u"finished(did_number/Land line numbers=1000.5 RUB total 1000.5 RUB)"_qs});
    // A key without a known title keeps the key itself as its title.
    row("a product of its own name", charges(), chargesMethod,
        chargesAnswer({{u"sms_pack"_qs, amount(50)}}, amount(50)),
        {u"finished(sms_pack/sms_pack=50 RUB total 50 RUB)"_qs});
    // A missing value reads as 0. A missing total reads as 0 with an empty currency, hence "0 )".
    row("an amount not given is 0", charges(), chargesMethod,
        chargesAnswer({{u"voip"_qs, QJsonObject {{u"currency"_qs, u"RUB"_qs}}}}, QJsonValue::Undefined),
        {u"finished(voip/VoIP service=0 RUB total 0 )"_qs});
    row("nothing charged", charges(), chargesMethod, result({}), {u"finished( total 0 )"_qs});
    // A string that is not a number fails the whole call, and the message names the key. A boolean
    // total fails in the same way, naming total.
    row("an amount that is none", charges(), chargesMethod, chargesAnswer({{u"voip"_qs, amount(u"free"_qs)}}),
        {}, proto, u"invalid amount of voip"_qs);
    row("a total that is none", charges(), chargesMethod, chargesAnswer({}, amount(true)), {}, proto,
        u"invalid amount of total"_qs);
    // The server's code is passed through. With no error data, the message ends in a bare newline.
    row("charges refused", charges(), chargesMethod, rpcError(-32000, u"Access denied"_qs), {}, -32000,
        u"Error occured: Access denied (-32000)\n"_qs);

    row("remains as texts", remains(), remainsMethod, remainsAnswer(u"640"_qs),
        {u"finished(640/1000 97/100)"_qs});
    row("a remain as a number", remains(), remainsMethod, remainsAnswer(15),
        {u"finished(15/1000 97/100)"_qs});
    row("no options", remains(), remainsMethod, result({}), {u"finished(0/0 0/0)"_qs});
    // Both the fraction and 4294967296 (2^32, one past the 32-bit range) are rejected with the
    // same protocol error.
    row("a remain with a fraction", remains(), remainsMethod, remainsAnswer(u"1.5"_qs), {}, proto,
        u"invalid remaining of minutes"_qs);
    row("a remain beyond 32 bits", remains(), remainsMethod, remainsAnswer(u"4294967296"_qs), {}, proto,
        u"invalid remaining of minutes"_qs);
}

// The probe, method and answer columns are not fetched here; session.runRow runs the current row.
// Only the received signals and the single outcome are checked.
void tst_ChargeRequests::reads()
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

void tst_ChargeRequests::productTitles_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("title");
    QTest::newRow("vpbx") << u"vpbx"_qs << u"Virtual PBX"_qs;
    QTest::newRow("free numbers") << u"free_number"_qs << u"8800/8804 numbers"_qs;
    QTest::newRow("recordings") << u"voice_record"_qs << u"Call recordings"_qs;
    QTest::newRow("call back") << u"callback"_qs << u"Call back service"_qs;
    // The lookup is case-sensitive: "VPBX" does not match vpbx and comes back unchanged, as does
    // an unknown key. An empty key gives an empty title.
    QTest::newRow("compared exactly") << u"VPBX"_qs << u"VPBX"_qs;
    QTest::newRow("unknown") << u"sms_pack"_qs << u"sms_pack"_qs;
    QTest::newRow("empty") << QString() << QString();
}

void tst_ChargeRequests::productTitles()
{
    QFETCH(QString, key);
    QFETCH(QString, title);
    QCOMPARE(productTitle(key), title);
}

QTEST_GUILESS_MAIN(tst_ChargeRequests)
#include "tst_chargerequests.moc"

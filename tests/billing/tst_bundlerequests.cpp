// The tariff-bundle requests against the operator stand-in: what each sends,
// how the lists and the customer's bundles are read with the answer's
// display names, and that every failure reaches a reply's own error once.
#include "../webapi/webapitestsupport.h"
#include "bundlerequests.h"
#include "databasethreadservice.h"
#include "errorcodes.h"
#include "settings.h"

#include <QJsonArray>
#include <QNetworkReply>
#include <QTemporaryDir>

using namespace JsonRpcApi::v2;
using namespace WebApiTest;

namespace {

// Upper bound in milliseconds for the wait on the settings store in initTestCase.
constexpr int kTimeoutMs = 10000;
// Handed to m_standIn at start as ownerKey and expected back as owner_key in the anonymous offer
// request, so the two uses must stay the same string.
const QString kOwnerKey = u"OwnerKeyOfBundleRequests00000000000000"_qs;

// Renders a bundle as name[line=value,...], adding @changeTime only when that time is non-zero, so
// a row compares a whole bundle as one string; a null pointer becomes "null". For example Start
// with lines Workplaces=3 and no change time gives Start[Workplaces=3].
QString describe(const Bundle::BundlePtr &bundle)
{
    if (!bundle)
        return u"null"_qs;
    QStringList values;
    const auto lines = bundle->values();
    // Lines keep the order the bundle returns them in, so the expected strings pin that order too:
    // free minutes, then workplaces, then the monthly fee.
    for (const auto &value : lines)
        values << value->name() + QLatin1Char('=') + value->value().toString();
    // A zero change time is left out. That is why the current bundle in the "no change planned"
    // row shows no @ suffix, although its answer carries a timestamp.
    return bundle->name() + QLatin1Char('[') + values.join(QLatin1Char(',')) + QLatin1Char(']')
        + (bundle->changeTime() != 0 ? u"@"_qs + QString::number(bundle->changeTime()) : QString());
}

// Joins described bundles with ';'. An empty list gives an empty string, which the "no list" row
// expects as finished().
QString bundleList(const Bundle::BundleList &bundles)
{
    QStringList names;
    for (const auto &bundle : bundles)
        names << describe(bundle);
    return names.join(QLatin1Char(';'));
}

// Renders an error code with its per-field messages as code:field=message,... With no fields the
// text ends at the colon, as in error(-32000:). QMap iterates by key, so several fields come out
// sorted by name.
QString fieldErrors(int code, const QMap<QString, QString> &fields)
{
    QStringList entries;
    for (auto it = fields.begin(); it != fields.end(); ++it)
        entries << it.key() + QLatin1Char('=') + it.value();
    return QString::number(code) + QLatin1Char(':') + entries.join(QLatin1Char(','));
}

// Probe for either offer request. Both reply types go through the same finished and error
// formatters, so the two requests share one form of expected string.
template<typename Request> Probe available()
{
    using Reply = typename Request::ReplyType;
    return ProbeOf<Request>::make({line<Reply>("finished", &Reply::finished, &bundleList),
                                   line<Reply>("error", &Reply::error, &fieldErrors)});
}

// Probe for the customer's bundles. The finished signal is shown as current -> next, and next is
// written as "same" when it is the very pointer of current.
Probe customerBundle()
{
    using Reply = GetCustomerBundleReply;
    return ProbeOf<GetCustomerBundle>::make(
        {line<Reply>("finished", &Reply::finished,
                     [](const Bundle::BundlePtr &current, const Bundle::BundlePtr &next) {
                         // The test compares pointers, not content, so a separate next bundle with
                         // the same name and lines would still be written out in full.
                         return describe(current) + u" -> "_qs
                             + (next == current ? u"same"_qs : describe(next));
                     }),
         line<Reply>("error", &Reply::error, [](int code) { return QString::number(code); })});
}

// Probe for a bundle change whose argument is sent as bundle_name. It is given no formatters, so
// its rows expect an empty seen list and are judged only by the finished and error counts.
Probe setBundle(const QString &name = u"Business"_qs)
{
    return ProbeOf<SetBundleCustomer, QString>::make({}, name);
}

// Probe for a restore, likewise with no formatted signals.
Probe restore()
{
    return ProbeOf<RestoreCustomerBundle>::make({});
}

// A bundle as the operator answers it. workplaces is a QJsonValue, so a row can pass the number 10
// instead of the default string "3"; both read back as text. The vpbx product key matches an entry
// in kDigest, which gives that line its display name.
QJsonObject bundle(const QString &name, const QJsonValue &workplaces = u"3"_qs)
{
    return {
        {u"name"_qs, name},
        {u"title"_qs, name},
        {u"description"_qs, QString()},
        {u"transfer"_qs, true},
        {u"archive"_qs, false},
        {u"price"_qs,
         QJsonObject {
             {u"license_fee"_qs,
              QJsonObject {{u"price"_qs, QJsonObject {{u"value"_qs, 990}, {u"currency"_qs, u"RUB"_qs}}},
                           {u"periodicity"_qs, u"monthly"_qs}}}}},
        {u"products"_qs,
         QJsonObject {{u"vpbx"_qs,
                       QJsonObject {{u"include"_qs,
                                     QJsonObject {{u"w"_qs, QJsonObject {{u"value"_qs, workplaces}}}}}}}}},
        {u"params"_qs,
         QJsonObject {{u"discount_plan"_qs, QJsonObject {{u"free_out_minutes_count"_qs, u"300"_qs}}}}}};
}

// Display names by language. initTestCase selects en_US, so the vpbx product reads as Workplaces.
const QJsonObject kDigest {{u"en_US"_qs, QJsonObject {{u"vpbx"_qs, u"Workplaces"_qs}}},
                           {u"ru_RU"_qs, QJsonObject {{u"vpbx"_qs, u"Рабочие места"_qs}}}};

// Expected description of a bundle built by bundle() when the digest is present, with the fee
// printed to two decimals (990 becomes 990.00).
QString described(const QString &name, const QString &workplaces = u"3"_qs)
{
    return u"%1[Free out minutes=300,Workplaces=%2,Monthly fee=990.00]"_qs.arg(name, workplaces);
}

} // namespace

// All rows share one m_standIn and one work directory, started once in initTestCase.
class tst_BundleRequests : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void sends_data();
    void sends();
    void reads_data();
    void reads();
    void refusedTokenIsRenewed();

private:
    QTemporaryDir m_work;
    StandInProcess m_standIn;
    Platform::FakeNetworkPath m_path;
};

void tst_BundleRequests::initTestCase()
{
    QVERIFY(m_work.isValid());
    QVERIFY2(startStandIn(m_standIn, m_work.path(), m_path, {{u"ownerKey"_qs, kOwnerKey}}),
             qPrintable(m_standIn.errorText()));
    Settings &settings = Settings::instance();
    // The spy exists before loadState is read, so a load that completes between the check and the
    // wait is still caught.
    QSignalSpy loaded(&settings, &Settings::settingsLoaded);
    QVERIFY(settings.loadState() == Settings::Loaded || loaded.wait(kTimeoutMs));
    // The expected line names come from the en_US entry of kDigest.
    settings.setLanguage(u"en_US"_qs);
}

void tst_BundleRequests::cleanupTestCase()
{
    // Released once, after every test function has run.
    DatabaseThreadService::release();
}

void tst_BundleRequests::sends_data()
{
    // Each row pairs a probe with the JSON-RPC method it must call and the exact params object it
    // must send.
    QTest::addColumn<Probe>("probe");
    QTest::addColumn<QString>("method");
    QTest::addColumn<QJsonObject>("params"); // all of them

    // Every customer request expects token T1 among its params.
    const QJsonObject token {{u"token"_qs, u"T1"_qs}};
    // The anonymous offer sends the owner key instead of a token.
    QTest::newRow("on offer, to anybody") << available<GetAvailableBundle>() << u"getAvailableBundle"_qs
                                          << QJsonObject {{u"owner_key"_qs, kOwnerKey}};
    QTest::newRow("on offer, to the customer")
        << available<GetAvailableBundleForCustomer>() << u"getAvailableBundleForCustomer"_qs << token;
    QTest::newRow("the customer's") << customerBundle() << u"getCustomerBundle"_qs << token;
    QTest::newRow("change") << setBundle(u"Business"_qs) << u"setCustomerBundle"_qs
                            << QJsonObject {{u"bundle_name"_qs, u"Business"_qs}, {u"token"_qs, u"T1"_qs}};
    QTest::newRow("restore") << restore() << u"restoreCustomerBundle"_qs << token;
}

void tst_BundleRequests::sends()
{
    QFETCH(Probe, probe);
    QFETCH(QString, method);
    QFETCH(QJsonObject, params);

    Session session(m_standIn);
    // Each method is simply answered with success true so the call can complete; this test checks
    // only what was sent.
    QVERIFY(session.start({{method, result({{u"success"_qs, true}})}}));
    Outcome outcome;
    QStringList seen;
    QVERIFY(session.run(probe, &outcome, &seen));
    // Exactly one body for the method proves the request went out once.
    QCOMPARE(m_standIn.bodiesOf(method).size(), 1);
    // The params are compared whole, so any extra or missing field fails the row.
    QCOMPARE(session.paramsOf(method), params);
}

// Each row gives the answer for one method, the formatted signals expected in order, and how often
// finished and the base error count must fire.
void tst_BundleRequests::reads_data()
{
    QTest::addColumn<Probe>("probe");
    QTest::addColumn<QString>("method");
    QTest::addColumn<QJsonObject>("answer");
    QTest::addColumn<QStringList>("seen");
    QTest::addColumn<int>("finished");
    QTest::addColumn<int>("baseErrors");

    const auto row = [](const char *name, const Probe &probe, const QString &method,
                        const QJsonObject &answer, const QStringList &seen, int finished,
                        int baseErrors = 0) {
        QTest::newRow(name) << probe << method << answer << seen << finished << baseErrors;
    };
    const QString anybody = u"getAvailableBundle"_qs;
    const QString customer = u"getAvailableBundleForCustomer"_qs;
    const QString own = u"getCustomerBundle"_qs;
    // The protocol error code as text, expected when an answer lacks one of the customer's
    // bundles.
    const QString proto = QString::number(::JsonRpcApi::ErrorCode::ProtocolError);

    // The three bundles keep the answer's order, and Business, given 10 as a number, still reads
    // as Workplaces=10.
    row("three bundles in order", available<GetAvailableBundle>(), anybody,
        result({{u"digest"_qs, kDigest},
                {u"bundleList"_qs,
                 QJsonArray {bundle(u"Start"_qs), bundle(u"Business"_qs, 10), bundle(u"Pro"_qs)}}}),
        {u"finished(%1;%2;%3)"_qs.arg(described(u"Start"_qs), described(u"Business"_qs, u"10"_qs),
                                      described(u"Pro"_qs))},
        1);
    // A digest without bundleList finishes with an empty list; it is not an error.
    row("no list", available<GetAvailableBundleForCustomer>(), customer, result({{u"digest"_qs, kDigest}}),
        {u"finished()"_qs}, 1);
    // Without a digest the lines keep their raw keys, and the vpbx product line disappears while
    // the parameter and fee lines remain.
    row("no names: products left out", available<GetAvailableBundle>(), anybody,
        result({{u"bundleList"_qs, QJsonArray {bundle(u"Start"_qs)}}}),
        {u"finished(Start[free_out_minutes_count=300,license_fee=990.00])"_qs}, 1);
    // A refusal with details gives each attribute and its code as field=code after the numeric
    // code; finished never fires.
    row("fields refused", available<GetAvailableBundle>(), anybody,
        rpcError(-32602, u"Invalid params"_qs,
                 QJsonArray {QJsonObject {{u"attribute"_qs, u"owner_key"_qs}, {u"code"_qs, u"INVALID"_qs}}}),
        {u"error(-32602:owner_key=INVALID)"_qs}, 0);
    // A refusal without details ends in an empty field list and adds no base error.
    row("another refusal", available<GetAvailableBundleForCustomer>(), customer,
        rpcError(-32000, u"Access denied"_qs), {u"error(-32000:)"_qs}, 0);
    // A body that is not JSON reaches the reply's error as InvalidJson and also counts once in the
    // base errors.
    row("a list that is no JSON", available<GetAvailableBundleForCustomer>(), customer,
        QJsonObject {{u"body"_qs, u"oops"_qs}}, {u"error(%1:)"_qs.arg(::JsonRpcApi::ErrorCode::InvalidJson)},
        0, 1);

    // With a null next bundle, the reply's next is the current pointer itself, hence "same", and
    // no change time shows although the answer gives one.
    row("no change planned", customerBundle(), own,
        result({{u"digest"_qs, kDigest},
                {u"currentBundle"_qs, bundle(u"Start"_qs)},
                {u"nextBundle"_qs, QJsonValue::Null},
                {u"changeTimestamp"_qs, 1735689600}}),
        {u"finished(%1 -> same)"_qs.arg(described(u"Start"_qs))}, 1);
    // The fractional timestamp 1735689600.75 is cut to 1735689600 and appears only on the next
    // bundle, never on the current one.
    row("a change planned", customerBundle(), own,
        result({{u"digest"_qs, kDigest},
                {u"currentBundle"_qs, bundle(u"Start"_qs)},
                {u"nextBundle"_qs, bundle(u"Business"_qs, 10)},
                {u"changeTimestamp"_qs, 1735689600.75}}),
        {u"finished(%1 -> %2@1735689600)"_qs.arg(described(u"Start"_qs),
                                                 described(u"Business"_qs, u"10"_qs))},
        1);
    // An answer without either bundle is an error, heard through the reply's own signal.
    row("no next bundle", customerBundle(), own,
        result({{u"digest"_qs, kDigest}, {u"currentBundle"_qs, bundle(u"Start"_qs)}}),
        {u"error(%1)"_qs.arg(proto)}, 0, 1);
    // A missing current bundle fails the same way as a missing next one, with one base error.
    row("no current bundle", customerBundle(), own, result({{u"nextBundle"_qs, QJsonValue::Null}}),
        {u"error(%1)"_qs.arg(proto)}, 0, 1);
    // A server refusal passes on its own code and adds no base error.
    row("refused", customerBundle(), own, rpcError(-32000, u"Busy"_qs), {u"error(-32000)"_qs}, 0);
    // HTTP 503 with an empty body arrives as QNetworkReply::ServiceUnavailableError and counts one
    // base error.
    row("server unavailable", customerBundle(), own,
        QJsonObject {{u"status"_qs, 503}, {u"body"_qs, QString()}},
        {u"error(%1)"_qs.arg(QNetworkReply::ServiceUnavailableError)}, 0, 1);

    // A change answered with success true finishes once.
    row("changed", setBundle(), u"setCustomerBundle"_qs, result({{u"success"_qs, true}}), {}, 1);
    // An empty result still counts as a finished change.
    row("changed, nothing said", setBundle(), u"setCustomerBundle"_qs, result({}), {}, 1);
    // success false is a failure: no finish and one base error.
    row("change refused by its answer", setBundle(), u"setCustomerBundle"_qs,
        result({{u"success"_qs, false}}), {}, 0, 1);
    // success given as the number 1 counts as a confirmation.
    row("restored", restore(), u"restoreCustomerBundle"_qs, result({{u"success"_qs, 1}}), {}, 1);
    // A restore the answer does not confirm did not happen.
    row("restore not confirmed", restore(), u"restoreCustomerBundle"_qs, result({{u"success"_qs, false}}), {},
        0, 1);
    // Unlike a change, a restore with an empty result does not finish.
    row("restore without a verdict", restore(), u"restoreCustomerBundle"_qs, result({}), {}, 0, 1);
}

void tst_BundleRequests::reads()
{
    // Only the expected values are fetched here. received is compared whole with seen, so the
    // order of signals matters, not just their count.
    QFETCH(QStringList, seen);
    QFETCH(int, finished);
    QFETCH(int, baseErrors);

    Session session(m_standIn);
    Outcome outcome;
    QStringList received;
    QVERIFY(session.runRow(&outcome, &received));
    QCOMPARE(received, seen);
    // Both counts must match exactly, so a second finished or error emission fails the row.
    QCOMPARE(outcome.finished, finished);
    QCOMPARE(outcome.errors, baseErrors);
}

// Each customer request first meets a token refusal and then a good answer, and must still finish
// once with Start as its current bundle.
void tst_BundleRequests::refusedTokenIsRenewed()
{
    Session session(m_standIn);
    const QJsonObject refused =
        rpcError(-32001, u"Token is invalid"_qs, QJsonObject {{u"code"_qs, u"TOKEN_INVALID"_qs}});
    // One answer serves both methods: getCustomerBundle reads the two bundles, and the offer
    // request reads bundleList.
    const QJsonObject good = result({{u"digest"_qs, kDigest},
                                     {u"currentBundle"_qs, bundle(u"Start"_qs)},
                                     {u"nextBundle"_qs, QJsonValue::Null},
                                     {u"bundleList"_qs, QJsonArray {bundle(u"Start"_qs)}}});
    // Each method gets the refusal first and the good answer second.
    QVERIFY(session.start({{u"getCustomerBundle"_qs, QJsonArray {refused, good}},
                           {u"getAvailableBundleForCustomer"_qs, QJsonArray {refused, good}}}));
    for (const Probe &probe : {customerBundle(), available<GetAvailableBundleForCustomer>()}) {
        Outcome outcome;
        QStringList seen;
        QVERIFY(session.run(probe, &outcome, &seen));
        // A single signal means the refusal never surfaced as an error on the reply.
        QCOMPARE(seen.size(), 1);
        QVERIFY2(seen.constFirst().startsWith(u"finished(Start["_qs), qPrintable(seen.constFirst()));
    }
    // Counted over the whole test function: with two refused calls, each refusal adds one token
    // request.
    QCOMPARE(m_standIn.bodiesOf(u"getToken"_qs).size(), 3);
}

QTEST_GUILESS_MAIN(tst_BundleRequests)
#include "tst_bundlerequests.moc"

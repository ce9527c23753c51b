// The call-blacklist requests against the operator stand-in: what each
// sends, how each reads lists and verdicts, that every failure reaches the
// reply's own error once, and that only a removal is sent again while the
// server is unavailable, a bounded number of times.
#include "blacklistrequests.h"
#include "errorcodes.h"
#include "webapitestsupport.h"

#include <QJsonArray>
#include <QNetworkReply>
#include <QTemporaryDir>

using namespace JsonRpcApi::v2;
using namespace WebApiTest;

namespace {

// Formats the reply's own error signal as "code,message". A refusal with code -32000 and message
// "Number not found" is therefore seen as "error(-32000,Number not found)". Each probe below pairs
// this line with its finished line, so a row can check that a failure reaches this signal exactly
// once and never also as a finish.
template<typename Reply> std::function<void(Reply *, QStringList *)> ownError()
{
    return line<Reply>("error", &Reply::error, [](int code, const QString &message) {
        return QString::number(code) + QLatin1Char(',') + message;
    });
}

// Writes each number as "number:mask,mask" and joins the numbers with ';'. In the "all lists" row
// the answer names +74951230150 first, yet the seen text begins with +74951230100. A number whose
// list is empty leaves nothing after its colon.
Probe allLists()
{
    using Reply = GetBlackListForAllNumbersReply;
    return ProbeOf<GetBlackListForAllNumbers>::make(
        {line<Reply>("finished", &Reply::finished,
                     [](const QMap<QString, QList<QString>> &lists) {
                         QStringList entries;
                         // QMap iterates in sorted key order, so the text does not depend on the
                         // order in which the server wrote its members.
                         for (auto it = lists.begin(); it != lists.end(); ++it)
                             entries << it.key() + QLatin1Char(':') + it.value().join(QLatin1Char(','));
                         return entries.join(QLatin1Char(';'));
                     }),
         ownError<Reply>()});
}

// The masks are joined by commas. A non-text entry comes out as an empty text that keeps its
// place, so the answer [5, "8800*"] is seen as "finished(,8800*)".
Probe oneList(const QString &number = u"+74951230100"_qs)
{
    using Reply = GetBlackListByNumberReply;
    return ProbeOf<GetBlackListByNumber, QString>::make(
        {line<Reply>("finished", &Reply::finished,
                     [](const QList<QString> &masks) { return masks.join(QLatin1Char(',')); }),
         ownError<Reply>()},
        number);
}

// The reply's finished signal is overloaded, and qOverload<>() picks the one without arguments.
// Its line records an empty text, so a success is seen as "finished()".
Probe add(const QString &mask = u"8800*"_qs, const QStringList &numbers = {u"+74951230100"_qs})
{
    using Reply = AddToBlackListByNumbersReply;
    return ProbeOf<AddToBlackListByNumbers, QString, QStringList>::make(
        {line<Reply>("finished", qOverload<>(&Reply::finished), [] { return QString(); }), ownError<Reply>()},
        mask, numbers);
}

// Built like add(). The defaults are the number and mask that the "removed" and resend rows rely
// on.
Probe remove(const QString &number = u"+74951230100"_qs, const QStringList &masks = {u"8800*"_qs})
{
    using Reply = RemoveFromBlackListByNumberReply;
    return ProbeOf<RemoveFromBlackListByNumber, QString, QStringList>::make(
        {line<Reply>("finished", qOverload<>(&Reply::finished), [] { return QString(); }), ownError<Reply>()},
        number, masks);
}

// Wraps {"success": value} as the call's result. The reads rows show that only a JSON true counts
// as success: false, 1, the text "true" and a missing member all end in error(1,Unsuccessful
// response).
QJsonObject verdict(const QJsonValue &success)
{
    return result({{u"success"_qs, success}});
}

// Puts an array directly under "result", the shape the single-number list is read from. result()
// is used where the answer is an object.
QJsonObject answerArray(const QJsonArray &list)
{
    return QJsonObject {{u"result"_qs, list}};
}

} // namespace

class tst_BlackListRequests : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void sends_data();
    void sends();
    void reads_data();
    void reads();
    void onlyARemovalIsSentAgainWhileTheServerIsUnavailable_data();
    void onlyARemovalIsSentAgainWhileTheServerIsUnavailable();

private:
    QTemporaryDir m_work;
    StandInProcess m_standIn;
    Platform::FakeNetworkPath m_path;
};

void tst_BlackListRequests::initTestCase()
{
    QVERIFY(m_work.isValid());
    QVERIFY2(startStandIn(m_standIn, m_work.path(), m_path), qPrintable(m_standIn.errorText()));
}

void tst_BlackListRequests::sends_data()
{
    QTest::addColumn<Probe>("probe");
    QTest::addColumn<QString>("method");
    QTest::addColumn<QJsonObject>("params"); // besides the token

    // This method takes nothing besides the token, so an empty object is expected.
    QTest::newRow("all lists") << allLists() << u"getBlackListForAllNumbers"_qs << QJsonObject();
    QTest::newRow("one list") << oneList(u"+74951230100"_qs) << u"getBlackListByNumber"_qs
                              << QJsonObject {{u"number"_qs, u"+74951230100"_qs}};
    QTest::newRow("add to two numbers")
        << add(u"+7916*"_qs, {u"+74951230100"_qs, u"+74951230150"_qs}) << u"addToBlackListByNumbers"_qs
        << QJsonObject {{u"mask"_qs, u"+7916*"_qs},
                        {u"numbers"_qs, QJsonArray {u"+74951230100"_qs, u"+74951230150"_qs}}};
    // An empty number list is still sent, as an empty array, rather than being left out.
    QTest::newRow("add to no number")
        << add(u"+7916*"_qs, {}) << u"addToBlackListByNumbers"_qs
        << QJsonObject {{u"mask"_qs, u"+7916*"_qs}, {u"numbers"_qs, QJsonArray()}};
    QTest::newRow("remove two masks")
        << remove(u"+74951230100"_qs, {u"8800*"_qs, u"+74950000001"_qs}) << u"removeFromBlackListByNumber"_qs
        << QJsonObject {{u"number"_qs, u"+74951230100"_qs},
                        {u"masks"_qs, QJsonArray {u"8800*"_qs, u"+74950000001"_qs}}};
}

void tst_BlackListRequests::sends()
{
    QFETCH(Probe, probe);
    QFETCH(QString, method);
    QFETCH(QJsonObject, params);

    Session session(m_standIn);
    QVERIFY(session.start({{method, verdict(true)}}));
    Outcome outcome;
    QStringList seen;
    QVERIFY(session.run(probe, &outcome, &seen));
    QJsonObject expected = params;
    expected.insert(u"token"_qs, u"T1"_qs);
    QCOMPARE(session.paramsOf(method), expected);
}

void tst_BlackListRequests::reads_data()
{
    QTest::addColumn<Probe>("probe");
    QTest::addColumn<QString>("method");
    QTest::addColumn<QJsonObject>("answer");
    QTest::addColumn<QStringList>("seen");
    QTest::addColumn<int>("baseErrors");

    // baseErrors defaults to 0, so only the rows where the base itself finds the failure have to
    // name it.
    const auto row = [](const char *name, const Probe &probe, const QString &method,
                        const QJsonObject &answer, const QStringList &seen, int baseErrors = 0) {
        QTest::newRow(name) << probe << method << answer << seen << baseErrors;
    };
    const QString all = u"getBlackListForAllNumbers"_qs;
    const QString one = u"getBlackListByNumber"_qs;
    const QString adding = u"addToBlackListByNumbers"_qs;
    const QString removing = u"removeFromBlackListByNumber"_qs;

    row("all lists", allLists(), all,
        result({{u"+74951230150"_qs, QJsonArray()},
                {u"+74951230100"_qs, QJsonArray {u"8800*"_qs, u"+7495*"_qs}}}),
        {u"finished(+74951230100:8800*,+7495*;+74951230150:)"_qs});
    // The value 5 stands where a list is expected, and that number is read as having an empty
    // list. The other number is still read normally.
    row("a list of another type is empty", allLists(), all,
        result({{u"+74951230100"_qs, QJsonArray {u"8800*"_qs}}, {u"+74951230150"_qs, 5}}),
        {u"finished(+74951230100:8800*;+74951230150:)"_qs});
    row("no numbers", allLists(), all, result({}), {u"finished()"_qs});
    row("one list", oneList(), one, answerArray({u"8800*"_qs, u"+7495*"_qs}), {u"finished(8800*,+7495*)"_qs});
    row("an entry that is no text", oneList(), one, answerArray({5, u"8800*"_qs}), {u"finished(,8800*)"_qs});
    // An object arrives where an array is read. It ends in code -1 with the base's message,
    // counted once by the base and once on the reply's own error.
    row("one list given as an object", oneList(), one, result({}),
        {u"error(-1,Unexpected result. Override handler for JSON object in Reply subclass.)"_qs}, 1);

    row("added", add(), adding, verdict(true), {u"finished()"_qs});
    row("removed", remove(), removing, verdict(true), {u"finished()"_qs});
    row("not added", add(), adding, verdict(false), {u"error(1,Unsuccessful response)"_qs});
    row("a verdict of 1 is no yes", add(), adding, verdict(1), {u"error(1,Unsuccessful response)"_qs});
    row("a verdict as a text is no yes", remove(), removing, verdict(u"true"_qs),
        {u"error(1,Unsuccessful response)"_qs});
    // A result without a success member is treated the same as a false verdict.
    row("no verdict", remove(), removing, result({}), {u"error(1,Unsuccessful response)"_qs});

    // The server's refusal is told as the server wrote it, once.
    row("refused", oneList(), one, rpcError(-32000, u"Number not found"_qs, QJsonObject {{u"x"_qs, 1}}),
        {u"error(-32000,Number not found)"_qs});
    // With no message member, the text after the comma stays empty while the code is still passed
    // on.
    row("refused without a message", add(), adding,
        QJsonObject {{u"error"_qs, QJsonObject {{u"code"_qs, -32000}}}}, {u"error(-32000,)"_qs});
    // Failures the base finds reach the own error as well, once.
    row("a page that is no JSON", allLists(), all, QJsonObject {{u"body"_qs, u"<html/>"_qs}},
        {u"error(%1,Invalid JSON in the answer: illegal value)"_qs.arg(::JsonRpcApi::ErrorCode::InvalidJson)},
        1);
}

// reads fetches only the expectations; runRow is handed no probe, so the probe, method and answer
// come from the current data row.
void tst_BlackListRequests::reads()
{
    QFETCH(QStringList, seen);
    QFETCH(int, baseErrors);

    Session session(m_standIn);
    Outcome outcome;
    QStringList received;
    QVERIFY(session.runRow(&outcome, &received));
    QCOMPARE(received, seen);
    QCOMPARE(outcome.errors, baseErrors);
    // A row counts as a success only when its single expected line is a finished line. finished
    // must then be exactly 1, and 0 otherwise, so an error row also proves that finished never
    // fired.
    const bool succeeded = seen.size() == 1 && seen.constFirst().startsWith(u"finished"_qs);
    QCOMPARE(outcome.finished, succeeded ? 1 : 0);
}

void tst_BlackListRequests::onlyARemovalIsSentAgainWhileTheServerIsUnavailable_data()
{
    QTest::addColumn<Probe>("probe");
    QTest::addColumn<QString>("method");
    QTest::addColumn<bool>("resent");
    QTest::newRow("removal") << remove() << u"removeFromBlackListByNumber"_qs << true;
    QTest::newRow("addition") << add() << u"addToBlackListByNumbers"_qs << false;
}

// Every post of the method gets HTTP 503 with the body "busy". The error line must carry the code
// of QNetworkReply::ServiceUnavailableError. A removal must be posted maxPosts times in all, an
// addition only once.
void tst_BlackListRequests::onlyARemovalIsSentAgainWhileTheServerIsUnavailable()
{
    QFETCH(Probe, probe);
    QFETCH(QString, method);
    QFETCH(bool, resent);

    Session session(m_standIn);
    QVERIFY(session.start({{method, QJsonObject {{u"status"_qs, 503}, {u"body"_qs, u"busy"_qs}}}}));
    // The bound is read from the session's own API before running, so the count compared is the
    // one in force for this run.
    const int maxPosts = session.api()->resendPolicy().maxPosts;
    Outcome outcome;
    QStringList seen;
    QVERIFY(session.run(probe, &outcome, &seen));
    // Told once, after the last post; never sent without end.
    const QString unavailable = QString::number(QNetworkReply::ServiceUnavailableError);
    // Exactly one line: there are no intermediate errors between the resends and no finished line.
    QCOMPARE(seen.size(), 1);
    QVERIFY2(seen.constFirst().startsWith(u"error(%1,"_qs.arg(unavailable)), qPrintable(seen.constFirst()));
    QCOMPARE(m_standIn.bodiesOf(method).size(), resent ? maxPosts : 1);
}

QTEST_GUILESS_MAIN(tst_BlackListRequests)
#include "tst_blacklistrequests.moc"

// The balance, the amount due and the payment history: the actions through
// the queue and the worker thread against the operator stand-in, and the
// payments list model they fill.
#include "../accounts/webactiontesting.h"
#include "../interactor/actionqueuetesting.h"
#include "../webapi/webapitestsupport.h"
#include "balancerequester.h"
#include "connectionerrormapping.h"
#include "financialdebtrequester.h"
#include "getpaymenthistory.h"
#include "getportalauthedlink.h"
#include "mainthreadlog.h"
#include "money.h"
#include "paymenthistorymodel.h"

#include <QAbstractItemModelTester>
#include <QJsonArray>
#include <QStringListModel>
#include <QTemporaryDir>
#include <optional>

using namespace WebApiTest;
using namespace ActionQueueTesting;
using namespace Interactor::Action;

namespace {

struct Answer
{
    QList<float> amounts;
    QStringList currencies;
    bool ended = false;
};

// Milliseconds since the epoch, the form payment_date takes in the scripted answers; the local
// QDateTime it is built from is what the date and section checks below read back.
qint64 msecs(const QDateTime &local)
{
    return local.toMSecsSinceEpoch();
}

} // namespace

class tst_PaymentActions : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void errorsForTheScreens_data();
    void errorsForTheScreens();
    void balance_data();
    void balance();
    void amountDue_data();
    void amountDue();
    void paymentHistoryFillsTheList();
    void paymentHistoryErrors_data();
    void paymentHistoryErrors();
    void listModelReadsOnlyItsRows();
    void portalLinkHasOneOutcome_data();
    void portalLinkHasOneOutcome();
    void withoutABackEndBothActionsEnd();

private:
    // Constructed in initTestCase rather than with the test object, so the log exists only from
    // the first test function on.
    std::optional<MainThreadLog> m_log;
    // Replaces m_standIn's whole scenario, so any method not named in methods is no longer
    // scripted; getToken is inserted on top and overrides one the caller passed, so every request
    // keeps getting token T1.
    bool answer(const QJsonObject &methods);
    template<typename Action, typename Signal> Answer ask(Action *action, Signal signal);

    // Working directory handed to m_standIn when it starts; it lives as long as the test object.
    QTemporaryDir m_work;
    StandInProcess m_standIn;
    // Network path whose state the error tests switch to None and back to Wired.
    Platform::FakeNetworkPath m_path;
};

void tst_PaymentActions::initTestCase()
{
    // The log comes first so that messages from starting m_standIn and signing in are already
    // captured.
    m_log.emplace();
    QVERIFY(m_work.isValid());
    QVERIFY2(startStandIn(m_standIn, m_work.path(), m_path), qPrintable(m_standIn.errorText()));
    // Before sign-in only getToken is scripted, answering with token T1; every later test relies
    // on this signed-in session.
    QVERIFY(m_standIn.setScenario({{u"methods"_qs, QJsonObject {{u"getToken"_qs, tokenAnswer(u"T1"_qs)}}}}));
    QVERIFY(signInFacadeClient(u"alice"_qs, u"s3cret-pass"_qs));
}

void tst_PaymentActions::cleanupTestCase()
{
    // The worker thread is stopped only when an owner was created; the 10-second limit fails the
    // cleanup instead of hanging it.
    if (Interactor::Owner::exists())
        QVERIFY(owner()->stopWorkerThread(std::chrono::seconds(10)));
    // An empty factory clears the network accessibility implementation the tests installed.
    Platform::NetworkAccessibility::setImplFactory({});
}

bool tst_PaymentActions::answer(const QJsonObject &methods)
{
    // A copy, because methods is const and getToken must be added.
    QJsonObject all = methods;
    all.insert(u"getToken"_qs, tokenAnswer(u"T1"_qs));
    return m_standIn.setScenario({{u"methods"_qs, all}});
}

// Runs a requester until it is gone, with what its one result signal said.
template<typename Action, typename Signal> Answer tst_PaymentActions::ask(Action *action, Signal signal)
{
    // Each test gets its own record; the lambdas capture it by reference, and receiver, declared
    // after it, drops their connections when ask returns.
    Answer answer;
    QObject receiver;
    // Signal must carry (float, QString), as both IA_BalanceRequester::balance and
    // IA_FinancialDebtRequester::debtRequested do; each emission appends one amount and one
    // currency, so the two lists stay the same length.
    connect(action, signal, &receiver, [&answer](float amount, const QString &currency) {
        answer.amounts << amount;
        answer.currencies << currency;
    });
    // The queue deletes the action when it is done, so destroyed marks the end of the run.
    connect(action, &QObject::destroyed, &receiver, [&answer] { answer.ended = true; });
    owner()->inqueueAction(action);
    // Reports posted before the action went are in once the queue has drained.
    if (QTest::qWaitFor([&answer] { return answer.ended; }, kTimeoutMs))
        answer.ended = drainQueue();
    // ended is true only when the action was destroyed within kTimeoutMs and drainQueue then
    // succeeded; after a timeout it stays false and the queue is not drained.
    return answer;
}

void tst_PaymentActions::errorsForTheScreens_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<ConnectionErrors::Type>("error");
    // Codes 1 and 5 lie in the connection range and 199 in the proxy range, so they count as no
    // network; 100 sits between the two ranges and maps, like content errors from 200 and the
    // negative codes for an unusable or non-JSON answer, to UnknownError.
    QTest::newRow("connection refused") << 1 << ConnectionErrors::NoNetworkError;
    QTest::newRow("connection error") << 5 << ConnectionErrors::NoNetworkError;
    QTest::newRow("above the connection range") << 100 << ConnectionErrors::UnknownError;
    QTest::newRow("proxy error") << 199 << ConnectionErrors::NoNetworkError;
    QTest::newRow("content error") << 200 << ConnectionErrors::UnknownError;
    QTest::newRow("unusable answer") << -1 << ConnectionErrors::UnknownError;
    QTest::newRow("no JSON") << -32700 << ConnectionErrors::UnknownError;
}

void tst_PaymentActions::errorsForTheScreens()
{
    QFETCH(int, code);
    QFETCH(ConnectionErrors::Type, error);
    QCOMPARE(connectionErrorOf(code), error);
}

void tst_PaymentActions::balance_data()
{
    QTest::addColumn<QJsonObject>("method");
    QTest::addColumn<QList<float>>("amounts");
    QTest::addColumn<QStringList>("currencies");
    // A successful getAccountBalance answer with the given balance and the currency RUB.
    const auto balance = [](const QJsonValue &value) {
        return result({{u"balance"_qs, value}, {u"currency"_qs, u"RUB"_qs}});
    };
    QTest::newRow("text") << balance(u"10.50"_qs) << QList<float>({10.5f}) << QStringList({u"RUB"_qs});
    // The comma is dropped before reading, so "1,234.50" gives 1234.5, not 1 or nothing.
    QTest::newRow("text with a thousands separator")
        << balance(u"1,234.50"_qs) << QList<float>({1234.5f}) << QStringList({u"RUB"_qs});
    QTest::newRow("number") << balance(-12.25) << QList<float>({-12.25f}) << QStringList({u"RUB"_qs});
    // Never a balance of 0 for an answer that cannot be read: nothing.
    QTest::newRow("not a number") << balance(u"ten"_qs) << QList<float>() << QStringList();
    // Without a balance member nothing is emitted, just as for unreadable text.
    QTest::newRow("missing") << result({{u"currency"_qs, u"RUB"_qs}}) << QList<float>() << QStringList();
    // A JSON-RPC error also ends the run without a balance signal.
    QTest::newRow("server error") << rpcError(-32000, u"Internal"_qs) << QList<float>() << QStringList();
}

void tst_PaymentActions::balance()
{
    QFETCH(QJsonObject, method);
    QFETCH(QList<float>, amounts);
    QFETCH(QStringList, currencies);
    QVERIFY(answer({{u"getAccountBalance"_qs, method}}));
    // ask waits until the queue has deleted the requester and drained.
    const Answer answer = ask(new IA_BalanceRequester, &IA_BalanceRequester::balance);
    QVERIFY(answer.ended);
    QCOMPARE(answer.amounts, amounts);
    QCOMPARE(answer.currencies, currencies);
    // Exactly one request went out, and without need_pay, which is what sets it apart from the
    // amount-due request sent to the same method.
    const QList<QJsonObject> bodies = m_standIn.bodiesOf(u"getAccountBalance"_qs);
    QCOMPARE(bodies.size(), 1);
    QVERIFY(!bodies.first().value(u"params"_qs).toObject().contains(u"need_pay"_qs));
}

void tst_PaymentActions::amountDue_data()
{
    QTest::addColumn<QJsonValue>("needPay");
    QTest::addColumn<QList<float>>("amounts");
    QTest::newRow("text") << QJsonValue(u"1234.50"_qs) << QList<float>({1234.5f});
    // Read as the balance is: the separator is the server's, the amount the
    // customer's.
    QTest::newRow("text with a thousands separator") << QJsonValue(u"1,234.50"_qs) << QList<float>({1234.5f});
    QTest::newRow("number") << QJsonValue(300) << QList<float>({300.f});
    // A due amount of "0" is still reported as 0, unlike "-" below, which reports nothing.
    QTest::newRow("nothing due") << QJsonValue(u"0"_qs) << QList<float>({0.f});
    QTest::newRow("not a number") << QJsonValue(u"-"_qs) << QList<float>();
}

void tst_PaymentActions::amountDue()
{
    QFETCH(QJsonValue, needPay);
    QFETCH(QList<float>, amounts);
    // The same getAccountBalance method as the balance test, answered with need_pay instead of
    // balance.
    QVERIFY(answer(
        {{u"getAccountBalance"_qs, result({{u"need_pay"_qs, needPay}, {u"currency"_qs, u"RUB"_qs}})}}));
    // Only amounts are compared here; the currency is not checked.
    const Answer answer = ask(new IA_FinancialDebtRequester, &IA_FinancialDebtRequester::debtRequested);
    QVERIFY(answer.ended);
    QCOMPARE(answer.amounts, amounts);
    const QList<QJsonObject> bodies = m_standIn.bodiesOf(u"getAccountBalance"_qs);
    QCOMPARE(bodies.size(), 1);
    // The request asks for the amount due by sending need_pay as JSON true.
    QCOMPARE(bodies.first().value(u"params"_qs).toObject().value(u"need_pay"_qs), QJsonValue(true));
}

void tst_PaymentActions::paymentHistoryFillsTheList()
{
    // 23:30 on the last day of the month, so a date moved into another day would also change its
    // month section.
    const QDateTime january(QDate(2024, 1, 31), QTime(23, 30));
    const QDateTime march(QDate(2023, 3, 1), QTime(0, 15));
    QVERIFY(answer(
        {{u"getPaymentHistory"_qs,
          result({{u"paymentList"_qs,
                   QJsonArray {QJsonObject {{u"amount"_qs, 1500.5}, {u"payment_date"_qs, msecs(january)}},
                               // Incomplete: left out, the others stay.
                               QJsonObject {{u"amount"_qs, 99}},
                               QJsonObject {{u"amount"_qs, 20}, {u"payment_date"_qs, msecs(march)}}}}})}}));
    // The tester checks the model's consistency on every change, including the reset to an empty
    // list at the end.
    PaymentHistoryModel model;
    QAbstractItemModelTester tester(&model);
    auto *action = new IA_GetPaymentHistory;
    QList<ConnectionErrors::Type> errors;
    // The action's list goes straight into the model's replacing setter.
    connect(action, &IA_GetPaymentHistory::paymentHistoryReceived, &model,
            &PaymentHistoryModel::setPaymentList);
    connect(action, &IA_GetPaymentHistory::error, &model,
            [&errors](ConnectionErrors::Type error) { errors << error; });
    // The QPointer turns null once the queue deletes the action.
    QPointer<IA_GetPaymentHistory> alive(action);
    owner()->inqueueAction(action);
    QTRY_VERIFY_WITH_TIMEOUT(alive.isNull(), kTimeoutMs);
    // Reports posted before the action went are delivered only once the queue has drained.
    QVERIFY(drainQueue());
    QVERIFY(errors.isEmpty());
    // Three entries came, and the one without payment_date is dropped; the two rows keep the
    // answer's order.
    QCOMPARE(model.rowCount(), 2);

    const QModelIndex first = model.index(0);
    // Money is compared as the 1500.5 amount in RUB.
    QCOMPARE(model.data(first, PaymentHistoryModel::roleAmount).value<Money>(), Money(1500.5, Money::RUB));
    // Dates read as dd.MM.yyyy, and the section names as an abbreviated month with a dot and the
    // year.
    QCOMPARE(model.data(first, PaymentHistoryModel::roleDate).toString(), u"31.01.2024"_qs);
    QCOMPARE(model.data(first, PaymentHistoryModel::roleSectionName).toString(), u"Jan. 2024"_qs);
    const QModelIndex second = model.index(1);
    QCOMPARE(model.data(second, PaymentHistoryModel::roleDate).toString(), u"01.03.2023"_qs);
    QCOMPARE(model.data(second, PaymentHistoryModel::roleSectionName).toString(), u"Mar. 2023"_qs);
    // The roles start at Qt::UserRole + 1, which is 257, and their names are what QML sees.
    QCOMPARE(model.roleNames(),
             (QHash<int, QByteArray> {{257, "roleAmount"}, {258, "roleDate"}, {259, "roleSectionName"}}));

    // A new list replaces the old one whole.
    QVERIFY(answer({{u"getPaymentHistory"_qs, result({{u"paymentList"_qs, QJsonArray()}})}}));
    // No error handler here; the wait below is on the row count, not on the action's end.
    auto *again = new IA_GetPaymentHistory;
    connect(again, &IA_GetPaymentHistory::paymentHistoryReceived, &model,
            &PaymentHistoryModel::setPaymentList);
    owner()->inqueueAction(again);
    // rowCount goes from 2 to 0, so the empty answer reset the model rather than being added to
    // it.
    QTRY_COMPARE_WITH_TIMEOUT(model.rowCount(), 0, kTimeoutMs);
}

void tst_PaymentActions::paymentHistoryErrors_data()
{
    QTest::addColumn<QJsonObject>("method");
    QTest::addColumn<bool>("networkDown");
    QTest::addColumn<ConnectionErrors::Type>("error");
    QTest::newRow("server error") << rpcError(-32000, u"Internal"_qs) << false
                                  << ConnectionErrors::UnknownError;
    // A 402 error for a method the back end lacks still reaches the screen as UnknownError.
    QTest::newRow("not available for the backend")
        << rpcError(402, u"Request not implemented"_qs) << false << ConnectionErrors::UnknownError;
    // An empty method means getPaymentHistory is not scripted at all; the request cannot go out
    // because the network is down.
    QTest::newRow("no network") << QJsonObject() << true << ConnectionErrors::NoNetworkError;
}

void tst_PaymentActions::paymentHistoryErrors()
{
    QFETCH(QJsonObject, method);
    QFETCH(bool, networkDown);
    QFETCH(ConnectionErrors::Type, error);
    // With an empty method only getToken is scripted.
    QVERIFY(answer(method.isEmpty() ? QJsonObject() : QJsonObject {{u"getPaymentHistory"_qs, method}}));
    if (networkDown)
        m_path.setState(Platform::NetworkAccessibilityBits::None);
    // The guard restores Wired on every exit, including an early return from a failed QVERIFY, so
    // later tests run with a network.
    const auto restore = qScopeGuard([this] { m_path.setState(Platform::NetworkAccessibilityBits::Wired); });

    auto *action = new IA_GetPaymentHistory;
    QObject receiver;
    QList<ConnectionErrors::Type> errors;
    int lists = 0;
    connect(action, &IA_GetPaymentHistory::paymentHistoryReceived, &receiver, [&lists] { ++lists; });
    connect(action, &IA_GetPaymentHistory::error, &receiver,
            [&errors](ConnectionErrors::Type e) { errors << e; });
    QPointer<IA_GetPaymentHistory> alive(action);
    owner()->inqueueAction(action);
    QTRY_VERIFY_WITH_TIMEOUT(alive.isNull(), kTimeoutMs);
    QVERIFY(drainQueue());
    // Exactly one error per run, and no list alongside it.
    QCOMPARE(errors, QList<ConnectionErrors::Type>({error}));
    QCOMPARE(lists, 0);
}

void tst_PaymentActions::listModelReadsOnlyItsRows()
{
    PaymentHistoryModel model;
    // The model is filled directly, without the queue or a request.
    JsonRpcApi::PaymentList payments;
    payments.append(
        JsonRpcApi::PaymentPtr_t::create(5.0, QDateTime(QDate(2024, 12, 1), QTime(12, 0)), u"EUR"_qs));
    model.setPaymentList(payments);
    // The amount is in roubles whatever the payment says.
    QCOMPARE(model.data(model.index(0), PaymentHistoryModel::roleAmount).value<Money>(),
             Money(5.0, Money::RUB));
    QCOMPARE(model.data(model.index(0), PaymentHistoryModel::roleSectionName).toString(), u"Dec. 2024"_qs);
    // Roles other than the three listed, such as Qt::DisplayRole, return an invalid QVariant.
    QVERIFY(!model.data(model.index(0), Qt::DisplayRole).isValid());
    // An invalid index yields an invalid QVariant rather than a row.
    QVERIFY(!model.data(model.index(-1, 0), PaymentHistoryModel::roleDate).isValid());
    // Only the row is read: an index of a longer list is no way past the end.
    const QStringListModel longer({u"a"_qs, u"b"_qs});
    // Row 1 exists in the two-row model but is past this model's single row, so it reads as
    // invalid.
    QVERIFY(!model.data(longer.index(1), PaymentHistoryModel::roleDate).isValid());
}

void tst_PaymentActions::portalLinkHasOneOutcome_data()
{
    QTest::addColumn<QJsonObject>("method");
    QTest::addColumn<bool>("networkDown");
    QTest::addColumn<QString>("link");
    // Empty when the link came.
    QTest::addColumn<QList<ConnectionErrors::Type>>("errors");
    // The signed link the answer carries is expected back unchanged.
    const QString signedLink = u"https://portal.example.test/services/vr_workplace?auth=abc"_qs;
    QTest::newRow("link") << result({{u"url"_qs, signedLink}}) << false << signedLink
                          << QList<ConnectionErrors::Type>();
    // A successful answer without url is an error, not an empty link.
    QTest::newRow("answer without a link") << result({}) << false << QString()
                                           << QList<ConnectionErrors::Type>({ConnectionErrors::UnknownError});
    QTest::newRow("server error") << rpcError(-32000, u"Internal"_qs) << false << QString()
                                  << QList<ConnectionErrors::Type>({ConnectionErrors::UnknownError});
    QTest::newRow("no network") << QJsonObject() << true << QString()
                                << QList<ConnectionErrors::Type>({ConnectionErrors::NoNetworkError});
}

void tst_PaymentActions::portalLinkHasOneOutcome()
{
    QFETCH(QJsonObject, method);
    QFETCH(bool, networkDown);
    // An empty method leaves getPortalAuthedLink unscripted; in the no-network row the request
    // cannot go out.
    QVERIFY(answer(method.isEmpty() ? QJsonObject() : QJsonObject {{u"getPortalAuthedLink"_qs, method}}));
    if (networkDown)
        m_path.setState(Platform::NetworkAccessibilityBits::None);
    const auto restore = qScopeGuard([this] { m_path.setState(Platform::NetworkAccessibilityBits::Wired); });

    // The action is built with the portal path that must be sent as url.
    auto *action = new IA_GetPortalAuthedLink(u"services/vr_workplace"_qs);
    QObject receiver;
    QStringList links;
    QList<ConnectionErrors::Type> errors;
    connect(action, &IA_GetPortalAuthedLink::linkReceived, &receiver,
            [&links](const QString &l) { links << l; });
    connect(action, &IA_GetPortalAuthedLink::error, &receiver,
            [&errors](ConnectionErrors::Type e) { errors << e; });
    QPointer<IA_GetPortalAuthedLink> alive(action);
    owner()->inqueueAction(action);
    QTRY_VERIFY_WITH_TIMEOUT(alive.isNull(), kTimeoutMs);
    QVERIFY(drainQueue());
    // QTEST compares errors with the row's errors column: empty when the link came, one error
    // otherwise.
    QTEST(errors, "errors");
    QFETCH(QString, link);
    // Exactly one outcome: the link once, or no link at all.
    QCOMPARE(links, link.isEmpty() ? QStringList() : QStringList {link});
    // The request body is checked only when the network was up and the request could go out.
    if (!networkDown) {
        const QList<QJsonObject> sent = m_standIn.bodiesOf(u"getPortalAuthedLink"_qs);
        QVERIFY(!sent.isEmpty());
        // The last getPortalAuthedLink request sent carries the path as its url parameter.
        QCOMPARE(sent.constLast().value(u"params"_qs).toObject().value(u"url"_qs).toString(),
                 u"services/vr_workplace"_qs);
    }
}

// The back end is gone before the run: each action still ends, the
// history with an error for its screen, the balance without a word.
void tst_PaymentActions::withoutABackEndBothActionsEnd()
{
    QObject receiver;
    auto *history = new IA_GetPaymentHistory;
    QPointer<IA_GetPaymentHistory> historyAlive(history);
    QList<ConnectionErrors::Type> errors;
    int lists = 0;
    connect(history, &IA_GetPaymentHistory::paymentHistoryReceived, &receiver, [&lists] { ++lists; });
    connect(history, &IA_GetPaymentHistory::error, &receiver,
            [&errors](ConnectionErrors::Type e) { errors << e; });
    // runOn gets nullptr as the back end, so the action runs with none.
    WebActionTesting::runOn(nullptr, history);
    QTRY_VERIFY_WITH_TIMEOUT(historyAlive.isNull(), kTimeoutMs);
    // The history still ends, with one UnknownError and no list.
    QCOMPARE(errors, QList<ConnectionErrors::Type>({ConnectionErrors::UnknownError}));
    QCOMPARE(lists, 0);

    auto *balance = new IA_BalanceRequester;
    QPointer<IA_BalanceRequester> balanceAlive(balance);
    int balances = 0;
    connect(balance, &IA_BalanceRequester::balance, &receiver, [&balances] { ++balances; });
    // The balance requester also gets no back end; it ends without emitting balance, and no error
    // is checked for it.
    WebActionTesting::runOn(nullptr, balance);
    QTRY_VERIFY_WITH_TIMEOUT(balanceAlive.isNull(), kTimeoutMs);
    QCOMPARE(balances, 0);
}

// Runs the tests under a QCoreApplication, without a GUI.
QTEST_GUILESS_MAIN(tst_PaymentActions)
#include "tst_paymentactions.moc"

// The payments page and the card-payment page: the amount that settles the
// debt, the payment history and the contract check come from the operator
// stand-in for a signed-in administrator; the payment link's page and the
// card page's watch for the gateway's hand-back are driven directly. No
// address ever leaves the test: a URL handler plays the browser, which no
// payment may reach.
#include "accountcheckcontractsigned.h"
#include "contactsscreentesting.h"
#include "getpaymentlink.h"
#include "paymentscardviewmodel.h"
#include "paymentsviewmodel.h"
#include "productapplicationsettings.h"
#include "requestcurrentaccount.h"
#include "sendsimpleevent.h"
#include "takenactions.h"
#include "wireframemain.h"

#include <QAbstractItemModelTester>
#include <QDesktopServices>
#include <QJsonArray>
#include <QSignalSpy>
#include <QTest>

using namespace Interactor::Action;
using namespace Qt::StringLiterals;
using ViewModel::Payments;
using WebApiTest::result;
using WebApiTest::rpcError;

namespace {

// Shares the action queue's timeout, so every QTRY wait here allows as long as the queue helpers
// do.
constexpr int kTimeoutMs = ActionQueueTesting::kTimeoutMs;
// Set as the signed-in account's personal account in initTestCase, so
// pageShowsAccountDebtAndHistory can expect the page to report exactly this value.
const QString kPersonalAccount = u"100200300"_s;

// Wraps the contract flag in a result envelope and encodes it as the integer 1 or 0, not as a JSON
// boolean.
QJsonObject contractSigned(bool isSigned)
{
    return result({{u"isContractSigned"_s, isSigned ? 1 : 0}});
}

// Builds the three answers the payments page asks for: the balance with need_pay and currency, a
// two-entry payment history, and the given contract answer. Cases that keep this history answer
// therefore see exactly two history rows.
QJsonObject account(double needPay, const QJsonObject &contract)
{
    // Two fixed moments, with the later one listed first in the history, so the rows carry known
    // timestamps that do not depend on the clock.
    const qint64 march = QDateTime(QDate(2026, 3, 14), QTime(12, 0)).toMSecsSinceEpoch();
    const qint64 april = QDateTime(QDate(2026, 4, 2), QTime(9, 30)).toMSecsSinceEpoch();
    return {{u"getAccountBalance"_s, result({{u"need_pay"_s, needPay}, {u"currency"_s, u"RUB"_s}})},
            {u"getPaymentHistory"_s,
             result({{u"paymentList"_s,
                      QJsonArray {QJsonObject {{u"amount"_s, 1500}, {u"payment_date"_s, april}},
                                  QJsonObject {{u"amount"_s, 700}, {u"payment_date"_s, march}}}}})},
            {u"getClientContractAndTestStatus"_s, contract}};
}

// The system's browser: takes the addresses handed to it.
class Browser : public QObject
{
    Q_OBJECT
public:
    // Every URL the desktop services handed to this object since the last clear. Cases compare its
    // size before and after to show that no payment reached the browser.
    QList<QUrl> opened;
public Q_SLOTS:
    // setUrlHandler finds this slot by its name, so it must stay a slot with this name and a QUrl
    // argument.
    void open(const QUrl &url) { opened << url; }
};

} // namespace

// One Company and one Browser live for the whole run, so every case shares the same signed-in
// account and the same URL handlers.
class tst_PaymentsScreens : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void pageShowsAccountDebtAndHistory_data();
    void pageShowsAccountDebtAndHistory();
    void historyFailureTellsTheNetwork();
    void cardPaymentChecks_data();
    void cardPaymentChecks();
    void cardPaymentOpensTheCardPage();
    void oneStartAndOneTabCheckAtATime();
    void amountLimits_data();
    void amountLimits();
    void backKeyRecordsTheAbortFirst();
    void walletPaymentIsUnavailableHere();
    void cardPageSpotsTheReturnPageOnce_data();
    void cardPageSpotsTheReturnPageOnce();
    void cardPaymentDoneReachesThePaymentsPage();

private:
    // Replaces the server's scenario with these method answers and returns whether it was
    // accepted. Cases call it before building a page, because a page is already loading as soon as
    // it is constructed.
    bool answer(const QJsonObject &methods)
    {
        return m_company.standIn.setScenario(ContactsScreenTesting::scenario(methods));
    }

    ContactsScreenTesting::Company m_company;
    Browser m_browser;
};

// The account description is assigned before start(), and the URL handlers are installed only
// after the company has started.
void tst_PaymentsScreens::initTestCase()
{
    m_company.describeAccount = [](Model::Accounts::Base &account) {
        account.setName(u"Company admin"_s);
        account.setPersonalAccount(kPersonalAccount);
    };
    QVERIFY(m_company.start());
    // Both schemes are routed to the Browser object, so any attempt to open a web address is
    // recorded and nothing is launched.
    QDesktopServices::setUrlHandler(u"https"_s, &m_browser, "open");
    QDesktopServices::setUrlHandler(u"http"_s, &m_browser, "open");
}

void tst_PaymentsScreens::cleanupTestCase()
{
    // The handlers are removed first; the worker thread is stopped next, and only if the owner
    // exists, within ten seconds.
    QDesktopServices::unsetUrlHandler(u"https"_s);
    QDesktopServices::unsetUrlHandler(u"http"_s);
    if (Interactor::Owner::exists())
        QVERIFY(Interactor::Owner::instance()->stopWorkerThread(std::chrono::seconds(10)));
    Platform::NetworkAccessibility::setImplFactory({});
}

// Each row pairs a raw debt with the amount the page should propose. 250.3 rounds up to 251. 20000
// is capped at the 15000 maximum. A credit of -40 and a debt of 12, both under the minimum, give
// the minimum of 100.
void tst_PaymentsScreens::pageShowsAccountDebtAndHistory_data()
{
    QTest::addColumn<double>("debt");
    QTest::addColumn<int>("due");
    QTest::newRow("fraction rounds up") << 250.3 << 251;
    QTest::newRow("above one payment") << 20000.0 << 15000;
    QTest::newRow("credit") << -40.0 << 100;
    QTest::newRow("small debt") << 12.0 << 100;
}

void tst_PaymentsScreens::pageShowsAccountDebtAndHistory()
{
    QFETCH(double, debt);
    QFETCH(int, due);
    QVERIFY(answer(account(debt, contractSigned(true))));
    Payments page;
    // The tester checks the history model's consistency while it loads and fills.
    QAbstractItemModelTester tester(page.paymentHistoryModel());
    QSignalSpy personal(&page, &Payments::personalAccountChanged);
    QSignalSpy needed(&page, &Payments::needPaymentChanged);
    // Loading is already true right after construction, before any answer has arrived.
    QVERIFY(page.historyLoading());
    QTRY_VERIFY_WITH_TIMEOUT(!page.historyLoading(), kTimeoutMs);
    // The proposed amount changes exactly once for each of these nonzero debts.
    QTRY_COMPARE_WITH_TIMEOUT(needed.size(), 1, kTimeoutMs);
    QCOMPARE(page.needPayment(), due);
    QTRY_COMPARE_WITH_TIMEOUT(page.personalAccount(), kPersonalAccount, kTimeoutMs);
    QCOMPARE(page.currency(), u"RUB"_s);
    QCOMPARE(page.paymentHistoryModel()->rowCount(), 2);
}

void tst_PaymentsScreens::historyFailureTellsTheNetwork()
{
    QJsonObject failing = account(0, contractSigned(true));
    // Only the history call fails, with balance 0 and a signed contract, so noNetworkErr can come
    // only from the history.
    failing.insert(u"getPaymentHistory"_s, rpcError(-32000, u"Internal error"_s));
    QVERIFY(answer(failing));
    Payments page;
    QSignalSpy network(&page, &Payments::noNetworkErr);
    // wait returns true once the signal arrives within the timeout.
    QVERIFY(network.wait(kTimeoutMs));
    QVERIFY(!page.historyLoading());
    QCOMPARE(page.paymentHistoryModel()->rowCount(), 0);
    // A first debt of 0 changes nothing.
    QVERIFY(ActionQueueTesting::drainQueue());
    QCOMPARE(page.needPayment(), 0);
}

// Each row names the single error signal expected. An unsigned contract gives only signedErr, even
// for 15001, which on its own would fail validation. 15001 and 99 lie outside 100..15000 and give
// validationErr. A server error on the contract check gives connectionErr.
void tst_PaymentsScreens::cardPaymentChecks_data()
{
    QTest::addColumn<QJsonObject>("contract");
    QTest::addColumn<int>("amount");
    QTest::addColumn<QString>("outcome");
    QTest::newRow("unsigned") << contractSigned(false) << 15001 << u"signed"_s;
    QTest::newRow("too much") << contractSigned(true) << 15001 << u"validation"_s;
    QTest::newRow("too little") << contractSigned(true) << 99 << u"validation"_s;
    QTest::newRow("server error") << rpcError(-32000, u"Internal error"_s) << 500 << u"connection"_s;
}

void tst_PaymentsScreens::cardPaymentChecks()
{
    QFETCH(QJsonObject, contract);
    QFETCH(int, amount);
    QFETCH(QString, outcome);
    QVERIFY(answer(account(0, contract)));
    Payments page;
    QSignalSpy signedError(&page, &Payments::signedErr);
    QSignalSpy validation(&page, &Payments::validationErr);
    QSignalSpy connection(&page, &Payments::connectionErr);
    // The browser count is taken as a snapshot, so the final check only concerns what this case
    // added.
    const int opened = int(m_browser.opened.size());
    page.showPaymentsCardClicked(amount);
    // busy is set as soon as the click is handled.
    QVERIFY(page.busy());
    QTRY_VERIFY_WITH_TIMEOUT(!page.busy(), kTimeoutMs);
    QCOMPARE(signedError.size(), outcome == u"signed"_s ? 1 : 0);
    QCOMPARE(validation.size(), outcome == u"validation"_s ? 1 : 0);
    QCOMPARE(connection.size(), outcome == u"connection"_s ? 1 : 0);
    // Draining the queue lets any late action run before the browser count is compared.
    QVERIFY(ActionQueueTesting::drainQueue());
    QCOMPARE(m_browser.opened.size(), opened);
}

// Nothing is answered through the scenario here. TakenActions records the actions the page queues,
// and emitting their signals delivers each answer directly.
void tst_PaymentsScreens::cardPaymentOpensTheCardPage()
{
    Payments page;
    TakenActions taken(&page);
    QSignalSpy pushed(&page, &Payments::pushPageToStackOnce);
    page.showPaymentsCardClicked(500);
    // A signed contract clears busy at once, while the link request is still outstanding.
    Q_EMIT taken.last<IA_AccountCheckContractSigned>()->checked(true);
    QVERIFY(!page.busy());
    // The link request exists only after the contract check has reported signed.
    IA_GetPaymentLink *link = taken.last<IA_GetPaymentLink>();
    QVERIFY(link);
    // Cleared here so that the isEmpty checks below cover only this case.
    m_browser.opened.clear();
    const QString address = u"https://pay.example.invalid/pay?Amount=500.00&OrderId=1"_s;
    Q_EMIT link->paymentLink(address);
    // The gateway's page opens in the window's card page, once, and never
    // in the browser, where the program would not see it return.
    QCOMPARE(pushed.size(), 1);
    // The pushed page is given as a QML source, a property map carrying webUrl, and an object
    // name.
    QCOMPARE(pushed.first().at(0).toString(), u"qrc:/qml/views/PaymentsCardView.qml"_s);
    QCOMPARE(pushed.first().at(1).toMap().value(u"webUrl"_s).toString(), address);
    QCOMPARE(pushed.first().at(2).toString(), u"paymentsCardPage"_s);
    QVERIFY(m_browser.opened.isEmpty());
    // A failed link shows nothing and opens nothing.
    page.showPaymentsCardClicked(500);
    Q_EMIT taken.last<IA_AccountCheckContractSigned>()->checked(true);
    Q_EMIT taken.last<IA_GetPaymentLink>()->failed();
    QCOMPARE(pushed.size(), 1);
    QVERIFY(m_browser.opened.isEmpty());
}

// While the first check is outstanding, a second card click and a platform-pay click add no
// contract check. A NoNetworkError answer emits noNetworkErr once and clears busy.
void tst_PaymentsScreens::oneStartAndOneTabCheckAtATime()
{
    Payments page;
    TakenActions taken(&page);
    page.showPaymentsCardClicked(500);
    page.showPaymentsCardClicked(500);
    page.showPlatformPayClicked(500);
    QCOMPARE(taken.count<IA_AccountCheckContractSigned>(), 1);
    QSignalSpy network(&page, &Payments::noNetworkErr);
    Q_EMIT taken.last<IA_AccountCheckContractSigned>()->error(ConnectionErrors::NoNetworkError);
    QCOMPARE(network.size(), 1);
    QVERIFY(!page.busy());

    QSignalSpy signedError(&page, &Payments::signedErr);
    // Tab 1 starts a check, and clicking it again while that check is pending adds none. The count
    // of 2 includes the earlier card check.
    page.tabClicked(1);
    page.tabClicked(1);
    QCOMPARE(taken.count<IA_AccountCheckContractSigned>(), 2);
    Q_EMIT taken.last<IA_AccountCheckContractSigned>()->checked(false);
    QCOMPARE(signedError.size(), 1);
    // Once the answer has arrived, clicking tab 1 again starts a fresh check, which makes the
    // count 3.
    page.tabClicked(1);
    QCOMPARE(taken.count<IA_AccountCheckContractSigned>(), 3);
    // The user left the tab before the answer: nothing to tell.
    page.tabClicked(0);
    Q_EMIT taken.last<IA_AccountCheckContractSigned>()->checked(false);
    QCOMPARE(signedError.size(), 1);
}

// Outside developer mode the minimum is 100: 50 becomes 100, 20000 becomes 15000, and amounts in
// range stay as they are. In developer mode the minimum is 1, so 0 becomes 1.
void tst_PaymentsScreens::amountLimits_data()
{
    QTest::addColumn<bool>("developerMode");
    QTest::addColumn<int>("amount");
    QTest::addColumn<int>("corrected");
    QTest::newRow("below the minimum") << false << 50 << 100;
    QTest::newRow("within") << false << 700 << 700;
    QTest::newRow("the maximum") << false << 15000 << 15000;
    QTest::newRow("above the maximum") << false << 20000 << 15000;
    QTest::newRow("developer, nothing") << true << 0 << 1;
}

void tst_PaymentsScreens::amountLimits()
{
    QFETCH(bool, developerMode);
    QFETCH(int, amount);
    QFETCH(int, corrected);
    auto *settings = ProductApplicationSettings::instance();
    // The current zone is saved so it can be restored right after the page is built.
    const QString zone = settings->getCurrentZoneId();
    if (developerMode) {
        // The first compiled-in zone that has the developer switch on.
        for (const QJsonValue &candidate : settings->zones()) {
            settings->setCurrentZoneId(
                candidate.toObject().value(ProductApplicationSettings::zoneIdKey()).toString());
            if (settings->pBoolValueP(ProductApplicationSettings::DeveloperMode))
                break;
        }
        QVERIFY(settings->pBoolValueP(ProductApplicationSettings::DeveloperMode));
    }
    Payments page;
    // The zone is restored before the checks, so the comparison expects the page to keep the
    // minimum it read when it was built.
    settings->setCurrentZoneId(zone);
    QCOMPARE(page.getMinimalAmount(), developerMode ? 1 : 100);
    QCOMPARE(page.correctAmount(amount), corrected);
}

void tst_PaymentsScreens::backKeyRecordsTheAbortFirst()
{
    Payments page;
    TakenActions taken(&page);
    QStringList order;
    connect(&page, &Payments::backKey, this, [&order] { order << u"backKey"_s; });
    connect(&page, &Payments::hideMe, this, [&order] { order << u"hideMe"_s; });
    // Both inqueueAction overloads are connected, since the event may come through either one.
    // Only IA_SendSimpleEvent adds its numeric name to the order.
    connect(&page, qOverload<InteractorBase *>(&ViewModel::Base::inqueueAction), this,
            [&order](InteractorBase *action) {
                if (auto *event = qobject_cast<IA_SendSimpleEvent *>(action))
                    order << QString::number(int(event->name()));
            });
    connect(&page, qOverload<Interactor::Action::Base *>(&ViewModel::Base::inqueueAction), this,
            [&order](Interactor::Action::Base *action) {
                if (auto *event = qobject_cast<IA_SendSimpleEvent *>(action))
                    order << QString::number(int(event->name()));
            });
    // The expected order is PaymentAborted, then PaymentClosed, then backKey, then hideMe.
    QVERIFY(page.backKeyPressed());
    QCOMPARE(order,
             (QStringList {QString::number(SimpleEventData::PaymentAborted),
                           QString::number(SimpleEventData::PaymentClosed), u"backKey"_s, u"hideMe"_s}));
}

// After a signed contract the page requests the current account. Delivering that account emits
// platformPayUnavailable once and clears busy.
void tst_PaymentsScreens::walletPaymentIsUnavailableHere()
{
    Payments page;
    TakenActions taken(&page);
    QSignalSpy unavailable(&page, &Payments::platformPayUnavailable);
    page.showPlatformPayClicked(500);
    Q_EMIT taken.last<IA_AccountCheckContractSigned>()->checked(true);
    auto account = Model::Accounts::AccountPtr_t::create();
    account->setName(u"Company admin"_s);
    account->setLogin(u"admin@company.ru"_s);
    Q_EMIT taken.last<IA_RequestCurrentAccount>()->currentAccount(account);
    QCOMPARE(unavailable.size(), 1);
    QVERIFY(!page.busy());
}

// A row is done only when the returnUrl query parameter's host matches the expected return host.
// The match holds in any position among the parameters, in any letter case and after
// percent-decoding. The host appearing only in the path, or as the start of a longer host, does
// not count.
void tst_PaymentsScreens::cardPageSpotsTheReturnPageOnce_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("done");
    const QString gateway = u"https://secure.payonline.invalid/pay/"_s;
    QTest::newRow("no return address") << gateway + u"?OrderId=1&Amount=5"_s << false;
    QTest::newRow("return address first")
        << gateway + u"?returnUrl=https://business.zel.invalid/ok"_s << true;
    QTest::newRow("return address later")
        << gateway + u"?OrderId=1&returnUrl=https://business.zel.invalid/ok"_s << true;
    QTest::newRow("capital letters") << gateway + u"?OrderId=1&returnUrl=https://BUSINESS.Zel.Invalid/ok"_s
                                     << true;
    QTest::newRow("encoded") << gateway + u"?returnUrl=https%3A%2F%2Fbusiness.zel.invalid%2Fok"_s << true;
    QTest::newRow("host only mentioned")
        << gateway + u"?returnUrl=https://evil.invalid/business.zel.invalid"_s << false;
    QTest::newRow("look-alike host") << gateway + u"?returnUrl=https://business.zel.invalid.evil.invalid/"_s
                                     << false;
}

void tst_PaymentsScreens::cardPageSpotsTheReturnPageOnce()
{
    QFETCH(QString, url);
    QFETCH(bool, done);
    ViewModel::PaymentsCard page;
    QSignalSpy changed(&page, &ViewModel::PaymentsCard::paymentDoneChanged);
    page.checkUrl(url);
    // The same address is checked twice, so paymentDone may change, and paymentDoneChanged fire,
    // at most once.
    page.checkUrl(url);
    QCOMPARE(page.paymentDone(), done);
    QCOMPARE(changed.size(), done ? 1 : 0);
    QSignalSpy back(&page, &ViewModel::PaymentsCard::backKey);
    QSignalSpy hide(&page, &ViewModel::PaymentsCard::hideMe);
    // Whether the payment is done or not, the back key emits backKey and never hideMe.
    QVERIFY(page.backKeyPressed());
    QCOMPARE(back.size(), 1);
    QCOMPARE(hide.size(), 0);
}

// The test makes no connection between the two pages, yet a return seen by the card page emits
// paySuccess on the payments page at once, without any wait.
void tst_PaymentsScreens::cardPaymentDoneReachesThePaymentsPage()
{
    Payments payments;
    QSignalSpy success(&payments, &Payments::paySuccess);
    ViewModel::PaymentsCard card;
    card.checkUrl(u"https://secure.payonline.invalid/?a=1&returnUrl=https://business.zel.invalid/ok"_s);
    QCOMPARE(success.size(), 1);
}

// QTEST_MAIN creates the application and runs the private slots in the order they are declared.
// The moc include is needed because the Q_OBJECT classes are defined in this file.
QTEST_MAIN(tst_PaymentsScreens)
#include "tst_paymentsscreens.moc"

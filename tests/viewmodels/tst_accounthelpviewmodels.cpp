// The account page's, the support page's and the help pages' view models
// over the real queue and facade: the current account they read, the states
// they load, the contract deadline, their navigation and their back key.
#include "../interactor/actionqueuetesting.h"
#include "accountinfoviewmodel.h"
#include "accountsmodel.h"
#include "callsignalsobserver.h"
#include "databasethreadservice.h"
#include "helppagesviewmodels.h"
#include "supportviewmodel.h"
#include "testenvironment.h"
#include "typeregistratorprocessor.h"
#include "voicelinemodel.h"
#include "wireframemain.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

using Account = Model::Accounts::Base;

namespace {

// A stored record with id 7, a verified kind and a credit juridical customer; its personal account
// "771234567" and the credit_limit 15000 in accountInfo are what the pages read back, the latter
// as the text "15000".
Model::Accounts::AccountPtr_t account(Account::Type type, const QString &name, const QDateTime &created)
{
    auto record = Model::Accounts::AccountPtr_t::create();
    record->setId(7);
    record->setKind(Account::VERIFIED);
    record->setLogin(QStringLiteral("anna@company.ru"));
    record->setName(name);
    record->setType(type);
    record->setCustomerType(Account::CUSTOMER_JURIDICAL_CREDIT);
    record->setPersonalAccount(QStringLiteral("771234567"));
    record->setCreationTimestamp(created);
    record->setAccountInfo(QJsonObject {{QStringLiteral("scheme_type"), QStringLiteral("credit")},
                                        {QStringLiteral("credit_limit"), 15000}});
    return record;
}

// Makes record the facade's current account, as a sign-in would; none
// without one.
bool makeCurrent(const Model::Accounts::AccountPtr_t &record)
{
    // onFacade reports whether the lambda ran; callers wrap it in QVERIFY.
    return ActionQueueTesting::onFacade([record](Interactor::Interactor &facade) {
        AccountsModel &accounts = facade.accountsModel();
        // A null record empties the list and sets the current index to -1, so no account is
        // current.
        accounts.setItems(record ? Model::Accounts::AccountPtrList_t {record}
                                 : Model::Accounts::AccountPtrList_t {});
        accounts.setCurrentIndex(record ? 0 : -1);
    });
}

} // namespace

class tst_AccountHelpViewModels : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void contractDeadlineCountsCalendarDays_data();
    void contractDeadlineCountsCalendarDays();
    void accountPageReadsTheCurrentAccount();
    void accountPageLoadsUntilAllThreeArrive();
    void accountPageNavigates();
    void supportFollowsTheAccountSwitch();
    void helpPagesTakeTheBackKey();
    void chatPageLeavesForEveryNewCall();
};

void tst_AccountHelpViewModels::initTestCase()
{
    // Fails early unless the home directory is isolated.
    QVERIFY(TestEnvironment::homeIsIsolated());
    // The version that helpPagesTakeTheBackKey expects ViewModel::About to show.
    QCoreApplication::setApplicationVersion(QStringLiteral("5.24.0.1"));
    // Registers every type before any view model is made, then destroys the registrator instance.
    TypeRegistratorProcessor::instance()->RegisterAllTypes();
    TypeRegistratorProcessor::destroy();
}

void tst_AccountHelpViewModels::cleanupTestCase()
{
    // The worker thread exists only if some test created the facade; stopping it gets ten seconds
    // and must succeed.
    if (Interactor::Owner::exists())
        QVERIFY(Interactor::Owner::instance()->stopWorkerThread(std::chrono::seconds(10)));
    // As the program ends: the database thread goes before the application
    // object, whose end would otherwise close that thread's connection under it.
    DatabaseThreadService::release();
}

void tst_AccountHelpViewModels::contractDeadlineCountsCalendarDays_data()
{
    QTest::addColumn<QDateTime>("created");
    QTest::addColumn<int>("daysLeft");
    // A fixed now, 2026-03-10 09:00, is passed to daysLeft so the rows do not depend on the clock.
    const QDateTime now(QDate(2026, 3, 10), QTime(9, 0));
    // The creation day itself leaves 20 days; the time of day is ignored, as 00:05 and 09:00 fall
    // on the same date.
    QTest::newRow("earlier today") << QDateTime(QDate(2026, 3, 10), QTime(0, 5)) << 20;
    QTest::newRow("19 days ago") << now.addDays(-19) << 1;
    // From February 18 to March 10, 2026 is 10 + 10 = 20 calendar days, so even at 23:59 this date
    // has 0 days left.
    QTest::newRow("20 days ago: the last day") << QDateTime(QDate(2026, 2, 18), QTime(23, 59)) << 0;
    // A date past the deadline and a missing creation time both give -1.
    QTest::newRow("25 days ago") << now.addDays(-25) << -1;
    QTest::newRow("no creation time") << QDateTime() << -1;
}

void tst_AccountHelpViewModels::contractDeadlineCountsCalendarDays()
{
    QFETCH(QDateTime, created);
    QFETCH(int, daysLeft);
    QCOMPARE(ViewModel::AccountInfo::daysLeft(created, QDateTime(QDate(2026, 3, 10), QTime(9, 0))), daysLeft);
}

void tst_AccountHelpViewModels::accountPageReadsTheCurrentAccount()
{
    // Nineteen days before the real clock, so daysLeftToSignContract comes out 1, as in the "19
    // days ago" row.
    const QDateTime created = QDateTime::currentDateTime().addDays(-19);
    QVERIFY(makeCurrent(account(Account::USER_TYPE_ADMIN, QStringLiteral("Anna Petrova"), created)));
    ViewModel::AccountInfo page;
    QSignalSpy loading(&page, &ViewModel::AccountInfo::loadingChanged);
    // Before the queue has delivered the account, the page shows its defaults: Bought, no creation
    // date, -1 days.
    QCOMPARE(page.phoneNumberState(), AccountController::Bought);
    QVERIFY(page.creationDate().isEmpty());
    QCOMPARE(page.daysLeftToSignContract(), -1);
    // The account arrives through the queue, so the test waits for it.
    QTRY_COMPARE_WITH_TIMEOUT(page.personalAccount(), QStringLiteral("771234567"),
                              ActionQueueTesting::kTimeoutMs);
    QCOMPARE(page.customerType(), Account::CUSTOMER_JURIDICAL_CREDIT);
    QCOMPARE(page.creationDate(), created.toString(QStringLiteral("dd.MM.yyyy")));
    QCOMPARE(page.daysLeftToSignContract(), 1);
    QCOMPARE(page.schemeType(), QStringLiteral("credit"));
    QCOMPARE(page.creditLimit(), QStringLiteral("15000"));
    // At least one loading change happened while the account arrived.
    QVERIFY(loading.count() >= 1);

    // A change of the account list reads the account again.
    auto renamed = account(Account::USER_TYPE_ADMIN, QStringLiteral("Anna Petrova"), created);
    // Same id 7 with a new personal account; makeCurrent replaces the list, and the page must pick
    // up the new value.
    renamed->setPersonalAccount(QStringLiteral("779999999"));
    QVERIFY(makeCurrent(renamed));
    QTRY_COMPARE_WITH_TIMEOUT(page.personalAccount(), QStringLiteral("779999999"),
                              ActionQueueTesting::kTimeoutMs);
}

void tst_AccountHelpViewModels::accountPageLoadsUntilAllThreeArrive()
{
    // With no current account, nothing the page reads on start finishes the load.
    QVERIFY(makeCurrent({}));
    ViewModel::AccountInfo page;
    // Drained before the spies exist, so the page's start-up work does not show in their counts.
    QVERIFY(ActionQueueTesting::drainQueue());
    QSignalSpy status(&page, &ViewModel::AccountInfo::customerStatusChanged);
    QSignalSpy loading(&page, &ViewModel::AccountInfo::loadingChanged);
    QSignalSpy numberState(&page, &ViewModel::AccountInfo::phoneNumberStateChanged);

    // An account not stored, or not yet named, tells nothing.
    auto unnamed = account(Account::USER_TYPE_USER, QString(), QDateTime());
    // The first call has an empty name; after setId(-1) the second has no stored id; neither
    // finishes the load.
    page.readAccount(unnamed);
    unnamed->setId(-1);
    page.readAccount(unnamed);
    page.onCustomerStatus(AccountController::CS_Updating);
    page.onPhoneNumberState(AccountController::UnknownPhoneNumber);
    // Still loading after CS_Updating and UnknownPhoneNumber.
    QVERIFY(page.loading());

    // A status delivered twice counts as loaded each time but changes once.
    const int statusChanges = status.count();
    const int loadingChanges = loading.count();
    page.onCustomerStatus(AccountController::CS_Active);
    page.onCustomerStatus(AccountController::CS_Active);
    QCOMPARE(status.count(), statusChanges + 1);
    QCOMPARE(loading.count(), loadingChanges + 2);
    const int numberChanges = numberState.count();
    page.onPhoneNumberState(AccountController::NotBought);
    page.onPhoneNumberState(AccountController::NotBought);
    QCOMPARE(numberState.count(), numberChanges + 1);
    QCOMPARE(numberState.constLast().at(0).value<AccountController::PhoneNumberState>(),
             AccountController::NotBought);
    QVERIFY(page.loading());
    const int before = loading.count();
    // The named, stored account comes last: loading turns false with exactly one change, and the
    // status and number state delivered earlier are kept.
    page.readAccount(account(Account::USER_TYPE_USER, QStringLiteral("Ivan"), QDateTime()));
    QVERIFY(!page.loading());
    QCOMPARE(loading.count(), before + 1);
    QCOMPARE(page.customerStatus(), AccountController::CS_Active);
    QCOMPARE(page.phoneNumberState(), AccountController::NotBought);
}

void tst_AccountHelpViewModels::accountPageNavigates()
{
    ViewModel::AccountInfo page;
    auto *router = WireFrame::Main::instance();
    QSignalSpy numbers(router, &WireFrame::Main::startPhoneSelection);
    QSignalSpy portal(router, &WireFrame::Main::openWebPortal);
    QSignalSpy pop(router, &WireFrame::Main::popFromStack);
    QSignalSpy backKey(&page, &ViewModel::AccountInfo::backKey);
    // The page's own signals reach the router: showPnoneNumbers as startPhoneSelection, and
    // openWebPortal with its argument unchanged.
    Q_EMIT page.showPnoneNumbers();
    Q_EMIT page.openWebPortal(QStringLiteral("contract"));
    QCOMPARE(numbers.count(), 1);
    QCOMPARE(portal.at(0).at(0).toString(), QStringLiteral("contract"));
    // The back key is handled (true), announced once on the page and pops one screen.
    QVERIFY(page.backKeyPressed());
    QCOMPARE(backKey.count(), 1);
    QCOMPARE(pop.count(), 1);
}

void tst_AccountHelpViewModels::supportFollowsTheAccountSwitch()
{
    QVERIFY(makeCurrent(account(Account::USER_TYPE_USER, QStringLiteral("Ivan"), QDateTime())));
    ViewModel::Support support;
    QSignalSpy admin(&support, &ViewModel::Support::isAdminChanged);
    // Drained so that Support has read the current account before the checks.
    QVERIFY(ActionQueueTesting::drainQueue());
    QVERIFY(!support.isAdmin());
    QCOMPARE(support.personalAccount(), QStringLiteral("771234567"));

    QVERIFY(makeCurrent(account(Account::USER_TYPE_ADMIN, QStringLiteral("Anna"), QDateTime())));
    QTRY_VERIFY_WITH_TIMEOUT(support.isAdmin(), ActionQueueTesting::kTimeoutMs);
    // Exactly one change for the user-to-admin switch.
    QCOMPARE(admin.count(), 1);

    support.copyPersonalAccountToClipboard();
    // The personal account read earlier is copied unchanged.
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("771234567"));

    // The network check answers whatever the machine's state is, once.
    QSignalSpy connection(&support, &ViewModel::Support::connectionRequestCallback);
    support.requestConnectionState();
    QTRY_COMPARE_WITH_TIMEOUT(connection.count(), 1, ActionQueueTesting::kTimeoutMs);
    // Still one answer after the queue is drained: no second reply follows.
    QVERIFY(ActionQueueTesting::drainQueue());
    QCOMPARE(connection.count(), 1);
}

void tst_AccountHelpViewModels::helpPagesTakeTheBackKey()
{
    auto *router = WireFrame::Main::instance();
    // One spy covers all three pages, so the pop count grows 1, 2, 3.
    QSignalSpy pop(router, &WireFrame::Main::popFromStack);
    ViewModel::About about;
    QCOMPARE(about.version(), QStringLiteral("5.24.0.1"));
    QSignalSpy aboutBack(&about, &ViewModel::About::backKey);
    QVERIFY(about.backKeyPressed());
    // About pops the page without emitting backKey, unlike FAQ and Support below.
    QCOMPARE(aboutBack.count(), 0);
    QCOMPARE(pop.count(), 1);

    ViewModel::FAQ faq;
    QSignalSpy faqBack(&faq, &ViewModel::FAQ::backKey);
    QVERIFY(faq.backKeyPressed());
    QCOMPARE(faqBack.count(), 1);
    QCOMPARE(pop.count(), 2);

    ViewModel::Support support;
    QSignalSpy supportBack(&support, &ViewModel::Support::backKey);
    QVERIFY(support.backKeyPressed());
    QCOMPARE(supportBack.count(), 1);
    QCOMPARE(pop.count(), 3);
}

void tst_AccountHelpViewModels::chatPageLeavesForEveryNewCall()
{
    ViewModel::AutoFAQ chat;
    QSignalSpy newCall(&chat, &ViewModel::AutoFAQ::newCallAppeared);
    QSignalSpy pop(WireFrame::Main::instance(), &WireFrame::Main::popFromStack);
    auto *observer = CallSignalsObserver::instance();
    // Ids "1" and "2" give +7495200001 and +7495200002; both flags are false and both strings
    // empty.
    const auto call = [](const QString &id) {
        return CallDescription(id, PhoneNumberString(QStringLiteral("+749520000%1").arg(id)), false, false,
                               QString(), QString());
    };
    Q_EMIT observer->callTryCalling(call(QStringLiteral("1")));
    // The page reacts later, so each call is awaited before the next is emitted.
    QTRY_COMPARE_WITH_TIMEOUT(newCall.count(), 1, ActionQueueTesting::kTimeoutMs);
    Q_EMIT observer->callTryCalling(call(QStringLiteral("2")));
    QTRY_COMPARE_WITH_TIMEOUT(newCall.count(), 2, ActionQueueTesting::kTimeoutMs);
    // Both calls appear as voice lines.
    QCOMPARE(chat.voiceLines()->rowCount(), 2);
    QVERIFY(chat.backKeyPressed());
    // One pop after both calls and the back key.
    QCOMPARE(pop.count(), 1);
}

// Creates the application object the tests run under, which the clipboard check needs.
QTEST_MAIN(tst_AccountHelpViewModels)
#include "tst_accounthelpviewmodels.moc"

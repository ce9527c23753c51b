// The company's numbers screens: the numbers overview, the lists of one
// kind, the purchase and the description form. The lists come from the
// operator stand-in through the real queue for a signed-in administrator on
// credit; the purchase's and the deletion's own logic is driven by answering
// the actions the screens hand over.
#include "addadditionalnumbertocustomer.h"
#include "buynumberviewmodel.h"
#include "contactsscreentesting.h"
#include "deleteadditionalnumberfromcustomer.h"
#include "editnumberviewmodel.h"
#include "getcustomernumberlist.h"
#include "getnewnumberlistwhithprice.h"
#include "getnumbercodesregions.h"
#include "getnumberlist.h"
#include "manualtimer.h"
#include "numberformatter.h"
#include "numbersviewmodel.h"
#include "purchasednumbersmodel.h"
#include "requestcurrentaccount.h"
#include "restoreadditionalnumberoncustomer.h"
#include "servicenumbersviewmodel.h"
#include "servicephonenumbersmodel.h"
#include "takenactions.h"
#include "wireframemain.h"

#include <QAbstractItemModelTester>
#include <QJsonArray>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace Interactor::Action;
using namespace Qt::StringLiterals;
using WebApiTest::result;
using WebApiTest::rpcError;

namespace {

// The same timeout the queue helpers use, so waits here match the drains.
constexpr int kTimeoutMs = ActionQueueTesting::kTimeoutMs;

// One number record as the list methods return it: the name is "Office " plus the number, the
// description is empty, and the fee is 150 RUB. The status defaults to "active".
QJsonObject entry(const QString &number, const QString &type, const QString &status = u"active"_s)
{
    return {{u"number"_s, number},
            {u"name"_s, u"Office "_s + number},
            {u"status"_s, status},
            {u"ctype"_s, type},
            {u"description"_s, QString()},
            {u"license_fee"_s,
             QJsonObject {{u"price"_s, QJsonObject {{u"value"_s, 150}, {u"currency"_s, u"RUB"_s}}}}}};
}

// Wraps the records under numberList in a successful result, which is the shape each list method
// answers with.
QJsonObject listOf(const QJsonArray &numbers)
{
    return result({{u"numberList"_s, numbers}});
}

// The company's numbers at the stand-in: two landline ones (one of a
// sub-type whose name holds "DID"), a toll-free and a mobile one.
QJsonObject companyNumbers()
{
    // Maps each method name to its reply. Deletion and restoration both answer success true, which
    // the reload checks build on.
    return {{u"getFreeNumberList"_s, listOf({entry(u"88001230100"_s, u"Free"_s)})},
            {u"getDIDNumberList"_s,
             listOf({entry(u"74951230301"_s, u"DID"_s), entry(u"74951230302"_s, u"DIDGOLD"_s)})},
            {u"getDEFNumberList"_s, listOf({entry(u"79031230400"_s, u"DEF"_s)})},
            {u"deleteAdditionalNumberFromCustomer"_s, result({{u"success"_s, true}})},
            {u"restoreAdditionalNumberOnCustomer"_s, result({{u"success"_s, true}})}};
}

// Reads DefinedNumberValueRole from column 0 of each row, keeping the model's row order.
QStringList numbersIn(const QAbstractItemModel *model)
{
    QStringList numbers;
    for (int row = 0; row < model->rowCount(); ++row)
        numbers << model->index(row, 0).data(PurchasedNumbersModel::DefinedNumberValueRole).toString();
    return numbers;
}

// Builds priced offers in the given order; the purchase selects the first one by default.
NewNumber::NewNumberList offers(const QStringList &numbers)
{
    NewNumber::NewNumberList list;
    for (const QString &number : numbers)
        list << NewNumber::NewNumberPtr::create(number, u"gold"_s, Money(300, Money::RUB),
                                                Money(1000, Money::RUB), Money(0, Money::RUB));
    return list;
}

} // namespace

class tst_NumbersScreens : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void numbersOverviewLoadsAndSplitsByKind();
    void aFailedReloadKeepsTheNumbersShown();
    void deletingAndRestoringReloadTheList();
    void theAccountsOwnNumberIsRefusedLocally_data();
    void theAccountsOwnNumberIsRefusedLocally();
    void deletionWithoutAnAccountEndsTheBusyState();
    void deletionIsDueOnTheFirstOfNextMonth_data();
    void deletionIsDueOnTheFirstOfNextMonth();
    void buyButtonsOpenThePurchaseOfTheirKind();
    void serviceNumberListOfEachKind_data();
    void serviceNumberListOfEachKind();
    void serviceNumberDeletionDisablesTheRowUntilReloaded();
    void purchaseChoosesARegionAndOffers();
    void purchaseIsToldAfterTheDelayAndRefreshesEveryList();
    void purchaseFailuresAndSecondTaps();
    void descriptionForm();

private:
    // Replaces the whole scenario; every later request gets an answer from these methods.
    bool answer(const QJsonObject &methods)
    {
        return m_company.standIn.setScenario(ContactsScreenTesting::scenario(methods));
    }
    // Counts the requests the server has seen for a method. The counts add up over the whole run,
    // so cases compare against a value taken before they act.
    int countOf(const QString &method) const { return int(m_company.standIn.bodiesOf(method).size()); }

    ContactsScreenTesting::Company m_company;
};

void tst_NumbersScreens::initTestCase()
{
    // Set before start, so the account the company signs in with carries this name and customer
    // type.
    m_company.describeAccount = [](Model::Accounts::Base &account) {
        account.setName(u"Company admin"_s);
        account.setCustomerType(Model::Accounts::Base::CUSTOMER_JURIDICAL_CREDIT);
    };
    QVERIFY(m_company.start());
    QVERIFY(answer(companyNumbers()));
}

void tst_NumbersScreens::cleanupTestCase()
{
    // The worker thread is stopped only if an owner was ever created, and is given at most ten
    // seconds.
    if (Interactor::Owner::exists())
        QVERIFY(Interactor::Owner::instance()->stopWorkerThread(std::chrono::seconds(10)));
    // Resets the network accessibility factory, so no factory set for this run is left behind.
    Platform::NetworkAccessibility::setImplFactory({});
}

void tst_NumbersScreens::numbersOverviewLoadsAndSplitsByKind()
{
    // The screen starts loading on its own; the case only waits for numbersReloaded.
    ViewModel::Numbers screen;
    // The model testers check every change the load makes to these models for consistency.
    QAbstractItemModelTester all(screen.allNumbersModel());
    QAbstractItemModelTester landline(screen.landlineModel());
    QSignalSpy reloaded(&screen, &ViewModel::Numbers::numbersReloaded);
    QVERIFY(reloaded.wait(kTimeoutMs));
    QVERIFY(!screen.busy());
    QVERIFY(!screen.reloadingNumbers());
    QVERIFY(!screen.loadFailed());
    QVERIFY(screen.showMobileNumbers());
    // 4 rows: one toll-free, two landline and one mobile.
    QCOMPARE(screen.allNumbersModel()->rowCount(), 4);
    // A type that merely holds "DID" counts as landline.
    QCOMPARE(numbersIn(screen.landlineModel()), (QStringList {u"74951230301"_s, u"74951230302"_s}));
    QCOMPARE(numbersIn(screen.tollFreeModel()), QStringList {u"88001230100"_s});
    QCOMPARE(numbersIn(screen.mobileModel()), QStringList {u"79031230400"_s});

    // The purchase of any number reloads the overview through the router.
    Q_EMIT WireFrame::Main::instance()->requestCustomerNumbers();
    // busy is set at once, when the router's signal arrives, not only later when the reload
    // starts.
    QVERIFY(screen.busy());
    QVERIFY(reloaded.wait(kTimeoutMs));
    // 2 emissions: the load on construction plus the reload.
    QCOMPARE(reloaded.size(), 2);
}

void tst_NumbersScreens::aFailedReloadKeepsTheNumbersShown()
{
    ViewModel::Numbers screen;
    QSignalSpy reloaded(&screen, &ViewModel::Numbers::numbersReloaded);
    QVERIFY(reloaded.wait(kTimeoutMs));
    QCOMPARE(screen.allNumbersModel()->rowCount(), 4);

    QJsonObject failing = companyNumbers();
    // Only one of the three list methods fails; the case checks that this one failure marks the
    // whole load as failed.
    failing.insert(u"getDIDNumberList"_s, rpcError(-32000, u"Internal error"_s));
    QVERIFY(answer(failing));
    QSignalSpy failed(&screen, &ViewModel::Numbers::loadFailedChanged);
    screen.loadNumbers();
    QVERIFY(reloaded.wait(kTimeoutMs));
    QVERIFY(screen.loadFailed());
    QCOMPARE(failed.size(), 1);
    QVERIFY(!screen.busy());
    // The rows from the last good load are kept: still 4 in all and 2 landline.
    QCOMPARE(screen.allNumbersModel()->rowCount(), 4);
    QCOMPARE(screen.landlineModel()->rowCount(), 2);

    // With every method answering again, the next load clears loadFailed.
    QVERIFY(answer(companyNumbers()));
    screen.loadNumbers();
    QVERIFY(reloaded.wait(kTimeoutMs));
    QVERIFY(!screen.loadFailed());
}

void tst_NumbersScreens::deletingAndRestoringReloadTheList()
{
    ViewModel::Numbers screen;
    QSignalSpy reloaded(&screen, &ViewModel::Numbers::numbersReloaded);
    QVERIFY(reloaded.wait(kTimeoutMs));
    // Baselines, because the counts add up across cases.
    const int deletions = countOf(u"deleteAdditionalNumberFromCustomer"_s);
    const int lists = countOf(u"getDIDNumberList"_s);

    screen.deleteNumber(u"74951230302"_s);
    QVERIFY(screen.busy());
    QVERIFY(reloaded.wait(kTimeoutMs));
    QCOMPARE(countOf(u"deleteAdditionalNumberFromCustomer"_s), deletions + 1);
    // A successful deletion is followed by one more request for the landline list, which is the
    // reload.
    QCOMPARE(countOf(u"getDIDNumberList"_s), lists + 1);
    QVERIFY(!screen.busy());

    const int restorations = countOf(u"restoreAdditionalNumberOnCustomer"_s);
    // A restore is given the number's type along with the number, and it also ends in a reload.
    screen.restoreNumber(u"74951230302"_s, u"DID"_s);
    QVERIFY(reloaded.wait(kTimeoutMs));
    QCOMPARE(countOf(u"restoreAdditionalNumberOnCustomer"_s), restorations + 1);

    // A refused deletion only ends the busy state.
    QJsonObject refusing = companyNumbers();
    // The server answers, but with success false.
    refusing.insert(u"deleteAdditionalNumberFromCustomer"_s, result({{u"success"_s, false}}));
    QVERIFY(answer(refusing));
    const int reloads = int(reloaded.size());
    screen.deleteNumber(u"74951230301"_s);
    QVERIFY(screen.busy());
    // busy ends asynchronously, once the refusal has come back.
    QTRY_VERIFY_WITH_TIMEOUT(!screen.busy(), kTimeoutMs);
    // The drain lets any reload that might have been queued run before the count is compared.
    QVERIFY(ActionQueueTesting::drainQueue());
    // The scenario is restored before the comparison, so a failing QCOMPARE does not leave the
    // refusing scenario behind for later cases.
    QVERIFY(answer(companyNumbers()));
    QCOMPARE(reloaded.size(), reloads);
}

void tst_NumbersScreens::theAccountsOwnNumberIsRefusedLocally_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<bool>("refused");
    // Only the number exactly as stored on the account is refused locally; the comparison is
    // textual.
    QTest::newRow("as stored") << ContactsScreenTesting::kClientNumber << true;
    // mid(1) drops the first character, and that is enough for the number to go to the server.
    QTest::newRow("without plus") << ContactsScreenTesting::kClientNumber.mid(1) << false;
    QTest::newRow("with blanks") << u"+7 916 111 22 33"_s << false;
}

void tst_NumbersScreens::theAccountsOwnNumberIsRefusedLocally()
{
    QFETCH(QString, number);
    QFETCH(bool, refused);
    ViewModel::Numbers screen;
    QSignalSpy reloaded(&screen, &ViewModel::Numbers::numbersReloaded);
    QVERIFY(reloaded.wait(kTimeoutMs));
    QSignalSpy defined(&screen, &ViewModel::Numbers::deletingDefinedNumber);
    const int deletions = countOf(u"deleteAdditionalNumberFromCustomer"_s);
    screen.deleteNumber(number);
    if (refused) {
        // A local refusal is reported through deletingDefinedNumber, and no deletion request
        // reaches the server.
        QVERIFY(defined.wait(kTimeoutMs));
        QVERIFY(!screen.busy());
        QVERIFY(ActionQueueTesting::drainQueue());
    } else {
        QVERIFY(reloaded.wait(kTimeoutMs));
        QCOMPARE(defined.size(), 0);
    }
    // The deletion count grows by 0 or 1, depending on whether the row expects a refusal.
    QCOMPARE(countOf(u"deleteAdditionalNumberFromCustomer"_s), deletions + (refused ? 0 : 1));
}

void tst_NumbersScreens::deletionWithoutAnAccountEndsTheBusyState()
{
    ViewModel::Numbers screen;
    // The screen's actions are collected here so the case can answer them itself.
    TakenActions taken(&screen);
    screen.deleteNumber(u"74951230301"_s);
    QVERIFY(screen.busy());
    // A deletion first asks for the current account before anything else.
    IA_RequestCurrentAccount *request = taken.last<IA_RequestCurrentAccount>();
    QVERIFY(request);
    // Answering that there is no account must end busy, and no deletion is queued.
    Q_EMIT request->empty();
    QVERIFY(!screen.busy());
    QCOMPARE(taken.count<IA_DeleteAdditionalNumberFromCustomer>(), 0);
}

void tst_NumbersScreens::deletionIsDueOnTheFirstOfNextMonth_data()
{
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<QDateTime>("due");
    // A time late on the last day of a month gives midnight at the start of the next month.
    QTest::newRow("end of January") << QDateTime(QDate(2026, 1, 31), QTime(23, 30))
                                    << QDateTime(QDate(2026, 2, 1), QTime(0, 0));
    // In December the due time rolls over into January of the next year.
    QTest::newRow("December") << QDateTime(QDate(2026, 12, 12), QTime(10, 0))
                              << QDateTime(QDate(2027, 1, 1), QTime(0, 0));
    // Even exactly midnight on the first of a month gives the first of the following month, never
    // the same instant.
    QTest::newRow("first of a month")
        << QDateTime(QDate(2026, 3, 1), QTime(0, 0)) << QDateTime(QDate(2026, 4, 1), QTime(0, 0));
}

void tst_NumbersScreens::deletionIsDueOnTheFirstOfNextMonth()
{
    QFETCH(QDateTime, now);
    QFETCH(QDateTime, due);
    // The due time is compared as seconds since the epoch.
    QCOMPARE(ViewModel::Numbers::deletionTimeAfter(now), due.toSecsSinceEpoch());
}

void tst_NumbersScreens::buyButtonsOpenThePurchaseOfTheirKind()
{
    ViewModel::Numbers screen;
    QSignalSpy pushed(&screen, &ViewModel::Base::pushPageToStack);
    // Landline, toll-free and mobile are pushed in that order, so the type each page gets matches
    // the loop index i below.
    screen.buyLandlineNumber();
    screen.buyTollFreeNumber();
    screen.buyMobileNumber();
    QCOMPARE(pushed.size(), 3);
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(pushed.at(i).at(0).toString(), u"qrc:/qml/views/BuyNumberView.qml"_s);
        QCOMPARE(pushed.at(i).at(1).toMap().value(u"type"_s), QVariant(i));
    }
    QSignalSpy back(&screen, &ViewModel::Numbers::backKey);
    QSignalSpy hide(&screen, &ViewModel::Numbers::hideMe);
    // The back key is handled: backKeyPressed returns true, and both backKey and hideMe are
    // emitted once.
    QVERIFY(screen.backKeyPressed());
    QCOMPARE(back.size(), 1);
    QCOMPARE(hide.size(), 1);
}

void tst_NumbersScreens::serviceNumberListOfEachKind_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("method");
    QTest::addColumn<QString>("first");
    // Each row pairs a kind with the list method its screen asks and a number that method returns.
    QTest::newRow("toll-free") << int(JsonRpcApi::Free) << u"getFreeNumberList"_s << u"88001230100"_s;
    QTest::newRow("city") << int(JsonRpcApi::DID) << u"getDIDNumberList"_s << u"74951230301"_s;
    QTest::newRow("mobile") << int(JsonRpcApi::DEF) << u"getDEFNumberList"_s << u"79031230400"_s;
}

void tst_NumbersScreens::serviceNumberListOfEachKind()
{
    QFETCH(int, kind);
    QFETCH(QString, method);
    QFETCH(QString, first);
    std::unique_ptr<ViewModel::ServiceNumbers> screen;
    // The baseline is taken before the screen is built, because the screen asks for its list in
    // its constructor.
    const int asked = countOf(method);
    if (kind == JsonRpcApi::Free)
        screen = std::make_unique<ViewModel::Service8800Numbers>();
    else if (kind == JsonRpcApi::DID)
        screen = std::make_unique<ViewModel::ServiceCityNumbers>();
    else
        screen = std::make_unique<ViewModel::ServiceMobileNumbers>();
    QAbstractItemModelTester tester(screen->numbersModel());
    // loading is already true right after construction.
    QVERIFY(screen->loading());
    QTRY_VERIFY_WITH_TIMEOUT(!screen->loading(), kTimeoutMs);
    // Exactly one request for this kind's list.
    QCOMPARE(countOf(method), asked + 1);
    QVERIFY(screen->numbersModel()->rowCount() >= 1);
    QStringList shown;
    for (int row = 0; row < screen->numbersModel()->rowCount(); ++row)
        shown << screen->numbersModel()->index(row, 0).data(ServicePhoneNumbersModel::roleNumber).toString();
    // Checked with contains rather than equality; on failure the message shows the numbers the
    // model holds.
    QVERIFY2(shown.contains(first), qPrintable(shown.join(u',')));

    QSignalSpy pushed(screen.get(), &ViewModel::Base::pushPageToStack);
    screen->showBuyNumberView();
    QCOMPARE(pushed.size(), 1);
    // The purchase page opened from this screen gets this screen's kind as its type.
    QCOMPARE(pushed.first().at(1).toMap().value(u"type"_s), QVariant(kind));
}

void tst_NumbersScreens::serviceNumberDeletionDisablesTheRowUntilReloaded()
{
    ViewModel::ServiceCityNumbers screen;
    // The initial load is finished first, so the actions collected below come only from the
    // deletion.
    QTRY_VERIFY_WITH_TIMEOUT(!screen.loading(), kTimeoutMs);
    QSignalSpy failed(&screen, &ViewModel::ServiceNumbers::error);
    TakenActions taken(&screen);
    // The row being deleted is marked through roleDeleating until the list is loaded again.
    screen.deletePhoneNumber(u"74951230301"_s);
    QAbstractItemModel *model = screen.numbersModel();
    bool disabled = false;
    for (int row = 0; row < model->rowCount(); ++row) {
        const QModelIndex index = model->index(row, 0);
        if (index.data(ServicePhoneNumbersModel::roleNumber).toString() == u"74951230301"_s)
            disabled = index.data(ServicePhoneNumbersModel::roleDeleating).toBool();
    }
    QVERIFY(disabled);
    auto *removal = taken.last<IA_DeleteAdditionalNumberFromCustomer>();
    QVERIFY(removal);
    // A finished deletion starts a reload, so loading becomes true and one list action is queued.
    Q_EMIT removal->finished();
    QVERIFY(screen.loading());
    QCOMPARE(taken.count<IA_GetNumberList>(), 1);
    // A failed reload stops loading and emits error once.
    Q_EMIT taken.last<IA_GetNumberList>()->error();
    QVERIFY(!screen.loading());
    QCOMPARE(failed.size(), 1);

    screen.restorePhoneNumber(u"74951230301"_s);
    Q_EMIT taken.last<IA_RestoreAdditionalNumberOnCustomer>()->finished();
    // A finished restore also reloads, which makes two list actions in all.
    QCOMPARE(taken.count<IA_GetNumberList>(), 2);
}

void tst_NumbersScreens::purchaseChoosesARegionAndOffers()
{
    ViewModel::BuyNumber purchase;
    TakenActions taken(&purchase);
    QAbstractItemModelTester tester(purchase.phonesModel());
    QSignalSpy regions(&purchase, &ViewModel::BuyNumber::regionsModelChanged);
    purchase.updateData(JsonRpcApi::DID);
    QVERIFY(purchase.loadingRegions());
    // updateData first asks for the regions of the kind it is given.
    QCOMPARE(taken.count<IA_GetNumberCodesRegions>(), 1);
    // Before any offer there is nothing to buy.
    QCOMPARE(purchase.selectedPhone(), QString());
    // With no offer selected, buyPhone queues nothing.
    purchase.buyPhone();
    QCOMPARE(taken.count<IA_AddAdditionalNumberToCustomer>(), 0);

    // The regions arrive as code and name pairs, in this order.
    Q_EMIT taken.last<IA_GetNumberCodesRegions>()->received(
        {{u"495"_s, u"Moscow"_s}, {u"812"_s, u"Saint Petersburg"_s}, {u"843"_s, u"Kazan"_s}});
    QVERIFY(!purchase.loadingRegions());
    QCOMPARE(regions.size(), 1);
    // The names are kept in the order they were received.
    QCOMPARE(purchase.regionsModel(), (QStringList {u"Moscow"_s, u"Saint Petersburg"_s, u"Kazan"_s}));
    // The first region offered, whatever order a hash would give.
    QCOMPARE(purchase.selectedRegion(), u"Moscow"_s);
    QVERIFY(purchase.loadingPhones());
    QCOMPARE(taken.count<IA_GetNewNumberListWhithPrice>(), 1);
    // The offers are asked for by the region's code, not its name.
    QCOMPARE(taken.last<IA_GetNewNumberListWhithPrice>()->regionCode(), u"495"_s);
    Q_EMIT taken.last<IA_GetNewNumberListWhithPrice>()->finished(
        offers({u"74951110001"_s, u"74951110002"_s}));
    QVERIFY(!purchase.loadingPhones());
    QCOMPARE(purchase.phonesModel()->rowCount(), 2);
    // The first offer is selected as soon as the offers arrive.
    QCOMPARE(purchase.selectedPhone(), u"74951110001"_s);

    // Choosing a region loads nothing until the page asks; a region the user
    // chose stays chosen when the regions are loaded again.
    purchase.setSelectedRegion(u"Kazan"_s);
    // Setting the region alone queues no new request for offers.
    QCOMPARE(taken.count<IA_GetNewNumberListWhithPrice>(), 1);
    purchase.requestPhones();
    // requestPhones uses Kazan's code.
    QCOMPARE(taken.last<IA_GetNewNumberListWhithPrice>()->regionCode(), u"843"_s);
    purchase.updateData(JsonRpcApi::DID);
    Q_EMIT taken.last<IA_GetNumberCodesRegions>()->received(
        {{u"495"_s, u"Moscow"_s}, {u"843"_s, u"Kazan"_s}});
    // Kazan stays selected because it is in the new list.
    QCOMPARE(purchase.selectedRegion(), u"Kazan"_s);

    // No regions at all: nothing chosen, and offers are still asked for.
    purchase.updateData(JsonRpcApi::Free);
    Q_EMIT taken.last<IA_GetNumberCodesRegions>()->received({});
    QCOMPARE(purchase.selectedRegion(), QString());
    // 4 requests: the first one, the one after requestPhones, the one after the second region
    // load, and this one with no region.
    QCOMPARE(taken.count<IA_GetNewNumberListWhithPrice>(), 4);
    QCOMPARE(taken.last<IA_GetNewNumberListWhithPrice>()->regionCode(), QString());

    // A failed region load tells the page and stops the spinner.
    QSignalSpy failed(&purchase, &ViewModel::BuyNumber::connectionError);
    purchase.updateData(JsonRpcApi::DID);
    // The error type given by the region action is passed on unchanged through connectionError.
    Q_EMIT taken.last<IA_GetNumberCodesRegions>()->error(ConnectionErrors::NoNetworkError);
    QCOMPARE(failed.size(), 1);
    QCOMPARE(failed.first().first().value<ConnectionErrors::Type>(), ConnectionErrors::NoNetworkError);
    QVERIFY(!purchase.loadingRegions());
    // And so does a failed offer load.
    purchase.requestPhones();
    // An offer error carries no type, but it still emits connectionError and ends loadingPhones.
    Q_EMIT taken.last<IA_GetNewNumberListWhithPrice>()->error();
    QCOMPARE(failed.size(), 2);
    QVERIFY(!purchase.loadingPhones());
}

void tst_NumbersScreens::purchaseIsToldAfterTheDelayAndRefreshesEveryList()
{
    ViewModel::ServiceCityNumbers openList;
    QTRY_VERIFY_WITH_TIMEOUT(!openList.loading(), kTimeoutMs);
    // Collected only after the list has loaded, so any later list action comes from the purchase.
    TakenActions listActions(&openList);

    ViewModel::BuyNumber purchase;
    ManualTimer successPause;
    // The manual timer replaces the success pause, so the case can fire it by hand.
    purchase.setSuccessTimer(successPause.timer());
    TakenActions taken(&purchase);
    purchase.updateData(JsonRpcApi::DID);
    Q_EMIT taken.last<IA_GetNumberCodesRegions>()->received({{u"495"_s, u"Moscow"_s}});
    QCOMPARE(purchase.regionsModel(), QStringList {u"Moscow"_s});
    QCOMPARE(taken.last<IA_GetNewNumberListWhithPrice>()->regionCode(), u"495"_s);
    Q_EMIT taken.last<IA_GetNewNumberListWhithPrice>()->finished(
        offers({u"74951110001"_s, u"74951110002"_s}));
    // Index 1 selects the second offer.
    purchase.setSelectedPhoneIndex(1);
    QCOMPARE(purchase.selectedPhone(), u"74951110002"_s);

    QSignalSpy success(WireFrame::Main::instance(), &WireFrame::Main::pushSuccessPage);
    purchase.buyPhone();
    QVERIFY(purchase.buyingNumberInProgress());
    QCOMPARE(taken.count<IA_AddAdditionalNumberToCustomer>(), 1);
    // A finished purchase does not end buyingNumberInProgress by itself.
    Q_EMIT taken.last<IA_AddAdditionalNumberToCustomer>()->finished();
    // Still buying until the number had time to appear.
    QVERIFY(purchase.buyingNumberInProgress());
    // Exactly one pause is requested, and it lasts four seconds.
    QCOMPARE(successPause.pauses(), QList<std::chrono::milliseconds> {std::chrono::seconds(4)});
    // Events are processed so that a success page sent without waiting for the pause would show up
    // now.
    QCoreApplication::processEvents();
    QCOMPARE(success.size(), 0);
    // Firing the pause is what pushes the success page and ends the purchase.
    QVERIFY(successPause.runNext());
    QTRY_COMPARE_WITH_TIMEOUT(success.size(), 1, kTimeoutMs);
    QVERIFY(!purchase.buyingNumberInProgress());
    QCOMPARE(success.first().at(0).toString(), u"The phone number is reserved!"_s);
    const QString shown = NumberFormatter().format(u"74951110002"_s);
    // The formatted number differs from the raw digits, so the text check below can only pass with
    // the formatted form.
    QVERIFY(shown != u"74951110002"_s);
    QCOMPARE(success.first().at(1).toString(),
             u"We have reserved the number\n%1\nfor your account"_s.arg(shown));
    QCOMPARE(success.first().at(2).toString(), u"Number will be available within a few minutes"_s);
    // The open list of landline numbers asked again.
    QCOMPARE(listActions.count<IA_GetNumberList>(), 1);
}

void tst_NumbersScreens::purchaseFailuresAndSecondTaps()
{
    ViewModel::BuyNumber purchase;
    TakenActions taken(&purchase);
    purchase.updateData(JsonRpcApi::Free);
    // The single region received is selected and its code is used to request offers.
    Q_EMIT taken.last<IA_GetNumberCodesRegions>()->received({{u"800"_s, u"Russia"_s}});
    QCOMPARE(purchase.selectedRegion(), u"Russia"_s);
    QCOMPARE(taken.last<IA_GetNewNumberListWhithPrice>()->regionCode(), u"800"_s);
    Q_EMIT taken.last<IA_GetNewNumberListWhithPrice>()->finished(offers({u"88001110001"_s}));

    QSignalSpy failed(&purchase, &ViewModel::BuyNumber::connectionError);
    purchase.buyPhone();
    // A second tap while the first purchase runs buys nothing more.
    purchase.buyPhone();
    // Only the first tap queued a purchase.
    QCOMPARE(taken.count<IA_AddAdditionalNumberToCustomer>(), 1);
    // A purchase error with no type is reported as UnknownError, and the purchase is no longer in
    // progress.
    Q_EMIT taken.last<IA_AddAdditionalNumberToCustomer>()->error();
    QVERIFY(!purchase.buyingNumberInProgress());
    QCOMPARE(failed.size(), 1);
    QCOMPARE(failed.first().first().value<ConnectionErrors::Type>(), ConnectionErrors::UnknownError);
    // After the failure the user may try again.
    purchase.buyPhone();
    // After the failure a new tap queues a second purchase.
    QCOMPARE(taken.count<IA_AddAdditionalNumberToCustomer>(), 2);

    // An index past the single offer leaves no phone selected.
    purchase.setSelectedPhoneIndex(5);
    QCOMPARE(purchase.selectedPhone(), QString());
    QVERIFY(purchase.backKeyPressed());
}

void tst_NumbersScreens::descriptionForm()
{
    ViewModel::EditNumber form;
    QSignalSpy changed(&form, &ViewModel::EditNumber::descriptionChanged);
    QSignalSpy saving(&form, &ViewModel::EditNumber::savingChanged);
    QSignalSpy saved(&form, &ViewModel::EditNumber::saved);
    QSignalSpy back(&form, &ViewModel::EditNumber::backKey);
    QSignalSpy hide(&form, &ViewModel::EditNumber::hideMe);
    // Setting the same description twice emits one change; a change in letter case counts as a new
    // value.
    form.setDescription(u"Reception"_s);
    form.setDescription(u"Reception"_s);
    QCOMPARE(changed.size(), 1);
    form.setDescription(u"reception"_s);
    QCOMPARE(changed.size(), 2);
    form.save(u"74951230301"_s, u"reception"_s);
    QVERIFY(!form.saving());
    QCOMPARE(saving.size(), 0);
    QCOMPARE(saved.size(), 0);
    // This form emits backKey but not hideMe, unlike the numbers overview, which emits both.
    QVERIFY(form.backKeyPressed());
    QCOMPARE(back.size(), 1);
    QCOMPARE(hide.size(), 0);
}

QTEST_MAIN(tst_NumbersScreens)
#include "tst_numbersscreens.moc"

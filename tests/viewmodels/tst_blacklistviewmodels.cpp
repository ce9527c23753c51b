// The blacklist screens' view models over the answers of the actions they
// queue (played here by emitting the actions' signals): which lists the
// blacklist page asks for and shows, adding a caller to the chosen numbers,
// and reading and unlocking one number's blacklist.
#include "../interactor/actionqueuetesting.h"
#include "accountbase.h"
#include "accountsmodel.h"
#include "addtoblacklistbynumbers.h"
#include "blacklistfornumberviewmodel.h"
#include "blacklistnumbersmodel.h"
#include "blacklistviewmodel.h"
#include "getblacklistbynumber.h"
#include "getcustomernumberlist.h"
#include "interactorowner.h"
#include "purchasednumbersforblacklistmodel.h"
#include "removefromblacklistbynumber.h"
#include "requestcurrentaccount.h"
#include "takenactions.h"

#include <QAbstractItemModelTester>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <vector>

using namespace ActionQueueTesting;
using namespace Interactor::Action;
using ViewModel::BlackList;
using ViewModel::BlacklistForNumber;

namespace {

using Taken = TakenActions;

// Builds one company number as the number list answer carries it; status defaults to active. Going
// by numbersByKind, ctype DID lands in the landline list, Free in the toll-free list and DEF in
// the mobile list.
QJsonObject entry(const QString &number, const QString &kind, const QString &status = u"active"_qs)
{
    return {{u"number"_qs, number}, {u"ctype"_qs, kind}, {u"status"_qs, status}};
}

// Two landline numbers, one toll-free, one mobile and one that is not active.
const QJsonArray kCompanyNumbers {entry(u"74951230101"_qs, u"DID"_qs), entry(u"88001230102"_qs, u"Free"_qs),
                                  entry(u"79161230103"_qs, u"DEF"_qs), entry(u"74951230104"_qs, u"DID"_qs),
                                  entry(u"74951230105"_qs, u"DID"_qs, u"adding"_qs)};

// Reads column 0 of every row through the number role, in row order, so the comparisons check the
// order of the list as well as its content.
QStringList numbersOf(const QAbstractItemModel *model)
{
    QStringList numbers;
    for (int row = 0; row < model->rowCount(); ++row)
        numbers << model->index(row, 0)
                       .data(PurchasedNumbersForBlacklistModel::DefinedNumberValueRole)
                       .toString();
    return numbers;
}

// Same walk as numbersOf, but through the mask role of a per-number blacklist model.
QStringList masksOf(const QAbstractItemModel *model)
{
    QStringList masks;
    for (int row = 0; row < model->rowCount(); ++row)
        masks << model->index(row, 0).data(BlacklistNumbersModel::MaskRole).toString();
    return masks;
}

// A blacklist page whose account and number list have arrived.
struct LoadedPage
{
    // Asks for the number list and answers the last queued list request at once with the given
    // numbers, so each case starts from a filled page without waiting.
    explicit LoadedPage(const QJsonArray &numbers = kCompanyNumbers)
        : taken(&page)
    {
        page.loadNumbers();
        Q_EMIT taken.last<IA_GetCustomerNumberList>()->success(numbers);
    }

    // page is declared before taken: members are built in declaration order, so the page exists
    // before taken is pointed at it, and taken is destroyed before the page.
    BlackList page;
    Taken taken;
};

} // namespace

// QTest runs each private slot in declaration order, feeding a slot once per row of its _data
// slot.
class tst_BlacklistViewModels : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanupTestCase();
    void mobileNumbersOnlyForCustomersOnCredit_data();
    void mobileNumbersOnlyForCustomersOnCredit();
    void numbersByKind();
    void failedNumberListLeavesEmptyLists();
    void addingToTheChosenNumbers_data();
    void addingToTheChosenNumbers();
    void aFailedAddKeepsThePageAndTheChoice();
    void aNumberOpensItsBlacklist();
    void perNumberPageStartsBusyAndLoads();
    void loadErrorIsTold();
    void swipeRemoval_data();
    void swipeRemoval();
    void removingTheChosenMasks_data();
    void removingTheChosenMasks();
    void backKeyClosesEitherPage();
};

// Stops the worker thread only when an interactor owner was made during the run. The QVERIFY fails
// the run if the thread has not stopped within ten seconds.
void tst_BlacklistViewModels::cleanupTestCase()
{
    if (Interactor::Owner::exists())
        QVERIFY(Interactor::Owner::instance()->stopWorkerThread(std::chrono::seconds(10)));
}

// Only an account on credit shows mobile numbers; the juridical and unknown customer types hide
// them.
void tst_BlacklistViewModels::mobileNumbersOnlyForCustomersOnCredit_data()
{
    QTest::addColumn<int>("customerType");
    QTest::addColumn<bool>("mobile");
    QTest::newRow("on credit") << int(Model::Accounts::Base::CUSTOMER_JURIDICAL_CREDIT) << true;
    QTest::newRow("juridical") << int(Model::Accounts::Base::CUSTOMER_JURIDICAL) << false;
    QTest::newRow("unknown") << int(Model::Accounts::Base::CUSTOMER_UNKNOWN) << false;
}

void tst_BlacklistViewModels::mobileNumbersOnlyForCustomersOnCredit()
{
    QFETCH(int, customerType);
    QFETCH(bool, mobile);
    // The facade persists across rows. The account is added and made current only when none is
    // current, so later rows reuse the one account and only change its customer type.
    QVERIFY(onFacade([customerType](Interactor::Interactor &facade) {
        AccountsModel &accounts = facade.accountsModel();
        if (!accounts.currentItemCopy()) {
            auto made = Model::Accounts::AccountPtr_t::create();
            made->setId(1);
            made->setLogin(u"admin@company.test"_qs);
            accounts.add(made);
            accounts.setCurrentIndex(accounts.rowCount() - 1);
        }
        // The customer type is set on a copy and written back through edit, so the accounts model
        // learns of the change.
        const Model::Accounts::AccountPtr_t copy = accounts.currentItemCopy();
        copy->setCustomerType(Model::Accounts::Base::CustomerType(customerType));
        accounts.edit(copy);
    }));
    // The page asks for the account itself; the number list it then asks
    // for is taken here.
    BlackList page;
    Taken taken(&page);
    QSignalSpy reloading(&page, &BlackList::reloadingNumbersChanged);
    // The page asks for the account first, so the list request only appears later and has to be
    // waited for.
    QTRY_VERIFY_WITH_TIMEOUT(taken.last<IA_GetCustomerNumberList>(), kTimeoutMs);
    // Before the list arrives the page already knows from the account whether to show mobiles, and
    // counts as reloading and busy.
    QCOMPARE(page.showMobileNumbers(), mobile);
    QVERIFY(page.reloadingNumbers());
    QVERIFY(page.busy());
    Q_EMIT taken.last<IA_GetCustomerNumberList>()->success(kCompanyNumbers);
    QVERIFY(!page.reloadingNumbers());
    QVERIFY(!page.busy());
    // Two changes: reloading switched on when the request went out and off when it was answered.
    QCOMPARE(reloading.size(), 2);
    // Answering the request sends no further list request.
    QCOMPARE(taken.all<IA_GetCustomerNumberList>().size(), 1);
}

// The entry with status adding appears in no list, and each list keeps the order of the answer.
void tst_BlacklistViewModels::numbersByKind()
{
    LoadedPage loaded;
    // Watches the landline model for inconsistent row signals while it is filled and the choice
    // changes.
    QAbstractItemModelTester landlineTester(loaded.page.landlineModel());
    QCOMPARE(numbersOf(loaded.page.allNumbersModel()),
             QStringList({u"74951230101"_qs, u"88001230102"_qs, u"79161230103"_qs, u"74951230104"_qs}));
    QCOMPARE(numbersOf(loaded.page.landlineModel()), QStringList({u"74951230101"_qs, u"74951230104"_qs}));
    QCOMPARE(numbersOf(loaded.page.tollFreeModel()), QStringList({u"88001230102"_qs}));
    QCOMPARE(numbersOf(loaded.page.mobileModel()), QStringList({u"79161230103"_qs}));
    // Choosing keeps the rows where they are.
    loaded.page.selectNumber(u"74951230101"_qs);
    QCOMPARE(numbersOf(loaded.page.landlineModel()), QStringList({u"74951230101"_qs, u"74951230104"_qs}));
    // Numbers start chosen, so selectNumber toggles the first landline off; its row reads as not
    // selected.
    QVERIFY(!loaded.page.landlineModel()
                 ->index(0, 0)
                 .data(PurchasedNumbersForBlacklistModel::DefinedNumberSelectedRole)
                 .toBool());
}

// A failed reload after a good one empties every list rather than keeping the old rows.
void tst_BlacklistViewModels::failedNumberListLeavesEmptyLists()
{
    BlackList page;
    Taken taken(&page);
    page.loadNumbers();
    Q_EMIT taken.last<IA_GetCustomerNumberList>()->success(kCompanyNumbers);
    // Four rows, not five: the number still being added is left out.
    QCOMPARE(page.allNumbersModel()->rowCount(), 4);
    QSignalSpy models(&page, &BlackList::modelChanged);
    page.loadNumbers();
    Q_EMIT taken.last<IA_GetCustomerNumberList>()->error(ConnectionErrors::NoNetworkError);
    // One modelChanged for the emptying, not one per list.
    QCOMPARE(models.size(), 1);
    for (const QAbstractItemModel *model :
         {page.allNumbersModel(), page.landlineModel(), page.tollFreeModel(), page.mobileModel()})
        QCOMPARE(model->rowCount(), 0);
    QVERIFY(!page.reloadingNumbers());
    QVERIFY(!page.busy());
}

// deselect names the numbers toggled off before saving. sent is what is left, in list order:
// deselecting 74951230101 and 79161230103 of four leaves 88001230102 and 74951230104.
void tst_BlacklistViewModels::addingToTheChosenNumbers_data()
{
    QTest::addColumn<QStringList>("deselect");
    QTest::addColumn<QStringList>("sent");
    QTest::newRow("all") << QStringList()
                         << QStringList(
                                {u"74951230101"_qs, u"88001230102"_qs, u"79161230103"_qs, u"74951230104"_qs});
    QTest::newRow("two of four") << QStringList({u"74951230101"_qs, u"79161230103"_qs})
                                 << QStringList({u"88001230102"_qs, u"74951230104"_qs});
    // The page offers no button then; the request still goes out.
    QTest::newRow("none") << QStringList(
        {u"74951230101"_qs, u"88001230102"_qs, u"79161230103"_qs, u"74951230104"_qs})
                          << QStringList();
}

void tst_BlacklistViewModels::addingToTheChosenNumbers()
{
    QFETCH(QStringList, deselect);
    QFETCH(QStringList, sent);
    LoadedPage loaded;
    for (const QString &number : std::as_const(deselect))
        loaded.page.selectNumber(number);
    // The page may hide only after the add succeeds, so the spy is attached before the request
    // goes out.
    QSignalSpy hidden(&loaded.page, &BlackList::hideMe);
    loaded.page.saveBlacklistMaskForSelectedNumbers(u"+79035554433"_qs);
    // busy stays set from the request until its answer.
    QVERIFY(loaded.page.busy());
    auto *add = loaded.taken.last<IA_AddToBlackListByNumbers>();
    QVERIFY(add);
    QCOMPARE(add->mask(), u"+79035554433"_qs);
    QCOMPARE(add->numbers(), sent);
    QCOMPARE(hidden.size(), 0);
    // Success clears busy and hides the page once.
    Q_EMIT add->success();
    QVERIFY(!loaded.page.busy());
    QCOMPARE(hidden.size(), 1);
}

void tst_BlacklistViewModels::aFailedAddKeepsThePageAndTheChoice()
{
    LoadedPage loaded;
    loaded.page.selectNumber(u"88001230102"_qs);
    QSignalSpy hidden(&loaded.page, &BlackList::hideMe);
    QSignalSpy failed(&loaded.page, &BlackList::networkErrorAddToBlacklist);
    loaded.page.saveBlacklistMaskForSelectedNumbers(u"101"_qs);
    // The error carries a connection error, a server code and a message. The page's signal passes
    // on only the code and the message.
    Q_EMIT loaded.taken.last<IA_AddToBlackListByNumbers>()->error(ConnectionErrors::UnknownError, -32000,
                                                                  u"Number not found"_qs);
    QCOMPARE(failed.size(), 1);
    QCOMPARE(failed.first().at(0).toInt(), -32000);
    QCOMPARE(failed.first().at(1).toString(), u"Number not found"_qs);
    // On failure the page stays open, busy is cleared, and the toll-free number stays unchosen
    // while the other three stay chosen.
    QCOMPARE(hidden.size(), 0);
    QVERIFY(!loaded.page.busy());
    auto *numbers = qobject_cast<PurchasedNumbersForBlacklistModel *>(loaded.page.allNumbersModel());
    QCOMPARE(numbers->selectedNumbers(),
             QList<QString>({u"74951230101"_qs, u"79161230103"_qs, u"74951230104"_qs}));
    // A retry sends the same again.
    loaded.page.saveBlacklistMaskForSelectedNumbers(u"101"_qs);
    // A retry queues a new request instead of reusing the failed one.
    QCOMPARE(loaded.taken.all<IA_AddToBlackListByNumbers>().size(), 2);
    QCOMPARE(loaded.taken.last<IA_AddToBlackListByNumbers>()->numbers(), numbers->selectedNumbers());
}

void tst_BlacklistViewModels::aNumberOpensItsBlacklist()
{
    BlackList page;
    QSignalSpy pushed(&page, &BlackList::pushPageToStack);
    page.editBlacklist(u"74951230101"_qs);
    QCOMPARE(pushed.size(), 1);
    // The signal's first argument is the QML page to push, and the second a map holding the number
    // the page opens for.
    QCOMPARE(pushed.first().at(0).toString(), u"qrc:/qml/views/NumberBlacklistView.qml"_qs);
    QCOMPARE(pushed.first().at(1).toMap(), QVariantMap({{u"number"_qs, u"74951230101"_qs}}));
}

void tst_BlacklistViewModels::perNumberPageStartsBusyAndLoads()
{
    BlacklistForNumber page;
    Taken taken(&page);
    QAbstractItemModelTester tester(page.blacklistModel());
    // A per-number page counts as busy from construction, before any load is asked for.
    QVERIFY(page.busy());
    page.loadBlacklist(u"74951230101"_qs);
    auto *read = taken.last<IA_GetBlackListByNumber>();
    QVERIFY(read);
    QCOMPARE(read->number(), u"74951230101"_qs);
    // The success answer lists the masks, and the model shows them in that order.
    Q_EMIT read->success({u"+74950000001"_qs, u"8800*"_qs});
    QVERIFY(!page.busy());
    QCOMPARE(masksOf(page.blacklistModel()), QStringList({u"+74950000001"_qs, u"8800*"_qs}));
}

void tst_BlacklistViewModels::loadErrorIsTold()
{
    BlacklistForNumber page;
    Taken taken(&page);
    QSignalSpy failed(&page, &BlacklistForNumber::networkErrorLoadBlacklist);
    page.loadBlacklist(u"74951230101"_qs);
    // An error with code 0 and an empty message is still reported, with those values.
    Q_EMIT taken.last<IA_GetBlackListByNumber>()->error(ConnectionErrors::NoNetworkError, 0, QString());
    QCOMPARE(failed.size(), 1);
    QCOMPARE(failed.first().at(0).toInt(), 0);
    QVERIFY(failed.first().at(1).toString().isEmpty());
    QVERIFY(!page.busy());
}

void tst_BlacklistViewModels::swipeRemoval_data()
{
    QTest::addColumn<bool>("succeeds");
    QTest::newRow("removed") << true;
    QTest::newRow("refused") << false;
}

// Swipe removals remove one mask each and mark only their own row. They never touch busy, so other
// rows stay usable meanwhile.
void tst_BlacklistViewModels::swipeRemoval()
{
    QFETCH(bool, succeeds);
    BlacklistForNumber page;
    Taken taken(&page);
    page.loadBlacklist(u"74951230101"_qs);
    Q_EMIT taken.last<IA_GetBlackListByNumber>()->success({u"101"_qs, u"102"_qs, u"103"_qs});
    QSignalSpy busy(&page, &BlacklistForNumber::busyChanged);
    QSignalSpy failed(&page, &BlacklistForNumber::networkErrorRemoveMask);
    const QAbstractItemModel *model = page.blacklistModel();

    // Two swipes under way at once; each answer acts on its own mask.
    page.removeMask(u"102"_qs);
    page.removeMask(u"103"_qs);
    const QList<IA_RemoveFromBlackListByNumber *> removals = taken.all<IA_RemoveFromBlackListByNumber>();
    QCOMPARE(removals.size(), 2);
    QCOMPARE(removals.at(0)->number(), u"74951230101"_qs);
    QCOMPARE(removals.at(0)->masks(), QStringList({u"102"_qs}));
    QVERIFY(model->index(1, 0).data(BlacklistNumbersModel::DeletingRole).toBool());
    QVERIFY(model->index(2, 0).data(BlacklistNumbersModel::DeletingRole).toBool());

    if (succeeds) {
        Q_EMIT removals.at(0)->success();
        // The first removal's success drops 102. Row 103 moves up to index 1 and keeps its
        // deleting mark, since its own removal is still pending.
        QCOMPARE(masksOf(model), QStringList({u"101"_qs, u"103"_qs}));
        QVERIFY(model->index(1, 0).data(BlacklistNumbersModel::DeletingRole).toBool());
        QCOMPARE(failed.size(), 0);
    } else {
        Q_EMIT removals.at(0)->error(ConnectionErrors::UnknownError, 1, u"Unsuccessful response"_qs);
        QCOMPARE(masksOf(model), QStringList({u"101"_qs, u"102"_qs, u"103"_qs}));
        // The row can be swiped again; the other removal is still under way.
        QVERIFY(!model->index(1, 0).data(BlacklistNumbersModel::DeletingRole).toBool());
        QVERIFY(model->index(2, 0).data(BlacklistNumbersModel::DeletingRole).toBool());
        QCOMPARE(failed.size(), 1);
        // The failure signal carries the code, the message, and the mask whose removal failed.
        QCOMPARE(failed.first(), QList<QVariant>({1, u"Unsuccessful response"_qs, u"102"_qs}));
    }
    QCOMPARE(busy.size(), 0);
}

// Masks start unchosen, so chosen lists exactly the masks selectMask turns on. left is what the
// model holds after the answer.
void tst_BlacklistViewModels::removingTheChosenMasks_data()
{
    QTest::addColumn<QStringList>("chosen");
    QTest::addColumn<bool>("succeeds");
    QTest::addColumn<QStringList>("left");
    QTest::newRow("two of three") << QStringList({u"101"_qs, u"103"_qs}) << true << QStringList({u"102"_qs});
    QTest::newRow("refused") << QStringList({u"101"_qs}) << false
                             << QStringList({u"101"_qs, u"102"_qs, u"103"_qs});
    // Nothing chosen: an empty list goes out all the same.
    QTest::newRow("none") << QStringList() << true << QStringList({u"101"_qs, u"102"_qs, u"103"_qs});
}

void tst_BlacklistViewModels::removingTheChosenMasks()
{
    QFETCH(QStringList, chosen);
    QFETCH(bool, succeeds);
    QFETCH(QStringList, left);
    BlacklistForNumber page;
    Taken taken(&page);
    page.loadBlacklist(u"74951230101"_qs);
    Q_EMIT taken.last<IA_GetBlackListByNumber>()->success({u"101"_qs, u"102"_qs, u"103"_qs});
    for (const QString &mask : std::as_const(chosen))
        page.selectMask(mask);
    QSignalSpy failed(&page, &BlacklistForNumber::networkErrorRemoveSelected);
    page.removeSelected();
    // Removing the choice, unlike a swipe, sets busy until the answer.
    QVERIFY(page.busy());
    auto *removal = taken.last<IA_RemoveFromBlackListByNumber>();
    // The request carries exactly the chosen masks, or an empty list when nothing is chosen.
    QCOMPARE(removal->masks(), chosen);
    // No row is marked for a removal of the choice.
    for (int row = 0; row < 3; ++row)
        QVERIFY(!page.blacklistModel()->index(row, 0).data(BlacklistNumbersModel::DeletingRole).toBool());
    if (succeeds)
        Q_EMIT removal->success();
    else
        Q_EMIT removal->error(ConnectionErrors::UnknownError, -32000, u"Number not found"_qs);
    QCOMPARE(masksOf(page.blacklistModel()), left);
    // The failure signal fires only when the removal is refused. Either way the answer clears
    // busy.
    QCOMPARE(failed.size(), succeeds ? 0 : 1);
    QVERIFY(!page.busy());
}

// backKeyPressed returns true on both pages, and each emits backKey and hideMe once.
void tst_BlacklistViewModels::backKeyClosesEitherPage()
{
    BlackList list;
    BlacklistForNumber number;
    QSignalSpy listBack(&list, &BlackList::backKey);
    QSignalSpy listHide(&list, &BlackList::hideMe);
    QSignalSpy numberBack(&number, &BlacklistForNumber::backKey);
    QSignalSpy numberHide(&number, &BlacklistForNumber::hideMe);
    QVERIFY(list.backKeyPressed());
    QVERIFY(number.backKeyPressed());
    QCOMPARE(listBack.size(), 1);
    QCOMPARE(listHide.size(), 1);
    QCOMPARE(numberBack.size(), 1);
    QCOMPARE(numberHide.size(), 1);
}

// QTEST_GUILESS_MAIN starts the tests under a QCoreApplication, with no GUI application.
QTEST_GUILESS_MAIN(tst_BlacklistViewModels)
#include "tst_blacklistviewmodels.moc"

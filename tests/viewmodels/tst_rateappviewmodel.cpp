// The rate-the-app pop-up's view model over the facade's accounts: opening
// it records the day it was offered, rating (with any smile, an empty one
// too) marks the current account as having rated the program.
#include "../interactor/actionqueuetesting.h"
#include "accountbase.h"
#include "accountsmodel.h"
#include "databasethreadservice.h"
#include "rateappviewmodel.h"

#include <QDate>
#include <QTest>

using namespace ActionQueueTesting;

// One data-driven case; the current account is made once in initTestCase and reset at the start of
// each row.
class tst_RateAppViewModel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void openingRecordsTheOfferAndRatingMarksTheAccount_data();
    void openingRecordsTheOfferAndRatingMarksTheAccount();

private:
    Model::Accounts::AccountPtr_t current() const;
};

void tst_RateAppViewModel::initTestCase()
{
    // The account is added and made current on the facade's thread; the new row is the last, so
    // rowCount() - 1 selects it (row 0 in an empty model).
    QVERIFY(onFacade([](Interactor::Interactor &facade) {
        AccountsModel &accounts = facade.accountsModel();
        auto account = Model::Accounts::AccountPtr_t::create();
        account->setId(3);
        account->setLogin(u"anna@company.test"_qs);
        accounts.add(account);
        accounts.setCurrentIndex(accounts.rowCount() - 1);
    }));
}

void tst_RateAppViewModel::cleanupTestCase()
{
    if (Interactor::Owner::exists())
        QVERIFY(owner()->stopWorkerThread(std::chrono::seconds(10)));
    // The database service is released only after the worker thread has stopped.
    DatabaseThreadService::release();
}

Model::Accounts::AccountPtr_t tst_RateAppViewModel::current() const
{
    Model::Accounts::AccountPtr_t copy;
    // A copy is taken on the facade's thread; if the lambda does not run, the returned pointer
    // stays null.
    onFacade([&copy](Interactor::Interactor &facade) { copy = facade.accountsModel().currentItemCopy(); });
    return copy;
}

void tst_RateAppViewModel::openingRecordsTheOfferAndRatingMarksTheAccount_data()
{
    QTest::addColumn<QString>("smile");
    QTest::newRow("a smile") << u"happy"_qs;
    QTest::newRow("no smile") << QString();
}

void tst_RateAppViewModel::openingRecordsTheOfferAndRatingMarksTheAccount()
{
    QFETCH(QString, smile);
    // Both fields are cleared and written back, so each row starts from an account that was never
    // offered nor rated.
    QVERIFY(onFacade([](Interactor::Interactor &facade) {
        const Model::Accounts::AccountPtr_t copy = facade.accountsModel().currentItemCopy();
        copy->setLastRateShown({});
        copy->setIsRatedApp(false);
        facade.accountsModel().edit(copy);
    }));
    ViewModel::RateApp popUp;
    // Opening the pop-up queues the write; draining lets it reach the model before the date is
    // read.
    QVERIFY(drainQueue());
    QCOMPARE(current()->lastRateShown(), QDate::currentDate());
    // Offered is not rated.
    QVERIFY(!current()->isRatedApp());
    // Rating with the row's smile, empty or not, marks the account once the queue drains.
    popUp.rated(smile);
    QVERIFY(drainQueue());
    QVERIFY(current()->isRatedApp());
}

// No GUI is needed, so only a QCoreApplication is made.
QTEST_GUILESS_MAIN(tst_RateAppViewModel)
#include "tst_rateappviewmodel.moc"

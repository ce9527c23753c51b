// The company list filled from the database file: the stored service
// contacts, and the workplaces of the account signed in, with reloads racing
// a switch of account.
#include "../database/databasethreadtestsupport.h"
#include "companylistfixture.h"
#include "databasepath.h"
#include "databasequeries.h"
#include "databasethreadservice.h"
#include "dbc_contactreplacer.h"
#include "testenvironment.h"

#include <QAbstractItemModelTester>
#include <QFile>
#include <QLoggingCategory>
#include <QSignalSpy>
#include <QTest>
#include <QThreadPool>

using namespace ContactFixtures;
using namespace Qt::StringLiterals;
using Model::Contacts::ContactPtr_t;
using Model::Contacts::Kinds;

namespace {

// Checks the company list, a union of the stored service contacts and the workplaces, as the
// loaders of a CompanyList fill it from the database file. One test reloads the service loader,
// shows two workplaces beside the service rows, then resets the workplaces. The other stores two
// accounts with one workplace each, and in five rounds starts a reload for the first, switches to
// the second before any answer, delivers the first account's late answer and then the second's.
// cleanup lets the database thread settle, releases the service and removes the file, so each test
// starts without it.
constexpr int kIdentityRole = ContactsModel_ref::ContactIdentityRole;

// The role number is looked up by its name in roleNames(); a name the model doesn't list maps to
// role -1.
QVariant unionData(const QAbstractItemModel &model, int row, const QByteArray &roleName)
{
    return model.data(model.index(row, 0), model.roleNames().key(roleName, -1));
}

// The account is stored on the database thread; the later check id() > 0 relies on addAccount
// giving it its id, and a failed run marks it with id -1 so that check fails.
Model::Accounts::AccountPtr_t storedAccount(const QString &login)
{
    auto account = Model::Accounts::AccountPtr_t::create();
    account->setLogin(login);
    account->setPassword(u"s3cret-pass"_s);
    if (!DatabaseThreadTestSupport::runOnDatabaseThread([account] { DatabaseQueries().addAccount(account); }))
        account->setId(-1);
    return account;
}

} // namespace

class TestCompanyListLoading : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void serviceContactsFromTheFileComeFirst();
    void reloadsRacingAnAccountSwitchLeaveNoRowOfTheOldAccount();

private:
    QString m_path;
};

void TestCompanyListLoading::initTestCase()
{
    // Checked before the path is read, since cleanup removes the file at m_path after every test.
    QVERIFY(TestEnvironment::homeIsIsolated());
    QLoggingCategory::setFilterRules(QStringLiteral("zel.database.debug=false"));
    m_path = DatabasePath::get();
}

void TestCompanyListLoading::cleanup()
{
    // The order matters: pending commands settle before the service is released, and only then is
    // the file removed.
    QVERIFY(DatabaseThreadTestSupport::settle());
    DatabaseThreadService::release();
    QFile::remove(m_path);
}

void TestCompanyListLoading::serviceContactsFromTheFileComeFirst()
{
    CompanyList company;
    QAbstractItemModelTester tester(&company.list, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy maxId(company.serviceLoader, &AbstractContactsLoader::maxContactIdLoaded);

    company.serviceLoader->reload();
    // The reload runs on the database thread, so the four service rows are awaited rather than
    // read at once.
    QTRY_COMPARE_WITH_TIMEOUT(company.list.rowCount(), 4, DatabaseThreadTestSupport::kTimeoutMs);
    // The next free id of personal contacts comes first: none is stored.
    QCOMPARE(maxId.count(), 1);
    QCOMPARE(maxId.first().first().toInt(), 1);
    for (int row = 0; row < 4; ++row) {
        QCOMPARE(unionData(company.list, row, "kind").toInt(), int(Kinds::Service));
        QVERIFY(!unionData(company.list, row, "contact_number").toString().isEmpty());
    }

    // Given as Bob then Ann, the workplaces follow the four service rows as Ann (row 4) then Bob
    // (row 5).
    QVERIFY(company.showWorkplaces({workplace(u"12"_s, u"Bob"_s, QString(), {u"+74950001212"_s}),
                                    workplace(u"11"_s, u"Ann"_s, QString(), {u"+74950001111"_s})}));
    QCOMPARE(company.list.rowCount(), 6);
    QCOMPARE(unionData(company.list, 3, "kind").toInt(), int(Kinds::Service));
    QCOMPARE(unionData(company.list, 4, "contact_name").toString(), u"Ann"_s);
    QCOMPARE(unionData(company.list, 5, "contact_is_kov").toBool(), true);
    // The union hands out the workplaces model's role names.
    QCOMPARE(company.list.roleNames(), company.workplaces->roleNames());

    // Signing out empties the workplaces; the service contacts stay.
    company.workplacesLoader->reset();
    QTRY_COMPARE(company.list.rowCount(), 4);
}

void TestCompanyListLoading::reloadsRacingAnAccountSwitchLeaveNoRowOfTheOldAccount()
{
    const Model::Accounts::AccountPtr_t ann = storedAccount(u"ann@example.org"_s);
    const Model::Accounts::AccountPtr_t dan = storedAccount(u"dan@example.org"_s);
    // Both accounts must have been stored, or the replacer commands below would file the
    // workplaces under id -1.
    QVERIFY(ann->id() > 0 && dan->id() > 0);
    // Each command replaces the stored workplaces of one account: Ann keeps "11", Dan keeps "21".
    DatabaseThreadService::instanceExecuteCommand(
        new DBC_ContactReplacer({workplace(u"11"_s, u"Ann's colleague"_s)}, ann->id(), Kinds::Workplace));
    DatabaseThreadService::instanceExecuteCommand(
        new DBC_ContactReplacer({workplace(u"21"_s, u"Dan's colleague"_s)}, dan->id(), Kinds::Workplace));
    QVERIFY(DatabaseThreadTestSupport::settle());

    for (int round = 0; round < 5; ++round) {
        CompanyList company;
        QAbstractItemModelTester tester(&company.list,
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        company.account = ann;
        // Ann signs in: her cache is read and her list asked for...
        company.workplacesLoader->reloadFromDB();
        company.workplacesLoader->requestReloadFromNetwork();
        // Ann's request is kept so that it can be answered after the switch, as a late reply would
        // be.
        const auto annRequest = company.workplacesLoader->lastNetworkRequest();
        if (round % 2)
            // A fixed pace, varied by round: the sign-out comes at different moments; nothing is awaited.
            QTest::qWait(round);
        // ...and signs out for Dan before any answer came.
        company.workplacesLoader->reset();
        company.account = dan;
        company.workplacesLoader->reload();
        // Ann's answer arrives after Dan's reload started; neither its row "12" nor a stored copy
        // of it may survive, as the checks at the end of the round and after the loop show.
        company.workplacesLoader->onReloadedFromNetwork(annRequest,
                                                        {workplace(u"12"_s, u"Ann's new colleague"_s)});
        QVERIFY(DatabaseThreadTestSupport::settle());
        // Once Dan's reload has asked the network, lastNetworkRequest() is Dan's request, not
        // Ann's.
        QTRY_COMPARE(company.workplacesLoader->state(), ReloadFromNetworkRequested);
        company.workplacesLoader->onReloadedFromNetwork(company.workplacesLoader->lastNetworkRequest(),
                                                        {workplace(u"22"_s, u"Dan's new colleague"_s)});
        // Only "22": Dan's network answer replaces his cached "21", and Ann's rows are gone.
        QTRY_COMPARE(shownIds(company.list, kIdentityRole), QStringList({u"22"_s}));
        QThreadPool::globalInstance()->waitForDone(5000);
        // A fixed wait: proves that no late answer of Ann's changes Dan's list.
        QTest::qWait(10);
        QCOMPARE(shownIds(company.list, kIdentityRole), QStringList({u"22"_s}));
    }
    QStringList annStored;
    QVERIFY(DatabaseThreadTestSupport::runOnDatabaseThread([&] {
        for (const ContactPtr_t &contact : DatabaseQueries().getContacts(ann->id(), Kinds::Workplace))
            annStored.append(contact->id());
    }));
    // Ann's stored workplaces are still just "11", so none of her late answers in the five rounds
    // was written to her cache.
    QCOMPARE(annStored, QStringList({u"11"_s}));
}

QTEST_GUILESS_MAIN(TestCompanyListLoading)
#include "tst_companylistloading.moc"

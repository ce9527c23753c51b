// The facade's account operations against a real database file and the
// settings store.
#include "../database/databasetestsupport.h"
#include "../database/storedaccounts.h"
#include "accountsmodel.h"
#include "databasepath.h"
#include "databasethreadservice.h"
#include "dbc_accountsloader.h"
#include "interactor.h"
#include "settings.h"
#include "testenvironment.h"

#include <QFile>
#include <QLoggingCategory>
#include <QSignalSpy>
#include <QTest>
#include <QThread>

using Model::Accounts::AccountPtr_t;

namespace {
constexpr int kTimeoutMs = 10000;

// Builds an account that is not yet stored, with a password derived from the login: "kept" gets
// "pw-kept". The tests treat id -1 as not yet stored and wait for the database to give it another
// id.
AccountPtr_t account(const QString &login)
{
    auto record = AccountPtr_t::create();
    record->setLogin(login);
    record->setPassword(u"pw-"_qs + login);
    return record;
}
} // namespace

class tst_FacadeAccounts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void addedAccountIsRememberedOnRequest_data();
    void addedAccountIsRememberedOnRequest();
    void accountOfAnotherThreadIsCopied();
    void removeTouchesOnlyStoredAccounts();
    void bestCallsCount_data();
    void bestCallsCount();
    void saveCurrentAccountIdNeedsACurrentAccount();
    void settingsMemberIsTheProcessStore();

private:
    // Counts the rows of the accounts table through its own connection to m_path, so the count
    // does not depend on the facade's list.
    int storedAccounts() const;
    int storedBestCallsCount(const QString &login) const;

    // The database file path, read once in initTestCase; the inspection connections open the same
    // file the facade writes.
    QString m_path;
};

void tst_FacadeAccounts::initTestCase()
{
    QVERIFY(TestEnvironment::homeIsIsolated());
    QLoggingCategory::setFilterRules(u"zel.database.debug=false"_qs);
    m_path = DatabasePath::get();
    // The test functions below read and write the settings, so they start only after the store
    // reports it has loaded.
    QSignalSpy loaded(&Settings::instance(), &Settings::settingsLoaded);
    QVERIFY(loaded.wait(kTimeoutMs));
}

void tst_FacadeAccounts::cleanupTestCase()
{
    DatabaseThreadService::release();
}

int tst_FacadeAccounts::storedAccounts() const
{
    InspectionConnection inspection(m_path);
    return inspection.count(u"accounts"_qs);
}

// Reads the accounts back through the database thread, after every command
// posted before.
int tst_FacadeAccounts::storedBestCallsCount(const QString &login) const
{
    bool answered = false;
    const auto accounts = loadStoredAccounts(kTimeoutMs, &answered);
    // -100 means the database thread did not answer in time, and -200 means no stored account has
    // the login. Neither value is an expected count in bestCallsCount, so a failure shows which
    // case happened.
    if (!answered)
        return -100;
    for (const AccountPtr_t &stored : accounts) {
        if (stored->login() == login)
            return stored->bestCallsCount();
    }
    return -200;
}

void tst_FacadeAccounts::addedAccountIsRememberedOnRequest_data()
{
    QTest::addColumn<bool>("remember");
    QTest::newRow("remembered") << true;
    QTest::newRow("not remembered") << false;
}

void tst_FacadeAccounts::addedAccountIsRememberedOnRequest()
{
    QFETCH(bool, remember);
    Settings &settings = Settings::instance();
    // Both ids are reset to -1, so the checks below see only what this addAccount wrote.
    settings.setLastAccountId(-1);
    settings.setPreviousConnectedAccountId(-1);
    // Taken before the facade exists, so storedBefore + 1 proves that exactly one row was added.
    const int storedBefore = storedAccounts();

    Interactor::Interactor facade;
    const AccountPtr_t added = account(remember ? u"kept"_qs : u"passing"_qs);
    facade.addAccount(added, remember);
    // The list shows it at once; the database id comes later.
    QCOMPARE(facade.accountsModel().rowCount(), 1);
    QTRY_VERIFY_WITH_TIMEOUT(added->id() != -1, kTimeoutMs);
    QCOMPARE(storedAccounts(), storedBefore + 1);
    if (remember) {
        // The setting changes only after the database id arrives, so this waits. The
        // previous-connected id is set to the same id.
        QTRY_COMPARE_WITH_TIMEOUT(settings.getLastAccountId(), added->id(), kTimeoutMs);
        QCOMPARE(settings.getPreviousConnectedAccountId(), added->id());
    } else {
        // A fixed wait: proves that an account not remembered is not stored as the last one.
        QTest::qWait(50);
        QCOMPARE(settings.getLastAccountId(), -1);
        QCOMPARE(settings.getPreviousConnectedAccountId(), -1);
    }
}

void tst_FacadeAccounts::accountOfAnotherThreadIsCopied()
{
    Interactor::Interactor facade;
    QThread elsewhere;
    const AccountPtr_t foreign = account(u"foreign"_qs);
    // The thread is never started. The facade must not list an object that lives on another
    // thread: it lists a copy that belongs to the test thread, as the checks below show.
    foreign->moveToThread(&elsewhere);
    facade.addAccount(foreign, false);
    const AccountPtr_t listed = facade.accountsModel().itemByIndex(0);
    QVERIFY(listed);
    QVERIFY(listed != foreign);
    QCOMPARE(listed->login(), u"foreign"_qs);
    QCOMPARE(listed->thread(), QThread::currentThread());
    QTRY_VERIFY_WITH_TIMEOUT(listed->id() != -1, kTimeoutMs);
}

void tst_FacadeAccounts::removeTouchesOnlyStoredAccounts()
{
    Interactor::Interactor facade;
    const AccountPtr_t stored = account(u"stored"_qs);
    facade.addAccount(stored, false);
    QTRY_VERIFY_WITH_TIMEOUT(stored->id() != -1, kTimeoutMs);
    const int storedBefore = storedAccounts();

    // Rows 5 and -1 are outside the one-row list. Row 1, added straight to the model without a
    // database id, stays listed too. After these calls the list still holds the stored account and
    // the unstored one.
    facade.removeAccount(5);
    facade.removeAccount(-1);
    facade.accountsModel().add(account(u"unstored"_qs)); // id -1: never in the database
    facade.removeAccount(1);
    QCOMPARE(facade.accountsModel().rowCount(), 2);

    // Row 0 is the stored account. It leaves the list at once, and its database row goes later, on
    // the database thread.
    facade.removeAccount(0);
    QCOMPARE(facade.accountsModel().rowCount(), 1);
    QTRY_COMPARE_WITH_TIMEOUT(storedAccounts(), storedBefore - 1, kTimeoutMs);
    InspectionConnection inspection(m_path);
    // The count by login shows that the "stored" row is the one that went.
    QCOMPARE(inspection.scalar(u"select count(*) from accounts where account_login = ?"_qs, {u"stored"_qs})
                 .toInt(),
             0);
}

void tst_FacadeAccounts::bestCallsCount_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("incremented");
    // Stored value, then the value after one increment: -5 becomes 1 (a negative count starts
    // again at 1), 0 becomes 1, and 4 becomes 5.
    QTest::newRow("negative") << -5 << 1;
    QTest::newRow("zero") << 0 << 1;
    QTest::newRow("four") << 4 << 5;
}

void tst_FacadeAccounts::bestCallsCount()
{
    QFETCH(int, stored);
    QFETCH(int, incremented);
    Interactor::Interactor facade;
    QCOMPARE(facade.accountIncrementBestCallsCount(), 0); // no current account

    // Each data row adds a new account to the same database file, so the login carries the stored
    // value ("best4") and the readback can tell the rows apart.
    const AccountPtr_t current = account(u"best"_qs + QString::number(stored));
    current->setBestCallsCount(stored);
    facade.addAccount(current, false);
    QTRY_VERIFY_WITH_TIMEOUT(current->id() != -1, kTimeoutMs);
    // The account made current is the facade's listed one at row 0.
    facade.accountsModel().setCurrent(facade.accountsModel().itemByIndex(0));

    QCOMPARE(facade.accountIncrementBestCallsCount(), incremented);
    QCOMPARE(facade.getCurrentAccount()->bestCallsCount(), incremented);
    // The readback goes through the database thread after the increment was posted, so it sees the
    // stored result and not only the in-memory one.
    QCOMPARE(storedBestCallsCount(current->login()), incremented);
    facade.accountResetBestCallsCount();
    QCOMPARE(facade.getCurrentAccount()->bestCallsCount(), 0);
    QCOMPARE(storedBestCallsCount(current->login()), 0);
}

void tst_FacadeAccounts::saveCurrentAccountIdNeedsACurrentAccount()
{
    Settings &settings = Settings::instance();
    settings.setLastAccountId(-1);
    settings.setPreviousConnectedAccountId(-1);
    Interactor::Interactor facade;
    facade.saveCurrentAccountId(); // no accounts list yet
    // This call creates the list. With no current account, saving still writes nothing.
    facade.accountsModel();
    facade.saveCurrentAccountId();
    QCOMPARE(settings.getLastAccountId(), -1);

    const AccountPtr_t current = account(u"current"_qs);
    facade.addAccount(current, false);
    QTRY_VERIFY_WITH_TIMEOUT(current->id() != -1, kTimeoutMs);
    facade.accountsModel().setCurrent(current);
    // Once a current account exists, saving writes its id as both the last and the
    // previous-connected account.
    facade.saveCurrentAccountId();
    QCOMPARE(settings.getLastAccountId(), current->id());
    QCOMPARE(settings.getPreviousConnectedAccountId(), current->id());
}

void tst_FacadeAccounts::settingsMemberIsTheProcessStore()
{
    Interactor::Interactor facade;
    // Reads the facade's own Settings member through the accessor. Comparing addresses shows it is
    // the process-wide instance, not a copy.
    Interactor::PrivateAccessor::PrivateMember<Settings> settings;
    facade.access(settings);
    QCOMPARE(&settings(), &Settings::instance());
}

QTEST_GUILESS_MAIN(tst_FacadeAccounts)
#include "tst_facadeaccounts.moc"

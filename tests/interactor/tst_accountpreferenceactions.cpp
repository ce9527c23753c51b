// The actions over the tutorial hints and the rate-screen state of the
// current account, driven through the queue and the worker thread against
// the facade's accounts list and a new database file in the test's home.
#include "../database/storedaccounts.h"
#include "accountsmodel.h"
#include "actionqueuetesting.h"
#include "databasethreadservice.h"
#include "dbc_accountinserter.h"
#include "deactivateratescreen.h"
#include "testenvironment.h"
#include "tutorialload.h"
#include "tutorialsave.h"
#include "updateshowndate.h"

#include <QJsonObject>
#include <QLoggingCategory>
#include <QSignalSpy>
#include <QTest>

using namespace Interactor::Action;
using namespace ActionQueueTesting;
using Model::Accounts::AccountPtr_t;

namespace {

enum class AccountChange { SaveHints, Rate, OpenRateScreen };

const QJsonObject kSeenBefore {{QStringLiteral("pullToRefresh"), true}};
const QJsonObject kSeenNow {{QStringLiteral("addContactHint"), true},
                            {QStringLiteral("conferenceDragHint"), true}};

InteractorBase *actionFor(AccountChange change)
{
    switch (change) {
    case AccountChange::SaveHints:
        return new Tutorial::IA_Save(kSeenNow);
    case AccountChange::Rate:
        return new RateScreen::IA_DeactivateRateScreen;
    case AccountChange::OpenRateScreen:
        return new RateScreen::IA_UpdateShownDate;
    }
    return nullptr;
}

AccountPtr_t storedAccount(const QString &login)
{
    // Reads the accounts back from the database file, not from the facade's list, so a match shows
    // what was actually written; answers null when no login matches or nothing loads within
    // kTimeoutMs.
    for (const AccountPtr_t &stored : loadStoredAccounts(kTimeoutMs)) {
        if (stored->login() == login)
            return stored;
    }
    return {};
}

// What Tutorial::IA_Load answered.
struct LoadAnswer
{
    // hintAnswers and noAccountAnswers count emissions of the two signals, so a test can tell
    // which one fired and how often; accountId and hints hold the last tutorialHintsSettings
    // emission, and -100 stays when none came.
    int hintAnswers = 0;
    int accountId = -100;
    QJsonObject hints;
    int noAccountAnswers = 0;
};

} // namespace

// Lets the QTest data column and QFETCH carry AccountChange values.
Q_DECLARE_METATYPE(AccountChange)

class tst_AccountPreferenceActions : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    // Must run first: no account is current yet.
    void withoutCurrentAccountNothingIsStored();
    void currentAccountFieldIsStoredAndListed_data();
    void currentAccountFieldIsStoredAndListed();

private:
    // Stores an account seen before, lists it in the facade's list, and makes
    // it current on request. Answers the listed record.
    AccountPtr_t addAccount(const QString &login, bool current);
    LoadAnswer load();

    AccountsModel *m_accounts = nullptr;
};

void tst_AccountPreferenceActions::initTestCase()
{
    // The tests write a new database file under the home, so they refuse to run anywhere else.
    QVERIFY(TestEnvironment::homeIsIsolated());
    QLoggingCategory::setFilterRules(QStringLiteral("zel.database.debug=false"));
    // The pointer is taken on the facade's side through onFacade; the tests later read the current
    // account through it.
    QVERIFY(onFacade([this](Interactor::Interactor &facade) { m_accounts = &facade.accountsModel(); }));
    QVERIFY(m_accounts);
}

void tst_AccountPreferenceActions::cleanupTestCase()
{
    // The worker is stopped only if an owner was ever made, and always before the database service
    // is released.
    if (Interactor::Owner::exists())
        QVERIFY(owner()->stopWorkerThread(std::chrono::seconds(10)));
    DatabaseThreadService::release();
}

AccountPtr_t tst_AccountPreferenceActions::addAccount(const QString &login, bool current)
{
    // Password and name differ per login, so a later check can tell that the whole record was
    // stored, not just the changed field.
    auto record = AccountPtr_t::create();
    record->setLogin(login);
    record->setPassword(u"pw-"_qs + login);
    record->setName(u"Name of "_qs + login);
    record->setHintsShown(kSeenBefore);
    // relay lives on this thread; the queued connection delivers newIdReady here while qWaitFor
    // spins the event loop, and id stays -1 until then, giving a null answer on timeout.
    QObject relay;
    int id = -1;
    auto *inserter = new DBC_AccountInserter(record);
    QObject::connect(
        inserter, &DBC_AccountInserter::newIdReady, &relay, [&id](int newId) { id = newId; },
        Qt::QueuedConnection);
    DatabaseThreadService::instanceExecuteCommand(inserter);
    if (!QTest::qWaitFor([&id] { return id != -1; }, kTimeoutMs))
        return {};

    AccountPtr_t listed;
    const bool ran = onFacade([&](Interactor::Interactor &facade) {
        // Made where the list's changes come from, as the facade's own are.
        listed = AccountPtr_t(new Model::Accounts::Base(*record));
        // The id comes from the database, so the listed record and the stored one match by id.
        listed->setId(id);
        facade.accountsModel().add(listed);
        if (current)
            facade.accountsModel().setCurrent(listed);
    });
    // Null when onFacade did not run the function.
    return ran ? listed : AccountPtr_t();
}

LoadAnswer tst_AccountPreferenceActions::load()
{
    LoadAnswer answer;
    // receiver lives only for this call, so both connections end when load returns.
    QObject receiver;
    auto *loader = new Tutorial::IA_Load;
    connect(loader, &Tutorial::IA_Load::tutorialHintsSettings, &receiver,
            [&answer](int accountId, const QJsonObject &hints) {
                ++answer.hintAnswers;
                answer.accountId = accountId;
                answer.hints = hints;
            });
    connect(loader, &Tutorial::IA_Load::noCurrentAccount, &receiver,
            [&answer] { ++answer.noAccountAnswers; });
    owner()->inqueueAction(loader);
    // Only after draining has the loader run and its signals reached receiver; the counts are read
    // then.
    drainQueue();
    return answer;
}

void tst_AccountPreferenceActions::withoutCurrentAccountNothingIsStored()
{
    const AccountPtr_t listed = addAccount(u"listed"_qs, false);
    QVERIFY(listed);
    QVERIFY(!m_accounts->currentItem());

    // All three changes are queued ahead of the load, so by the time it answers they have all run
    // against no current account.
    for (const AccountChange change :
         {AccountChange::SaveHints, AccountChange::Rate, AccountChange::OpenRateScreen})
        owner()->inqueueAction(actionFor(change));
    const LoadAnswer answer = load();
    // Exactly one noCurrentAccount and no hints shows the loader found no current account.
    QCOMPARE(answer.noAccountAnswers, 1);
    QCOMPARE(answer.hintAnswers, 0);

    // The account that is not current is left alone, listed and stored.
    QCOMPARE(listed->hintsShown(), kSeenBefore);
    QVERIFY(!listed->isRatedApp());
    QVERIFY(!listed->lastRateShown().isValid());
    const AccountPtr_t stored = storedAccount(u"listed"_qs);
    QVERIFY(stored);
    QCOMPARE(stored->hintsShown(), kSeenBefore);
    QVERIFY(!stored->isRatedApp());
    QVERIFY(!stored->lastRateShown().isValid());
}

void tst_AccountPreferenceActions::currentAccountFieldIsStoredAndListed_data()
{
    QTest::addColumn<AccountChange>("change");
    // Each row gives the hints, rated flag and last shown date expected after its change; fields
    // the change does not touch keep the values addAccount stored.
    QTest::addColumn<QJsonObject>("hints");
    QTest::addColumn<bool>("rated");
    QTest::addColumn<QDate>("shown");
    // The hints object is replaced whole, not merged.
    QTest::newRow("hints seen") << AccountChange::SaveHints << kSeenNow << false << QDate();
    QTest::newRow("app rated") << AccountChange::Rate << kSeenBefore << true << QDate();
    // Expects the date of the moment the rows are built.
    QTest::newRow("rate screen opened")
        << AccountChange::OpenRateScreen << kSeenBefore << false << QDate::currentDate();
}

void tst_AccountPreferenceActions::currentAccountFieldIsStoredAndListed()
{
    QFETCH(AccountChange, change);
    QFETCH(QJsonObject, hints);
    QFETCH(bool, rated);
    QFETCH(QDate, shown);
    // The data tag becomes the login, e.g. "app rated" becomes "app.rated", so each row stores its
    // own account, apart from "listed" and the other rows.
    const QString login = QString::fromUtf8(QTest::currentDataTag()).replace(u' ', u'.');
    const AccountPtr_t listed = addAccount(login, true);
    QVERIFY(listed);
    QCOMPARE(m_accounts->currentItem(), listed);

    // Twice: a second run changes no field yet stores the account again,
    // which leaves the same result.
    owner()->inqueueAction(actionFor(change));
    owner()->inqueueAction(actionFor(change));
    // drainQueue answers whether the queue was emptied; both changes have run once it succeeds.
    QVERIFY(drainQueue());

    const AccountPtr_t current = m_accounts->currentItem();
    QVERIFY(current);
    QCOMPARE(current->login(), login);
    QCOMPARE(current->hintsShown(), hints);
    QCOMPARE(current->isRatedApp(), rated);
    QCOMPARE(current->lastRateShown(), shown);

    // The whole record was stored, not only the changed field.
    const AccountPtr_t stored = storedAccount(login);
    QVERIFY(stored);
    QCOMPARE(stored->id(), listed->id());
    QCOMPARE(stored->hintsShown(), hints);
    QCOMPARE(stored->isRatedApp(), rated);
    QCOMPARE(stored->lastRateShown(), shown);
    QCOMPARE(stored->name(), u"Name of "_qs + login);
    QCOMPARE(stored->password(), u"pw-"_qs + login);

    // With a current account the loader answers once with its id and the hints now held.
    const LoadAnswer answer = load();
    QCOMPARE(answer.hintAnswers, 1);
    QCOMPARE(answer.noAccountAnswers, 0);
    QCOMPARE(answer.accountId, listed->id());
    QCOMPARE(answer.hints, hints);
}

QTEST_GUILESS_MAIN(tst_AccountPreferenceActions)
#include "tst_accountpreferenceactions.moc"

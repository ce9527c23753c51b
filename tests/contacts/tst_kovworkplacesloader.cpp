// The workplaces loader against a real database file through the database
// thread: the cached copy, its owner account, and the order of cached and
// network lists.
#include "../database/databasethreadtestsupport.h"
#include "accountbase.h"
#include "contactfactory.h"
#include "databasepath.h"
#include "databasequeries.h"
#include "databasethreadservice.h"
#include "kovworkplacesloader.h"
#include "testenvironment.h"

#include <QFile>
#include <QLoggingCategory>
#include <QSignalSpy>
#include <QTest>

using DatabaseThreadTestSupport::kTimeoutMs;
using Model::Contacts::ContactPtr_t;
using Model::Contacts::ContactPtrList_t;
using Model::Contacts::Kinds;

namespace {

ContactPtr_t workplace(const QString &id, const QString &name)
{
    ContactPtr_t contact = Model::Contacts::Factory::create(Kinds::Workplace);
    contact->setId(id);
    contact->setName(name);
    return contact;
}

QStringList idsOf(const ContactPtrList_t &contacts)
{
    QStringList ids;
    for (const ContactPtr_t &contact : contacts)
        ids.append(contact->id());
    ids.sort();
    return ids;
}

// The stored workplaces of one account, read on the database thread.
QStringList storedIds(int accountId)
{
    QStringList ids;
    if (!DatabaseThreadTestSupport::runOnDatabaseThread(
            [&ids, accountId] { ids = idsOf(DatabaseQueries().getContacts(accountId, Kinds::Workplace)); }))
        return {u"<timeout>"_qs};
    return ids;
}

// A web-API account stored in the database: cached contacts belong to one.
Model::Accounts::AccountPtr_t storedAccount(const QString &login)
{
    auto account = Model::Accounts::AccountPtr_t::create();
    account->setLogin(login);
    account->setPassword(u"s3cret-pass"_qs);
    if (!DatabaseThreadTestSupport::runOnDatabaseThread([account] { DatabaseQueries().addAccount(account); }))
        account->setId(-1);
    return account;
}

// A loader whose current account the test switches.
struct Fixture
{
    explicit Fixture(Model::Accounts::AccountPtr_t account)
        : current(std::move(account))
        , loader([this] { return QSharedPointer<const Model::Accounts::Base>(current); })
        , reloaded(&loader, &KovWorkplacesLoader::reloaded)
        , asked(&loader, &KovWorkplacesLoader::needReloadFromNetwork)
    { }

    Model::Accounts::AccountPtr_t current;
    KovWorkplacesLoader loader;
    QSignalSpy reloaded;
    QSignalSpy asked;
};

// Fetches a list for the loader's account as its owner does, and waits
// until the database holds it.
bool storeFetched(const Model::Accounts::AccountPtr_t &account, const ContactPtrList_t &contacts)
{
    Fixture fixture(account);
    fixture.loader.requestReloadFromNetwork();
    if (fixture.asked.size() != 1)
        return false;
    fixture.loader.onReloadedFromNetwork(fixture.loader.lastNetworkRequest(), contacts);
    return DatabaseThreadTestSupport::settle();
}

} // namespace

class TestKovWorkplacesLoader : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void fetchedListIsCachedAndShownFirstNextTime();
    void otherAccountsCacheIsNotRead();
    void networkRequestDuringDatabaseLoadIsSentAfterItOnce();
    void failedNetworkReloadKeepsTheCachedList();
    void emptyNetworkListEmptiesListAndCache();
    void resetEmptiesAndKeepsTheCache();
    void staleAnswersAreDropped_data();
    void staleAnswersAreDropped();
    void sipOnlyAccountLoadsNothing();
    void sipLoginAccountLoadsItsOwnList();

private:
    QString m_path;
    Model::Accounts::AccountPtr_t m_ann;
    Model::Accounts::AccountPtr_t m_dan;
    Model::Accounts::AccountPtr_t m_eve;
};

void TestKovWorkplacesLoader::initTestCase()
{
    QVERIFY(TestEnvironment::homeIsIsolated());
    QLoggingCategory::setFilterRules(u"zel.database.debug=false"_qs);
    m_path = DatabasePath::get();
}

void TestKovWorkplacesLoader::init()
{
    m_ann = storedAccount(u"ann"_qs);
    m_dan = storedAccount(u"dan"_qs);
    m_eve = storedAccount(u"eve"_qs);
    QVERIFY(m_ann->id() > 0 && m_dan->id() > 0 && m_eve->id() > 0);
}

void TestKovWorkplacesLoader::cleanup()
{
    QVERIFY(DatabaseThreadTestSupport::settle());
    DatabaseThreadService::release();
    QFile::remove(m_path);
}

void TestKovWorkplacesLoader::fetchedListIsCachedAndShownFirstNextTime()
{
    QVERIFY(storeFetched(m_ann, {workplace(u"11"_qs, u"Ann"_qs), workplace(u"12"_qs, u"Bob"_qs)}));
    QCOMPARE(storedIds(m_ann->id()), QStringList({u"11"_qs, u"12"_qs}));

    // A new loader (the next start) shows the cache, then asks the network.
    Fixture next(m_ann);
    QStringList order;
    connect(&next.loader, &KovWorkplacesLoader::reloaded, &next.loader,
            [&order](const ContactPtrList_t &contacts) {
                order.append(u"shown "_qs + idsOf(contacts).join(u','));
            });
    connect(&next.loader, &KovWorkplacesLoader::needReloadFromNetwork, &next.loader,
            [&order] { order.append(u"asked"_qs); });
    next.loader.reload();
    QCOMPARE(next.loader.state(), LoadingFromDB);
    QTRY_COMPARE_WITH_TIMEOUT(order.size(), 2, kTimeoutMs);
    QCOMPARE(order, QStringList({u"shown 11,12"_qs, u"asked"_qs}));
    QCOMPARE(next.loader.state(), ReloadFromNetworkRequested);
    // Records read on the database thread live in the loader's thread.
    QCOMPARE(next.loader.contacts().first()->thread(), next.loader.thread());

    // The next network list replaces the cache as a whole.
    next.loader.onReloadedFromNetwork(next.loader.lastNetworkRequest(), {workplace(u"13"_qs, u"Cid"_qs)});
    QCOMPARE(next.loader.state(), LoadedFromNetwork);
    QCOMPARE(idsOf(next.loader.contacts()), QStringList({u"13"_qs}));
    QCOMPARE(storedIds(m_ann->id()), QStringList({u"13"_qs}));
}

void TestKovWorkplacesLoader::otherAccountsCacheIsNotRead()
{
    QVERIFY(storeFetched(m_ann, {workplace(u"11"_qs, u"Ann"_qs)}));
    QVERIFY(storeFetched(m_dan, {workplace(u"21"_qs, u"Dan"_qs), workplace(u"22"_qs, u"Eve"_qs)}));

    Fixture dan(m_dan);
    dan.loader.reloadFromDB();
    QVERIFY(dan.reloaded.wait(kTimeoutMs));
    QCOMPARE(idsOf(dan.loader.contacts()), QStringList({u"21"_qs, u"22"_qs}));

    // An account with nothing cached shows nothing and keeps its list.
    Fixture eve(m_eve);
    QSignalSpy states(&eve.loader, &KovWorkplacesLoader::stateChanged);
    eve.loader.reloadFromDB();
    QTRY_COMPARE_WITH_TIMEOUT(eve.loader.state(), EmptyInDB, kTimeoutMs);
    QCOMPARE(eve.reloaded.size(), 0);
    QCOMPARE(states.size(), 2);
}

void TestKovWorkplacesLoader::networkRequestDuringDatabaseLoadIsSentAfterItOnce()
{
    QVERIFY(storeFetched(m_ann, {workplace(u"11"_qs, u"Ann"_qs)}));
    Fixture fixture(m_ann);
    fixture.loader.reloadFromDB();
    fixture.loader.reloadFromDB(); // one load runs
    fixture.loader.requestReloadFromNetwork();
    QTest::ignoreMessage(QtInfoMsg,
                         QRegularExpression(u"we should wait for contacts loading from db completes"_qs));
    fixture.loader.requestReloadFromNetwork();
    QCOMPARE(fixture.asked.size(), 0);

    QTRY_COMPARE_WITH_TIMEOUT(fixture.asked.size(), 1, kTimeoutMs);
    QCOMPARE(fixture.reloaded.size(), 1);
    QVERIFY(DatabaseThreadTestSupport::settle()); // time for a second request, which must not come
    QCOMPARE(fixture.asked.size(), 1);
    QCOMPARE(fixture.reloaded.size(), 1);
    QCOMPARE(fixture.loader.state(), ReloadFromNetworkRequested);

    // Outside a database load every request goes out.
    fixture.loader.requestReloadFromNetwork();
    QCOMPARE(fixture.asked.size(), 2);
}

void TestKovWorkplacesLoader::failedNetworkReloadKeepsTheCachedList()
{
    QVERIFY(storeFetched(m_ann, {workplace(u"11"_qs, u"Ann"_qs)}));
    Fixture fixture(m_ann);
    fixture.loader.reload();
    QTRY_COMPARE_WITH_TIMEOUT(fixture.asked.size(), 1, kTimeoutMs);
    fixture.loader.onReloadFromNetworkFailed(fixture.loader.lastNetworkRequest());
    QCOMPARE(fixture.loader.state(), ReloadFromNetworkFailed);
    QCOMPARE(fixture.reloaded.size(), 1);
    QCOMPARE(idsOf(fixture.loader.contacts()), QStringList({u"11"_qs}));
    QCOMPARE(storedIds(m_ann->id()), QStringList({u"11"_qs}));
}

void TestKovWorkplacesLoader::emptyNetworkListEmptiesListAndCache()
{
    QVERIFY(storeFetched(m_ann, {workplace(u"11"_qs, u"Ann"_qs)}));
    QVERIFY(storeFetched(m_dan, {workplace(u"21"_qs, u"Dan"_qs)}));
    Fixture fixture(m_ann);
    fixture.loader.reload();
    QTRY_COMPARE_WITH_TIMEOUT(fixture.asked.size(), 1, kTimeoutMs);
    fixture.loader.onReloadedFromNetwork(fixture.loader.lastNetworkRequest(), {});
    QCOMPARE(fixture.reloaded.size(), 2);
    QVERIFY(fixture.loader.contacts().isEmpty());
    QCOMPARE(storedIds(m_ann->id()), QStringList());
    QCOMPARE(storedIds(m_dan->id()), QStringList({u"21"_qs}));
}

void TestKovWorkplacesLoader::resetEmptiesAndKeepsTheCache()
{
    QVERIFY(storeFetched(m_ann, {workplace(u"11"_qs, u"Ann"_qs)}));
    Fixture fixture(m_ann);
    fixture.loader.reloadFromDB();
    QVERIFY(fixture.reloaded.wait(kTimeoutMs));
    QSignalSpy states(&fixture.loader, &KovWorkplacesLoader::stateChanged);

    fixture.loader.reset();
    QCOMPARE(fixture.loader.state(), NotLoaded);
    QCOMPARE(states.size(), 1);
    QCOMPARE(fixture.reloaded.size(), 2);
    QVERIFY(fixture.reloaded.last().first().value<ContactPtrList_t>().isEmpty());
    QVERIFY(fixture.loader.contacts().isEmpty());
    QCOMPARE(storedIds(m_ann->id()), QStringList({u"11"_qs}));

    // Signed in again: the cache shows again.
    fixture.loader.reloadFromDB();
    QVERIFY(fixture.reloaded.wait(kTimeoutMs));
    QCOMPARE(idsOf(fixture.loader.contacts()), QStringList({u"11"_qs}));
}

// Answers to loads and requests made before a sign-out, or for the account
// signed in before, neither show nor reach the cache of the account now.
void TestKovWorkplacesLoader::staleAnswersAreDropped_data()
{
    QTest::addColumn<bool>("switchAccount");
    QTest::newRow("reset before the answer") << false;
    QTest::newRow("other account before the answer") << true;
}

void TestKovWorkplacesLoader::staleAnswersAreDropped()
{
    QFETCH(bool, switchAccount);
    QVERIFY(storeFetched(m_ann, {workplace(u"11"_qs, u"Ann"_qs)}));
    QVERIFY(storeFetched(m_dan, {workplace(u"21"_qs, u"Dan"_qs)}));
    Fixture fixture(m_ann);

    // A database load of Ann's overtaken by the change.
    fixture.loader.reloadFromDB();
    const auto change = [&] {
        if (switchAccount)
            fixture.current = m_dan;
        else
            fixture.loader.reset();
    };
    change();
    QVERIFY(DatabaseThreadTestSupport::settle());
    // One turn of the event loop delivers what was queued; proves nothing came of it.
    QTest::qWait(0);
    QVERIFY(fixture.loader.contacts().isEmpty());

    // A network request of Ann's overtaken by the change.
    fixture.current = m_ann;
    fixture.loader.reset();
    fixture.loader.requestReloadFromNetwork();
    const auto request = fixture.loader.lastNetworkRequest();
    change();
    const int shownBefore = fixture.reloaded.size();
    fixture.loader.onReloadedFromNetwork(request, {workplace(u"12"_qs, u"Bob"_qs)});
    fixture.loader.onReloadFromNetworkFailed(request);
    QCOMPARE(fixture.reloaded.size(), shownBefore);
    QVERIFY(fixture.loader.state() != LoadedFromNetwork && fixture.loader.state() != ReloadFromNetworkFailed);
    QCOMPARE(storedIds(m_ann->id()), QStringList({u"11"_qs}));
    QCOMPARE(storedIds(m_dan->id()), QStringList({u"21"_qs}));
}

void TestKovWorkplacesLoader::sipOnlyAccountLoadsNothing()
{
    QVERIFY(storeFetched(m_ann, {workplace(u"11"_qs, u"Ann"_qs)}));
    auto sipOnly = Model::Accounts::AccountPtr_t::create(*m_ann);
    sipOnly->setLogin(QString());
    Fixture fixture(sipOnly);
    fixture.loader.reload();
    QVERIFY(DatabaseThreadTestSupport::settle());
    // One turn of the event loop delivers what was queued; proves nothing came of it.
    QTest::qWait(0);
    QCOMPARE(fixture.reloaded.size(), 0);
    QCOMPARE(fixture.asked.size(), 0);
    QCOMPARE(fixture.loader.state(), NotLoaded);
}

// Signed in with a SIP login, the account has a token and a company list of
// its own like any other.
void TestKovWorkplacesLoader::sipLoginAccountLoadsItsOwnList()
{
    auto sipLogin = Model::Accounts::AccountPtr_t::create(*m_eve);
    sipLogin->setLogin(QString());
    sipLogin->setPassword(QString());
    sipLogin->setSipLogin(u"1002003"_qs);
    sipLogin->setSipPassword(u"sip-secret"_qs);
    QVERIFY(storeFetched(sipLogin, {workplace(u"31"_qs, u"Sid"_qs)}));
    QCOMPARE(storedIds(m_eve->id()), QStringList({u"31"_qs}));

    Fixture fixture(sipLogin);
    fixture.loader.reload();
    QTRY_COMPARE_WITH_TIMEOUT(fixture.asked.size(), 1, kTimeoutMs);
    QCOMPARE(fixture.reloaded.size(), 1);
    QCOMPARE(idsOf(fixture.loader.contacts()), QStringList({u"31"_qs}));
}

QTEST_GUILESS_MAIN(TestKovWorkplacesLoader)
#include "tst_kovworkplacesloader.moc"

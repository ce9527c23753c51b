// The facade's company list against the operator stand-in: the workplaces
// loader asks, "getWorkplaceList" answers, the loading informer follows.
#include "../database/databasethreadtestsupport.h"
#include "../webapi/webapitestsupport.h"
#include "accountsmodel.h"
#include "contactbase.h"
#include "contactfactory.h"
#include "contactsmodel_ref_union.h"
#include "databasequeries.h"
#include "databasethreadservice.h"
#include "dbc_contactreplacer.h"
#include "fakeaccountcontroller.h"
#include "historymanager.h"
#include "interactor.h"
#include "jsonrpcapi.h"
#include "kovworkplacesloader.h"
#include "manualtimer.h"
#include "officecontactsloadingprocessinformer.h"
#include "profilenotificationmodel.h"
#include "retrylater.h"
#include "tokenkeeper.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QNetworkReply>
#include <QTemporaryDir>

using namespace WebApiTest;
using JsonRpcApi::v2::Token::Accessor;
using JsonRpcApi::v2::Token::Keeper;

namespace {
// Upper bound for every wait on a signal or condition: ten seconds, far below the ten-minute retry
// pauses set by listRetriesOnNetworkReturnOnly.
constexpr int kCallTimeoutMs = 10000;
// The current account's default workplace id. It is 2^33 + 1 = 8589934593, which is above the
// 32-bit range, so the record built by workplace() carries it as a 64-bit JSON number.
const QString kOwnWorkplace = QString::number((qint64(1) << 33) + 1);

// Builds one record of the list. The id goes out as a JSON number through toLongLong, which gives
// 0 for text that is not a number. An empty dialId stays an empty string.
QJsonObject workplace(const QString &id, const QString &name, const QString &dialId)
{
    return {{u"workplace_id"_qs, id.toLongLong()}, {u"name"_qs, name}, {u"dial_id"_qs, dialId}};
}

// A scenario for m_standIn keyed by method name: getToken answers with token T1, and
// getWorkplaceList gives the answer passed in, which may be a result or an error.
QJsonObject scenario(const QJsonObject &workplaceAnswer)
{
    return {
        {u"methods"_qs,
         QJsonObject {{u"getToken"_qs, tokenAnswer(u"T1"_qs)}, {u"getWorkplaceList"_qs, workplaceAnswer}}}};
}

// Makes the list's retries wait far longer than a test: only the network's
// return runs one.
JsonRpcApi::v2::JsonRpcApi::ResendPolicy listRetriesOnNetworkReturnOnly(JsonRpcApi::v2::JsonRpcApi &api)
{
    // Starts from the API's current policy, so every field not set below keeps its value. Callers
    // may still change maxRefetches and the reauthorization pauses.
    JsonRpcApi::v2::JsonRpcApi::ResendPolicy policy = api.resendPolicy();
    // 600000 ms is ten minutes, sixty times kCallTimeoutMs. With both the first pause and the cap
    // set this high, no timed retry can fire while a test is running.
    policy.refetchFirstPauseMs = 600000;
    policy.refetchPauseCapMs = 600000;
    return policy;
}
} // namespace

// Each test builds its own facade. m_standIn, m_path and the stored account are shared by all
// tests, so counts of posted bodies are taken relative to a value read earlier.
class tst_FacadeWorkplaces : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void colleaguesReachTheLoader();
    void answerWithoutCurrentAccountEndsTheLoading();
    void failureEndsTheLoading();
    // Data rows for the retry test: the failure answer, how many retries follow the first fetch,
    // and how many posts each fetch makes.
    void aFailedListIsAskedForAgainAFewTimesAtMost_data();
    void aFailedListIsAskedForAgainAFewTimesAtMost();
    void listComesWithTheTokenAfterAnOutageOfTheTokenService();
    void anotherAccountsFailuresAreCountedAfresh();
    void avatarsSurviveTheReload();
    void newListsRaiseNoNewColleagueCards();
    void listFollowsAuthorization();
    void signInWithoutWorkplaceIdWaitsForAccountInfo();
    void signInWithoutCurrentAccountFetchesNothing();
    void cachedWorkplacesAppearOnSignInBeforeTheNetworkAnswer();
    void billingChangeReloadsUnlessZel();

private:
    // Asks the facade's web API for a token with fixed credentials. Returns false if tokenActive
    // does not come within kCallTimeoutMs.
    bool signIn(Interactor::Interactor &facade);
    // Adds an account under the stored account's id and makes it current. An empty workplaceId is
    // the case that must wait for account information.
    void makeCurrentAccount(Interactor::Interactor &facade, const QString &workplaceId = kOwnWorkplace);
    QJsonObject oneColleague() const
    {
        return scenario(
            result({{u"records_list"_qs, QJsonArray {workplace(u"11"_qs, u"Ann"_qs, u"101"_qs)}}}));
    }

    // Cached contacts belong to a stored account.
    int m_accountId = -1;
    // Working directory for m_standIn. It lives for the whole run.
    QTemporaryDir m_work;
    StandInProcess m_standIn;
    // Its state is the network state the facade sees. Going from None back to Wired is how a test
    // makes the network return.
    Platform::FakeNetworkPath m_path;
};

void tst_FacadeWorkplaces::initTestCase()
{
    QCoreApplication::setApplicationVersion(QStringLiteral("5.24.0.1"));
    // The factory must be installed before any facade exists, so that every later facade reads
    // m_path.
    Platform::NetworkAccessibility::setImplFactory(m_path.factory());
    // Tests start online. The retry tests take the network down and bring it back.
    m_path.setState(Platform::NetworkAccessibilityBits::Wired);
    QVERIFY(m_work.isValid());
    QVERIFY2(m_standIn.start({}, m_work.path()), qPrintable(m_standIn.errorText()));
    // Points the web API at the /api path under m_standIn's base URL.
    QVERIFY(writeDebugSettings(m_standIn.baseUrl().resolved(QUrl(QStringLiteral("/api")))));
    // The account is stored through DatabaseQueries on the database thread, and the stored row's
    // id is what ties cached contacts to it.
    auto stored = Model::Accounts::AccountPtr_t::create();
    stored->setLogin(u"alice"_qs);
    stored->setPassword(u"s3cret-pass"_qs);
    QVERIFY(
        DatabaseThreadTestSupport::runOnDatabaseThread([stored] { DatabaseQueries().addAccount(stored); }));
    m_accountId = stored->id();
    // A stored account gets a positive id. Later tests reuse it through makeCurrentAccount and
    // DBC_ContactReplacer.
    QVERIFY(m_accountId > 0);
}

bool tst_FacadeWorkplaces::signIn(Interactor::Interactor &facade)
{
    // The lambda supplies the credentials. The keeper is held through a QPointer, so it becomes
    // null if the keeper is destroyed.
    const QPointer<Keeper> keeper = Accessor::authorize(
        &facade.softphoneapiV2(), [] { return std::make_tuple(u"alice"_qs, u"s3cret-pass"_qs, false); },
        false);
    // The spy is made after authorize returns, so the test relies on tokenActive being emitted
    // later, once the token answer arrives.
    QSignalSpy active(keeper.data(), &Keeper::tokenActive);
    return active.wait(kCallTimeoutMs);
}

// The contact list loads its service contacts from the database.
void tst_FacadeWorkplaces::cleanupTestCase()
{
    // Releases the database thread service once, after the last test.
    DatabaseThreadService::release();
}

void tst_FacadeWorkplaces::avatarsSurviveTheReload()
{
    // Answers every list request with Ann only.
    QVERIFY(m_standIn.setScenario(oneColleague()));
    Interactor::Interactor facade;
    makeCurrentAccount(facade);
    QVERIFY(signIn(facade));
    KovWorkplacesLoader &loader = facade.kovWorkplacesLoader();
    // The list takes the workplaces once they are sorted, after the loader
    // published them.
    QSignalSpy reloaded(&facade.contactsModel(), &ContactsModel_ref_union::mainModelReset);
    // First load: Ann reaches the company list as a workplace contact with id 11.
    loader.requestReloadFromNetwork();
    QVERIFY(reloaded.wait(kCallTimeoutMs));
    // A contact is looked up by its kind and id. Kind is passed as a quint8.
    const Model::Contacts::Identity ann {quint8(Model::Contacts::Kinds::Workplace), u"11"_qs};
    const Model::Contacts::ContactPtr_t first = facade.contactsModel().contactByIdentity(ann);
    QVERIFY(first);
    // The avatar is set on the list's own contact object, not on the loader's record.
    first->setIcon(QByteArrayLiteral("avatar"));
    first->setIconHash(QByteArrayLiteral("hash"));

    // The second fetch returns the same record, still without an icon.
    loader.requestReloadFromNetwork();
    QVERIFY(reloaded.wait(kCallTimeoutMs));
    // The fetched records carry the avatar the list had: the web API sends none.
    QCOMPARE(loader.contacts().size(), 1);
    QCOMPARE(loader.contacts().first()->icon(), QByteArrayLiteral("avatar"));
    QCOMPARE(loader.contacts().first()->iconHash(), QByteArrayLiteral("hash"));
    // Looked up again, because the reset may have replaced the contact object.
    const Model::Contacts::ContactPtr_t second = facade.contactsModel().contactByIdentity(ann);
    QVERIFY(second);
    QCOMPARE(second->icon(), QByteArrayLiteral("avatar"));
    QCOMPARE(second->iconHash(), QByteArrayLiteral("hash"));
}

// Neither a colleague who joins nor another company's list (as after an
// account switch) makes a "new user" card: a reload cannot tell who is new.
void tst_FacadeWorkplaces::newListsRaiseNoNewColleagueCards()
{
    Interactor::Interactor facade;
    makeCurrentAccount(facade);
    QVERIFY(signIn(facade));
    KovWorkplacesLoader &loader = facade.kovWorkplacesLoader();
    QSignalSpy reloaded(&facade.contactsModel(), &ContactsModel_ref_union::mainModelReset);
    QSignalSpy detected(&facade.contactsModel(), &ContactsModel_ref_union::newContactsDetected);
    // Three lists fetched in turn: Ann; Ann plus Bob; then two entirely different ids. So both a
    // joiner and a full swap of the list are covered.
    const QList<QJsonArray> lists {
        {workplace(u"11"_qs, u"Ann"_qs, u"101"_qs)},
        {workplace(u"11"_qs, u"Ann"_qs, u"101"_qs), workplace(u"12"_qs, u"Bob"_qs, u"102"_qs)},
        {workplace(u"21"_qs, u"Eve"_qs, u"201"_qs), workplace(u"22"_qs, u"Fay"_qs, u"202"_qs)},
    };
    for (const QJsonArray &list : lists) {
        // The scenario is set before each request, so each fetch gets the next list.
        QVERIFY(m_standIn.setScenario(scenario(result({{u"records_list"_qs, list}}))));
        loader.requestReloadFromNetwork();
        QVERIFY(reloaded.wait(kCallTimeoutMs));
        // Waits until the loader holds exactly this list before the next round.
        QTRY_COMPARE_WITH_TIMEOUT(loader.contacts().size(), list.size(), kCallTimeoutMs);
    }
    // Delivers any queued signals before the count of detected contacts is checked.
    QCoreApplication::processEvents();
    QCOMPARE(detected.count(), 0);
    const ProfileNotificationModel &cards = facade.profileNotificationsModel();
    // No row of the card model may have the User type. An empty card model also passes.
    for (int row = 0; row < cards.rowCount(); ++row)
        QVERIFY(cards.data(cards.index(row, 0), ProfileNotificationModel::TypeRole).toInt()
                != ProfileNotificationModel::User);
}

void tst_FacadeWorkplaces::makeCurrentAccount(Interactor::Interactor &facade, const QString &workplaceId)
{
    auto account = Model::Accounts::AccountPtr_t::create();
    // Uses the stored id, so cache reads and writes by the loader hit the row added in
    // initTestCase.
    account->setId(m_accountId);
    account->setLogin(u"alice"_qs);
    account->setPassword(u"s3cret-pass"_qs);
    account->setWorkplaceId(workplaceId);
    // The account is added first, so setCurrent refers to an account the model already holds.
    facade.accountsModel().add(account);
    facade.accountsModel().setCurrent(account);
}

void tst_FacadeWorkplaces::colleaguesReachTheLoader()
{
    // Four records: Ann, the own workplace, Bob with id 2^32 = 4294967296, and a record whose dial
    // id is empty.
    QVERIFY(m_standIn.setScenario(
        scenario(result({{u"records_list"_qs,
                          QJsonArray {workplace(u"11"_qs, u"Ann"_qs, u"101"_qs),
                                      workplace(kOwnWorkplace, u"Me"_qs, u"100"_qs),
                                      workplace(u"4294967296"_qs, u"Bob"_qs, u"102"_qs),
                                      workplace(u"13"_qs, u"No dial"_qs, QString())}}}))));
    Interactor::Interactor facade;
    makeCurrentAccount(facade);
    QVERIFY(signIn(facade));

    KovWorkplacesLoader &loader = facade.kovWorkplacesLoader();
    QSignalSpy reloaded(&loader, &KovWorkplacesLoader::reloaded);
    QSignalSpy workplacesLoaded(&facade, &Interactor::Interactor::workplacesLoaded);
    loader.requestReloadFromNetwork();
    // Starting the request marks the workplaces as loading at once, before any answer arrives.
    QVERIFY(facade.officeContactsInformer().isWorkplacesLoading());
    QVERIFY(reloaded.wait(kCallTimeoutMs));

    QStringList ids;
    for (const auto &contact : loader.contacts())
        ids.append(contact->id());
    // Only Ann and Bob remain, in the order they were sent. The own workplace and the record with
    // no dial id are absent. Bob's id above 32 bits comes through as sent.
    QCOMPARE(ids, QStringList({u"11"_qs, u"4294967296"_qs}));
    QCOMPARE(workplacesLoaded.size(), 1);
    QVERIFY(!facade.officeContactsInformer().isWorkplacesLoading());
    // One request alone produced exactly one post.
    QCOMPARE(m_standIn.bodiesOf(u"getWorkplaceList"_qs).size(), 1);
}

void tst_FacadeWorkplaces::answerWithoutCurrentAccountEndsTheLoading()
{
    QVERIFY(m_standIn.setScenario(
        scenario(result({{u"records_list"_qs, QJsonArray {workplace(u"11"_qs, u"Ann"_qs, u"101"_qs)}}}))));
    Interactor::Interactor facade;
    makeCurrentAccount(facade);
    QVERIFY(signIn(facade));
    KovWorkplacesLoader &loader = facade.kovWorkplacesLoader();
    // Its loading flag should be cleared even though the answer is thrown away.
    OfficeContactsLoadingProcessInformer &informer = facade.officeContactsInformer();
    QSignalSpy workplacesLoaded(&facade, &Interactor::Interactor::workplacesLoaded);
    loader.requestReloadFromNetwork();
    QVERIFY(informer.isWorkplacesLoading());
    facade.accountsModel().setCurrentIndex(-1); // gone before the answer
    // Unlike a failed request, an answer that arrives with no current account still emits
    // workplacesLoaded. It leaves the loader empty and in the failed state.
    QVERIFY(workplacesLoaded.wait(kCallTimeoutMs));
    QVERIFY(!informer.isWorkplacesLoading());
    QVERIFY(loader.contacts().isEmpty());
    QCOMPARE(loader.state(), ReloadFromNetworkFailed);
}

void tst_FacadeWorkplaces::failureEndsTheLoading()
{
    // Every list request gets a JSON-RPC error.
    QVERIFY(m_standIn.setScenario(scenario(rpcError(-32000, u"Server error"_qs))));
    Interactor::Interactor facade;
    makeCurrentAccount(facade);
    QVERIFY(signIn(facade));
    KovWorkplacesLoader &loader = facade.kovWorkplacesLoader();
    QSignalSpy loading(&facade.officeContactsInformer(),
                       &OfficeContactsLoadingProcessInformer::loadingStatusChanged);
    QSignalSpy workplacesLoaded(&facade, &Interactor::Interactor::workplacesLoaded);
    loader.requestReloadFromNetwork();
    // The loading status changes once, synchronously, when the request starts.
    QCOMPARE(loading.size(), 1);
    // A second change ends the loading when the error comes back.
    QTRY_COMPARE_WITH_TIMEOUT(loading.size(), 2, kCallTimeoutMs);
    QVERIFY(!facade.officeContactsInformer().isWorkplacesLoading());
    QCOMPARE(loader.state(), ReloadFromNetworkFailed);
    // A failure does not emit workplacesLoaded.
    QCOMPARE(workplacesLoaded.size(), 0);
}

void tst_FacadeWorkplaces::aFailedListIsAskedForAgainAFewTimesAtMost_data()
{
    QTest::addColumn<QJsonObject>("failure");
    QTest::addColumn<int>("retries");
    QTest::addColumn<int>("postsPerFetch");
    // The server error row expects three retries after the first fetch, so four fetches of one
    // post each.
    QTest::newRow("server error") << rpcError(-32000, u"Server error"_qs) << 3 << 1;
    // Each fetch posts once and once more with each renewed token: the
    // session's own way with a refused token, which is all it gets.
    QTest::newRow("token refused") << QJsonObject {{u"status"_qs, 401}, {u"body"_qs, QString()}} << 0 << 3;
}

void tst_FacadeWorkplaces::aFailedListIsAskedForAgainAFewTimesAtMost()
{
    QFETCH(QJsonObject, failure);
    QFETCH(int, retries);
    QFETCH(int, postsPerFetch);
    QVERIFY(m_standIn.setScenario(scenario(failure)));
    Interactor::Interactor facade;
    // The ten-minute pauses mean a retry runs only when the network comes back.
    JsonRpcApi::v2::JsonRpcApi::ResendPolicy policy = listRetriesOnNetworkReturnOnly(facade.softphoneapiV2());
    // The retry budget is three.
    policy.maxRefetches = 3;
    // Short reauthorization pauses let the token renewals in the token refused row finish within
    // the waits.
    policy.reauthorizationFirstPauseMs = 10;
    policy.reauthorizationPauseCapMs = 20;
    facade.softphoneapiV2().setResendPolicy(policy);
    makeCurrentAccount(facade);
    QVERIFY(signIn(facade));
    KovWorkplacesLoader &loader = facade.kovWorkplacesLoader();
    const OfficeContactsLoadingProcessInformer &informer = facade.officeContactsInformer();
    const auto posts = [this] {
        return int(m_standIn.bodiesOf(u"getWorkplaceList"_qs).size());
    };
    const auto retryWaits = [&facade] {
        // A pending RetryLater child of the facade means a retry is waiting. If there is no such
        // child, nothing waits.
        const RetryLater *retry = facade.findChild<RetryLater *>();
        return retry && retry->isPending();
    };
    const int before = posts();

    loader.requestReloadFromNetwork();
    // Each pass checks one fetch. Server error: passes 0 to 3, with cumulative posts 1, 2, 3 and
    // 4. Token refused: pass 0 only, with 3 posts, then it stops because retries is 0.
    for (int fetch = 0;; ++fetch) {
        QVERIFY(informer.isWorkplacesLoading());
        QTRY_VERIFY_WITH_TIMEOUT(!informer.isWorkplacesLoading(), kCallTimeoutMs);
        // Cumulative posts after this fetch, for example (2 + 1) * 1 = 3 on the third server-error
        // fetch.
        QCOMPARE(posts() - before, (fetch + 1) * postsPerFetch);
        QCOMPARE(loader.state(), ReloadFromNetworkFailed);
        if (fetch == retries)
            break;
        // A failure within the budget leaves a retry waiting.
        QVERIFY(retryWaits());
        // The network comes back: the waiting retry runs at once.
        m_path.setState(Platform::NetworkAccessibilityBits::None);
        m_path.setState(Platform::NetworkAccessibilityBits::Wired);
    }
    // Once the budget is spent, no retry waits.
    QVERIFY(!retryWaits());

    // The user's own reload still asks.
    const int given = posts();
    // A reload started directly is not limited by the spent budget.
    loader.requestReloadFromNetwork();
    QTRY_VERIFY_WITH_TIMEOUT(!informer.isWorkplacesLoading(), kCallTimeoutMs);
    QVERIFY(posts() > given);
}

// The token runs out, and the token service is down when the list asks for a
// new one; the keeper asks again later and gets one: the colleagues come with
// it, with no reload by the user and no retry of the list's own.
void tst_FacadeWorkplaces::listComesWithTheTokenAfterAnOutageOfTheTokenService()
{
    // An HTTP 503 with an empty body. The token service gives it in place of a token.
    const QJsonObject unavailable {{u"status"_qs, 503}, {u"body"_qs, QString()}};
    // getToken answers T1, then the 503, then T2. getWorkplaceList first refuses the token with a
    // 401, then lists Ann.
    QVERIFY(m_standIn.setScenario(
        {{u"methods"_qs,
          QJsonObject {
              {u"getToken"_qs, QJsonArray {tokenAnswer(u"T1"_qs), unavailable, tokenAnswer(u"T2"_qs)}},
              {u"getWorkplaceList"_qs,
               QJsonArray {QJsonObject {{u"status"_qs, 401}, {u"body"_qs, QString()}},
                           result({{u"records_list"_qs,
                                    QJsonArray {workplace(u"11"_qs, u"Ann"_qs, u"101"_qs)}}})}}}}}));
    Interactor::Interactor facade;
    // The list's own retries wait far longer than the test.
    facade.softphoneapiV2().setResendPolicy(listRetriesOnNetworkReturnOnly(facade.softphoneapiV2()));
    makeCurrentAccount(facade);
    QVERIFY(signIn(facade));
    const QPointer<Keeper> keeper = Accessor::instance(&facade.softphoneapiV2());
    // The keeper's pauses run on this manual timer. Nothing resumes until runNext is called.
    ManualTimer tokenPauses;
    keeper->setPauseSeam(tokenPauses.timer());
    KovWorkplacesLoader &loader = facade.kovWorkplacesLoader();
    const OfficeContactsLoadingProcessInformer &informer = facade.officeContactsInformer();
    QSignalSpy failures(keeper.data(), &Keeper::getTokenError);

    loader.requestReloadFromNetwork();
    // The 401 makes the keeper ask for a new token, and the 503 raises getTokenError.
    QVERIFY(failures.wait(kCallTimeoutMs));
    // The 503 reaches the keeper as QNetworkReply::ServiceUnavailableError.
    QCOMPARE(failures.constFirst().at(0).toInt(), int(QNetworkReply::ServiceUnavailableError));
    QTRY_VERIFY_WITH_TIMEOUT(!informer.isWorkplacesLoading(), kCallTimeoutMs);
    // The list request fails with the token, before any new token exists.
    QCOMPARE(loader.state(), ReloadFromNetworkFailed);
    // The keeper's pause before it asks again ends.
    QTRY_COMPARE_WITH_TIMEOUT(tokenPauses.waiting(), 1, kCallTimeoutMs);
    // Ending the pause lets the keeper ask again. It gets T2, and the list follows by itself.
    QVERIFY(tokenPauses.runNext());

    QTRY_COMPARE_WITH_TIMEOUT(loader.contacts().size(), 1, kCallTimeoutMs);
    QCOMPARE(loader.contacts().constFirst()->id(), u"11"_qs);
    // Three token requests: the one at sign-in (T1), the one answered with 503, and the one
    // answered with T2.
    QCOMPARE(m_standIn.bodiesOf(u"getToken"_qs).size(), 3);
    QCOMPARE(m_standIn.bodiesOf(u"getWorkplaceList"_qs).size(), 2);
    // The automatic second post carried the new token T2.
    QCOMPARE(m_standIn.bodiesOf(u"getWorkplaceList"_qs)
                 .constLast()
                 .value(u"params"_qs)
                 .toObject()
                 .value(u"token"_qs)
                 .toString(),
             u"T2"_qs);
}

// The retries of the list belong to the account that was current: the next
// account's failures get retries of their own.
void tst_FacadeWorkplaces::anotherAccountsFailuresAreCountedAfresh()
{
    QVERIFY(m_standIn.setScenario(scenario(rpcError(-32000, u"Server error"_qs))));
    Interactor::Interactor facade;
    JsonRpcApi::v2::JsonRpcApi::ResendPolicy policy = listRetriesOnNetworkReturnOnly(facade.softphoneapiV2());
    // One retry per account.
    policy.maxRefetches = 1;
    facade.softphoneapiV2().setResendPolicy(policy);
    makeCurrentAccount(facade);
    QVERIFY(signIn(facade));
    KovWorkplacesLoader &loader = facade.kovWorkplacesLoader();
    const OfficeContactsLoadingProcessInformer &informer = facade.officeContactsInformer();
    const auto retryWaits = [&facade] {
        const RetryLater *retry = facade.findChild<RetryLater *>();
        return retry && retry->isPending();
    };
    const auto posts = [this] {
        return int(m_standIn.bodiesOf(u"getWorkplaceList"_qs).size());
    };
    const int before = posts();

    loader.requestReloadFromNetwork();
    // The first post fails and leaves one retry waiting.
    QTRY_VERIFY_WITH_TIMEOUT(retryWaits(), kCallTimeoutMs);
    QCOMPARE(posts(), before + 1);
    // The network comes back: the waiting retry runs, fails, and the first
    // account's one retry is spent.
    m_path.setState(Platform::NetworkAccessibilityBits::None);
    m_path.setState(Platform::NetworkAccessibilityBits::Wired);
    // The retry's post is the second one. When it fails, the first account's budget is spent.
    QTRY_COMPARE_WITH_TIMEOUT(posts(), before + 2, kCallTimeoutMs);
    QTRY_VERIFY_WITH_TIMEOUT(!informer.isWorkplacesLoading(), kCallTimeoutMs);
    QVERIFY(!retryWaits());

    // The second account is only added to the model, with its own id, login and workplace id 77.
    auto other = Model::Accounts::AccountPtr_t::create();
    other->setId(m_accountId + 1);
    other->setLogin(u"bob"_qs);
    other->setPassword(u"other-pass"_qs);
    other->setWorkplaceId(u"77"_qs);
    facade.accountsModel().add(other);
    facade.accountsModel().setCurrent(other);
    // The scenario still answers with the server error. This fetch fails too.
    loader.requestReloadFromNetwork();
    // A retry waits again, so the second account started with a fresh count.
    QTRY_VERIFY_WITH_TIMEOUT(retryWaits(), kCallTimeoutMs);
    // The new reload made exactly one more post.
    QCOMPARE(posts(), before + 3);
}

void tst_FacadeWorkplaces::listFollowsAuthorization()
{
    QVERIFY(m_standIn.setScenario(oneColleague()));
    // This facade lets the test set the authorization state and emit account controller signals by
    // hand.
    FacadeWithFakeController facade;
    makeCurrentAccount(facade);
    QVERIFY(signIn(facade));
    FakeAccountController &controller = facade.controller();
    KovWorkplacesLoader &loader = facade.kovWorkplacesLoader();
    QSignalSpy reloaded(&loader, &KovWorkplacesLoader::reloaded);
    QSignalSpy asked(&loader, &KovWorkplacesLoader::needReloadFromNetwork);

    // Authorizing alone asks for nothing.
    controller.setAuthorizationState(AccountController::AuthorizingState);
    QCOMPARE(asked.size(), 0);
    // Becoming authorized asks for the list once, and the list then arrives.
    controller.setAuthorizationState(AccountController::AuthorizedState);
    QTRY_COMPARE_WITH_TIMEOUT(asked.size(), 1, kCallTimeoutMs);
    QTRY_COMPARE_WITH_TIMEOUT(loader.contacts().size(), 1, kCallTimeoutMs);

    // Losing authorization empties the loader at once, and no new request is made.
    controller.setAuthorizationState(AccountController::UnauthorizedState);
    QVERIFY(loader.contacts().isEmpty());
    QCOMPARE(asked.size(), 1);
}

void tst_FacadeWorkplaces::signInWithoutWorkplaceIdWaitsForAccountInfo()
{
    QVERIFY(m_standIn.setScenario(oneColleague()));
    FacadeWithFakeController facade;
    // The current account has an empty workplace id.
    makeCurrentAccount(facade, QString());
    QVERIFY(signIn(facade));
    FakeAccountController &controller = facade.controller();
    QSignalSpy asked(&facade.kovWorkplacesLoader(), &KovWorkplacesLoader::needReloadFromNetwork);

    controller.setAuthorizationState(AccountController::AuthorizedState);
    QVERIFY(DatabaseThreadTestSupport::settle()); // the cached list was read
    // Authorized, but with no workplace id nothing is asked for yet.
    QCOMPARE(asked.size(), 0);
    // Account information arriving ends the wait and asks once.
    emit controller.accountInfoUpdated();
    QTRY_COMPARE_WITH_TIMEOUT(asked.size(), 1, kCallTimeoutMs);
    emit controller.accountInfoUpdated(); // the wait was one-off
    QCOMPARE(asked.size(), 1);

    // A change of state before the information comes drops the wait.
    controller.setAuthorizationState(AccountController::UnauthorizedState);
    // The workplace id is still empty, so becoming authorized again starts a new wait. Authorizing
    // before the information comes drops it, and the emit below asks nothing.
    controller.setAuthorizationState(AccountController::AuthorizedState);
    controller.setAuthorizationState(AccountController::AuthorizingState);
    emit controller.accountInfoUpdated();
    QVERIFY(DatabaseThreadTestSupport::settle());
    QCOMPARE(asked.size(), 1);
}

void tst_FacadeWorkplaces::signInWithoutCurrentAccountFetchesNothing()
{
    FacadeWithFakeController facade;
    // The accounts model is created but left empty, so there is no current account.
    facade.accountsModel();
    FakeAccountController &controller = facade.controller();
    QSignalSpy asked(&facade.kovWorkplacesLoader(), &KovWorkplacesLoader::needReloadFromNetwork);
    // The critical message must appear. QTest fails the test if an ignored message is never seen.
    QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(u"invalid current account!!!"_qs));
    controller.setAuthorizationState(AccountController::AuthorizedState);
    QCOMPARE(asked.size(), 0);
}

void tst_FacadeWorkplaces::cachedWorkplacesAppearOnSignInBeforeTheNetworkAnswer()
{
    // Cached at the last session; the network now lists Ann only.
    Model::Contacts::ContactPtr_t cached =
        Model::Contacts::Factory::create(Model::Contacts::Kinds::Workplace);
    cached->setId(u"99"_qs);
    cached->setName(u"Old colleague"_qs);
    // Runs on the database thread. settle waits until the write is done.
    DatabaseThreadService::instanceExecuteCommand(
        new DBC_ContactReplacer({cached}, m_accountId, Model::Contacts::Kinds::Workplace));
    QVERIFY(DatabaseThreadTestSupport::settle());
    QVERIFY(m_standIn.setScenario(oneColleague()));
    // The later check counts only the posts made from here on.
    const int fetchesBefore = m_standIn.bodiesOf(u"getWorkplaceList"_qs).size();

    FacadeWithFakeController facade;
    makeCurrentAccount(facade);
    QVERIFY(signIn(facade));
    KovWorkplacesLoader &loader = facade.kovWorkplacesLoader();
    QStringList shown;
    // What the company list holds each time it took a list of the loader.
    ContactsModel_ref_union &list = facade.contactsModel();
    // The loader is the context object, so the connection ends when the facade destroys it. Each
    // reset appends the list's ids, joined by commas.
    connect(&list, &ContactsModel_ref_union::mainModelReset, &loader, [&] {
        QStringList ids;
        for (const auto &contact : list.mainModel()->contacts())
            ids.append(contact->id());
        shown.append(ids.join(u','));
    });

    facade.controller().setAuthorizationState(AccountController::AuthorizedState);
    // Two resets: the cached list first, then the network list.
    QTRY_COMPARE_WITH_TIMEOUT(shown.size(), 2, kCallTimeoutMs);
    // The cached 99 is shown before the network's 11 replaces it.
    QCOMPARE(shown, QStringList({u"99"_qs, u"11"_qs}));
    // Sign-in brought exactly one fetch.
    QCOMPARE(m_standIn.bodiesOf(u"getWorkplaceList"_qs).size(), fetchesBefore + 1);

    // The network list replaced the cache.
    QStringList stored;
    // The cache is read back on the database thread.
    QVERIFY(DatabaseThreadTestSupport::runOnDatabaseThread([this, &stored] {
        for (const auto &contact :
             DatabaseQueries().getContacts(m_accountId, Model::Contacts::Kinds::Workplace))
            stored.append(contact->id());
    }));
    // Only the network's record remains: 99 was replaced, not kept alongside.
    QCOMPARE(stored, QStringList({u"11"_qs}));
}

void tst_FacadeWorkplaces::billingChangeReloadsUnlessZel()
{
    QVERIFY(m_standIn.setScenario(oneColleague()));
    FacadeWithFakeController facade;
    makeCurrentAccount(facade);
    QVERIFY(signIn(facade));
    FakeAccountController &controller = facade.controller();
    QSignalSpy asked(&facade.kovWorkplacesLoader(), &KovWorkplacesLoader::needReloadFromNetwork);
    // The value zel asks for nothing.
    emit controller.accountBillingChanged(u"zel"_qs);
    QCOMPARE(asked.size(), 0);
    // Any other value asks once.
    emit controller.accountBillingChanged(u"itl"_qs);
    QCOMPARE(asked.size(), 1);
    // The check is case-sensitive: ZEL is treated as another value and asks again.
    emit controller.accountBillingChanged(u"ZEL"_qs);
    QCOMPARE(asked.size(), 2);
}

// Runs the tests under a QCoreApplication with no GUI.
QTEST_GUILESS_MAIN(tst_FacadeWorkplaces)
#include "tst_facadeworkplaces.moc"

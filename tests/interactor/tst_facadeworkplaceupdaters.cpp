// The workplace avatar and status updaters the facade owns, against the
// operator stand-in: avatars asked for on display are gathered and fetched,
// pictures already shown are checked by fingerprint, and workplaces still
// being created are polled until done.
#include "../database/databasethreadtestsupport.h"
#include "../webapi/webapitestsupport.h"
#include "accountsmodel.h"
#include "contactsmodel_ref.h"
#include "contactsmodel_ref_union.h"
#include "contactworkplace.h"
#include "databasequeries.h"
#include "databasethreadservice.h"
#include "dbc_accountinserter.h"
#include "fakeaccountcontroller.h"
#include "interactor.h"
#include "jsonrpcapi.h"
#include "kovworkplacesloader.h"
#include "manualtimer.h"
#include "networkaccessibility.h"
#include "requestroot.h"
#include "senderlogicbase.h"
#include "tokenkeeper.h"
#include "workplacesavatarsupdater.h"
#include "workplacesstatusupdater.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace WebApiTest;
using JsonRpcApi::v2::Token::Accessor;
using JsonRpcApi::v2::Token::Keeper;
using Model::Contacts::Identity;

namespace {
constexpr int kCallTimeoutMs = 10000;
const Identity kAnn {quint8(Model::Contacts::Kinds::Workplace), u"11"_qs};
const Identity kBob {quint8(Model::Contacts::Kinds::Workplace), u"12"_qs};
const Identity kCara {quint8(Model::Contacts::Kinds::Workplace), u"13"_qs};

QJsonObject workplace(qint64 id, const QString &name, const QString &token = {}, int percent = 100)
{
    QJsonObject record {
        {u"workplace_id"_qs, id}, {u"name"_qs, name}, {u"dial_id"_qs, QString::number(id + 90)}};
    if (!token.isEmpty()) {
        record.insert(u"creating_token"_qs, token);
        record.insert(u"creating_percent"_qs, percent);
    }
    return record;
}

// avatarHold: the name under which the stand-in keeps the avatar answers
// until the test releases them; empty: answered at once.
QJsonObject scenario(const QString &avatarHold = {})
{
    const QJsonArray workplaces {workplace(11, u"Ann"_qs), workplace(12, u"Bob"_qs),
                                 workplace(13, u"Cara"_qs, u"tok-C"_qs, 40)};
    const QJsonObject annAvatar {{u"avatarEncoded"_qs, u"QUJD"_qs}, {u"avatarHash"_qs, u"h1"_qs}};
    return {{u"methods"_qs,
             QJsonObject {
                 {u"getToken"_qs, tokenAnswer(u"T1"_qs)},
                 {u"getWorkplaceList"_qs, result({{u"records_list"_qs, workplaces}})},
                 {u"avatarGetList"_qs,
                  QJsonObject {{u"hold"_qs, avatarHold},
                               {u"result"_qs,
                                QJsonObject {{u"avatar_list"_qs, QJsonObject {{u"11"_qs, annAvatar}}}}}}},
                 {u"avatarCheckBySipList"_qs,
                  result({{u"avatar_check_list"_qs, QJsonObject {{u"11"_qs, u"h1"_qs}}}})},
                 {u"getAddWorkplaceStatus"_qs,
                  result({{u"status_list"_qs,
                           QJsonArray {QJsonObject {{u"creating_token"_qs, u"tok-C"_qs},
                                                    {u"percent"_qs, 100},
                                                    {u"workplace_id"_qs, 13}}}}})},
             }}};
}

QJsonValue paramOf(const QJsonObject &body, const QString &name)
{
    return body.value(u"params"_qs).toObject().value(name);
}

// The calls of the method the client has started and not yet ended: a call
// lives, under the client (a call with the token under its keeper), from its
// send until its answer has been handed over.
int inFlight(JsonRpcApi::v2::JsonRpcApi &api, const QString &method)
{
    const auto senders = api.findChildren<JsonRpcApi::v2::SenderLogic::SenderLogicBase *>();
    return int(std::count_if(senders.cbegin(), senders.cend(), [&method](const auto *sender) {
        return sender->request() && sender->request()->methodName() == method;
    }));
}
} // namespace

class tst_FacadeWorkplaceUpdaters : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void avatarsAskedOnDisplayAreGatheredThenChecked();
    void creationIsPolledUntilDone();
    void ownEditDoneStoresTheAccountAsHandedOver();
    void authorizationChangeDropsAvatarRequests();
    void avatarRequestsWithoutNetworkEndAndChangeNothing();

private:
    void startWithColleagues(Interactor::Interactor &facade);
    QSharedPointer<Model::Contacts::Workplace> listed(Interactor::Interactor &facade,
                                                      const Identity &identity)
    {
        return facade.contactsModel().contactByIdentity(identity).objectCast<Model::Contacts::Workplace>();
    }

    QTemporaryDir m_work;
    StandInProcess m_standIn;
    Platform::FakeNetworkPath m_path;
    int m_accountId = -1;
};

void tst_FacadeWorkplaceUpdaters::initTestCase()
{
    QCoreApplication::setApplicationVersion(u"5.24.0.1"_qs);
    Platform::NetworkAccessibility::setImplFactory(m_path.factory());
    m_path.setState(Platform::NetworkAccessibilityBits::Wired);
    QVERIFY(m_work.isValid());
    QVERIFY2(m_standIn.start({}, m_work.path()), qPrintable(m_standIn.errorText()));
    QVERIFY(writeDebugSettings(m_standIn.baseUrl().resolved(QUrl(u"/api"_qs))));
    QVERIFY(m_standIn.setScenario(scenario()));
    // The company list is kept per stored account.
    auto stored = Model::Accounts::AccountPtr_t::create();
    stored->setLogin(u"alice"_qs);
    stored->setPassword(u"s3cret-pass"_qs);
    auto *inserter = new DBC_AccountInserter(stored);
    QSignalSpy newId(inserter, &DBC_AccountInserter::newIdReady);
    DatabaseThreadService::instanceExecuteCommand(inserter);
    QVERIFY(newId.wait(kCallTimeoutMs));
    m_accountId = newId.constFirst().constFirst().toInt();
    QVERIFY(m_accountId > 0);
}

// The contact list loads its stored contacts from the database.
void tst_FacadeWorkplaceUpdaters::cleanupTestCase()
{
    DatabaseThreadService::release();
}

void tst_FacadeWorkplaceUpdaters::startWithColleagues(Interactor::Interactor &facade)
{
    auto account = Model::Accounts::AccountPtr_t::create();
    account->setId(m_accountId);
    account->setLogin(u"alice"_qs);
    account->setPassword(u"s3cret-pass"_qs);
    account->setWorkplaceId(u"99"_qs);
    facade.accountsModel().add(account);
    facade.accountsModel().setCurrent(account);
    const QPointer<Keeper> keeper = Accessor::authorize(
        &facade.softphoneapiV2(), [] { return std::make_tuple(u"alice"_qs, u"s3cret-pass"_qs, false); },
        false);
    QSignalSpy active(keeper.data(), &Keeper::tokenActive);
    QVERIFY(active.wait(kCallTimeoutMs));
    facade.kovWorkplacesLoader().requestReloadFromNetwork();
    QTRY_VERIFY_WITH_TIMEOUT(listed(facade, kCara), kCallTimeoutMs);
}

void tst_FacadeWorkplaceUpdaters::avatarsAskedOnDisplayAreGatheredThenChecked()
{
    Interactor::Interactor facade;
    startWithColleagues(facade);
    QVERIFY(listed(facade, kAnn)->needAvatarUpdate());
    const qsizetype fetchesBefore = m_standIn.bodiesOf(u"avatarGetList"_qs).size();

    // Each ask starts the gathering pause again; only the latest one's end
    // sends, one request for both.
    ManualTimer gathering;
    facade.workplacesAvatarsUpdater().setGatherTimer(gathering.timer());
    facade.updateWorkplaceContactAvatar(kAnn, false);
    QCOMPARE(gathering.waiting(), 1);
    facade.updateWorkplaceContactAvatar(kBob, false);
    QCOMPARE(gathering.pauses(),
             (QList<std::chrono::milliseconds> {std::chrono::seconds(1), std::chrono::seconds(1)}));
    QCOMPARE(gathering.waiting(), 1);
    QVERIFY(gathering.runNext());
    QTRY_COMPARE_WITH_TIMEOUT(m_standIn.bodiesOf(u"avatarGetList"_qs).size(), fetchesBefore + 1,
                              kCallTimeoutMs);
    QCOMPARE(paramOf(m_standIn.bodiesOf(u"avatarGetList"_qs).constLast(), u"workplace_id"_qs).toArray(),
             (QJsonArray {11, 12}));

    // Ann's picture arrives; Bob has none on the server and is asked no more.
    QTRY_COMPARE_WITH_TIMEOUT(listed(facade, kAnn)->icon(), QByteArray("QUJD"), kCallTimeoutMs);
    QCOMPARE(listed(facade, kAnn)->iconHash(), QByteArray("h1"));
    QVERIFY(!listed(facade, kAnn)->needAvatarUpdate());
    QTRY_VERIFY_WITH_TIMEOUT(!listed(facade, kBob)->needAvatarUpdate(), kCallTimeoutMs);
    QVERIFY(listed(facade, kBob)->icon().isEmpty());

    // A shown picture is checked at once; an unchanged fingerprint fetches nothing.
    const qsizetype checksBefore = m_standIn.bodiesOf(u"avatarCheckBySipList"_qs).size();
    facade.updateWorkplaceContactAvatar(kAnn, true);
    QTRY_COMPARE_WITH_TIMEOUT(m_standIn.bodiesOf(u"avatarCheckBySipList"_qs).size(), checksBefore + 1,
                              kCallTimeoutMs);
    QCOMPARE(
        paramOf(m_standIn.bodiesOf(u"avatarCheckBySipList"_qs).constLast(), u"workplace_id"_qs).toArray(),
        (QJsonArray {11}));
    QTRY_COMPARE_WITH_TIMEOUT(listed(facade, kAnn)->icon(), QByteArray("QUJD"), kCallTimeoutMs);
    QCOMPARE(m_standIn.bodiesOf(u"avatarGetList"_qs).size(), fetchesBefore + 1);

    // Unknown contacts are not asked for: the ask sends nothing.
    QTRY_COMPARE_WITH_TIMEOUT(inFlight(facade.softphoneapiV2(), u"avatarGetList"_qs), 0, kCallTimeoutMs);
    QTRY_COMPARE_WITH_TIMEOUT(inFlight(facade.softphoneapiV2(), u"avatarCheckBySipList"_qs), 0,
                              kCallTimeoutMs);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"contact not found for identity"_qs));
    facade.updateWorkplaceContactAvatar({quint8(Model::Contacts::Kinds::Workplace), u"404"_qs}, true);
    QCOMPARE(inFlight(facade.softphoneapiV2(), u"avatarGetList"_qs), 0);
    QCOMPARE(inFlight(facade.softphoneapiV2(), u"avatarCheckBySipList"_qs), 0);
    QCOMPARE(m_standIn.bodiesOf(u"avatarGetList"_qs).size(), fetchesBefore + 1);
}

void tst_FacadeWorkplaceUpdaters::creationIsPolledUntilDone()
{
    // Still under way at the first poll, done at the second.
    QJsonObject plan = scenario();
    QJsonObject methods = plan.value(u"methods"_qs).toObject();
    const auto status = [](int percent) {
        return result({{u"status_list"_qs,
                        QJsonArray {QJsonObject {{u"creating_token"_qs, u"tok-C"_qs},
                                                 {u"percent"_qs, percent},
                                                 {u"workplace_id"_qs, 13}}}}});
    };
    methods.insert(u"getAddWorkplaceStatus"_qs, QJsonArray {status(70), status(100)});
    plan.insert(u"methods"_qs, methods);
    QVERIFY(m_standIn.setScenario(plan));
    Interactor::Interactor facade;
    startWithColleagues(facade);
    QCOMPARE(listed(facade, kCara)->creatingToken(), u"tok-C"_qs);
    WorkplacesStatusUpdater &updater = facade.workplacesStatusUpdater();
    ManualTimer pollPause;
    updater.setPollTimer(pollPause.timer());
    QSignalSpy needReload(&updater, &WorkplacesStatusUpdater::needReloadContacts);
    QSignalSpy needAccountInfo(&updater, &WorkplacesStatusUpdater::needAccountInfoUpdate);
    const qsizetype pollsBefore = m_standIn.bodiesOf(u"getAddWorkplaceStatus"_qs).size();

    // The poll waits for the reloaded list: nothing is sent before it.
    updater.onWorkplacesLoaded();
    QCoreApplication::sendPostedEvents();
    QCOMPARE(inFlight(facade.softphoneapiV2(), u"getAddWorkplaceStatus"_qs), 0);
    QCOMPARE(m_standIn.bodiesOf(u"getAddWorkplaceStatus"_qs).size(), pollsBefore);
    // Nor by another member's reload: polled now, the answer would go to the
    // list of before and be overwritten by the reloaded one.
    ContactsModel_ref *service = nullptr;
    for (ContactsModel_ref *member : facade.contactsModel().contactsModels()) {
        if (member->type() == ContactsModel_ref::ServiceContacts)
            service = member;
    }
    QVERIFY(service && service->loader());
    QSignalSpy serviceReloaded(service, &ContactsModel_ref::contactsReloaded);
    QMetaObject::invokeMethod(service->loader(), &AbstractContactsLoader::reload);
    QVERIFY(serviceReloaded.wait(kCallTimeoutMs));
    QCoreApplication::sendPostedEvents();
    QCOMPARE(inFlight(facade.softphoneapiV2(), u"getAddWorkplaceStatus"_qs), 0);
    QCOMPARE(m_standIn.bodiesOf(u"getAddWorkplaceStatus"_qs).size(), pollsBefore);
    facade.kovWorkplacesLoader().requestReloadFromNetwork();
    QTRY_COMPARE_WITH_TIMEOUT(m_standIn.bodiesOf(u"getAddWorkplaceStatus"_qs).size(), pollsBefore + 1,
                              kCallTimeoutMs);
    QCOMPARE(paramOf(m_standIn.bodiesOf(u"getAddWorkplaceStatus"_qs).constLast(), u"wp_keys"_qs).toArray(),
             (QJsonArray {u"tok-C"_qs}));
    // Under way: shown, and asked again after the pause.
    QTRY_COMPARE_WITH_TIMEOUT(int(listed(facade, kCara)->percentOfCreation()), 70, kCallTimeoutMs);
    QCOMPARE(pollPause.pauses(), QList<std::chrono::milliseconds> {std::chrono::seconds(5)});
    QCOMPARE(needReload.count(), 0);
    QVERIFY(pollPause.runNext());
    QTRY_COMPARE_WITH_TIMEOUT(needReload.count(), 1, kCallTimeoutMs);
    QCOMPARE(m_standIn.bodiesOf(u"getAddWorkplaceStatus"_qs).size(), pollsBefore + 2);
    QCOMPARE(pollPause.waiting(), 0);
    // Done, shown as nearly done until the list brings it back complete.
    QTRY_COMPARE_WITH_TIMEOUT(int(listed(facade, kCara)->percentOfCreation()), 99, kCallTimeoutMs);
    QCOMPARE(needAccountInfo.count(), 0);

    // Only once per loaded list: the second list, once in place (it shows
    // the creation's progress again), has started no poll, nor has one ended.
    facade.kovWorkplacesLoader().requestReloadFromNetwork();
    QTRY_COMPARE_WITH_TIMEOUT(int(listed(facade, kCara)->percentOfCreation()), 40, kCallTimeoutMs);
    QCOMPARE(inFlight(facade.softphoneapiV2(), u"getAddWorkplaceStatus"_qs), 0);
    QCOMPARE(m_standIn.bodiesOf(u"getAddWorkplaceStatus"_qs).size(), pollsBefore + 2);
    QCOMPARE(pollPause.waiting(), 0);
}

// The user's own workplace edit is done: the account goes to the list and to
// the database. Once listed, the record is the screens' to change; what they
// change after the hand-over is no part of the updater's stored copy.
void tst_FacadeWorkplaceUpdaters::ownEditDoneStoresTheAccountAsHandedOver()
{
    QJsonObject plan = scenario();
    QJsonObject methods = plan.value(u"methods"_qs).toObject();
    methods.insert(u"getAddWorkplaceStatus"_qs,
                   result({{u"status_list"_qs,
                            QJsonArray {QJsonObject {{u"creating_token"_qs, u"tok-Own"_qs},
                                                     {u"percent"_qs, 100},
                                                     {u"workplace_id"_qs, 99}}}}}));
    plan.insert(u"methods"_qs, methods);
    QVERIFY(m_standIn.setScenario(plan));
    Interactor::Interactor facade;
    startWithColleagues(facade);
    AccountsModel &accounts = facade.accountsModel();
    const Model::Accounts::AccountPtr_t editing = accounts.currentItemCopy();
    editing->setName(u"Alice"_qs);
    editing->setUpdating(true);
    editing->setEditingToken(u"tok-Own"_qs);
    accounts.updateCurrentAccount(editing);
    QCOMPARE(accounts.currentItem()->editingToken(), u"tok-Own"_qs);

    // A screen renames the account as soon as the finished edit is listed.
    const auto renamed = u"Renamed on screen"_qs;
    connect(&accounts, &QAbstractItemModel::dataChanged, this, [&accounts, renamed] {
        const Model::Accounts::AccountPtr_t listed = accounts.currentItem();
        if (listed && listed->editingToken().isEmpty())
            listed->setName(renamed);
    });
    WorkplacesStatusUpdater &updater = facade.workplacesStatusUpdater();
    QSignalSpy needAccountInfo(&updater, &WorkplacesStatusUpdater::needAccountInfoUpdate);
    QVERIFY(updater.Update());
    QVERIFY(needAccountInfo.wait(kCallTimeoutMs));
    disconnect(&accounts, &QAbstractItemModel::dataChanged, this, nullptr);
    QCOMPARE(accounts.currentItem()->name(), renamed);

    Model::Accounts::AccountPtr_t stored;
    QVERIFY(DatabaseThreadTestSupport::runOnDatabaseThread([&stored, id = m_accountId] {
        for (const Model::Accounts::AccountPtr_t &account : DatabaseQueries().getAccounts()) {
            if (account->id() == id)
                stored = account;
        }
    }));
    QVERIFY(stored);
    QCOMPARE(stored->name(), u"Alice"_qs);
    QVERIFY(stored->editingToken().isEmpty());
}

void tst_FacadeWorkplaceUpdaters::authorizationChangeDropsAvatarRequests()
{
    const QString held = u"avatars"_qs;
    QVERIFY(m_standIn.setScenario(scenario(held)));
    FacadeWithFakeController facade;
    startWithColleagues(facade);
    const qsizetype fetchesBefore = m_standIn.bodiesOf(u"avatarGetList"_qs).size();
    facade.updateWorkplaceContactAvatar(kAnn, true);
    QTRY_COMPARE_WITH_TIMEOUT(m_standIn.bodiesOf(u"avatarGetList"_qs).size(), fetchesBefore + 1,
                              kCallTimeoutMs);

    // The answer, when it comes, belongs to a session that has changed.
    facade.controller().setAuthorizationState(AccountController::AuthorizingState);
    QCOMPARE(inFlight(facade.softphoneapiV2(), u"avatarGetList"_qs), 1);
    QCOMPARE(m_standIn.release(held), 1);
    // The call ends once its answer has been handed over.
    QTRY_COMPARE_WITH_TIMEOUT(inFlight(facade.softphoneapiV2(), u"avatarGetList"_qs), 0, kCallTimeoutMs);
    QCoreApplication::sendPostedEvents();
    QVERIFY(listed(facade, kAnn)->icon().isEmpty());
    QVERIFY(listed(facade, kAnn)->needAvatarUpdate());
}

void tst_FacadeWorkplaceUpdaters::avatarRequestsWithoutNetworkEndAndChangeNothing()
{
    QVERIFY(m_standIn.setScenario(scenario()));
    Interactor::Interactor facade;
    startWithColleagues(facade);
    WorkplacesAvatarsUpdater &updater = facade.workplacesAvatarsUpdater();
    const qsizetype contextsBefore = updater.children().size();
    const qsizetype fetchesBefore = m_standIn.bodiesOf(u"avatarGetList"_qs).size();

    m_path.setState(Platform::NetworkAccessibilityBits::None);
    facade.updateWorkplaceContactAvatar(kAnn, true);
    facade.updateWorkplaceContactAvatar(kBob, true);
    QCOMPARE(updater.children().size(), contextsBefore + 2);
    // Each request ends with the network's absence, not at the next reset.
    QTRY_COMPARE_WITH_TIMEOUT(updater.children().size(), contextsBefore, kCallTimeoutMs);
    m_path.setState(Platform::NetworkAccessibilityBits::Wired);
    QCOMPARE(m_standIn.bodiesOf(u"avatarGetList"_qs).size(), fetchesBefore);
    QVERIFY(listed(facade, kAnn)->icon().isEmpty());
    QVERIFY(listed(facade, kAnn)->needAvatarUpdate());

    // With the network back the contact is asked for again.
    facade.updateWorkplaceContactAvatar(kAnn, true);
    QTRY_COMPARE_WITH_TIMEOUT(listed(facade, kAnn)->icon(), QByteArray("QUJD"), kCallTimeoutMs);
}

QTEST_MAIN(tst_FacadeWorkplaceUpdaters)
#include "tst_facadeworkplaceupdaters.moc"

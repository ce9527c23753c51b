// The administrator's workplace actions against the operator stand-in: adding
// (never posted twice), changing a colleague's or the own workplace, the free
// places and their fee, and a workplace's stored data; with the facade's
// company list, accounts list and a real database behind them.
#include "../database/databasethreadtestsupport.h"
#include "../interactor/fakeaccountcontroller.h"
#include "../webapi/webapitestsupport.h"
#include "accountsmodel.h"
#include "addworkplace.h"
#include "addworkplacefields.h"
#include "databasequeries.h"
#include "databasethreadservice.h"
#include "editworkplace.h"
#include "getfreeworkplacescount.h"
#include "getworkplacedatabyadmin.h"
#include "kovworkplacesloader.h"
#include "tokenkeeper.h"
#include "webactiontesting.h"

#include <QJsonArray>
#include <QTemporaryDir>

#include <memory>

using namespace WebApiTest;
using namespace WebActionTesting;
using namespace Interactor::Action;
using JsonRpcApi::v2::Token::Accessor;
using JsonRpcApi::v2::Token::Keeper;

namespace {
constexpr int kTimeoutMs = 10000;
const QString kGoodPassword = QStringLiteral("Secret12");
// Beyond 32 bits, as the server's ids may be.
const QString kOwnWorkplace = QString::number((qint64(1) << 33) + 7);
const QString kColleague = QStringLiteral("4294967301");

// Renders a field-to-reason map as "validationErrors(field:reason,...)" using the enum numbers. An
// empty map gives "validationErrors()". The expected strings in the rows list the pairs in
// ascending field order, such as "0:2,4:4", even where the server named the extension before the
// login.
QString errorsText(const AddWorkplaceFieldsErrors &errors)
{
    QStringList pairs;
    for (auto it = errors.cbegin(); it != errors.cend(); ++it)
        pairs << QStringLiteral("%1:%2").arg(int(it.key())).arg(int(it.value()));
    return QStringLiteral("validationErrors(%1)").arg(pairs.join(QLatin1Char(',')));
}

// Amount, then the currency's text, so a price of 350.5 in RUB reads "350.5 RUB".
QString moneyText(const Money &money)
{
    return QStringLiteral("%1 %2").arg(money.amount).arg(Money::currencyToString(money.currency));
}

// Shared by adding and editing, which both emit success, validationErrors and error. Each report
// is appended to reports->seen in arrival order. The receiver is the connections' context, so they
// drop when ask's local receiver goes away, and the lambdas never touch a dead Reports.
template<typename Action> void followForm(Action *action, QObject *receiver, Reports *reports)
{
    QObject::connect(action, &Action::success, receiver, [reports] { reports->seen << u"success()"_qs; });
    QObject::connect(
        action, &Action::validationErrors, receiver,
        [reports](const AddWorkplaceFieldsErrors &errors) { reports->seen << errorsText(errors); });
    QObject::connect(action, &Action::error, receiver,
                     [reports](ConnectionErrors::Type type) { reports->seen << errorText(type); });
}

// Overloads let the ask template pick the right connections from the action's static type.
void follow(IA_AddWorkplace *action, QObject *receiver, Reports *reports)
{
    followForm(action, receiver, reports);
}

void follow(IA_EditWorkplace *action, QObject *receiver, Reports *reports)
{
    followForm(action, receiver, reports);
}

// A fee that isEmpty() is written "none"; the rows expect "none" exactly when places are still
// free.
void follow(IA_GetFreeWorkplacesCount *action, QObject *receiver, Reports *reports)
{
    QObject::connect(
        action, &IA_GetFreeWorkplacesCount::result, receiver, [reports](int free, const Money &fee) {
            reports->seen
                << QStringLiteral("result(%1,%2)").arg(free).arg(fee.isEmpty() ? u"none"_qs : moneyText(fee));
        });
    QObject::connect(action, &IA_GetFreeWorkplacesCount::error, receiver,
                     [reports](ConnectionErrors::Type type) { reports->seen << errorText(type); });
}

// Reports login, password and number in that order. Members missing from the answer show as empty,
// as in "success(x,,)".
void follow(IA_GetWorkplaceDataByAdmin *action, QObject *receiver, Reports *reports)
{
    QObject::connect(action, &IA_GetWorkplaceDataByAdmin::success, receiver,
                     [reports](const QString &login, const QString &password, const QString &number) {
                         reports->seen << QStringLiteral("success(%1,%2,%3)").arg(login, password, number);
                     });
    QObject::connect(action, &IA_GetWorkplaceDataByAdmin::error, receiver,
                     [reports](ConnectionErrors::Type type) { reports->seen << errorText(type); });
}

// One entry of the error's data array: the server attribute that was refused and the reason code
// for it.
QJsonObject fieldError(const QString &attribute, const QString &code)
{
    return {{u"attribute"_qs, attribute}, {u"code"_qs, code}};
}

QJsonValue drop()
{
    return QJsonObject {{u"drop"_qs, true}};
}
} // namespace

class tst_WorkplaceActions : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void vocabulary_data();
    void vocabulary();
    void passwordPolicy_data();
    void passwordPolicy();
    void add_data();
    void add();
    void editColleague_data();
    void editColleague();
    void editOwn_data();
    void editOwn();
    void freePlaces_data();
    void freePlaces();
    void storedData_data();
    void storedData();
    void withoutABackEndEveryActionEnds();

private:
    bool answer(const QJsonObject &methods);
    // Runs the action on the facade and returns every report it emitted, ending when the action is
    // destroyed.
    template<typename Action> QStringList ask(Action *action);
    // A copy of the model's current account, which init() sets to the stored test account.
    Model::Accounts::AccountPtr_t current() const { return m_facade->accountsModel().currentItemCopy(); }

    QTemporaryDir m_work;
    StandInProcess m_standIn;
    Platform::FakeNetworkPath m_path;
    std::unique_ptr<FacadeWithFakeController> m_facade;
};

void tst_WorkplaceActions::initTestCase()
{
    QVERIFY(m_work.isValid());
    QVERIFY2(startStandIn(m_standIn, m_work.path(), m_path), qPrintable(m_standIn.errorText()));
}

// Releases the database thread service once all tests are done; per-test cleanup only drops the
// facade.
void tst_WorkplaceActions::cleanupTestCase()
{
    DatabaseThreadService::release();
}

void tst_WorkplaceActions::init()
{
    // The scenario is reset before the facade exists, so the token request made while authorizing
    // already finds its answer.
    QVERIFY(answer({}));
    m_facade = std::make_unique<FacadeWithFakeController>();
    JsonRpcApi::v2::JsonRpcApi &api = m_facade->softphoneapiV2();
    JsonRpcApi::v2::JsonRpcApi::ResendPolicy policy = api.resendPolicy();
    // One post per request and no wait before reporting the network, set before any action runs.
    policy.maxPosts = 1;
    policy.networkWaitReportMs = 0;
    api.setResendPolicy(policy);
    // Authorizes with fixed credentials. The test waits for tokenActive so that every action
    // starts with a live token; a timeout fails init and skips the test slot.
    const QPointer<Keeper> keeper = Accessor::authorize(
        &api, [] { return std::make_tuple(u"alice"_qs, u"s3cret-pass"_qs, false); }, false);
    QSignalSpy active(keeper.data(), &Keeper::tokenActive);
    QVERIFY(active.wait(kTimeoutMs));

    // A fresh account per test; its workplace id equals kOwnWorkplace, which is what makes editOwn
    // edit the current account.
    auto account = Model::Accounts::AccountPtr_t::create();
    // A web-API login: its company list is fetched.
    account->setLogin(u"alice@example.com"_qs);
    account->setPassword(u"s3cret-pass"_qs);
    account->setWorkplaceId(kOwnWorkplace);
    // Stored, as a signed-in account is: the account editor writes it back.
    QVERIFY(
        DatabaseThreadTestSupport::runOnDatabaseThread([account] { DatabaseQueries().addAccount(account); }));
    // A positive id shows the insert on the database thread really stored the account before it
    // joins the model.
    QVERIFY(account->id() > 0);
    // Added and made current, so current() and the editing path of editOwn both see this account.
    m_facade->accountsModel().add(account);
    m_facade->accountsModel().setCurrent(account);
}

void tst_WorkplaceActions::cleanup()
{
    // Destroying the facade between slots keeps model state, spies' sources and pending requests
    // from leaking into the next test.
    m_facade.reset();
}

bool tst_WorkplaceActions::answer(const QJsonObject &answers)
{
    QJsonObject methods = answers;
    // Inserted after the caller's answers, so getToken is always present and always answers "T1",
    // even if a caller passed its own.
    methods.insert(u"getToken"_qs, tokenAnswer(u"T1"_qs));
    return m_standIn.setScenario({{u"methods"_qs, methods}});
}

// The action is handed to runOn and is expected to delete itself when done; its destroyed signal
// is the only end marker. If that never comes within kTimeoutMs, "never ended" is appended to the
// reports so the comparison fails visibly.
template<typename Action> QStringList tst_WorkplaceActions::ask(Action *action)
{
    QObject receiver;
    Reports reports;
    follow(action, &receiver, &reports);
    QObject::connect(action, &QObject::destroyed, &receiver, [&reports] { reports.ended = true; });
    runOn(m_facade.get(), action);
    if (!QTest::qWaitFor([&reports] { return reports.ended; }, kTimeoutMs))
        reports.seen << u"never ended"_qs;
    return reports.seen;
}

// Two lookups from the server's words: an attribute name to a form field number, and a reason code
// to its display text. The row "letter case counts" shows both lookups match case-sensitively:
// "WP_LOGIN" gets 5 and a lower-case code falls back to "Unknown error".
void tst_WorkplaceActions::vocabulary_data()
{
    QTest::addColumn<QString>("attribute");
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("text");

    QTest::newRow("login") << u"wp_login"_qs << 0 << u"B_WP_LOGIN_EXISTS"_qs
                           << u"This Email already in use"_qs;
    QTest::newRow("password") << u"wp_password"_qs << 1 << u"B_WRONG_PASSWORD_PATTERN"_qs
                              << u"Wrong password pattern"_qs;
    QTest::newRow("name") << u"wp_name"_qs << 2 << u"B_WP_NAME_EXISTS"_qs << u"Name exists"_qs;
    QTest::newRow("position") << u"wp_position"_qs << 3 << u"B_WP_WRONG_PARAM"_qs << u"Invalid format"_qs;
    QTest::newRow("extension") << u"wp_extention"_qs << 4 << u"B_WP_EXT_EXISTS"_qs
                               << u"This extention already in use"_qs;
    QTest::newRow("administrator's e-mail") << u"wp_cli"_qs << 5 << u"B_WP_USED_BY_CUSTOMER"_qs
                                            << u"This Email already in use as administrator"_qs;
    QTest::newRow("letter case counts")
        << u"WP_LOGIN"_qs << 5 << u"b_wp_login_exists"_qs << u"Unknown error"_qs;
    // Rows with no attribute exercise only the code-to-text lookup; a null attribute still maps to
    // 5.
    QTest::newRow("required") << QString() << 5 << u"B_WP_REQUIRED_PARAM"_qs << u"This field is required"_qs;
    QTest::newRow("permission") << QString() << 5 << u"B_WP_WRONG_PERMISSION"_qs << u"Wrong permission"_qs;
}

void tst_WorkplaceActions::vocabulary()
{
    QFETCH(QString, attribute);
    QFETCH(int, field);
    QFETCH(QString, code);
    QFETCH(QString, text);
    QCOMPARE(int(AddWorkplaceFields::fromString(attribute)), field);
    QCOMPARE(AddWorkplaceErrorsFields::toString(AddWorkplaceErrorsFields::fromString(code)), text);
    // Checked in every row: reason number 9 has no text. 8 is the number the add rows expect for
    // an unknown code.
    QCOMPARE(AddWorkplaceErrorsFields::toString(AddWorkplaceErrorsFields::Type(9)), QString());
}

// Accepted: 8 to 16 characters from Latin letters, digits and the marks []!#()+_{}.- with at least
// one digit and one capital. No lower-case letter is required, as "A1[]!#()+_{}.-" passes;
// "Secret1" fails at seven, and "Abcdefghijklmno12" fails at seventeen.
void tst_WorkplaceActions::passwordPolicy_data()
{
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("accepted");

    QTest::newRow("letters, digit and capital") << u"Secret12"_qs << true;
    QTest::newRow("every allowed mark") << u"A1[]!#()+_{}.-"_qs << true;
    QTest::newRow("sixteen") << u"Abcdefghijklmn12"_qs << true;
    QTest::newRow("empty") << QString() << false;
    QTest::newRow("seven") << u"Secret1"_qs << false;
    QTest::newRow("seventeen") << u"Abcdefghijklmno12"_qs << false;
    QTest::newRow("a space") << u"Secret 12"_qs << false;
    QTest::newRow("a letter outside Latin") << u"Secret12\u00e9"_qs << false;
    QTest::newRow("a mark outside the list") << u"Secret12@"_qs << false;
    QTest::newRow("digits only") << u"12345678"_qs << false;
    QTest::newRow("no digit") << u"SecretWord"_qs << false;
    QTest::newRow("no capital") << u"secret12"_qs << false;
}

void tst_WorkplaceActions::passwordPolicy()
{
    QFETCH(QString, password);
    QFETCH(bool, accepted);
    QCOMPARE(isWorkplacePasswordAccepted(password), accepted);
}

void tst_WorkplaceActions::add_data()
{
    QTest::addColumn<QString>("password");
    QTest::addColumn<QJsonValue>("answer");
    QTest::addColumn<QStringList>("seen");
    QTest::addColumn<int>("posts");
    QTest::addColumn<bool>("reloaded");

    QTest::newRow("added") << kGoodPassword << QJsonValue(result({})) << QStringList {u"success()"_qs} << 1
                           << true;
    // Code -32602 with a field list turns into validation errors: login (0) with reason 2,
    // extension (4) with reason 4.
    QTest::newRow("fields refused") << kGoodPassword
                                    << QJsonValue(rpcError(
                                           -32602, u"Invalid params"_qs,
                                           QJsonArray {fieldError(u"wp_extention"_qs, u"B_WP_EXT_EXISTS"_qs),
                                                       fieldError(u"wp_login"_qs, u"B_WP_LOGIN_EXISTS"_qs)}))
                                    << QStringList {u"validationErrors(0:2,4:4)"_qs} << 1 << false;
    // A refused attribute the form does not have is left out, yet a validationErrors report with
    // an empty map is still emitted rather than an error.
    QTest::newRow("only fields outside the form")
        << kGoodPassword
        << QJsonValue(rpcError(-32602, u"Invalid params"_qs,
                               QJsonArray {fieldError(u"wp_fax_access"_qs, u"B_WP_WRONG_PARAM"_qs)}))
        << QStringList {u"validationErrors()"_qs} << 1 << false;
    // A reason code the vocabulary lacks keeps its field and takes reason 8.
    QTest::newRow("a reason outside the list")
        << kGoodPassword
        << QJsonValue(rpcError(-32602, u"Invalid params"_qs,
                               QJsonArray {fieldError(u"wp_name"_qs, u"B_SOMETHING_NEW"_qs)}))
        << QStringList {u"validationErrors(2:8)"_qs} << 1 << false;
    // Any other error code, or a result with success false, reports error(unknown).
    QTest::newRow("refused otherwise") << kGoodPassword << QJsonValue(rpcError(-32000, u"Denied"_qs))
                                       << QStringList {u"error(unknown)"_qs} << 1 << false;
    QTest::newRow("not added") << kGoodPassword << QJsonValue(result({{u"success"_qs, false}}))
                               << QStringList {u"error(unknown)"_qs} << 1 << false;
    // Adding is not idempotent: a lost answer is never followed by a second
    // post, not even by the network layer; whether the server added the
    // workplace is then unknown.
    QTest::newRow("the connection dropped")
        << kGoodPassword << drop() << QStringList {u"error(unknown)"_qs} << 1 << false;
    // "secret" is rejected locally as password (1) with reason 7, and nothing is posted.
    QTest::newRow("password outside the policy")
        << u"secret"_qs << QJsonValue(result({})) << QStringList {u"validationErrors(1:7)"_qs} << 0 << false;
}

void tst_WorkplaceActions::add()
{
    QFETCH(QString, password);
    QFETCH(QJsonValue, answer);
    QFETCH(QStringList, seen);
    QFETCH(int, posts);
    QFETCH(bool, reloaded);
    QVERIFY(this->answer({{u"addWorkplace"_qs, answer}}));
    // The spy is set before the action runs, so a reload request emitted during it is counted.
    QSignalSpy reloads(&m_facade->kovWorkplacesLoader(), &KovWorkplacesLoader::needReloadFromNetwork);

    QCOMPARE(ask(new IA_AddWorkplace(u"ann@example.com"_qs, password, u"Ann"_qs, u"Sales"_qs, u"205"_qs,
                                     u"+74951230100"_qs)),
             seen);
    const QList<QJsonObject> bodies = m_standIn.bodiesOf(u"addWorkplace"_qs);
    QCOMPARE(bodies.size(), posts);
    QCOMPARE(reloads.size(), reloaded ? 1 : 0);
    // Rows with no post stop here, before first() would be taken on an empty list.
    if (posts == 0)
        return;
    QJsonObject params = bodies.first().value(u"params"_qs).toObject();
    // The token comes from the keeper, not from the form, so it is removed before the comparison.
    params.remove(u"token"_qs);
    // Every form value goes under the server's attribute names, and wp_fax_access true is sent
    // although the action is not given it.
    QCOMPARE(params,
             (QJsonObject {{u"wp_login"_qs, u"ann@example.com"_qs},
                           {u"wp_password"_qs, password},
                           {u"wp_name"_qs, u"Ann"_qs},
                           {u"wp_position"_qs, u"Sales"_qs},
                           {u"wp_extention"_qs, u"205"_qs},
                           {u"wp_cli"_qs, u"+74951230100"_qs},
                           {u"wp_fax_access"_qs, true}}));
}

void tst_WorkplaceActions::editColleague_data()
{
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("passwordChecks");
    QTest::addColumn<QJsonValue>("answer");
    QTest::addColumn<QStringList>("seen");
    QTest::addColumn<bool>("sent");
    QTest::addColumn<bool>("reloaded");

    const QJsonValue accepted = result({{u"editing_token"_qs, u"E1"_qs}});
    QTest::newRow("changed") << kGoodPassword << true << accepted << QStringList {u"success()"_qs} << true
                             << true;
    QTest::newRow("fields refused") << kGoodPassword << true
                                    << QJsonValue(rpcError(
                                           -32602, u"Invalid params"_qs,
                                           QJsonArray {fieldError(u"wp_login"_qs, u"B_WP_LOGIN_EXISTS"_qs)}))
                                    << QStringList {u"validationErrors(0:2)"_qs} << true << false;
    // Refusals that are not about the network are not reported as such.
    QTest::newRow("refused otherwise") << kGoodPassword << true << QJsonValue(rpcError(-32000, u"Denied"_qs))
                                       << QStringList {u"error(unknown)"_qs} << true << false;
    // Unlike adding, a dropped edit reports error(no network).
    QTest::newRow("the connection dropped")
        << kGoodPassword << true << drop() << QStringList {u"error(no network)"_qs} << true << false;
    QTest::newRow("password outside the policy")
        << u"short"_qs << true << accepted << QStringList {u"validationErrors(1:7)"_qs} << false << false;
    // With the check off, "short" is posted and succeeds, and the loader is asked to reload.
    QTest::newRow("password test off")
        << u"short"_qs << false << accepted << QStringList {u"success()"_qs} << true << true;
}

void tst_WorkplaceActions::editColleague()
{
    QFETCH(QString, password);
    QFETCH(bool, passwordChecks);
    QFETCH(QJsonValue, answer);
    QFETCH(QStringList, seen);
    QFETCH(bool, sent);
    QFETCH(bool, reloaded);
    QVERIFY(this->answer({{u"editWorkplace"_qs, answer}}));
    QSignalSpy reloads(&m_facade->kovWorkplacesLoader(), &KovWorkplacesLoader::needReloadFromNetwork);

    QCOMPARE(ask(new IA_EditWorkplace(kColleague, u"bob@example.com"_qs, password, u"Bob"_qs, u"Support"_qs,
                                      u"206"_qs, QString(), passwordChecks)),
             seen);
    // A change may be posted again by the network layer after a dropped
    // connection: it is the same change.
    const QList<QJsonObject> bodies = m_standIn.bodiesOf(u"editWorkplace"_qs);
    // Only emptiness is compared, since the count of bodies may exceed one after a drop.
    QCOMPARE(bodies.isEmpty(), !sent);
    QCOMPARE(reloads.size(), reloaded ? 1 : 0);
    // The current account is not the edited workplace's and stays untouched.
    QVERIFY(!current()->isUpdating());
    QVERIFY(current()->editingToken().isEmpty());
    if (!sent)
        return;
    const QJsonObject params = bodies.first().value(u"params"_qs).toObject();
    // Compared as a 64-bit integer, so a value above 32 bits sent as a JSON number must arrive
    // whole.
    QCOMPARE(params.value(u"wp_id"_qs).toInteger(), kColleague.toLongLong());
    QCOMPARE(params.value(u"wp_password"_qs).toString(), password);
}

// updating and token give the current account's state after the answer; only a success leaves it
// updating with editing token "E1".
void tst_WorkplaceActions::editOwn_data()
{
    QTest::addColumn<QJsonValue>("answer");
    QTest::addColumn<QStringList>("seen");
    QTest::addColumn<bool>("updating");
    QTest::addColumn<QString>("token");

    QTest::newRow("changed") << QJsonValue(result({{u"editing_token"_qs, u"E1"_qs}}))
                             << QStringList {u"success()"_qs} << true << u"E1"_qs;
    QTest::newRow("fields refused") << QJsonValue(rpcError(
        -32602, u"Invalid params"_qs, QJsonArray {fieldError(u"wp_extention"_qs, u"B_WP_EXT_EXISTS"_qs)}))
                                    << QStringList {u"validationErrors(4:4)"_qs} << false << QString();
    QTest::newRow("refused otherwise") << QJsonValue(rpcError(-32000, u"Denied"_qs))
                                       << QStringList {u"error(unknown)"_qs} << false << QString();
    QTest::newRow("the connection dropped")
        << drop() << QStringList {u"error(no network)"_qs} << false << QString();
}

// The own workplace: its form has no password, so the account's goes with
// it; the account carries the change, and the status updater follows its
// token.
void tst_WorkplaceActions::editOwn()
{
    // Every row edits the current account's own workplace with an empty password and the check
    // off.
    QFETCH(QJsonValue, answer);
    QFETCH(QStringList, seen);
    QFETCH(bool, updating);
    QFETCH(QString, token);
    // The status request that follows a successful own edit gets an answer with an empty statuses
    // list.
    QVERIFY(this->answer({{u"editWorkplace"_qs, answer},
                          {u"getAddWorkplaceStatus"_qs, result({{u"statuses"_qs, QJsonArray {}}})}}));
    QSignalSpy reloads(&m_facade->kovWorkplacesLoader(), &KovWorkplacesLoader::needReloadFromNetwork);
    // Records isUpdating at each dataChanged from the model; its first entry shows whether the
    // account was marked before the answer came.
    QList<bool> updatingSeen;
    connect(&m_facade->accountsModel(), &QAbstractItemModel::dataChanged, this,
            [this, &updatingSeen] { updatingSeen << current()->isUpdating(); });

    QCOMPARE(ask(new IA_EditWorkplace(kOwnWorkplace, u"alice"_qs, QString(), u"Alice"_qs, u"Head"_qs,
                                      u"200"_qs, QString(), false)),
             seen);
    // Checked before first() so a missing post fails cleanly instead of reading an empty list.
    QVERIFY(!m_standIn.bodiesOf(u"editWorkplace"_qs).isEmpty());
    // The form's empty password is replaced by the stored account password "s3cret-pass".
    QCOMPARE(m_standIn.bodiesOf(u"editWorkplace"_qs)
                 .first()
                 .value(u"params"_qs)
                 .toObject()
                 .value(u"wp_password"_qs),
             QJsonValue(u"s3cret-pass"_qs));
    // Marked while the change ran.
    QVERIFY(!updatingSeen.isEmpty());
    QCOMPARE(updatingSeen.first(), true);
    QCOMPARE(current()->isUpdating(), updating);
    QCOMPARE(current()->editingToken(), token);
    // No row of an own edit asks the workplace loader to reload.
    QCOMPARE(reloads.size(), 0);
    if (token.isEmpty())
        return;
    // Waits, as the status request is made after the action ends; the editing token must appear
    // somewhere in its params.
    QTRY_COMPARE(m_standIn.bodiesOf(u"getAddWorkplaceStatus"_qs).size(), 1);
    QVERIFY(
        compact(m_standIn.bodiesOf(u"getAddWorkplaceStatus"_qs).first().value(u"params"_qs)).contains(token));
}

// priceAsked says whether getNewWorkplacesPrice was requested; the price is fetched only when no
// place is free.
void tst_WorkplaceActions::freePlaces_data()
{
    QTest::addColumn<QJsonValue>("counts");
    QTest::addColumn<QJsonValue>("price");
    QTest::addColumn<QStringList>("seen");
    QTest::addColumn<bool>("priceAsked");

    // Builds a count answer of 10 places with 7 used and the given free value, which may be any
    // JSON value.
    const auto counts = [](const QJsonValue &free) {
        return QJsonValue(result({{u"workplace_count"_qs, 10},
                                  {u"workplace_used_count"_qs, 7},
                                  {u"workplace_free_count"_qs, free}}));
    };
    const QJsonValue price = result({{u"price"_qs, 350.5}, {u"currency"_qs, u"RUB"_qs}});
    QTest::newRow("places free") << counts(3) << price << QStringList {u"result(3,none)"_qs} << false;
    QTest::newRow("none free") << counts(0) << price << QStringList {u"result(0,350.5 RUB)"_qs} << true;
    // A free count of -1 is reported as 0 and still leads to the price being fetched.
    QTest::newRow("below none") << counts(-1) << price << QStringList {u"result(0,350.5 RUB)"_qs} << true;
    QTest::newRow("count refused") << QJsonValue(rpcError(-32000, u"Denied"_qs)) << price
                                   << QStringList {u"error(unknown)"_qs} << false;
    // A free count that is not a number ends with error(unknown) and no price request.
    QTest::newRow("count that is no number")
        << counts(u"many"_qs) << price << QStringList {u"error(unknown)"_qs} << false;
    QTest::newRow("price refused") << counts(0) << QJsonValue(rpcError(-32000, u"Denied"_qs))
                                   << QStringList {u"error(unknown)"_qs} << true;
    // A lost price answer reports error(no network), while a refused one reports error(unknown).
    QTest::newRow("price lost") << counts(0) << drop() << QStringList {u"error(no network)"_qs} << true;
}

void tst_WorkplaceActions::freePlaces()
{
    QFETCH(QJsonValue, counts);
    QFETCH(QJsonValue, price);
    QFETCH(QStringList, seen);
    QFETCH(bool, priceAsked);
    QVERIFY(answer({{u"getWorkplacesCount"_qs, counts}, {u"getNewWorkplacesPrice"_qs, price}}));
    QCOMPARE(ask(new IA_GetFreeWorkplacesCount), seen);
    // The count is requested in every row, whatever its answer.
    QVERIFY(!m_standIn.bodiesOf(u"getWorkplacesCount"_qs).isEmpty());
    QCOMPARE(m_standIn.bodiesOf(u"getNewWorkplacesPrice"_qs).isEmpty(), !priceAsked);
}

void tst_WorkplaceActions::storedData_data()
{
    QTest::addColumn<qint64>("id");
    QTest::addColumn<QJsonValue>("answer");
    QTest::addColumn<QStringList>("seen");
    QTest::addColumn<bool>("sent");

    const QJsonObject ann {{u"wp_login"_qs, u"ann@example.com"_qs},
                           {u"wp_password"_qs, u"Secret12"_qs},
                           {u"wp_cli"_qs, u"+74951230100"_qs}};
    const qint64 id = kColleague.toLongLong();
    // The answer's wpdata_list must hold exactly one workplace, whose login, password and cli are
    // reported.
    QTest::newRow("one workplace") << id << QJsonValue(result({{u"wpdata_list"_qs, QJsonArray {ann}}}))
                                   << QStringList {u"success(ann@example.com,Secret12,+74951230100)"_qs}
                                   << true;
    QTest::newRow("members missing")
        << id
        << QJsonValue(result({{u"wpdata_list"_qs, QJsonArray {QJsonObject {{u"wp_login"_qs, u"x"_qs}}}}}))
        << QStringList {u"success(x,,)"_qs} << true;
    // An answer for no workplace or for two is a wrong answer, not a network failure.
    QTest::newRow("no workplace") << id << QJsonValue(result({{u"wpdata_list"_qs, QJsonArray {}}}))
                                  << QStringList {u"error(unknown)"_qs} << true;
    QTest::newRow("two workplaces") << id << QJsonValue(result({{u"wpdata_list"_qs, QJsonArray {ann, ann}}}))
                                    << QStringList {u"error(unknown)"_qs} << true;
    QTest::newRow("refused") << id << QJsonValue(rpcError(-32000, u"Denied"_qs))
                             << QStringList {u"error(unknown)"_qs} << true;
    QTest::newRow("the connection dropped") << id << drop() << QStringList {u"error(no network)"_qs} << true;
    // Id 0 fails at once with error(unknown) and posts nothing.
    QTest::newRow("no id") << qint64(0) << QJsonValue(result({})) << QStringList {u"error(unknown)"_qs}
                           << false;
}

void tst_WorkplaceActions::storedData()
{
    QFETCH(qint64, id);
    QFETCH(QJsonValue, answer);
    QFETCH(QStringList, seen);
    QFETCH(bool, sent);
    QVERIFY(this->answer({{u"getWorkplaceDataByAdmin"_qs, answer}}));
    QCOMPARE(ask(new IA_GetWorkplaceDataByAdmin(id)), seen);
    const QList<QJsonObject> bodies = m_standIn.bodiesOf(u"getWorkplaceDataByAdmin"_qs);
    QCOMPARE(bodies.isEmpty(), !sent);
    if (sent)
        QCOMPARE(bodies.first().value(u"params"_qs).toObject().value(u"wp_ids"_qs).toArray(),
                 QJsonArray {id});
}

// The facade is gone: every action still ends, with an error.
void tst_WorkplaceActions::withoutABackEndEveryActionEnds()
{
    // Like ask, but runOn gets no facade, so each action must end on its own.
    const auto askGone = [](auto *action) {
        QObject receiver;
        Reports reports;
        follow(action, &receiver, &reports);
        QObject::connect(action, &QObject::destroyed, &receiver, [&reports] { reports.ended = true; });
        runOn(nullptr, action);
        if (!QTest::qWaitFor([&reports] { return reports.ended; }, kTimeoutMs))
            reports.seen << u"never ended"_qs;
        return reports.seen;
    };
    const QStringList unknown {u"error(unknown)"_qs};
    // Each of the four action types, whatever its field values, reports error(unknown) once and is
    // destroyed.
    QCOMPARE(askGone(new IA_AddWorkplace(u"a@b.cd"_qs, kGoodPassword, u"A"_qs, {}, u"205"_qs, {})), unknown);
    QCOMPARE(askGone(new IA_EditWorkplace(kColleague, {}, {}, u"A"_qs, {}, u"205"_qs, {}, false)), unknown);
    QCOMPARE(askGone(new IA_GetFreeWorkplacesCount), unknown);
    QCOMPARE(askGone(new IA_GetWorkplaceDataByAdmin(5)), unknown);
}

// A main without a GUI application; the moc include is needed because the Q_OBJECT test class
// lives in this file.
QTEST_GUILESS_MAIN(tst_WorkplaceActions)
#include "tst_workplaceactions.moc"

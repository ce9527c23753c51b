// The caller-number actions of a workplace against the operator stand-in: the
// list of numbers it may present and the change of its number, which ends
// only once the account controller, played by the test, has read the
// account's information again.
#include "../interactor/fakeaccountcontroller.h"
#include "../webapi/webapitestsupport.h"
#include "getworkplacedefinednumbers.h"
#include "setdefinednumber.h"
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
// Bound on the waits for the token and for an action's end. When it runs out, ask records "never
// ended" in place of failing, so the row's comparison shows what was seen.
constexpr int kTimeoutMs = 10000;
// kOffice and kSales serve as list entries and as the number to set. The expected strings are
// built from them with arg, so the expected output follows these values.
const QString kOffice = QStringLiteral("+74951230100");
const QString kSales = QStringLiteral("+74951230101");

// Records each outcome signal of the list action as text in reports->seen. The action's
// destruction marks the end, so ask waits for the action to go rather than for any one signal.
void follow(IA_GetWorkplaceDefinedNumbers *action, QObject *receiver, Reports *reports)
{
    // Connecting with receiver as context ties every connection to receiver's life. Once receiver
    // is destroyed, no lambda can reach the Reports it captured.
    QObject::connect(action, &IA_GetWorkplaceDefinedNumbers::success, receiver,
                     [reports](const QStringList &numbers) {
                         // The entries are joined with commas. An empty list gives "success()",
                         // and an empty entry leaves a gap: kOffice followed by an empty number
                         // gives "success(+74951230100,)".
                         reports->seen << QStringLiteral("success(%1)").arg(numbers.join(QLatin1Char(',')));
                     });
    QObject::connect(action, &IA_GetWorkplaceDefinedNumbers::error, receiver,
                     [reports](ConnectionErrors::Type type) { reports->seen << errorText(type); });
    QObject::connect(action, &IA_GetWorkplaceDefinedNumbers::requestNotAvailable, receiver,
                     [reports] { reports->seen << QStringLiteral("requestNotAvailable()"); });
    // An action that reports an outcome but is never destroyed leaves ended false, and ask then
    // adds "never ended".
    QObject::connect(action, &QObject::destroyed, receiver, [reports] { reports->ended = true; });
}

// The change action has only success and error to follow. It has no requestNotAvailable
// counterpart.
void follow(IA_SetDefinedNumber *action, QObject *receiver, Reports *reports)
{
    QObject::connect(action, &IA_SetDefinedNumber::success, receiver,
                     [reports] { reports->seen << QStringLiteral("success()"); });
    QObject::connect(action, &IA_SetDefinedNumber::error, receiver,
                     [reports](ConnectionErrors::Type type) { reports->seen << errorText(type); });
    QObject::connect(action, &QObject::destroyed, receiver, [reports] { reports->ended = true; });
}
} // namespace

class tst_CallerNumberActions : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void numbersToChooseFrom_data();
    void numbersToChooseFrom();
    void numbersOfABackEndWithoutThem();
    void changeEndsOnceTheAccountIsReadAgain_data();
    void changeEndsOnceTheAccountIsReadAgain();
    void withoutABackEndBothEndWithAnError();

private:
    bool answer(const QString &method, const QJsonValue &answer);
    // The facade's client goes without resending: a lost connection is final.
    void signIn();
    // Runs the action and waits until it is gone.
    template<typename Action> QStringList ask(Action *action);

    QTemporaryDir m_work;
    // m_standIn is started once in initTestCase and reused by every test, with only its scenario
    // changing.
    StandInProcess m_standIn;
    // m_path is the network path that the tests switch between wired and none.
    Platform::FakeNetworkPath m_path;
    // m_facade is rebuilt for each test in init and dropped in cleanup, so the controller and its
    // counters start fresh each time.
    std::unique_ptr<FacadeWithFakeController> m_facade;
};

void tst_CallerNumberActions::initTestCase()
{
    QVERIFY(m_work.isValid());
    QVERIFY2(startStandIn(m_standIn, m_work.path(), m_path), qPrintable(m_standIn.errorText()));
}

void tst_CallerNumberActions::init()
{
    // The no-network row switches the path off, so each test first switches it back to wired.
    m_path.setState(Platform::NetworkAccessibilityBits::Wired);
    // The scenario is reset to the token alone before the facade is built, so that sign-in is
    // answered.
    QVERIFY(answer(QString(), QJsonValue()));
    m_facade = std::make_unique<FacadeWithFakeController>();
    signIn();
}

void tst_CallerNumberActions::cleanup()
{
    // Dropping the facade here ensures the next init builds a new one, with the fake controller's
    // read count back at its start.
    m_facade.reset();
}

bool tst_CallerNumberActions::answer(const QString &method, const QJsonValue &value)
{
    QJsonObject methods {{QStringLiteral("getToken"), tokenAnswer(QStringLiteral("T1"))}};
    if (!method.isEmpty())
        methods.insert(method, value);
    return m_standIn.setScenario({{QStringLiteral("methods"), methods}});
}

void tst_CallerNumberActions::signIn()
{
    JsonRpcApi::v2::JsonRpcApi &api = m_facade->softphoneapiV2();
    // The current policy is read and only two fields are changed, so every other field keeps the
    // facade's value.
    JsonRpcApi::v2::JsonRpcApi::ResendPolicy policy = api.resendPolicy();
    policy.maxPosts = 1;
    policy.networkWaitReportMs = 0;
    api.setResendPolicy(policy);
    // The callback supplies the credentials. The keeper is held through a QPointer, and sign-in
    // ends once tokenActive fires.
    const QPointer<Keeper> keeper = Accessor::authorize(
        &api, [] { return std::make_tuple(u"alice"_qs, u"s3cret-pass"_qs, false); }, false);
    QSignalSpy active(keeper.data(), &Keeper::tokenActive);
    QVERIFY(active.wait(kTimeoutMs));
    // The fake controller is put into the authorized state by hand once the token is active. The
    // actions then run against a signed-in account.
    m_facade->controller().setAuthorizationState(AccountController::AuthorizedState);
}

template<typename Action> QStringList tst_CallerNumberActions::ask(Action *action)
{
    // receiver lives only for this call. Its destruction at return cuts the connections to the
    // local reports before they go out of scope.
    QObject receiver;
    Reports reports;
    follow(action, &receiver, &reports);
    // The facade takes the action, and its outcome arrives through the signals connected above.
    runOn(m_facade.get(), action);
    // qWaitFor keeps the event loop running while it waits, so queued signals and the action's
    // deletion can happen.
    if (!QTest::qWaitFor([&reports] { return reports.ended; }, kTimeoutMs))
        reports.seen << QStringLiteral("never ended");
    return reports.seen;
}

void tst_CallerNumberActions::numbersToChooseFrom_data()
{
    QTest::addColumn<QJsonValue>("answer");
    QTest::addColumn<bool>("network");
    QTest::addColumn<QStringList>("seen");

    // The order from the server is kept. "device_customer_numbers" passes through as an entry like
    // any number.
    QTest::newRow("the numbers in the server's order")
        << QJsonValue(result({{QStringLiteral("cliVariants"),
                               QJsonArray {kSales, QStringLiteral("device_customer_numbers"), kOffice}}}))
        << true
        << QStringList {QStringLiteral("success(%1,device_customer_numbers,%2)").arg(kSales, kOffice)};
    // An entry that is no text keeps its place, as an empty number.
    QTest::newRow("an entry that is no text")
        << QJsonValue(result({{QStringLiteral("cliVariants"), QJsonArray {kOffice, 5}}})) << true
        << QStringList {QStringLiteral("success(%1,)").arg(kOffice)};
    // An answer without cliVariants is still a success, with an empty list.
    QTest::newRow("no list") << QJsonValue(result({})) << true << QStringList {QStringLiteral("success()")};
    // An RPC error from the server maps to error(unknown), the same as an answer that is not JSON.
    QTest::newRow("refused by the server") << QJsonValue(rpcError(-32000, QStringLiteral("Access denied")))
                                           << true << QStringList {QStringLiteral("error(unknown)")};
    QTest::newRow("an answer that is no JSON")
        << QJsonValue(QJsonObject {{QStringLiteral("body"), QStringLiteral("<html/>")}}) << true
        << QStringList {QStringLiteral("error(unknown)")};
    // A dropped connection maps to "no network". With maxPosts at 1 there is no retry.
    QTest::newRow("the connection dropped") << QJsonValue(QJsonObject {{QStringLiteral("drop"), true}})
                                            << true << QStringList {QStringLiteral("error(no network)")};
    // With the network off, nothing is posted, as the final check in numbersToChooseFrom confirms.
    QTest::newRow("no network") << QJsonValue(result({})) << false
                                << QStringList {QStringLiteral("error(no network)")};
}

void tst_CallerNumberActions::numbersToChooseFrom()
{
    QFETCH(QJsonValue, answer);
    QFETCH(bool, network);
    QFETCH(QStringList, seen);
    QVERIFY(this->answer(QStringLiteral("getCLINumbersVariants"), answer));
    // The test waits until the API itself reports the network unreachable. Otherwise the action
    // could still try to post.
    if (!network) {
        m_path.setState(Platform::NetworkAccessibilityBits::None);
        QTRY_VERIFY(!m_facade->softphoneapiV2().isNetworkReachable());
    }
    QCOMPARE(ask(new IA_GetWorkplaceDefinedNumbers), seen);
    // The network layer may post once more on a dropped connection of its own accord.
    QCOMPARE(m_standIn.bodiesOf(QStringLiteral("getCLINumbersVariants")).isEmpty(), !network);
}

// A back end that has no caller numbers says so once, and nothing else.
void tst_CallerNumberActions::numbersOfABackEndWithoutThem()
{
    // The back end is switched by name on the facade's API before the action runs.
    m_facade->softphoneapiV2().setBackendApi(QStringLiteral("itl"));
    QCOMPARE(ask(new IA_GetWorkplaceDefinedNumbers), QStringList {QStringLiteral("requestNotAvailable()")});
    // Zero bodies show that the list request was never posted.
    QCOMPARE(m_standIn.bodiesOf(QStringLiteral("getCLINumbersVariants")).size(), 0);
}

void tst_CallerNumberActions::changeEndsOnceTheAccountIsReadAgain_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<QJsonValue>("answer");
    // What the account controller does when asked to read the account again:
    // "read" tells the information came, "signed out" signs out first,
    // "silent" never answers; "signed out before" is out before the answer.
    QTest::addColumn<QString>("controller");
    QTest::addColumn<QStringList>("seen");
    // sent says whether setCLIAcc was posted at all, and reads says how many times the controller
    // was asked to read the account again.
    QTest::addColumn<bool>("sent");
    QTest::addColumn<int>("reads");

    // "success": true is the confirmation. Only this answer leads to the account being read again.
    const QJsonValue agreed = result({{QStringLiteral("success"), true}});
    // The fake emits accountInfoUpdated after one read, so the change succeeds.
    QTest::newRow("the information comes")
        << kSales << agreed << u"read"_qs << QStringList {QStringLiteral("success()")} << true << 1;
    // The fake signs out while the read is pending. The read was asked once, but the change ends
    // in error.
    QTest::newRow("signed out before the information")
        << kSales << agreed << u"signed out"_qs << QStringList {QStringLiteral("error(unknown)")} << true
        << 1;
    // With no answer, the change ends in error once the 300 ms wait set below has passed.
    QTest::newRow("the information never comes")
        << kSales << agreed << u"silent"_qs << QStringList {QStringLiteral("error(unknown)")} << true << 1;
    // Signing out before the action runs still lets the request go out, but the account is never
    // read again.
    QTest::newRow("signed out before the answer")
        << kSales << agreed << u"signed out before"_qs << QStringList {QStringLiteral("error(unknown)")}
        << true << 0;
    // An unconfirmed answer ends in error without asking for a read.
    QTest::newRow("not confirmed") << kSales << QJsonValue(result({{QStringLiteral("success"), false}}))
                                   << u"read"_qs << QStringList {QStringLiteral("error(unknown)")} << true
                                   << 0;
    QTest::newRow("refused by the server")
        << kSales << QJsonValue(rpcError(-32000, QStringLiteral("Number not allowed"))) << u"read"_qs
        << QStringList {QStringLiteral("error(unknown)")} << true << 0;
    QTest::newRow("the connection dropped")
        << kSales << QJsonValue(QJsonObject {{QStringLiteral("drop"), true}}) << u"read"_qs
        << QStringList {QStringLiteral("error(no network)")} << true << 0;
    // An empty number ends in error before anything is posted.
    QTest::newRow("no number") << QString() << agreed << u"read"_qs
                               << QStringList {QStringLiteral("error(unknown)")} << false << 0;
}

void tst_CallerNumberActions::changeEndsOnceTheAccountIsReadAgain()
{
    QFETCH(QString, number);
    QFETCH(QJsonValue, answer);
    QFETCH(QString, controller);
    QFETCH(QStringList, seen);
    QFETCH(bool, sent);
    QFETCH(int, reads);
    QVERIFY(this->answer(QStringLiteral("setCLIAcc"), answer));
    FakeAccountController &fake = m_facade->controller();
    // A read request answered with "read" emits the signal through the queue, after
    // onUpdateAccountInfo has returned. The "silent" and "signed out before" cases do nothing in
    // this hook.
    fake.onUpdateAccountInfo = [&fake, controller] {
        if (controller == QLatin1String("read"))
            QMetaObject::invokeMethod(&fake, &AccountController::accountInfoUpdated, Qt::QueuedConnection);
        else if (controller == QLatin1String("signed out"))
            fake.setAuthorizationState(AccountController::UnauthorizedState);
    };
    if (controller == QLatin1String("signed out before"))
        fake.setAuthorizationState(AccountController::UnauthorizedState);

    auto *action = new IA_SetDefinedNumber(number);
    // A 300 ms wait for the account information keeps the "silent" row well inside kTimeoutMs.
    action->setAccountInfoWaitMs(300);
    QCOMPARE(ask(action), seen);
    const QList<QJsonObject> bodies = m_standIn.bodiesOf(QStringLiteral("setCLIAcc"));
    QCOMPARE(!bodies.isEmpty(), sent);
    // The first posted body must carry the number exactly as given in its params.
    if (sent)
        QCOMPARE(
            bodies.constFirst().value(QStringLiteral("params")).toObject().value(QStringLiteral("number")),
            QJsonValue(number));
    // accountInfoUpdates counts the calls to the hook, whatever the hook did in each call.
    QCOMPARE(fake.accountInfoUpdates, reads);
}

// Queued after the back end went, neither action is left without an outcome.
void tst_CallerNumberActions::withoutABackEndBothEndWithAnError()
{
    QObject receiver;
    Reports numbers;
    auto *list = new IA_GetWorkplaceDefinedNumbers;
    follow(list, &receiver, &numbers);
    // Both actions are run with no facade. Each must still end, and it ends with error(unknown).
    runOn(nullptr, list);
    Reports change;
    auto *set = new IA_SetDefinedNumber(kSales);
    follow(set, &receiver, &change);
    runOn(nullptr, set);
    // The test waits for both actions together, since they may end in either order.
    QTRY_VERIFY_WITH_TIMEOUT(numbers.ended && change.ended, kTimeoutMs);
    QCOMPARE(numbers.seen, QStringList {QStringLiteral("error(unknown)")});
    QCOMPARE(change.seen, QStringList {QStringLiteral("error(unknown)")});
}

// Runs the test with a QCoreApplication, without a GUI.
QTEST_GUILESS_MAIN(tst_CallerNumberActions)
#include "tst_callernumberactions.moc"

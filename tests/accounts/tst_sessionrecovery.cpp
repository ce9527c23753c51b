// What a signed-in account needs from the server (its line's SIP
// credentials, its account information) when the server fails to give it,
// against the operator stand-in: what the user is told for each kind of
// failure, and when it is asked for again. The pauses go through the
// controller's retry seam: the test takes each pause and runs the retry
// itself, so no test waits them out.
#include "accountconnectionstate.h"
#include "controllerfixture.h"
#include "delayedaction.h"
#include "errorcodes.h"
#include "tokenkeeper.h"
#include "webexchanges.h"

#include <QJsonArray>
#include <QNetworkReply>
#include <QPointer>
#include <algorithm>

using namespace AccountControllerTest;

namespace {

constexpr int kFirstPauseMs = 5000;
constexpr int kPauseCapMs = 15000;

// The retries the controller asked for, run when the test says.
class ManualRetries
{
public:
    KovAccountController::RetryTimer timer()
    {
        return [this](int pauseMs, std::function<void()> retry, QObject *scope) {
            m_pauses.append(pauseMs);
            m_waiting.append({QPointer<QObject>(scope), std::move(retry)});
        };
    }

    QList<int> pauses() const { return m_pauses; }
    // Retries still waiting (their scope alive).
    int waiting() const
    {
        return int(std::count_if(m_waiting.begin(), m_waiting.end(),
                                 [](const Waiting &w) { return !w.scope.isNull(); }));
    }
    // The pause of the oldest waiting retry has passed.
    bool runNext()
    {
        while (!m_waiting.isEmpty()) {
            Waiting next = m_waiting.takeFirst();
            if (next.scope) {
                next.retry();
                return true;
            }
        }
        return false;
    }

private:
    struct Waiting
    {
        QPointer<QObject> scope;
        std::function<void()> retry;
    };
    QList<int> m_pauses;
    QList<Waiting> m_waiting;
};

ConnectionStates::Type shownState(AccountController::Connection connection)
{
    AccountConnectionState::Inputs inputs;
    inputs.connection = connection;
    inputs.customerStatus = AccountController::CS_Active;
    inputs.activation = PhoneActivationObserver::ActivatedState;
    return AccountConnectionState::combine(inputs);
}

QJsonObject sipIdentity()
{
    return result({{u"sip_id"_qs, u"1001@sip.example.test"_qs}, {u"password"_qs, kSipPassword}});
}

} // namespace

class tst_SessionRecovery : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_fixture.start()); }
    void cleanupTestCase() { m_fixture.stop(); }
    void cleanup() { m_fixture.reset(); }

    void sipPasswordFailures_data();
    void sipPasswordFailures();
    void sipPasswordIsAskedForWhenTheNetworkReturns();
    void accountInformationFailureIsToldAndAskedAgain_data();
    void accountInformationFailureIsToldAndAskedAgain();
    void anotherSuccessBringsForwardOnlyALostCall_data();
    void anotherSuccessBringsForwardOnlyALostCall();
    void aSessionTheServerKeepsRefusingEnds();
    void signInAnswersWithoutAToken_data();
    void signInAnswersWithoutAToken();
    void http401RefusesTheSignInAndNothingSendsThePasswordAgain_data();
    void http401RefusesTheSignInAndNothingSendsThePasswordAgain();

private:
    bool renew(const QJsonObject &scenario, ManualRetries *retries);
    // Answers the first call of `method`, held by the stand-in, once it has come.
    bool releaseHeld(const QString &method);

    ControllerFixture m_fixture;
};

bool tst_SessionRecovery::renew(const QJsonObject &scenario, ManualRetries *retries)
{
    if (!m_fixture.renew(scenario))
        return false;
    KovAccountController::Delays delays;
    delays.retryFirstPauseMs = kFirstPauseMs;
    delays.retryPauseCapMs = kPauseCapMs;
    m_fixture.controller->setDelays(delays);
    m_fixture.controller->setRetryTimer(retries->timer());
    // A lost call is posted again at once: the pause between posts is no
    // part of what these cases show.
    JsonRpcApi::v2::JsonRpcApi::ResendPolicy policy = m_fixture.api->resendPolicy();
    policy.resendDelayMs = 0;
    m_fixture.api->setResendPolicy(policy);
    return true;
}

namespace {

// The stand-in's answers to a call failing as `failure`, the first post held
// under the call's method until the test releases it.
QJsonArray heldFirst(const QString &method, const QJsonObject &failure)
{
    QJsonObject held = failure;
    held.insert(u"hold"_qs, method);
    held.remove(u"repeat"_qs);
    QJsonArray answers {held};
    const int posts = failure.value(u"repeat"_qs).toInt(1);
    if (posts > 1) {
        QJsonObject rest = failure;
        rest.insert(u"repeat"_qs, posts - 1);
        answers.append(rest);
    }
    return answers;
}

} // namespace

bool tst_SessionRecovery::releaseHeld(const QString &method)
{
    return QTest::qWaitFor([&] { return !m_fixture.standIn.bodiesOf(method).isEmpty(); }, kTimeoutMs)
        && m_fixture.standIn.release(method) == 1;
}

void tst_SessionRecovery::sipPasswordFailures_data()
{
    QTest::addColumn<QJsonObject>("failure");
    QTest::addColumn<AccountController::Connection>("connection");
    QTest::addColumn<ConnectionStates::Type>("shown");

    QTest::newRow("refused by the server")
        << rpcError(-32000, u"Workplace not found"_qs) << AccountController::ServiceRefused
        << ConnectionStates::ServiceRefused;
    QTest::newRow("server error page")
        << QJsonObject {{u"status"_qs, 502},
                        {u"body"_qs, u"<html>Bad gateway</html>"_qs},
                        {u"contentType"_qs, u"text/html"_qs}}
        << AccountController::ServerFailing << ConnectionStates::ServerUnavailable;
    QTest::newRow("result null") << QJsonObject {{u"result"_qs, QJsonValue::Null}}
                                 << AccountController::ServerFailing << ConnectionStates::ServerUnavailable;
    QTest::newRow("result a text") << QJsonObject {{u"result"_qs, u"ok"_qs}}
                                   << AccountController::ServerFailing << ConnectionStates::ServerUnavailable;
    QTest::newRow("result without an identity")
        << result({}) << AccountController::ServerFailing << ConnectionStates::ServerUnavailable;
    // Each call is posted three times before it fails.
    QTest::newRow("connection lost") << lostCall() << AccountController::NoConnection
                                     << ConnectionStates::NoConnection;
}

// Four failures in a row, then the credentials: each failure shows its kind,
// each retry waits longer up to the cap, and the credentials clear it all.
void tst_SessionRecovery::sipPasswordFailures()
{
    QFETCH(QJsonObject, failure);
    QFETCH(AccountController::Connection, connection);
    QFETCH(ConnectionStates::Type, shown);
    constexpr int kFailures = 4;

    // The first failure comes after the account information, whose success
    // would otherwise bring the first retry forward.
    QJsonArray answers = heldFirst(u"getSipPassword"_qs, failure);
    for (int n = 1; n < kFailures; ++n)
        answers.append(failure);
    answers.append(sipIdentity());
    ManualRetries retries;
    QVERIFY(renew(withAnswer(signInScenario(), u"getSipPassword"_qs, answers), &retries));
    QSignalSpy credentials(m_fixture.controller.get(), &AccountController::sipCredentials);
    QSignalSpy connections(m_fixture.controller.get(), &AccountController::connectionChanged);
    QSignalSpy updated(m_fixture.controller.get(), &AccountController::accountInfoUpdated);
    m_fixture.controller->Authorize(kWebLogin, kWebPassword, false);
    QTRY_COMPARE_WITH_TIMEOUT(updated.size(), 1, kTimeoutMs);
    QVERIFY(releaseHeld(u"getSipPassword"_qs));

    for (int n = 1; n <= kFailures; ++n) {
        QTRY_COMPARE_WITH_TIMEOUT(retries.waiting(), 1, kTimeoutMs);
        QCOMPARE(m_fixture.controller->connection(), connection);
        QCOMPARE(shownState(m_fixture.controller->connection()), shown);
        // The session stays signed in without its line.
        QCOMPARE(m_fixture.controller->authorizationState(), AccountController::AuthorizedState);
        QVERIFY(credentials.isEmpty());
        QVERIFY(retries.runNext());
    }
    QTRY_COMPARE_WITH_TIMEOUT(credentials.size(), 1, kTimeoutMs);
    QCOMPARE(m_fixture.controller->connection(), AccountController::ConnectionAccessible);
    QCOMPARE(retries.pauses(), (QList<int> {kFirstPauseMs, 2 * kFirstPauseMs, kPauseCapMs, kPauseCapMs}));
    // Told once when it started failing, once when it stopped.
    QCOMPARE(connections.size(), 2);
    QCOMPARE(retries.waiting(), 0);
}

void tst_SessionRecovery::sipPasswordIsAskedForWhenTheNetworkReturns()
{
    ManualRetries retries;
    QVERIFY(renew(withAnswer(signInScenario(), u"getSipPassword"_qs, QJsonArray {lostCall(), sipIdentity()}),
                  &retries));
    QSignalSpy credentials(m_fixture.controller.get(), &AccountController::sipCredentials);
    m_fixture.controller->Authorize(kWebLogin, kWebPassword, false);
    QTRY_COMPARE_WITH_TIMEOUT(retries.waiting(), 1, kTimeoutMs);
    QCOMPARE(m_fixture.controller->connection(), AccountController::NoConnection);

    // The network goes and comes back: the credentials are asked for at
    // once, without waiting out the pause.
    m_fixture.path.setState(Platform::NetworkAccessibilityBits::None);
    m_fixture.path.setState(Platform::NetworkAccessibilityBits::Wired);
    QTRY_COMPARE_WITH_TIMEOUT(credentials.size(), 1, kTimeoutMs);
    QCOMPARE(m_fixture.controller->connection(), AccountController::ConnectionAccessible);
    QCOMPARE(retries.waiting(), 0);
}

void tst_SessionRecovery::accountInformationFailureIsToldAndAskedAgain_data()
{
    QTest::addColumn<QJsonObject>("failure");
    QTest::addColumn<AccountController::Connection>("connection");

    QTest::newRow("result null") << QJsonObject {{u"result"_qs, QJsonValue::Null}}
                                 << AccountController::ServerFailing;
    QTest::newRow("result a number") << QJsonObject {{u"result"_qs, 7}} << AccountController::ServerFailing;
    QTest::newRow("result an array") << QJsonObject {{u"result"_qs, QJsonArray()}}
                                     << AccountController::ServerFailing;
    QTest::newRow("no account information") << result({}) << AccountController::ServerFailing;
    QTest::newRow("refused") << rpcError(-32000, u"Internal"_qs) << AccountController::ServiceRefused;
}

// Without its information the account shows no name and an administrator
// passes for an employee: the user is told, nothing is stored from the
// broken answer, and the information is asked for again.
void tst_SessionRecovery::accountInformationFailureIsToldAndAskedAgain()
{
    QFETCH(QJsonObject, failure);
    QFETCH(AccountController::Connection, connection);

    // After the SIP credentials, whose success would otherwise bring the retry forward.
    QJsonArray answers = heldFirst(u"getAccountInfo"_qs, failure);
    answers.append(accountInfo(8589934593));
    ManualRetries retries;
    QVERIFY(renew(withAnswer(signInScenario(), u"getAccountInfo"_qs, answers), &retries));
    QSignalSpy updated(m_fixture.controller.get(), &AccountController::accountInfoUpdated);
    QSignalSpy credentials(m_fixture.controller.get(), &AccountController::sipCredentials);
    m_fixture.controller->Authorize(kWebLogin, kWebPassword, false);
    QTRY_COMPARE_WITH_TIMEOUT(credentials.size(), 1, kTimeoutMs);
    QVERIFY(releaseHeld(u"getAccountInfo"_qs));
    QTRY_COMPARE_WITH_TIMEOUT(retries.waiting(), 1, kTimeoutMs);
    QCOMPARE(m_fixture.controller->connection(), connection);
    QVERIFY(updated.isEmpty());
    const auto account = m_fixture.controller->getCurrentAccount();
    QCOMPARE(account->type(), Model::Accounts::Base::USER_TYPE_UNKNOWN);
    QCOMPARE(account->name(), QString());

    QVERIFY(retries.runNext());
    QTRY_COMPARE_WITH_TIMEOUT(updated.size(), 1, kTimeoutMs);
    QCOMPARE(m_fixture.controller->getCurrentAccount()->name(), u"Alice"_qs);
    QCOMPARE(m_fixture.controller->connection(), AccountController::ConnectionAccessible);
    QCOMPARE(retries.pauses(), QList<int> {kFirstPauseMs});
}

void tst_SessionRecovery::anotherSuccessBringsForwardOnlyALostCall_data()
{
    QTest::addColumn<QJsonObject>("failure");
    QTest::addColumn<bool>("broughtForward");

    QTest::newRow("connection lost") << lostCall() << true;
    QTest::newRow("refused by the server") << rpcError(-32000, u"Workplace not found"_qs) << false;
    QTest::newRow("server error page") << QJsonObject {{u"status"_qs, 502},
                                                       {u"body"_qs, u"<html>Bad gateway</html>"_qs},
                                                       {u"contentType"_qs, u"text/html"_qs}}
                                       << false;
    QTest::newRow("result null") << QJsonObject {{u"result"_qs, QJsonValue::Null}} << false;
}

// Another request succeeds while the SIP credentials wait for their retry:
// one lost on the way is asked for at once, since the server is back; one
// the server answered (refused, or failed to give) keeps its pause, so the
// server is not asked the same again each time the user does something else.
void tst_SessionRecovery::anotherSuccessBringsForwardOnlyALostCall()
{
    QFETCH(QJsonObject, failure);
    QFETCH(bool, broughtForward);

    // The failure comes after the account information of the sign-in.
    QJsonArray answers = heldFirst(u"getSipPassword"_qs, failure);
    answers.append(sipIdentity());
    ManualRetries retries;
    QVERIFY(renew(withAnswer(signInScenario(), u"getSipPassword"_qs, answers), &retries));
    QSignalSpy credentials(m_fixture.controller.get(), &AccountController::sipCredentials);
    QSignalSpy updated(m_fixture.controller.get(), &AccountController::accountInfoUpdated);
    m_fixture.controller->Authorize(kWebLogin, kWebPassword, false);
    QTRY_COMPARE_WITH_TIMEOUT(updated.size(), 1, kTimeoutMs);
    QVERIFY(releaseHeld(u"getSipPassword"_qs));
    QTRY_COMPARE_WITH_TIMEOUT(retries.waiting(), 1, kTimeoutMs);
    QCOMPARE(updated.size(), 1);
    const qsizetype posted = m_fixture.standIn.bodiesOf(u"getSipPassword"_qs).size();

    // Say the user opens the profile: the account information comes again.
    m_fixture.controller->UpdateAccountInfo();
    QTRY_COMPARE_WITH_TIMEOUT(updated.size(), 2, kTimeoutMs);
    // A retry run sooner has dropped its scope by now.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (broughtForward) {
        QCOMPARE(retries.waiting(), 0);
        QTRY_COMPARE_WITH_TIMEOUT(credentials.size(), 1, kTimeoutMs);
    } else {
        QCOMPARE(retries.waiting(), 1);
        QVERIFY(credentials.isEmpty());
        QCOMPARE(m_fixture.standIn.bodiesOf(u"getSipPassword"_qs).size(), posted);
        // Its pause over, it is asked for again.
        QVERIFY(retries.runNext());
        QTRY_COMPARE_WITH_TIMEOUT(credentials.size(), 1, kTimeoutMs);
        QCOMPARE(m_fixture.standIn.bodiesOf(u"getSipPassword"_qs).size(), posted + 1);
    }
    QCOMPARE(retries.pauses(), QList<int> {kFirstPauseMs});
    QCOMPARE(m_fixture.controller->connection(), AccountController::ConnectionAccessible);
}

// Every call refused for its token: the password goes out a few times with
// growing pauses, then the session ends with a word for the user and the
// account is signed out; later retries send nothing.
void tst_SessionRecovery::aSessionTheServerKeepsRefusingEnds()
{
    const QJsonObject refused =
        rpcError(-32001, u"Token is invalid"_qs, QJsonObject {{u"code"_qs, u"TOKEN_INVALID"_qs}});
    QJsonObject scenario = withAnswer(signInScenario(), u"getSipPassword"_qs, refused);
    scenario = withAnswer(scenario, u"getAccountInfo"_qs, refused);
    ManualRetries retries;
    QVERIFY(renew(scenario, &retries));
    JsonRpcApi::v2::JsonRpcApi::ResendPolicy policy = m_fixture.api->resendPolicy();
    policy.reauthorizationFirstPauseMs = 50;
    policy.reauthorizationPauseCapMs = 200;
    m_fixture.api->setResendPolicy(policy);
    QSignalSpy errors(m_fixture.controller.get(), &AccountController::error);
    const auto sessionEnded = [&errors] {
        return std::any_of(errors.cbegin(), errors.cend(), [](const QList<QVariant> &args) {
            return args.constFirst().value<AccountController::Error>()
                == AccountController::SessionEndedError;
        });
    };
    m_fixture.controller->Authorize(kWebLogin, kWebPassword, false);

    // The refused calls wait for their retries; each retry is refused again.
    for (int round = 0; round < 20 && !sessionEnded(); ++round) {
        QVERIFY(QTest::qWaitFor([&] { return sessionEnded() || retries.waiting() > 0; }, kTimeoutMs));
        if (!sessionEnded())
            retries.runNext();
    }
    QVERIFY(sessionEnded());
    QCOMPARE(m_fixture.controller->authorizationState() == AccountController::AuthorizedState, false);
    QVERIFY(!m_fixture.controller->getCurrentAccount());
    // The first token and one renewal per refusal up to the cap.
    const qsizetype tokens = m_fixture.standIn.bodiesOf(u"getToken"_qs).size();
    QCOMPARE(tokens, qsizetype(1 + policy.maxReauthorizations));

    // Nothing is asked for any more, retried or not: once the last calls are
    // over, none is under way and none waits for its time.
    while (retries.runNext()) { }
    QTRY_COMPARE_WITH_TIMEOUT(webExchangesRunning(), 0, kTimeoutMs);
    QCOMPARE(retries.waiting(), 0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(m_fixture.controller->findChildren<DelayedAction *>().isEmpty());
    QCOMPARE(m_fixture.standIn.bodiesOf(u"getToken"_qs).size(), tokens);
}

void tst_SessionRecovery::signInAnswersWithoutAToken_data()
{
    QTest::addColumn<QJsonObject>("answer");
    QTest::addColumn<int>("code");

    const int protocol = JsonRpcApi::ErrorCode::ProtocolError;
    QTest::newRow("result null") << QJsonObject {{u"result"_qs, QJsonValue::Null}} << protocol;
    QTest::newRow("result a number") << QJsonObject {{u"result"_qs, 1}} << protocol;
    QTest::newRow("result a text") << QJsonObject {{u"result"_qs, u"token"_qs}} << protocol;
    QTest::newRow("result an array") << QJsonObject {{u"result"_qs, QJsonArray {u"token"_qs}}} << protocol;
    QTest::newRow("result without a token") << result({{u"location"_qs, u"zel"_qs}}) << protocol;
    QTest::newRow("500 with a web page") << QJsonObject {{u"status"_qs, 500},
                                                         {u"body"_qs, u"<html>Oops</html>"_qs},
                                                         {u"contentType"_qs, u"text/html"_qs}}
                                         << int(QNetworkReply::InternalServerError);
}

// The sign-in ends with an error the sign-in page shows (never a wrong
// password, never a spinner for good), and works once the server is healed.
void tst_SessionRecovery::signInAnswersWithoutAToken()
{
    QFETCH(QJsonObject, answer);
    QFETCH(int, code);
    ManualRetries retries;
    QVERIFY(renew(withAnswer(signInScenario(), u"getToken"_qs, QJsonArray {answer, tokenAnswer(kToken)}),
                  &retries));
    QSignalSpy errors(m_fixture.controller.get(), &AccountController::error);
    m_fixture.controller->Authorize(kWebLogin, kWebPassword, false);
    QVERIFY(errors.wait(kTimeoutMs));
    QCOMPARE(errors.constFirst().at(0).value<AccountController::Error>(), AccountController::UnknownError);
    QCOMPARE(errors.constFirst().at(1).toInt(), code);
    QTRY_COMPARE_WITH_TIMEOUT(m_fixture.controller->authorizationState(),
                              AccountController::UnauthorizedState, kTimeoutMs);
    QVERIFY(!m_fixture.controller->getCurrentAccount());
    QCOMPARE(m_fixture.standIn.bodiesOf(u"getToken"_qs).size(), 1);

    // The same sign-in again, the server healed.
    QVERIFY(m_fixture.signIn(kWebLogin, kWebPassword));
    QCOMPARE(errors.size(), 1);
}

void tst_SessionRecovery::http401RefusesTheSignInAndNothingSendsThePasswordAgain_data()
{
    QTest::addColumn<QJsonObject>("answer");
    QTest::newRow("bare 401") << QJsonObject {{u"status"_qs, 401}, {u"body"_qs, QString()}};
    QTest::newRow("401 with a web page") << QJsonObject {{u"status"_qs, 401},
                                                         {u"body"_qs, u"<html>Unauthorized</html>"_qs},
                                                         {u"contentType"_qs, u"text/html"_qs}};
}

// getToken carries the login and password, not a token: HTTP 401 refuses
// them. The sign-in ends as for a wrong password, and nothing is left that
// could send the refused password again by itself.
void tst_SessionRecovery::http401RefusesTheSignInAndNothingSendsThePasswordAgain()
{
    QFETCH(QJsonObject, answer);
    ManualRetries retries;
    QVERIFY(renew(withAnswer(signInScenario(), u"getToken"_qs, QJsonArray {answer, tokenAnswer(kToken)}),
                  &retries));
    QSignalSpy errors(m_fixture.controller.get(), &AccountController::error);
    m_fixture.controller->Authorize(kWebLogin, kWebPassword, false);
    QVERIFY(errors.wait(kTimeoutMs));
    QCOMPARE(errors.constFirst().at(0).value<AccountController::Error>(),
             AccountController::InvalidLoginPasswordError);
    QCOMPARE(errors.constFirst().at(1).toInt(), JsonRpcApi::ErrorCode::AuthenticationRequired);
    QTRY_COMPARE_WITH_TIMEOUT(m_fixture.controller->authorizationState(),
                              AccountController::UnauthorizedState, kTimeoutMs);
    QVERIFY(!m_fixture.controller->getCurrentAccount());

    // The keeper, whose timers would ask for a token again, is gone, and no
    // retry of the controller waits.
    const auto hasKeeper = [this] {
        try {
            return !JsonRpcApi::v2::Token::Accessor::instance(m_fixture.api.get()).isNull();
        } catch (const std::runtime_error &) {
            return false;
        }
    };
    QTRY_VERIFY_WITH_TIMEOUT(!hasKeeper(), kTimeoutMs);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(retries.waiting(), 0);
    QVERIFY(m_fixture.controller->findChildren<DelayedAction *>().isEmpty());
    QCOMPARE(m_fixture.standIn.bodiesOf(u"getToken"_qs).size(), 1);

    // The user signs in again: the password goes out once more, and works.
    QVERIFY(m_fixture.signIn(kWebLogin, kWebPassword));
    QCOMPARE(errors.size(), 1);
    QCOMPARE(m_fixture.standIn.bodiesOf(u"getToken"_qs).size(), 2);
}

QTEST_GUILESS_MAIN(tst_SessionRecovery)

#include "tst_sessionrecovery.moc"

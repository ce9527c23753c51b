// A self-registered customer against the operator stand-in: the account
// follows its registration on the server step by step until it is done and
// signs in, asks again whatever question failed, and stops with the account.
#include "controllerfixture.h"

#include "delayedaction.h"
#include "errorcodes.h"
#include "money.h"
#include "registrationrequests.h"
#include "webexchanges.h"

#include <QJsonArray>

using namespace AccountControllerTest;
using Model::Accounts::AccountPtr_t;
using Model::Accounts::Base;

namespace {
const QString kRegistrationToken = u"reg-T1"_qs;

QJsonObject statusAnswer(const QString &status)
{
    return result({{u"status"_qs, status}});
}

// No retry or poll of the controller is waiting for its time.
bool nothingScheduled(const QObject *controller)
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return controller->findChildren<DelayedAction *>().isEmpty();
}

} // namespace

class tst_AccountRegistration : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_fixture.start()); }
    void cleanupTestCase() { m_fixture.stop(); }
    void cleanup() { m_fixture.reset(); }

    void customerRegisteredOnTheDemoAccountSignsIn();
    void registrationAfterRestart_data();
    void registrationAfterRestart();
    void checkingEndsWithTheAccount();
    void aRefusedPasswordIsNotSentAgain();
    void withoutCurrentAccountNothingHappens();

private:
    ControllerFixture m_fixture;
};

// The road of a new customer: the demo account it registered on becomes the
// customer's account, the server's steps are shown, and once it is done the
// customer signs in as the administrator of the new company.
void tst_AccountRegistration::customerRegisteredOnTheDemoAccountSignsIn()
{
    const QString login = u"new.customer@example.test"_qs;
    const QString password = u"Newpass-2024"_qs;
    QVERIFY(m_fixture.renew({{u"demo"_qs, true}}));
    KovAccountController *controller = m_fixture.controller.get();

    // The registration screens' request, as the registration actions send it.
    QString registrationToken;
    const QPointer<JsonRpcApi::v2::RegisterZELBCustomerReply> registered =
        JsonRpcApi::v2::send<JsonRpcApi::v2::RegisterZELBCustomer>(m_fixture.api.get(), login, password,
                                                                   u"+79161234567"_qs, u"1234"_qs,
                                                                   u"start"_qs, QString(), QString());
    connect(registered, &JsonRpcApi::v2::RegisterZELBCustomerReply::finished, this,
            [&registrationToken](const QString &token) { registrationToken = token; });
    QTRY_VERIFY_WITH_TIMEOUT(!registrationToken.isEmpty(), kTimeoutMs);

    controller->AuthorizeDemoAccount(u"+79161234567"_qs, u"1234"_qs);
    QTRY_VERIFY_WITH_TIMEOUT(Settings::instance().getLastAccountId() > 0, kTimeoutMs);
    const int id = controller->getCurrentAccount()->id();
    QCOMPARE(id, Settings::instance().getLastAccountId());
    controller->TrackPayment(Money(100, Money::RUB), u"card"_qs);
    QVERIFY(!controller->eventTracked(AccountController::FirstPaymentAfterRegistration));

    QStringList steps;
    connect(controller, &AccountController::registerStatusChanged, this,
            [&steps](const QString &status) { steps.append(status); });
    QSignalSpy done(controller, &AccountController::accountRegistrationDone);
    QSignalSpy credentials(controller, &AccountController::sipCredentials);
    QSignalSpy states(controller, &AccountController::authorizationStateChanged);

    controller->AuthorizeRegisteredCustomer(login, password, registrationToken);
    AccountPtr_t current = controller->getCurrentAccount();
    QCOMPARE(current->kind(), Base::CHECK_REGISTER);
    QCOMPARE(current->login(), login);
    QCOMPARE(current->registrationToken(), registrationToken);
    QCOMPARE(current->id(), id);
    QVERIFY(controller->eventTracked(AccountController::RegisteredCustomerAuthorized));
    // No longer a demo: the account is offered at the next sign-in.
    QCOMPARE(Settings::instance().getPreviousConnectedAccountId(), id);

    QVERIFY(done.wait(kTimeoutMs));
    QCOMPARE(steps, QStringList({u"addingVoipNumbers"_qs, u"createAndActivateWorkplaces"_qs, QString()}));
    QCOMPARE(m_fixture.standIn.bodiesOf(u"getRegisterTokenByLoginPass"_qs).size(), 1);
    const QList<QJsonObject> questions = m_fixture.standIn.bodiesOf(u"checkRegisterZELBCustomerStatus"_qs);
    QCOMPARE(questions.size(), 3);
    for (const QJsonObject &question : questions)
        QCOMPARE(question.value(u"params"_qs).toObject().value(u"registerToken"_qs).toString(),
                 registrationToken);

    QVERIFY(credentials.wait(kTimeoutMs));
    QTRY_COMPARE_WITH_TIMEOUT(controller->getCurrentAccount()->type(), Base::USER_TYPE_ADMIN, kTimeoutMs);
    current = controller->getCurrentAccount();
    QCOMPARE(current->kind(), Base::VERIFIED);
    QCOMPARE(current->id(), id);
    QCOMPARE(controller->authorizationState(), AccountController::AuthorizedState);
    // Authorised all along: the sign-in after the registration changes nothing the screens follow.
    QVERIFY(states.isEmpty());
    const QList<QJsonObject> tokens = m_fixture.standIn.bodiesOf(u"getToken"_qs);
    QCOMPARE(tokens.size(), 1);
    QCOMPARE(tokens.constFirst().value(u"params"_qs).toObject().value(u"username"_qs).toString(), login);
    QCOMPARE(m_fixture.accounts->rowCount(), 1);

    controller->TrackPayment(Money(100, Money::RUB), u"card"_qs);
    QVERIFY(controller->eventTracked(AccountController::FirstPaymentAfterRegistration));
}

void tst_AccountRegistration::registrationAfterRestart_data()
{
    QTest::addColumn<QJsonValue>("tokenAnswers");
    QTest::addColumn<QJsonValue>("statusAnswers");
    QTest::addColumn<int>("expectedTokenQuestions");
    QTest::addColumn<int>("expectedStatusQuestions");
    QTest::addColumn<QStringList>("expectedSteps");

    const QJsonObject token = result({{u"registerToken"_qs, kRegistrationToken}});
    const QJsonObject refused = rpcError(-32000, u"Customer not found"_qs);
    const QJsonObject done = statusAnswer(u"fullDone"_qs);

    QTest::newRow("done in capitals")
        << QJsonValue(token)
        << QJsonValue(QJsonArray {statusAnswer(u"customerCreating"_qs), statusAnswer(u"FULLDONE"_qs)}) << 1
        << 2 << QStringList({u"customerCreating"_qs, QString()});
    QTest::newRow("token refused once")
        << QJsonValue(QJsonArray {refused, token}) << QJsonValue(done) << 2 << 1 << QStringList();
    QTest::newRow("token question lost")
        << QJsonValue(QJsonArray {lostCall(), token}) << QJsonValue(done) << 4 << 1 << QStringList();
    // A refusal may mean an outdated token: a fresh one is asked for.
    QTest::newRow("status refused once")
        << QJsonValue(token) << QJsonValue(QJsonArray {refused, done}) << 2 << 2 << QStringList();
    QTest::newRow("status question lost")
        << QJsonValue(token) << QJsonValue(QJsonArray {lostCall(), done}) << 1 << 4 << QStringList();
}

// A customer whose registration was under way when the program ended: the
// start signs it in again, which checks the registration until it is done.
void tst_AccountRegistration::registrationAfterRestart()
{
    QFETCH(QJsonValue, tokenAnswers);
    QFETCH(QJsonValue, statusAnswers);
    QFETCH(int, expectedTokenQuestions);
    QFETCH(int, expectedStatusQuestions);
    QFETCH(QStringList, expectedSteps);

    QJsonObject scenario = withAnswer(signInScenario(), u"getRegisterTokenByLoginPass"_qs, tokenAnswers);
    scenario = withAnswer(scenario, u"checkRegisterZELBCustomerStatus"_qs, statusAnswers);
    QVERIFY(m_fixture.renew(scenario));
    KovAccountController *controller = m_fixture.controller.get();
    auto stored = AccountPtr_t::create();
    stored->setId(41);
    stored->setLogin(kWebLogin);
    stored->setPassword(kWebPassword);
    stored->setKind(Base::CHECK_REGISTER);
    m_fixture.accounts->add(stored);
    QStringList steps;
    connect(controller, &AccountController::registerStatusChanged, this,
            [&steps](const QString &status) { steps.append(status); });
    QSignalSpy done(controller, &AccountController::accountRegistrationDone);
    QSignalSpy authorized(controller, &AccountController::authorized);

    QVERIFY(m_fixture.signIn(kWebLogin, kWebPassword));
    // Authorised at once; signed in with a token only after the registration.
    QCOMPARE(authorized.size(), 1);
    QCOMPARE(done.size(), 1);
    QCOMPARE(steps, expectedSteps);
    QCOMPARE(m_fixture.standIn.bodiesOf(u"getRegisterTokenByLoginPass"_qs).size(), expectedTokenQuestions);
    const QList<QJsonObject> questions = m_fixture.standIn.bodiesOf(u"checkRegisterZELBCustomerStatus"_qs);
    QCOMPARE(questions.size(), expectedStatusQuestions);
    for (const QJsonObject &question : questions)
        QCOMPARE(question.value(u"params"_qs).toObject().value(u"registerToken"_qs).toString(),
                 kRegistrationToken);
    const AccountPtr_t current = controller->getCurrentAccount();
    QCOMPARE(current->kind(), Base::VERIFIED);
    QCOMPARE(current->registrationToken(), kRegistrationToken);
    const QList<QJsonObject> tokens = m_fixture.standIn.bodiesOf(u"getToken"_qs);
    QCOMPARE(tokens.size(), 1);
    QCOMPARE(tokens.constFirst().value(u"params"_qs).toObject().value(u"username"_qs).toString(), kWebLogin);
}

void tst_AccountRegistration::checkingEndsWithTheAccount()
{
    // Every status question waits until the test lets it be answered.
    QJsonObject scenario = withAnswer(signInScenario(), u"getRegisterTokenByLoginPass"_qs,
                                      result({{u"registerToken"_qs, kRegistrationToken}}));
    QJsonObject held = statusAnswer(u"customerCreating"_qs);
    held.insert(u"hold"_qs, u"status"_qs);
    scenario = withAnswer(scenario, u"checkRegisterZELBCustomerStatus"_qs, held);
    QVERIFY(m_fixture.renew(scenario));
    KovAccountController *controller = m_fixture.controller.get();
    const auto questions = [this] {
        return m_fixture.standIn.bodiesOf(u"checkRegisterZELBCustomerStatus"_qs).size();
    };

    controller->Authorize(kWebLogin, kWebPassword, true);
    QCOMPARE(controller->getCurrentAccount()->kind(), Base::CHECK_REGISTER);
    QCOMPARE(controller->authorizationState(), AccountController::AuthorizedState);
    QTRY_COMPARE_WITH_TIMEOUT(questions(), 1, kTimeoutMs);

    // A second check replaces the one under way rather than running beside it.
    controller->AuthorizeRegisteredCustomer(kWebLogin, kWebPassword, QString());
    QTRY_COMPARE_WITH_TIMEOUT(questions(), 2, kTimeoutMs);
    QCOMPARE(m_fixture.standIn.release(u"status"_qs), 2);
    QTRY_COMPARE_WITH_TIMEOUT(questions(), 3, kTimeoutMs);
    QCOMPARE(controller->registerStatus(), u"customerCreating"_qs);
    // Once every answer but the held one is in, nothing waits to ask again.
    QTRY_COMPARE_WITH_TIMEOUT(webExchangesRunning(), 1, kTimeoutMs);
    QVERIFY(nothingScheduled(controller));
    QCOMPARE(questions(), 3);

    // Signed out, the answer on its way goes nowhere and nothing is asked again.
    controller->Unauthorize();
    QCOMPARE(controller->registerStatus(), QString());
    QCOMPARE(m_fixture.standIn.release(u"status"_qs), 1);
    // The answer has come and gone, and nothing waits to ask again.
    QTRY_COMPARE_WITH_TIMEOUT(webExchangesRunning(), 0, kTimeoutMs);
    QVERIFY(nothingScheduled(controller));
    QCOMPARE(questions(), 3);
    QCOMPARE(controller->registerStatus(), QString());
    QCOMPARE(m_fixture.standIn.bodiesOf(u"getToken"_qs).size(), 0);
}

// The registration token is asked for with the customer's login and
// password: HTTP 401 refuses them. The checking ends as a sign-in with a
// wrong password does, and no retry is left to send the password again.
void tst_AccountRegistration::aRefusedPasswordIsNotSentAgain()
{
    const QJsonObject refused {{u"status"_qs, 401}, {u"body"_qs, QString()}};
    QVERIFY(m_fixture.renew(
        withAnswer(signInScenario(), u"getRegisterTokenByLoginPass"_qs,
                   QJsonArray {refused, result({{u"registerToken"_qs, kRegistrationToken}})})));
    KovAccountController *controller = m_fixture.controller.get();
    // Far longer than the test: a retry could only be one still waiting.
    KovAccountController::Delays delays;
    delays.registrationRetryMs = 600000;
    controller->setDelays(delays);
    QSignalSpy errors(controller, &AccountController::error);

    controller->Authorize(kWebLogin, kWebPassword, true);
    QVERIFY(errors.wait(kTimeoutMs));
    QCOMPARE(errors.size(), 1);
    QCOMPARE(errors.constFirst().at(0).value<AccountController::Error>(),
             AccountController::InvalidLoginPasswordError);
    QCOMPARE(errors.constFirst().at(1).toInt(), JsonRpcApi::ErrorCode::AuthenticationRequired);
    QTRY_VERIFY_WITH_TIMEOUT(!controller->getCurrentAccount(), kTimeoutMs);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(controller->findChildren<DelayedAction *>().isEmpty());
    QCOMPARE(m_fixture.standIn.bodiesOf(u"getRegisterTokenByLoginPass"_qs).size(), 1);
    QCOMPARE(m_fixture.standIn.bodiesOf(u"getToken"_qs).size(), 0);
    // The account stays listed for the user's next sign-in.
    QCOMPARE(m_fixture.accounts->rowCount(), 1);
}

void tst_AccountRegistration::withoutCurrentAccountNothingHappens()
{
    QVERIFY(m_fixture.renew(signInScenario()));
    KovAccountController *controller = m_fixture.controller.get();
    controller->AuthorizeRegisteredCustomer(kWebLogin, kWebPassword, kRegistrationToken);
    QCOMPARE(m_fixture.accounts->rowCount(), 0);
    QVERIFY(!controller->eventTracked(AccountController::RegisteredCustomerAuthorized));
    QCOMPARE(controller->authorizationState(), AccountController::UnauthorizedState);
    QCOMPARE(Settings::instance().getLastAccountId(), -1);
    // A refused start sends nothing and leaves nothing to send later.
    QCoreApplication::sendPostedEvents();
    QCOMPARE(webExchangesRunning(), 0);
    QVERIFY(nothingScheduled(controller));
    QVERIFY(m_fixture.standIn.requests().isEmpty());
}

QTEST_GUILESS_MAIN(tst_AccountRegistration)
#include "tst_accountregistration.moc"

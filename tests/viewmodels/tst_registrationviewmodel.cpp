// The self-registration screen's view model over the real action queue and
// the operator stand-in's demo company: a new customer's number and SMS code
// give a demo account; from it, the e-mail, the password and a package
// register the customer. The server's refusals and failures reach the page
// as the texts it shows, and the state machine never strands the page.
#include "../interactor/actionqueuetesting.h"
#include "../webapi/webapitestsupport.h"
#include "accountbase.h"
#include "accountsmodel.h"
#include "databasethreadservice.h"
#include "passwordshelper.h"
#include "registervalidationerrors.h"
#include "registrationviewmodel.h"
#include "typeregistratorprocessor.h"
#include "wireframeapplication.h"
#include "wireframemain.h"

#include <QJsonArray>
#include <QLoggingCategory>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <memory>

using namespace Qt::StringLiterals;
using namespace WebApiTest;
using ViewModel::Registration;

namespace {
// The limit of each wait on the server's answers.
constexpr int kTimeoutMs = 15000;
// The demo company's SMS code.
const QString kCode = u"1234"_s;
// What cleanPhoneNumber must make of the formatted inputs below, and what the demo account keeps.
const QString kPhone = u"79161234567"_s;
const QString kEmail = u"founder@new-company.test"_s;
const QString kPassword = u"Secret-pass1"_s;
// The general failure text; kNetworkFailure is shown instead when the network is down.
const QString kOtherFailure = u"Error occured. Try again later."_s;
const QString kNetworkFailure = u"Network error. Try again later."_s;

// A result with only a success flag; false from the code check means the kept code was refused.
QJsonObject success(bool yes)
{
    return result({{u"success"_s, yes}});
}

// A JSON-RPC invalid-params error (-32602) whose data lists each refused attribute with its code,
// in the given order.
QJsonObject fieldErrors(const QList<std::pair<QString, QString>> &attributeCodes)
{
    QJsonArray data;
    for (const auto &[attribute, code] : attributeCodes)
        data.append(QJsonObject {{u"attribute"_s, attribute}, {u"code"_s, code}});
    return rpcError(-32602, u"Invalid params"_s, data);
}

// A refusal of one field, as the checks of a single value give it.
QJsonObject fieldError(const QString &code, const QString &attribute)
{
    // Unlike fieldErrors, the data is one object, not an array.
    return rpcError(-32602, u"Invalid params"_s,
                    QJsonObject {{u"code"_s, code}, {u"attribute"_s, attribute}});
}

// A server-side failure with no data; the page shows the general failure text for it.
const QJsonObject kServerError = rpcError(-32000, u"Internal error"_s);

// What a view model said, in order.
struct Said
{
    // The spies start recording at construction, so a Said made after the view model's first drain
    // sees only what the case itself causes.
    explicit Said(Registration *viewModel)
        : states(viewModel, &Registration::stateChanged)
        , validationErrors(viewModel, &Registration::validationError)
        , errors(viewModel, &Registration::error)
        , canceled(viewModel, &Registration::registrationCanceled)
        , registered(viewModel, &Registration::registered)
        , back(viewModel, &Registration::goBack)
        , packages(viewModel, &Registration::proceedToPackageSelection)
    { }

    QString lastText(const QSignalSpy &spy) const
    {
        // The first argument of the last emission, or an empty string when nothing was said, so an
        // empty expected text in the data means no such signal.
        return spy.isEmpty() ? QString() : spy.last().at(0).toString();
    }

    QSignalSpy states;
    QSignalSpy validationErrors;
    QSignalSpy errors;
    QSignalSpy canceled;
    QSignalSpy registered;
    QSignalSpy back;
    QSignalSpy packages;
};
} // namespace

// Cases run in declared order and share one worker thread, server process and database, so what an
// earlier case leaves in the accounts is seen by the later ones.
class tst_RegistrationViewModel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void settersSignalOnlyAChange_data();
    void settersSignalOnlyAChange();
    void backKeyIsTakenAndNavigationReachesTheRouters();
    void cleanPhoneNumberKeepsTheDigitsBeforeTheTail_data();
    void cleanPhoneNumberKeepsTheDigitsBeforeTheTail();
    void phoneStepFailuresAreTold_data();
    void phoneStepFailuresAreTold();
    // In this order: the demo account of the first is used by the others.
    void aNewCustomerGetsADemoAccount();
    void registrationFailuresEndInTheErrorState_data();
    void registrationFailuresEndInTheErrorState();
    void anExpiredCodeIsRenewedAndTheRegistrationGoesOn();
    void aRefusedPasswordIsCheckedBeforeTheRetry();
    void theDemoAccountRegistersFromTheEmail();

private:
    // demo makes the server answer as the demo company; only without it is a token answer added,
    // and only if the caller gave none.
    bool answer(const QJsonObject &methods, bool demo = true)
    {
        QJsonObject all = methods;
        if (!all.contains(u"getToken"_s) && !demo)
            all.insert(u"getToken"_s, tokenAnswer(u"T1"_s));
        return m_standIn.setScenario({{u"demo"_s, demo}, {u"methods"_s, all}});
    }
    // A view model once its look at the current account has come back.
    std::unique_ptr<Registration> makeViewModel()
    {
        // Construction queues a read of the current account; draining lets the answer arrive, so
        // the state and the prefilled phone and code are set before the case looks. A failed drain
        // returns null, which the caller's QVERIFY catches.
        auto viewModel = std::make_unique<Registration>();
        if (!ActionQueueTesting::drainQueue())
            return {};
        return viewModel;
    }
    // From the e-mail of the demo account to the wait for the registration,
    // with a package already chosen.
    void submitTheForm(Registration &viewModel);
    Model::Accounts::AccountPtr_t currentAccount();
    // The number of request bodies the server got for a method; lastParams reads the params of the
    // last one, so it is used only after that method was called.
    int requestsOf(const QString &method) const { return int(m_standIn.bodiesOf(method).size()); }
    QJsonObject lastParams(const QString &method) const
    {
        return m_standIn.bodiesOf(method).constLast().value(u"params"_s).toObject();
    }

    QTemporaryDir m_work;
    StandInProcess m_standIn;
    Platform::FakeNetworkPath m_path;
};

void tst_RegistrationViewModel::initTestCase()
{
    // The run stops unless the home folder is the test environment's own.
    QVERIFY(TestEnvironment::homeIsIsolated());
    // Silences the database's debug logging.
    QLoggingCategory::setFilterRules(u"zel.database.debug=false"_s);
    TypeRegistratorProcessor::instance()->RegisterAllTypes();
    TypeRegistratorProcessor::destroy();
    QVERIFY(m_work.isValid());
    QVERIFY2(startStandIn(m_standIn, m_work.path(), m_path), qPrintable(m_standIn.errorText()));
    QVERIFY(answer({}));
    // A lost connection is reported at once, not after the client's own waits.
    QVERIFY(ActionQueueTesting::onFacade([](Interactor::Interactor &facade) {
        JsonRpcApi::v2::JsonRpcApi &api = facade.softphoneapiV2();
        JsonRpcApi::v2::JsonRpcApi::ResendPolicy policy = api.resendPolicy();
        // Set on the facade's thread, where the API lives: one post and no report delay.
        policy.maxPosts = 1;
        policy.networkWaitReportMs = 0;
        api.setResendPolicy(policy);
    }));
}

void tst_RegistrationViewModel::cleanupTestCase()
{
    if (Interactor::Owner::exists())
        QVERIFY(Interactor::Owner::instance()->stopWorkerThread(std::chrono::seconds(10)));
    // The worker thread stops first, then the server, the database service and the network
    // factory.
    m_standIn.stop();
    DatabaseThreadService::release();
    Platform::NetworkAccessibility::setImplFactory({});
}

void tst_RegistrationViewModel::init()
{
    // Every case starts wired; the no-network row of phoneStepFailuresAreTold switches it off.
    m_path.setState(Platform::NetworkAccessibilityBits::Wired);
}

Model::Accounts::AccountPtr_t tst_RegistrationViewModel::currentAccount()
{
    // Null while no account is current, as aNewCustomerGetsADemoAccount expects at its start.
    Model::Accounts::AccountPtr_t account;
    ActionQueueTesting::onFacade(
        [&account](Interactor::Interactor &facade) { account = facade.accountsModel().currentItemCopy(); });
    return account;
}

void tst_RegistrationViewModel::settersSignalOnlyAChange_data()
{
    QTest::addColumn<QByteArray>("property");
    // Every string property of the form.
    for (const char *name : {"customerPhone", "checkCode", "customerEmail", "customerPassword", "bundleName"})
        QTest::newRow(name) << QByteArray(name);
}

void tst_RegistrationViewModel::settersSignalOnlyAChange()
{
    QFETCH(QByteArray, property);
    Registration viewModel;
    // The property and its notify signal are looked up by name, as a page binds them.
    const QMetaProperty meta =
        viewModel.metaObject()->property(viewModel.metaObject()->indexOfProperty(property.constData()));
    QSignalSpy changed(&viewModel, meta.notifySignal());
    QVERIFY(meta.write(&viewModel, u"Abc"_s));
    QVERIFY(meta.write(&viewModel, u"Abc"_s));
    // Letter case is a difference.
    QVERIFY(meta.write(&viewModel, u"abc"_s));
    // Abc, Abc, abc gives two signals: the repeat is dropped, the case change is not, and each
    // carries the new value.
    QCOMPARE(changed.size(), 2);
    QCOMPARE(changed.at(0).at(0).toString(), u"Abc"_s);
    QCOMPARE(changed.at(1).at(0).toString(), u"abc"_s);
    QCOMPARE(meta.read(&viewModel).toString(), u"abc"_s);
}

void tst_RegistrationViewModel::backKeyIsTakenAndNavigationReachesTheRouters()
{
    auto viewModel = makeViewModel();
    QVERIFY(viewModel);
    // No account yet, so the page starts at the phone.
    QCOMPARE(viewModel->state(), Registration::StatePhoneInput);
    QSignalSpy backKey(viewModel.get(), &Registration::backKey);
    // Only the page moves the state back.
    QVERIFY(viewModel->backKeyPressed());
    QCOMPARE(backKey.size(), 1);
    QCOMPARE(viewModel->state(), Registration::StatePhoneInput);

    QSignalSpy aborted(WireFrame::Application::instance(), &WireFrame::Application::abortRegistration);
    QSignalSpy popped(WireFrame::Main::instance(), &WireFrame::Main::popFromStack);
    // Spies on the two router singletons that the view model's signals reach.
    QSignalSpy alerts(WireFrame::Application::instance(), &WireFrame::Application::attention2);
    // From the phone step, back cancels the registration.
    viewModel->prevState();
    QCOMPARE(aborted.size(), 1);
    QCOMPARE(viewModel->state(), Registration::StatePhoneInput);
    // hideMe and attention are emitted by hand to show they are wired to popFromStack and
    // attention2, with the title arriving first.
    Q_EMIT viewModel->hideMe();
    QCOMPARE(popped.size(), 1);
    Q_EMIT viewModel->attention(u"Registration Failed"_s, u"text"_s, QString(), QVariant());
    QCOMPARE(alerts.size(), 1);
    QCOMPARE(alerts.first().at(0).toString(), u"Registration Failed"_s);
}

void tst_RegistrationViewModel::cleanPhoneNumberKeepsTheDigitsBeforeTheTail_data()
{
    // Digits up to the first comma are kept and everything else is dropped: +7916123,45,67 gives
    // 7916123; letters and brackets vanish; empty stays empty.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("sent");
    QTest::newRow("plain") << u"79161234567"_s << kPhone;
    QTest::newRow("formatted with a tail") << u"+7 (916) 123-45-67, 89"_s << kPhone;
    QTest::newRow("two commas") << u"+7916123,45,67"_s << u"7916123"_s;
    QTest::newRow("letters") << u"tel: +7 916 1234567"_s << kPhone;
    QTest::newRow("empty") << QString() << QString();
}

void tst_RegistrationViewModel::cleanPhoneNumberKeepsTheDigitsBeforeTheTail()
{
    QFETCH(QString, typed);
    // cleanPhoneNumber is static, so no view model or server is needed.
    QTEST(Registration::cleanPhoneNumber(typed), "sent");
}

void tst_RegistrationViewModel::phoneStepFailuresAreTold_data()
{
    QTest::addColumn<QJsonObject>("methods");
    QTest::addColumn<bool>("network");
    QTest::addColumn<QString>("validationError");
    QTest::addColumn<QString>("error");

    // A refused number is a validation error; a server failure and a missing network are general
    // errors, each with its own text.
    QTest::newRow("number refused")
        << QJsonObject {{u"validateZELBPhoneNumber"_s,
                         fieldError(u"B_NUMBER_ALREADY_USED"_s, u"phone_number"_s)}}
        << true << RegisterValidationErrors::toString(RegisterValidationErrors::NumberAlreadyUsedError)
        << QString();
    QTest::newRow("server failure") << QJsonObject {{u"validateZELBPhoneNumber"_s, kServerError}} << true
                                    << QString() << kOtherFailure;
    QTest::newRow("no network") << QJsonObject {} << false << QString() << kNetworkFailure;
}

void tst_RegistrationViewModel::phoneStepFailuresAreTold()
{
    QFETCH(QJsonObject, methods);
    QFETCH(bool, network);
    QVERIFY(answer(methods));
    auto viewModel = makeViewModel();
    QVERIFY(viewModel);
    Said said(viewModel.get());
    // The network goes down only after makeViewModel drained, so the account read was unaffected.
    if (!network)
        m_path.setState(Platform::NetworkAccessibilityBits::None);
    viewModel->setCustomerPhone(u"+7 916 123-45-67"_s);
    viewModel->nextState();
    // Waits for either kind, then checks both, an empty text meaning that kind never came.
    QTRY_VERIFY_WITH_TIMEOUT(!said.validationErrors.isEmpty() || !said.errors.isEmpty(), kTimeoutMs);
    QTEST(said.lastText(said.validationErrors), "validationError");
    QTEST(said.lastText(said.errors), "error");
    // The user corrects the number and tries again.
    QCOMPARE(viewModel->state(), Registration::StatePhoneInput);
    // The state never moved, not even to a wait and back.
    QVERIFY(said.states.isEmpty());
}

void tst_RegistrationViewModel::aNewCustomerGetsADemoAccount()
{
    QVERIFY(answer({}));
    // No account is current yet; this case makes the one the later cases rely on.
    QVERIFY(!currentAccount());
    auto viewModel = makeViewModel();
    QVERIFY(viewModel);
    Said said(viewModel.get());
    QCOMPARE(viewModel->state(), Registration::StatePhoneInput);

    viewModel->setCustomerPhone(u"+7 (916) 123-45-67, 89"_s);
    viewModel->nextState();
    QTRY_COMPARE_WITH_TIMEOUT(viewModel->state(), Registration::StateSmsCodeInput, kTimeoutMs);
    // The formatted input with a tail goes out cleaned.
    QCOMPARE(lastParams(u"sendZELBSMSCheckCode"_s).value(u"phone_number"_s).toString(), kPhone);

    // Back to the number and on again; a new code is asked for.
    viewModel->prevState();
    QCOMPARE(viewModel->state(), Registration::StatePhoneInput);
    viewModel->nextState();
    QTRY_COMPARE_WITH_TIMEOUT(viewModel->state(), Registration::StateSmsCodeInput, kTimeoutMs);
    QCOMPARE(requestsOf(u"sendZELBSMSCheckCode"_s), 2);

    // A code other than the demo company's is refused with one validation error, and the page
    // stays on the code.
    viewModel->setCheckCode(u"9999"_s);
    viewModel->nextState();
    QTRY_COMPARE_WITH_TIMEOUT(said.validationErrors.size(), 1, kTimeoutMs);
    QCOMPARE(said.lastText(said.validationErrors), u"Validation failed. Check the code and try again"_s);
    QCOMPARE(viewModel->state(), Registration::StateSmsCodeInput);

    // A second press while the first is on its way makes no second account.
    const int verificationsBefore = requestsOf(u"validateZELBSMSCheckCode"_s);
    viewModel->setCheckCode(kCode);
    // Two presses in a row; only one verification must reach the server.
    viewModel->nextState();
    viewModel->nextState();
    Model::Accounts::AccountPtr_t demo;
    // The assignment inside the check polls until a current account exists; it is a demo account
    // keeping the number and code, which later cases find prefilled.
    QTRY_VERIFY_WITH_TIMEOUT((demo = currentAccount()), kTimeoutMs);
    QCOMPARE(demo->kind(), Model::Accounts::Base::DEMO);
    QCOMPARE(demo->customerPhone(), kPhone);
    QCOMPARE(demo->customerSmsCode(), kCode);
    // Draining first lets a second verification, had one been sent, be counted.
    QVERIFY(ActionQueueTesting::drainQueue());
    QCOMPARE(requestsOf(u"validateZELBSMSCheckCode"_s), verificationsBefore + 1);
    QCOMPARE(lastParams(u"validateZELBSMSCheckCode"_s).value(u"check_code"_s).toString(), kCode);
    // The demo account is signed in; the page has nothing more to say.
    QVERIFY(said.errors.isEmpty());
    QVERIFY(said.registered.isEmpty());
}

void tst_RegistrationViewModel::submitTheForm(Registration &viewModel)
{
    // A demo account brings the page to the e-mail step once its read has come back.
    QTRY_COMPARE_WITH_TIMEOUT(viewModel.state(), Registration::StateEmailInput, kTimeoutMs);
    viewModel.setCustomerEmail(kEmail);
    viewModel.nextState();
    QTRY_COMPARE_WITH_TIMEOUT(viewModel.state(), Registration::StatePasswordInput, kTimeoutMs);
    viewModel.setCustomerPassword(kPassword);
    // The bundle name is set directly, in place of the package list page.
    viewModel.setBundleName(u"Business"_s);
    viewModel.nextState();
    // The wait is on screen before any answer.
    QCOMPARE(viewModel.state(), Registration::StateRegistationInProgress);
}

void tst_RegistrationViewModel::registrationFailuresEndInTheErrorState_data()
{
    QTest::addColumn<QJsonObject>("methods");
    QTest::addColumn<QString>("validationError");
    QTest::addColumn<QString>("error");

    // When both the login and the password are refused, only the password error is shown; a
    // refused login alone gives the general text.
    QTest::newRow("password and login refused")
        << QJsonObject {{u"registerZELBCustomerV2"_s,
                         fieldErrors({{u"login"_s, u"B_CUSTOMER_LOGIN_EXISTS"_s},
                                      {u"password"_s, u"B_PASSWORD_NOT_STRICT"_s}})}}
        << RegisterValidationErrors::toString(RegisterValidationErrors::PasswordNotStrictError) << QString();
    QTest::newRow("login refused") << QJsonObject {{u"registerZELBCustomerV2"_s,
                                                    fieldErrors(
                                                        {{u"login"_s, u"B_CUSTOMER_LOGIN_EXISTS"_s}})}}
                                   << QString() << kOtherFailure;
    QTest::newRow("registration failed on the server")
        << QJsonObject {{u"registerZELBCustomerV2"_s, kServerError}} << QString() << kOtherFailure;
    // A failed code check ends in the error state like a failed registration.
    QTest::newRow("code check failed on the server")
        << QJsonObject {{u"validateZELBSMSCheckCode"_s, kServerError}} << QString() << kOtherFailure;
    // The stored code has expired and the number can no longer get one: the
    // wait must not stay on screen.
    QTest::newRow("expired code, number refused")
        << QJsonObject {{u"validateZELBSMSCheckCode"_s, success(false)},
                        {u"validateZELBPhoneNumber"_s,
                         fieldError(u"B_PHONE_NUMBER_QUOTA_EXCEEDED"_s, u"phone_number"_s)}}
        << RegisterValidationErrors::toString(RegisterValidationErrors::PhoneNumberQuotaExceededError)
        << QString();
}

void tst_RegistrationViewModel::registrationFailuresEndInTheErrorState()
{
    QFETCH(QJsonObject, methods);
    QVERIFY(answer(methods));
    auto viewModel = makeViewModel();
    QVERIFY(viewModel);
    // The phone and code come prefilled from the demo account of aNewCustomerGetsADemoAccount.
    QCOMPARE(viewModel->customerPhone(), kPhone);
    QCOMPARE(viewModel->checkCode(), kCode);
    Said said(viewModel.get());
    submitTheForm(*viewModel);
    QTRY_COMPARE_WITH_TIMEOUT(viewModel->state(), Registration::StateRegistationError, kTimeoutMs);
    // Draining lets any late signal in before the texts are compared.
    QVERIFY(ActionQueueTesting::drainQueue());
    QTEST(said.lastText(said.validationErrors), "validationError");
    QTEST(said.lastText(said.errors), "error");
    QVERIFY(said.registered.isEmpty());

    // Retrying verifies the code again; back cancels.
    const int verifications = requestsOf(u"validateZELBSMSCheckCode"_s);
    // In the error state, going on verifies the code again; the scenario has not changed, so it
    // fails the same way.
    viewModel->nextState();
    QTRY_COMPARE_WITH_TIMEOUT(requestsOf(u"validateZELBSMSCheckCode"_s), verifications + 1, kTimeoutMs);
    QTRY_COMPARE_WITH_TIMEOUT(viewModel->state(), Registration::StateRegistationError, kTimeoutMs);
    viewModel->prevState();
    // Back from the error state cancels the registration.
    QCOMPARE(said.canceled.size(), 1);
}

// The kept code is refused: a new one is sent and said so; a mistyped new
// code is told and sends nothing; the right one registers at once.
void tst_RegistrationViewModel::anExpiredCodeIsRenewedAndTheRegistrationGoesOn()
{
    // The kept code and the first new one are refused; the third check is left to the demo
    // company, as {demo: true} asks.
    QVERIFY(answer({{u"validateZELBSMSCheckCode"_s,
                     QJsonArray {success(false), success(false), QJsonObject {{u"demo"_s, true}}}}}));
    auto viewModel = makeViewModel();
    QVERIFY(viewModel);
    Said said(viewModel.get());
    const int codesSent = requestsOf(u"sendZELBSMSCheckCode"_s);
    submitTheForm(*viewModel);
    QTRY_COMPARE_WITH_TIMEOUT(viewModel->state(), Registration::StateSmsCodeInput, kTimeoutMs);
    // The refusal of the kept code sends exactly one new code and says why.
    QCOMPARE(requestsOf(u"sendZELBSMSCheckCode"_s), codesSent + 1);
    QCOMPARE(said.validationErrors.size(), 1);
    QCOMPARE(said.lastText(said.validationErrors), u"The code has expired. We have sent you a new one."_s);

    viewModel->setCheckCode(u"999999"_s);
    viewModel->nextState();
    // The wait shows at once, before the answer.
    QCOMPARE(viewModel->state(), Registration::StateRegistationInProgress);
    QTRY_COMPARE_WITH_TIMEOUT(said.validationErrors.size(), 2, kTimeoutMs);
    QCOMPARE(said.lastText(said.validationErrors), u"Validation failed. Check the code and try again"_s);
    QCOMPARE(viewModel->state(), Registration::StateSmsCodeInput);
    QVERIFY(ActionQueueTesting::drainQueue());
    // A refused new code sends no further code.
    QCOMPARE(requestsOf(u"sendZELBSMSCheckCode"_s), codesSent + 1);

    // With the form complete, back from the code leaves the page.
    viewModel->prevState();
    // Back emits goBack and leaves the state as it is.
    QCOMPARE(said.back.size(), 1);
    QCOMPARE(viewModel->state(), Registration::StateSmsCodeInput);

    viewModel->setCheckCode(kCode);
    viewModel->nextState();
    QTRY_COMPARE_WITH_TIMEOUT(said.registered.size(), 1, kTimeoutMs);
    // The registration carries the new code.
    QCOMPARE(lastParams(u"registerZELBCustomerV2"_s).value(u"check_code"_s).toString(), kCode);
    QVERIFY(said.errors.isEmpty());
}

// After the server refused the password, a new one meets the policy before
// anything is sent again; what else was typed is kept.
void tst_RegistrationViewModel::aRefusedPasswordIsCheckedBeforeTheRetry()
{
    // The first registration is refused for the password; the second is left to the demo company.
    QVERIFY(answer({{u"registerZELBCustomerV2"_s,
                     QJsonArray {fieldErrors({{u"password"_s, u"B_PASSWORD_NOT_STRICT"_s}}),
                                 QJsonObject {{u"demo"_s, true}}}}}));
    auto viewModel = makeViewModel();
    QVERIFY(viewModel);
    Said said(viewModel.get());
    submitTheForm(*viewModel);
    QTRY_COMPARE_WITH_TIMEOUT(viewModel->state(), Registration::StateRegistationError, kTimeoutMs);
    QCOMPARE(said.lastText(said.validationErrors),
             RegisterValidationErrors::toString(RegisterValidationErrors::PasswordNotStrictError));
    QVERIFY(ActionQueueTesting::drainQueue());
    const int verifications = requestsOf(u"validateZELBSMSCheckCode"_s);

    viewModel->setCustomerPassword(u"weakpassword"_s);
    // The local policy refuses a password without a digit: the text comes at once, the state stays
    // in error and no code check is sent.
    viewModel->nextState();
    QCOMPARE(said.lastText(said.validationErrors),
             PasswordsHelper::errorDescription(PasswordsHelper::NoDigitError));
    QCOMPARE(viewModel->state(), Registration::StateRegistationError);
    QVERIFY(ActionQueueTesting::drainQueue());
    QCOMPARE(requestsOf(u"validateZELBSMSCheckCode"_s), verifications);

    viewModel->setCustomerPassword(u"Better-pass2"_s);
    viewModel->nextState();
    QTRY_COMPARE_WITH_TIMEOUT(said.registered.size(), 1, kTimeoutMs);
    const QJsonObject form = lastParams(u"registerZELBCustomerV2"_s);
    // The retry sends the new password with the e-mail and bundle typed before.
    QCOMPARE(form.value(u"password"_s).toString(), u"Better-pass2"_s);
    QCOMPARE(form.value(u"login"_s).toString(), kEmail);
    QCOMPARE(form.value(u"bundle_name"_s).toString(), u"Business"_s);
}

void tst_RegistrationViewModel::theDemoAccountRegistersFromTheEmail()
{
    QVERIFY(answer({}));
    auto viewModel = makeViewModel();
    QVERIFY(viewModel);
    Said said(viewModel.get());
    // The demo account from the earlier case puts the page on the e-mail step.
    QTRY_COMPARE_WITH_TIMEOUT(viewModel->state(), Registration::StateEmailInput, kTimeoutMs);

    // The server's objection to an address in use.
    viewModel->setCustomerEmail(u"admin@demo.zel.test"_s);
    viewModel->nextState();
    QTRY_COMPARE_WITH_TIMEOUT(said.validationErrors.size(), 1, kTimeoutMs);
    QCOMPARE(said.lastText(said.validationErrors),
             RegisterValidationErrors::toString(RegisterValidationErrors::CustomerLoginExistsError));
    QCOMPARE(viewModel->state(), Registration::StateEmailInput);
    viewModel->prevState();
    // Back from the e-mail step emits goBack.
    QCOMPARE(said.back.size(), 1);

    viewModel->setCustomerEmail(kEmail);
    viewModel->nextState();
    QTRY_COMPARE_WITH_TIMEOUT(viewModel->state(), Registration::StatePasswordInput, kTimeoutMs);

    // The policy is checked here, before anything is sent.
    viewModel->setCustomerPassword(u"short1A"_s);
    viewModel->nextState();
    // Checked on the spot: a second validation error with no wait.
    QCOMPARE(said.validationErrors.size(), 2);
    QCOMPARE(said.lastText(said.validationErrors),
             PasswordsHelper::errorDescription(PasswordsHelper::TooShortError));
    viewModel->setCustomerPassword(kPassword);
    viewModel->nextState();
    // A good password asks for the package list once; the state stays put until a bundle is
    // chosen.
    QCOMPARE(said.packages.size(), 1);
    QCOMPARE(viewModel->state(), Registration::StatePasswordInput);

    // Back and forth keeps what was typed.
    viewModel->prevState();
    QCOMPARE(viewModel->state(), Registration::StateEmailInput);
    viewModel->nextState();
    // Going on from the e-mail needs the server again, hence the wait.
    QTRY_COMPARE_WITH_TIMEOUT(viewModel->state(), Registration::StatePasswordInput, kTimeoutMs);

    // The package list chose one.
    viewModel->setBundleName(u"Business"_s);
    viewModel->nextState();
    // With a bundle set, the registration starts and the wait shows at once.
    QCOMPARE(viewModel->state(), Registration::StateRegistationInProgress);
    // Neither way out while the registration runs.
    viewModel->prevState();
    viewModel->nextState();
    QCOMPARE(viewModel->state(), Registration::StateRegistationInProgress);
    QVERIFY(said.canceled.isEmpty());

    QTRY_COMPARE_WITH_TIMEOUT(said.registered.size(), 1, kTimeoutMs);
    const QJsonObject form = lastParams(u"registerZELBCustomerV2"_s);
    // The form carries the e-mail together with the demo account's phone and code.
    QCOMPARE(form.value(u"login"_s).toString(), kEmail);
    QCOMPARE(form.value(u"phone_number"_s).toString(), kPhone);
    QCOMPARE(form.value(u"check_code"_s).toString(), kCode);
    // The current account becomes the registered login, of kind CHECK_REGISTER.
    QTRY_COMPARE_WITH_TIMEOUT(currentAccount()->login(), kEmail, kTimeoutMs);
    QCOMPARE(currentAccount()->kind(), Model::Accounts::Base::CHECK_REGISTER);
    QVERIFY(said.errors.isEmpty());
}

QTEST_MAIN(tst_RegistrationViewModel)
#include "tst_registrationviewmodel.moc"

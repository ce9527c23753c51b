// The self-registration actions against the operator stand-in: each ends with
// exactly one outcome, turns the server's refusals into the form's fields and
// reasons, sends the second request of a chain only after the first was
// accepted, and reports what the network or the server did wrong as an error.
#include "../interactor/fakeaccountcontroller.h"
#include "../webapi/webapitestsupport.h"
#include "accountbase.h"
#include "accountcheckcontractsigned.h"
#include "accountsmodel.h"
#include "activateregisteredcustomer.h"
#include "addnumbertozelbcustomer.h"
#include "createdemoaccount.h"
#include "databasethreadservice.h"
#include "getnumbercodesregions.h"
#include "getregionnumbers.h"
#include "getzelbcustomerregistrationtoken.h"
#include "kovaccountcontroller.h"
#include "passwordshelper.h"
#include "registercustomer.h"
#include "sendsmscheckcode.h"
#include "settings.h"
#include "tokenkeeper.h"
#include "typeregistratorprocessor.h"
#include "validateregistercustomer.h"
#include "verifyemailaddress.h"
#include "verifysmscheckcode.h"
#include "webactiontesting.h"

#include <QJsonArray>
#include <QMetaMethod>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <vector>

using namespace WebApiTest;
using namespace Interactor::Action;
using JsonRpcApi::v2::Token::Accessor;
using JsonRpcApi::v2::Token::Keeper;

namespace {
// Upper bound for every wait in this test; an action that has not ended within it is reported as
// "never ended" instead of hanging the run.
constexpr int kTimeoutMs = 10000;
const QString kPhone = QStringLiteral("79161234567");
const QString kLogin = QStringLiteral("new.customer@example.test");
// The demo-account scenario asserts that PasswordsHelper::check accepts this password, so any new
// value must still pass that check.
const QString kPassword = QStringLiteral("Secret-pass1");

using MakeAction = std::function<InteractorBase *()>;

// Renders the arguments of a signal the way the table rows spell them.
QString render(const QVariant &value)
{
    // Each entry prints as "key:value" in the map's own iteration order, e.g.
    // "PasswordField:PasswordNotStrictError". The row with several refused fields depends on that
    // order. An empty map prints nothing, so the line reads "validationErrors()".
    if (value.metaType() == QMetaType::fromType<RegisterValidationFieldsErrors>()) {
        QStringList entries;
        const auto errors = value.value<RegisterValidationFieldsErrors>();
        for (auto it = errors.cbegin(); it != errors.cend(); ++it)
            entries << QStringLiteral("%1:%2").arg(QVariant::fromValue(it.key()).toString(),
                                                   QVariant::fromValue(it.value()).toString());
        return entries.join(QLatin1Char(' '));
    }
    // Pairs are read as (code, region) but printed region first, e.g. ("495", "Moscow") becomes
    // "Moscow/495".
    if (value.metaType() == QMetaType::fromType<JsonRpcApi::KovNumberCodesRegions>()) {
        QStringList entries;
        for (const auto &[code, region] : value.value<JsonRpcApi::KovNumberCodesRegions>())
            entries << region + QLatin1Char('/') + code;
        return entries.join(QLatin1Char(' '));
    }
    // Lists are joined with spaces, so two offered numbers read "received(74951110001
    // 74951110002)".
    if (value.metaType() == QMetaType::fromType<QStringList>())
        return value.toStringList().join(QLatin1Char(' '));
    // Booleans are spelled out explicitly, giving "verified(true)" or "checked(false)".
    if (value.metaType() == QMetaType::fromType<bool>())
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    // Everything else, such as tokens and error kinds, goes through QVariant::toString. The rows
    // expect these as bare words, e.g. "R-77" or "UnknownError".
    return value.toString();
}

// Every signal of the action's own class, as "name(args)", until it is gone.
class Outcomes
{
public:
    // Scanning from methodOffset covers only signals declared by the action's most derived class,
    // not those it inherits. actionFinished is left out by name, so it never appears among the
    // outcomes. The spies must exist before the action runs, or early emissions are lost.
    explicit Outcomes(QObject *action)
    {
        const QMetaObject *meta = action->metaObject();
        for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
            const QMetaMethod method = meta->method(i);
            if (method.methodType() == QMetaMethod::Signal && method.name() != "actionFinished")
                m_spies.push_back(
                    {QString::fromLatin1(method.name()), std::make_unique<QSignalSpy>(action, method)});
        }
        // m_receiver is the connection's context. When an Outcomes is destroyed, its lambda is
        // disconnected with it, so a late destroyed signal cannot write into a dead object.
        QObject::connect(action, &QObject::destroyed, &m_receiver, [this] { m_ended = true; });
    }

    // The object's destruction is what this test counts as the action having ended.
    bool ended() const { return m_ended; }

    // Lines are grouped by signal in declaration order, then by emission order within each signal.
    // The relative order of two different signals is therefore not recorded. A signal without
    // arguments reads "name()", and arguments are comma-separated.
    QStringList seen() const
    {
        QStringList lines;
        for (const auto &[name, spy] : m_spies) {
            for (const QList<QVariant> &arguments : *spy) {
                QStringList texts;
                for (const QVariant &argument : arguments)
                    texts << render(argument);
                lines << name + QLatin1Char('(') + texts.join(QLatin1Char(',')) + QLatin1Char(')');
            }
        }
        return lines;
    }

private:
    // Held through unique_ptr because a QSignalSpy is a QObject and cannot be moved when the
    // vector grows.
    std::vector<std::pair<QString, std::unique_ptr<QSignalSpy>>> m_spies;
    bool m_ended = false;
    QObject m_receiver;
};

// Shorthand for a result carrying {"success": yes}. The rows use false for an answer that is
// neither a refusal nor a confirmation.
QJsonObject success(bool yes)
{
    return result({{QStringLiteral("success"), yes}});
}

// A single refusal whose data is one object. The parameters are (code, attribute), the reverse of
// the pairs taken by fieldErrors.
QJsonObject fieldError(const QString &code, const QString &attribute)
{
    return rpcError(-32602, QStringLiteral("Invalid params"),
                    QJsonObject {{QStringLiteral("code"), code}, {QStringLiteral("attribute"), attribute}});
}

// A refusal listing several fields, each pair given as (attribute, code), e.g. {"password",
// "B_PASSWORD_NOT_STRICT"}. It uses the same -32602 / "Invalid params" error as fieldError.
QJsonObject fieldErrors(const QList<std::pair<QString, QString>> &attributeCodes)
{
    QJsonArray data;
    for (const auto &[attribute, code] : attributeCodes)
        data.append(QJsonObject {{QStringLiteral("attribute"), attribute}, {QStringLiteral("code"), code}});
    return rpcError(-32602, QStringLiteral("Invalid params"), data);
}

// A scenario entry marked "drop". Every row that uses it expects error(NoNetworkError).
const QJsonObject kDrop {{QStringLiteral("drop"), true}};
// An error code other than -32602. The rows expect error(UnknownError) for it, never a validation
// signal.
const QJsonObject kServerError = rpcError(-32000, QStringLiteral("Internal error"));
} // namespace

// Lets a factory be a QTest data column. Each run builds a fresh action because ask consumes it:
// the action is gone by the time ask returns.
Q_DECLARE_METATYPE(MakeAction)

class tst_RegistrationActions : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls initTestCase and cleanupTestCase once around the whole class, and init and
    // cleanup around every test function and every data row.
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void outcomes_data();
    void outcomes();
    void registrationSendsTheFormAsTheServerExpects();
    void regionsAreAskedForInTheUsersLanguage_data();
    void regionsAreAskedForInTheUsersLanguage();
    void numberIsAddedWithTheCurrentAccountsToken();
    void numberWithoutACurrentAccountEndsQuietly();
    void contractCheck_data();
    void contractCheck();
    void withoutABackEndEveryWebActionEndsWithAnError_data();
    void withoutABackEndEveryWebActionEndsWithAnError();
    void aNewCustomerRegistersFromADemoAccount();

private:
    bool answer(const QJsonObject &methods);
    // Runs the action on the facade here, as the worker thread would, and
    // waits until it is gone; a null facade is a back end that is gone.
    QStringList ask(InteractorBase *action, Interactor::Interactor *facade);
    // Uses the per-row facade. aNewCustomerRegistersFromADemoAccount resets that facade, so it
    // passes its own facade to the other overload.
    QStringList ask(InteractorBase *action) { return ask(action, m_facade.get()); }
    QStringList methodsSent() const;
    void signIn();
    void makeCurrent(const QString &billing);

    QTemporaryDir m_work;
    StandInProcess m_standIn;
    // Fake reachability. init sets it to Wired for every row, and the "no network" rows switch it
    // to None.
    Platform::FakeNetworkPath m_path;
    // Rebuilt in init and dropped in cleanup, so each row gets its own API object and resend
    // policy.
    std::unique_ptr<FacadeWithFakeController> m_facade;
};

void tst_RegistrationActions::initTestCase()
{
    // Types are registered before any action, spy or queued signal is created.
    TypeRegistratorProcessor::instance()->RegisterAllTypes();
    QVERIFY(m_work.isValid());
    QVERIFY2(startStandIn(m_standIn, m_work.path(), m_path), qPrintable(m_standIn.errorText()));
    // No test starts until Settings has emitted settingsLoaded. If that does not happen within
    // kTimeoutMs, the case fails here.
    QSignalSpy loaded(&Settings::instance(), &Settings::settingsLoaded);
    QVERIFY(loaded.wait(kTimeoutMs));
}

void tst_RegistrationActions::cleanupTestCase()
{
    m_standIn.stop();
    DatabaseThreadService::release();
}

void tst_RegistrationActions::init()
{
    m_path.setState(Platform::NetworkAccessibilityBits::Wired);
    // An empty scenario still answers getToken with T1, through answer.
    QVERIFY(answer({}));
    m_facade = std::make_unique<FacadeWithFakeController>();
    // A lost connection is final: the client does not post again.
    JsonRpcApi::v2::JsonRpcApi &api = m_facade->softphoneapiV2();
    JsonRpcApi::v2::JsonRpcApi::ResendPolicy policy = api.resendPolicy();
    // With a single post, a dropped request ends the action promptly with NoNetworkError instead
    // of being retried.
    policy.maxPosts = 1;
    policy.networkWaitReportMs = 0;
    api.setResendPolicy(policy);
}

void tst_RegistrationActions::cleanup()
{
    // Destroying the facade after each row keeps actions and requests from one row out of the
    // next.
    m_facade.reset();
}

bool tst_RegistrationActions::answer(const QJsonObject &methods)
{
    QJsonObject all = methods;
    // A scenario that names its own getToken keeps it; otherwise T1 is added. This way the rows
    // only need to list the registration methods.
    if (!all.contains(QStringLiteral("getToken")))
        all.insert(QStringLiteral("getToken"), tokenAnswer(QStringLiteral("T1")));
    // The whole scenario is replaced, so methods answered by an earlier call are no longer
    // answered. The later parts of numberIsAddedWithTheCurrentAccountsToken rely on this.
    return m_standIn.setScenario({{QStringLiteral("methods"), all}});
}

QStringList tst_RegistrationActions::ask(InteractorBase *action, Interactor::Interactor *facade)
{
    // Outcomes is built before runOn so that no signal emitted during the run is missed.
    Outcomes outcomes(action);
    WebActionTesting::runOn(facade, action);
    // On timeout, "never ended" is appended to what was seen, so the comparison fails and shows
    // the signals that did arrive.
    if (!QTest::qWaitFor([&outcomes] { return outcomes.ended(); }, kTimeoutMs))
        return outcomes.seen() << QStringLiteral("never ended");
    // Nothing more may follow the end: let anything queued arrive first.
    QTest::qWait(50);
    // Signals that arrived after the end, during the 50 ms wait, appear here and make the
    // comparison fail.
    return outcomes.seen();
}

QStringList tst_RegistrationActions::methodsSent() const
{
    QStringList methods;
    // Only consecutive repeats are folded. For example, [getToken, validate, validate, send] gives
    // [validate, send]. A method really sent twice in a row would also be listed once.
    const QJsonArray requests = m_standIn.requests();
    for (const QJsonValue &request : requests) {
        const QString method = request.toObject().value(QStringLiteral("method")).toString();
        // The network layer may post a dropped call once more of its own accord.
        if (method.isEmpty() || method == QLatin1String("getToken")
            || (!methods.isEmpty() && methods.constLast() == method))
            continue;
        methods << method;
    }
    return methods;
}

void tst_RegistrationActions::signIn()
{
    // Credentials come from the callback. The wait on tokenActive makes sign-in complete before
    // the caller goes on, and fails the test otherwise.
    const QPointer<Keeper> keeper = Accessor::authorize(
        &m_facade->softphoneapiV2(), [] { return std::make_tuple(kLogin, kPassword, false); }, false);
    QSignalSpy active(keeper.data(), &Keeper::tokenActive);
    QVERIFY(active.wait(kTimeoutMs));
}

void tst_RegistrationActions::makeCurrent(const QString &billing)
{
    // The billing value chosen here decides which branch contractCheck exercises.
    auto account = Model::Accounts::AccountPtr_t::create();
    account->setLogin(kLogin);
    account->setPassword(kPassword);
    account->setBilling(billing);
    AccountsModel &accounts = m_facade->accountsModel();
    accounts.add(account);
    // Selection is by login, so the account must be added first. QVERIFY then confirms that a
    // current account exists.
    accounts.setCurrentByLogin(kLogin);
    QVERIFY(accounts.currentItemCopy());
}

void tst_RegistrationActions::outcomes_data()
{
    // Per row: the action factory, the scenario's methods, whether the network is up, the expected
    // signal lines and the expected methods sent.
    QTest::addColumn<MakeAction>("make");
    QTest::addColumn<QJsonObject>("methods");
    QTest::addColumn<bool>("network");
    QTest::addColumn<QStringList>("seen");
    QTest::addColumn<QStringList>("sent");

    const QString validatePhone = QStringLiteral("validateZELBPhoneNumber");
    const QString sendCode = QStringLiteral("sendZELBSMSCheckCode");
    // The SMS action first validates the number and sends the code only after the number is
    // accepted. The "sent" column shows the second method missing whenever the first fails.
    const MakeAction smsCode = [] {
        return new IA_SendSMSCheckCode(kPhone);
    };
    const QStringList both {validatePhone, sendCode};
    QTest::newRow("sms: number accepted, code sent")
        << smsCode << QJsonObject {{validatePhone, success(true)}, {sendCode, success(true)}} << true
        << QStringList {u"requested()"_qs} << both;
    // A refusal naming the phone_number attribute becomes a validationError with a specific
    // reason, and the code is never sent.
    QTest::newRow("sms: number already used")
        << smsCode
        << QJsonObject {{validatePhone, fieldError(u"B_NUMBER_ALREADY_USED"_qs, u"phone_number"_qs)}} << true
        << QStringList {u"validationError(NumberAlreadyUsedError)"_qs} << QStringList {validatePhone};
    // A refusal without a code still counts as a validation error, but its reason is UnknownError.
    QTest::newRow("sms: refused without a reason")
        << smsCode
        << QJsonObject {{validatePhone,
                         rpcError(-32602, u"Invalid params"_qs,
                                  QJsonObject {{u"attribute"_qs, u"phone_number"_qs}})}}
        << true << QStringList {u"validationError(UnknownError)"_qs} << QStringList {validatePhone};
    // success false is not a refusal: it is reported through error, not validationError.
    QTest::newRow("sms: number not confirmed")
        << smsCode << QJsonObject {{validatePhone, success(false)}} << true
        << QStringList {u"error(UnknownError)"_qs} << QStringList {validatePhone};
    QTest::newRow("sms: number check failed on the server")
        << smsCode << QJsonObject {{validatePhone, kServerError}} << true
        << QStringList {u"error(UnknownError)"_qs} << QStringList {validatePhone};
    QTest::newRow("sms: code not sent")
        << smsCode << QJsonObject {{validatePhone, success(true)}, {sendCode, success(false)}} << true
        << QStringList {u"error(UnknownError)"_qs} << both;
    // The drop happens on the second request of the chain, after the number was accepted, so both
    // methods were sent.
    QTest::newRow("sms: connection dropped while sending the code")
        << smsCode << QJsonObject {{validatePhone, success(true)}, {sendCode, kDrop}} << true
        << QStringList {u"error(NoNetworkError)"_qs} << both;
    // Offline, the action ends with NoNetworkError before anything reaches the server.
    QTest::newRow("sms: no network") << smsCode << QJsonObject {} << false
                                     << QStringList {u"error(NoNetworkError)"_qs} << QStringList {};

    const QString verifyCode = QStringLiteral("validateZELBSMSCheckCode");
    const MakeAction checkCode = [] {
        return new IA_VerifySMSCheckCode(kPhone, u"1234"_qs);
    };
    // This action reports both outcomes through verified(bool); only server errors and drops go to
    // error.
    QTest::newRow("code: right") << checkCode << QJsonObject {{verifyCode, success(true)}} << true
                                 << QStringList {u"verified(true)"_qs} << QStringList {verifyCode};
    QTest::newRow("code: wrong") << checkCode << QJsonObject {{verifyCode, success(false)}} << true
                                 << QStringList {u"verified(false)"_qs} << QStringList {verifyCode};
    QTest::newRow("code: server error")
        << checkCode << QJsonObject {{verifyCode, kServerError}} << true
        << QStringList {u"error(UnknownError)"_qs} << QStringList {verifyCode};
    QTest::newRow("code: dropped") << checkCode << QJsonObject {{verifyCode, kDrop}} << true
                                   << QStringList {u"error(NoNetworkError)"_qs} << QStringList {verifyCode};

    const QString verifyEmail = QStringLiteral("validateZELBEmailAddress");
    const MakeAction email = [] {
        return new IA_VerifyEmailAddress(kLogin);
    };
    // E-mail verification reports acceptance as verified() with no argument, and reports refusals
    // by reason.
    QTest::newRow("email: accepted") << email << QJsonObject {{verifyEmail, success(true)}} << true
                                     << QStringList {u"verified()"_qs} << QStringList {verifyEmail};
    QTest::newRow("email: invalid") << email
                                    << QJsonObject {{verifyEmail,
                                                     fieldError(u"E_EMAIL_INVALID"_qs, u"login"_qs)}}
                                    << true << QStringList {u"validationError(EmailInvalidError)"_qs}
                                    << QStringList {verifyEmail};
    QTest::newRow("email: taken")
        << email << QJsonObject {{verifyEmail, fieldError(u"B_CUSTOMER_LOGIN_EXISTS_TLPRO"_qs, u"login"_qs)}}
        << true << QStringList {u"validationError(CustomerLoginExistsError)"_qs} << QStringList {verifyEmail};
    // Neither yes nor no still ends the wait.
    QTest::newRow("email: not confirmed")
        << email << QJsonObject {{verifyEmail, success(false)}} << true
        << QStringList {u"error(UnknownError)"_qs} << QStringList {verifyEmail};
    QTest::newRow("email: server error")
        << email << QJsonObject {{verifyEmail, kServerError}} << true
        << QStringList {u"error(UnknownError)"_qs} << QStringList {verifyEmail};
    QTest::newRow("email: no network")
        << email << QJsonObject {} << false << QStringList {u"error(NoNetworkError)"_qs} << QStringList {};

    const QString registerMethod = QStringLiteral("registerZELBCustomerV2");
    const MakeAction registration = [] {
        return new IA_RegisterCustomer(kLogin, kPassword, kPhone, u"1234"_qs, u"Business"_qs);
    };
    // The registerToken in the answer is passed on as the argument of registrationStarted.
    QTest::newRow("register: started")
        << registration << QJsonObject {{registerMethod, result({{u"registerToken"_qs, u"R-77"_qs}})}} << true
        << QStringList {u"registrationStarted(R-77)"_qs} << QStringList {registerMethod};
    QTest::newRow("register: an answer without a token")
        << registration << QJsonObject {{registerMethod, result({})}} << true
        << QStringList {u"error(UnknownError)"_qs} << QStringList {registerMethod};
    // The password attribute is reported against PasswordField.
    QTest::newRow("register: password not strict")
        << registration
        << QJsonObject {{registerMethod, fieldErrors({{u"password"_qs, u"B_PASSWORD_NOT_STRICT"_qs}})}}
        << true << QStringList {u"validationErrors(PasswordField:PasswordNotStrictError)"_qs}
        << QStringList {registerMethod};
    // Three refusals give two entries. The one with attribute email does not appear, while login
    // is reported as EmailField.
    QTest::newRow("register: several fields")
        << registration
        << QJsonObject {{registerMethod,
                         fieldErrors({{u"login"_qs, u"E_EMAIL_INVALID"_qs},
                                      {u"email"_qs, u"B_CUSTOMER_LOGIN_EXISTS"_qs},
                                      {u"check_code"_qs, u"B_CHECK_CODE_INVALID"_qs}})}}
        << true
        << QStringList {u"validationErrors(EmailField:EmailInvalidError CheckCodeField:CheckCodeInvalidError)"_qs}
        << QStringList {registerMethod};
    // Refusals that match no field of the form still end with validationErrors, just with an empty
    // map.
    QTest::newRow("register: only fields the form does not have")
        << registration
        << QJsonObject {{registerMethod, fieldErrors({{u"bundle_name"_qs, u"V_REQUIRED_BLANK"_qs}})}} << true
        << QStringList {u"validationErrors()"_qs} << QStringList {registerMethod};
    // A code other than -32602 is a plain error, even though the same method can return field
    // refusals.
    QTest::newRow("register: another error code")
        << registration << QJsonObject {{registerMethod, kServerError}} << true
        << QStringList {u"error(UnknownError)"_qs} << QStringList {registerMethod};
    QTest::newRow("register: dropped")
        << registration << QJsonObject {{registerMethod, kDrop}} << true
        << QStringList {u"error(NoNetworkError)"_qs} << QStringList {registerMethod};

    const QString validateForm = QStringLiteral("validateRegisterZELBCustomer");
    const MakeAction form = [] {
        return new IA_ValidateRegisterCustomer(u"Ann Lee"_qs, kLogin, kPassword, kPhone, u"1234"_qs);
    };
    QTest::newRow("form: valid") << form << QJsonObject {{validateForm, success(true)}} << true
                                 << QStringList {u"validated()"_qs} << QStringList {validateForm};
    QTest::newRow("form: not confirmed")
        << form << QJsonObject {{validateForm, success(false)}} << true
        << QStringList {u"error(UnknownError)"_qs} << QStringList {validateForm};
    // The fio attribute is reported against NameField.
    QTest::newRow("form: name blank")
        << form << QJsonObject {{validateForm, fieldErrors({{u"fio"_qs, u"V_REQUIRED_BLANK"_qs}})}} << true
        << QStringList {u"validationErrors(NameField:RequiredBlankError)"_qs} << QStringList {validateForm};

    const QString tokenMethod = QStringLiteral("getRegisterTokenByLoginPass");
    const MakeAction token = [] {
        return new IA_GetZelbCustomerRegistrationToken(kLogin, kPassword);
    };
    QTest::newRow("token: received") << token
                                     << QJsonObject {{tokenMethod,
                                                      result({{u"registerToken"_qs, u"R-1"_qs}})}}
                                     << true << QStringList {u"received(R-1)"_qs}
                                     << QStringList {tokenMethod};
    QTest::newRow("token: refused") << token << QJsonObject {{tokenMethod, kServerError}} << true
                                    << QStringList {u"error(UnknownError)"_qs} << QStringList {tokenMethod};

    // Only the number of each offer is passed on; its type is not part of the signal.
    const QString numbersMethod = QStringLiteral("getNewSipNumber");
    const MakeAction numbers = [] {
        return new IA_GetRegionNumbers(u"495"_qs);
    };
    const QJsonArray offers {QJsonObject {{u"number"_qs, u"74951110001"_qs}, {u"type"_qs, u"city"_qs}},
                             QJsonObject {{u"number"_qs, u"74951110002"_qs}, {u"type"_qs, u"city"_qs}}};
    QTest::newRow("region numbers: two")
        << numbers << QJsonObject {{numbersMethod, result({{u"number_list"_qs, offers}})}} << true
        << QStringList {u"received(74951110001 74951110002)"_qs} << QStringList {numbersMethod};
    // An answer with neither a result nor an error is reported as error(UnknownError).
    QTest::newRow("region numbers: unreadable answer")
        << numbers << QJsonObject {{numbersMethod, QJsonObject {{u"body"_qs, u"<html/>"_qs}}}} << true
        << QStringList {u"error(UnknownError)"_qs} << QStringList {numbersMethod};
}

void tst_RegistrationActions::outcomes()
{
    QFETCH(MakeAction, make);
    QFETCH(QJsonObject, methods);
    QFETCH(bool, network);
    QFETCH(QStringList, seen);
    QFETCH(QStringList, sent);
    QVERIFY(answer(methods));
    // The test waits until the API itself reports the network unreachable, so the action starts
    // while already offline.
    if (!network) {
        m_path.setState(Platform::NetworkAccessibilityBits::None);
        QTRY_VERIFY(!m_facade->softphoneapiV2().isNetworkReachable());
    }
    // make() builds a new action each time. ask waits for that action to destroy itself, so the
    // test never deletes it.
    QCOMPARE(ask(make()), seen);
    QCOMPARE(methodsSent(), sent);
}

void tst_RegistrationActions::registrationSendsTheFormAsTheServerExpects()
{
    QVERIFY(answer({{u"registerZELBCustomerV2"_qs, result({{u"registerToken"_qs, u"R-9"_qs}})}}));
    QCOMPARE(ask(new IA_RegisterCustomer(kLogin, kPassword, kPhone, u"5678"_qs, u"Business"_qs)),
             QStringList {u"registrationStarted(R-9)"_qs});
    const QList<QJsonObject> bodies = m_standIn.bodiesOf(u"registerZELBCustomerV2"_qs);
    QCOMPARE(bodies.size(), 1);
    const QJsonObject params = bodies.first().value(u"params"_qs).toObject();
    QCOMPARE(params.value(u"login"_qs).toString(), kLogin);
    QCOMPARE(params.value(u"password"_qs).toString(), kPassword);
    QCOMPARE(params.value(u"phone_number"_qs).toString(), kPhone);
    QCOMPARE(params.value(u"check_code"_qs).toString(), u"5678"_qs);
    QCOMPARE(params.value(u"bundle_name"_qs).toString(), u"Business"_qs);
    // Only presence is checked for device_type, since its value depends on the platform.
    QVERIFY(!params.value(u"device_type"_qs).toString().isEmpty());
    // No push token on the desktop, and no advertising identifier.
    QVERIFY(!params.contains(u"device_token"_qs));
    // google_id must be sent, with an empty string as its value. A missing key would compare
    // unequal here.
    QCOMPARE(params.value(u"google_id"_qs), QJsonValue(QString()));
    // owner_key is checked only for presence; its value is not compared.
    QVERIFY(params.contains(u"owner_key"_qs));
}

void tst_RegistrationActions::regionsAreAskedForInTheUsersLanguage_data()
{
    // type is cast to NumberTypeCode. The rows show 0, 1 and 2 sent as DID, Free and DEF, and 7
    // sent as an empty type. The language is sent as an upper-case code: "ru_RU" becomes RU, and
    // an empty setting becomes EN.
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("sentType");
    QTest::addColumn<QString>("sentLanguage");

    QTest::newRow("DID in Russian") << 0 << u"ru_RU"_qs << u"DID"_qs << u"RU"_qs;
    QTest::newRow("Free in English") << 1 << u"en"_qs << u"Free"_qs << u"EN"_qs;
    QTest::newRow("DEF, no language set") << 2 << QString() << u"DEF"_qs << u"EN"_qs;
    QTest::newRow("an unknown kind") << 7 << u"RU"_qs << QString() << u"RU"_qs;
}

void tst_RegistrationActions::regionsAreAskedForInTheUsersLanguage()
{
    QFETCH(int, type);
    QFETCH(QString, language);
    QFETCH(QString, sentType);
    QFETCH(QString, sentLanguage);
    // The language is set on the global Settings and is not restored, so each row must set it
    // itself.
    Settings::instance().setLanguage(language);
    // The answer maps region name to code. received prints it as region/code: "Moscow/495 Saint
    // Petersburg/812".
    QVERIFY(answer({{u"getCityCodeConformity"_qs,
                     result({{u"Moscow"_qs, u"495"_qs}, {u"Saint Petersburg"_qs, u"812"_qs}})}}));
    QCOMPARE(ask(new IA_GetNumberCodesRegions(static_cast<JsonRpcApi::NumberTypeCode>(type))),
             QStringList {u"received(Moscow/495 Saint Petersburg/812)"_qs});
    const QList<QJsonObject> bodies = m_standIn.bodiesOf(u"getCityCodeConformity"_qs);
    QCOMPARE(bodies.size(), 1);
    const QJsonObject params = bodies.first().value(u"params"_qs).toObject();
    QCOMPARE(params.value(u"type"_qs).toString(), sentType);
    QCOMPARE(params.value(u"lang"_qs).toString(), sentLanguage);
}

void tst_RegistrationActions::numberIsAddedWithTheCurrentAccountsToken()
{
    // The token request is sent with the current account's login and password, and the returned
    // token is then sent with the number.
    makeCurrent(u"zel"_qs);
    QVERIFY(answer({{u"getRegisterTokenByLoginPass"_qs, result({{u"registerToken"_qs, u"R-5"_qs}})},
                    {u"addNumberToRegisterZELBCustomer"_qs, success(true)}}));
    QCOMPARE(ask(new IA_AddNumberToZelbCustomer(u"74951110001"_qs)), QStringList {u"added()"_qs});
    const QList<QJsonObject> tokenBodies = m_standIn.bodiesOf(u"getRegisterTokenByLoginPass"_qs);
    QCOMPARE(tokenBodies.size(), 1);
    QCOMPARE(tokenBodies.first().value(u"params"_qs).toObject().value(u"login"_qs).toString(), kLogin);
    QCOMPARE(tokenBodies.first().value(u"params"_qs).toObject().value(u"password"_qs).toString(), kPassword);
    const QList<QJsonObject> addBodies = m_standIn.bodiesOf(u"addNumberToRegisterZELBCustomer"_qs);
    QCOMPARE(addBodies.size(), 1);
    QCOMPARE(addBodies.first().value(u"params"_qs).toObject().value(u"registerToken"_qs).toString(),
             u"R-5"_qs);
    QCOMPARE(addBodies.first().value(u"params"_qs).toObject().value(u"number"_qs).toString(),
             u"74951110001"_qs);

    // A refused token stops the chain there; a refused number is an error too.
    QVERIFY(answer({{u"getRegisterTokenByLoginPass"_qs, kServerError}}));
    QCOMPARE(ask(new IA_AddNumberToZelbCustomer(u"74951110001"_qs)), QStringList {u"error(UnknownError)"_qs});
    QCOMPARE(methodsSent(), QStringList {u"getRegisterTokenByLoginPass"_qs});
    QVERIFY(answer({{u"getRegisterTokenByLoginPass"_qs, result({{u"registerToken"_qs, u"R-5"_qs}})},
                    {u"addNumberToRegisterZELBCustomer"_qs, success(false)}}));
    // Here the token is received, but the number is refused with success false, which also ends in
    // error(UnknownError).
    QCOMPARE(ask(new IA_AddNumberToZelbCustomer(u"74951110001"_qs)), QStringList {u"error(UnknownError)"_qs});
}

void tst_RegistrationActions::numberWithoutACurrentAccountEndsQuietly()
{
    QVERIFY(answer({{u"getRegisterTokenByLoginPass"_qs, result({{u"registerToken"_qs, u"R-5"_qs}})}}));
    // With no current account, the action ends without emitting any signal or sending a request.
    // The empty list shows that it was still destroyed in time.
    QCOMPARE(ask(new IA_AddNumberToZelbCustomer(u"74951110001"_qs)), QStringList {});
    QCOMPARE(methodsSent(), QStringList {});
}

void tst_RegistrationActions::contractCheck_data()
{
    QTest::addColumn<QString>("billing");
    QTest::addColumn<QJsonObject>("answer");
    QTest::addColumn<QStringList>("seen");

    // isContractSigned 1 is reported as checked(true) and 0 as checked(false).
    const QJsonObject signedAnswer = result({{u"isContractSigned"_qs, 1}});
    QTest::newRow("signed") << u"zel"_qs << signedAnswer << QStringList {u"checked(true)"_qs};
    QTest::newRow("not signed") << u"zel"_qs << result({{u"isContractSigned"_qs, 0}})
                                << QStringList {u"checked(false)"_qs};
    QTest::newRow("server error") << u"zel"_qs << kServerError << QStringList {u"error(UnknownError)"_qs};
    QTest::newRow("dropped") << u"zel"_qs << kDrop << QStringList {u"error(NoNetworkError)"_qs};
    // The back end of "itl" accounts does not offer the question.
    QTest::newRow("itl account") << u"itl"_qs << signedAnswer << QStringList {u"checked(true)"_qs};
    QTest::newRow("itl back end, zel account")
        << u"zel"_qs << signedAnswer << QStringList {u"error(UnknownError)"_qs};
    QTest::newRow("itl back end, no account")
        << QString() << signedAnswer << QStringList {u"error(UnknownError)"_qs};
}

void tst_RegistrationActions::contractCheck()
{
    QFETCH(QString, billing);
    QFETCH(QJsonObject, answer);
    QFETCH(QStringList, seen);
    // The back end is chosen from the row's tag, not a data column, so renaming a row can change
    // its setup.
    const bool itlBackEnd = QString::fromLatin1(QTest::currentDataTag()).contains(u"itl"_qs);
    QVERIFY(this->answer({{u"getClientContractAndTestStatus"_qs, answer}}));
    // The scenario is set before signing in, so the sign-in's getToken is answered with T1.
    signIn();
    // An empty billing leaves no current account, which is the "no account" row.
    if (!billing.isEmpty())
        makeCurrent(billing);
    if (itlBackEnd)
        m_facade->softphoneapiV2().setBackendApi(u"itl"_qs);
    QCOMPARE(ask(new IA_AccountCheckContractSigned), seen);
    // The server is asked exactly when the back end is not itl.
    QCOMPARE(m_standIn.bodiesOf(u"getClientContractAndTestStatus"_qs).isEmpty(), itlBackEnd);
}

void tst_RegistrationActions::withoutABackEndEveryWebActionEndsWithAnError_data()
{
    QTest::addColumn<MakeAction>("make");
    QTest::newRow("sms") << MakeAction([] { return new IA_SendSMSCheckCode(kPhone); });
    QTest::newRow("code") << MakeAction([] { return new IA_VerifySMSCheckCode(kPhone, u"1"_qs); });
    QTest::newRow("email") << MakeAction([] { return new IA_VerifyEmailAddress(kLogin); });
    QTest::newRow("register") << MakeAction(
        [] { return new IA_RegisterCustomer(kLogin, kPassword, kPhone, u"1"_qs, u"B"_qs); });
    QTest::newRow("form") << MakeAction(
        [] { return new IA_ValidateRegisterCustomer(u"A"_qs, kLogin, kPassword, kPhone, u"1"_qs); });
    QTest::newRow("token") << MakeAction(
        [] { return new IA_GetZelbCustomerRegistrationToken(kLogin, kPassword); });
    QTest::newRow("regions") << MakeAction([] { return new IA_GetNumberCodesRegions(JsonRpcApi::DID); });
    QTest::newRow("numbers") << MakeAction([] { return new IA_GetRegionNumbers(u"495"_qs); });
    QTest::newRow("add number") << MakeAction([] { return new IA_AddNumberToZelbCustomer(u"1"_qs); });
    QTest::newRow("contract") << MakeAction([] { return new IA_AccountCheckContractSigned; });
}

// The screen that asked is told, and the action does not linger.
void tst_RegistrationActions::withoutABackEndEveryWebActionEndsWithAnError()
{
    QFETCH(MakeAction, make);
    // A null facade stands for a back end that is gone. Every action must still end, with
    // error(UnknownError), and send nothing.
    QCOMPARE(ask(make(), nullptr), QStringList {u"error(UnknownError)"_qs});
    QCOMPARE(methodsSent(), QStringList {});
}

// The screens' road against the stand-in's demo company, with the product's
// account controller: number, code, demo account, e-mail, password, form,
// and the hand-over of the new customer to the controller.
void tst_RegistrationActions::aNewCustomerRegistersFromADemoAccount()
{
    // This replaces any methods scenario, and answer is not used here, so no getToken is added.
    QVERIFY(m_standIn.setScenario({{u"demo"_qs, true}}));
    // The product's facade, whose controller keeps its accounts in the database.
    m_facade.reset();
    Interactor::Interactor facade;
    // The rest of the test needs this controller's delays and authorization state, so it stops if
    // the cast fails.
    auto *controller = qobject_cast<KovAccountController *>(&facade.accountController());
    QVERIFY(controller);
    KovAccountController::Delays delays;
    // A short poll interval lets the status check at the end arrive well within kTimeoutMs.
    delays.registrationPollMs = 100;
    controller->setDelays(delays);
    const AccountsModel &accounts = facade.accountsModel();
    const QString login = u"founder@new-company.test"_qs;

    // With the demo scenario, the server rejects code 9999 and accepts 1234, as the next two calls
    // show.
    QCOMPARE(ask(new IA_SendSMSCheckCode(kPhone), &facade), QStringList {u"requested()"_qs});
    QCOMPARE(ask(new IA_VerifySMSCheckCode(kPhone, u"9999"_qs), &facade),
             QStringList {u"verified(false)"_qs});
    QCOMPARE(ask(new IA_VerifySMSCheckCode(kPhone, u"1234"_qs), &facade), QStringList {u"verified(true)"_qs});

    // The signals are ignored here; the outcome is read from the accounts model instead, by
    // waiting for a current DEMO account.
    ask(new IA_CreateDemoAccount(kPhone, u"1234"_qs), &facade);
    QTRY_VERIFY_WITH_TIMEOUT(accounts.currentItemCopy(), kTimeoutMs);
    QCOMPARE(accounts.currentItemCopy()->kind(), Model::Accounts::Base::DEMO);
    QCOMPARE(accounts.currentItemCopy()->customerPhone(), kPhone);
    QCOMPARE(accounts.currentItemCopy()->customerSmsCode(), u"1234"_qs);
    // Registration continues only after the controller has authorized the demo account.
    QTRY_COMPARE_WITH_TIMEOUT(controller->authorizationState(), AccountController::AuthorizedState,
                              kTimeoutMs);

    QCOMPARE(ask(new IA_VerifyEmailAddress(login), &facade), QStringList {u"verified()"_qs});
    // A precondition, so that a password refusal cannot be mistaken for a registration failure.
    QCOMPARE(PasswordsHelper::check(kPassword), PasswordsHelper::NoError);
    const QStringList started =
        ask(new IA_RegisterCustomer(login, kPassword, kPhone, u"1234"_qs, u"Business"_qs), &facade);
    QCOMPARE(started.size(), 1);
    QVERIFY2(started.first().startsWith(u"registrationStarted("_qs), qPrintable(started.first()));
    // "registrationStarted(" is 20 characters, and chopped drops the closing parenthesis, so
    // "registrationStarted(R-9)" gives "R-9".
    const QString token = started.first().mid(20).chopped(1);
    QVERIFY(!token.isEmpty());

    // Activation has no signal to compare; its effect is the current account switching to the new
    // login.
    ask(new IA_ActivateRegisteredCustomer(login, kPassword, token), &facade);
    QTRY_COMPARE_WITH_TIMEOUT(accounts.currentItemCopy()->login(), login, kTimeoutMs);
    const Model::Accounts::AccountPtr_t customer = accounts.currentItemCopy();
    QCOMPARE(customer->kind(), Model::Accounts::Base::CHECK_REGISTER);
    QCOMPARE(customer->password(), kPassword);
    QCOMPARE(customer->registrationToken(), token);
    // The controller follows the registration on the server with that token.
    QTRY_VERIFY_WITH_TIMEOUT(!m_standIn.bodiesOf(u"checkRegisterZELBCustomerStatus"_qs).isEmpty(),
                             kTimeoutMs);
    // The first status request must carry the token that registration returned.
    QCOMPARE(m_standIn.bodiesOf(u"checkRegisterZELBCustomerStatus"_qs)
                 .first()
                 .value(u"params"_qs)
                 .toObject()
                 .value(u"registerToken"_qs)
                 .toString(),
             token);
}

// QTEST_MAIN supplies main. The moc include is required because the Q_OBJECT class is declared in
// this file.
QTEST_MAIN(tst_RegistrationActions)
#include "tst_registrationactions.moc"

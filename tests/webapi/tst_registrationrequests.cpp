// The self-registration requests against the operator stand-in: sent without
// a token and with the owner key, their verdicts, field errors and texts.
#include "errorcodes.h"
#include "numbercodesregions.h"
#include "osdetector.h"
#include "registrationfollowuprequests.h"
#include "registrationrequests.h"
#include "webapitestsupport.h"

#include <QJsonArray>
#include <QTemporaryDir>

using namespace JsonRpcApi::v2;
using namespace WebApiTest;

namespace {

// Every row of this file expects this key back as owner_key in what is sent.
const QString kOwnerKey = u"OwnerKeyOfTheTests00000000000000000000"_qs;
// Phone number used by the phone, code, form and registration probes alike.
const QString kPhone = u"+79161234567"_qs;

// Formats an error code and its field map as "code,key=value key=value". QMap walks its keys in
// sorted order, so {login, email} comes out as "email=… login=…"; an empty map gives "-1," for
// code -1.
QString fields(int code, const QMap<QString, QString> &errors)
{
    QStringList named;
    for (auto it = errors.begin(); it != errors.end(); ++it)
        named << it.key() + QLatin1Char('=') + it.value();
    return QString::number(code) + QLatin1Char(',') + named.join(QLatin1Char(' '));
}

// Stands in for signals that carry nothing, so they are recorded as "name()".
QString nothing()
{
    return {};
}

// Watchers for the two verdict signals, succeeded() and failed(); probes that read more append
// their own watchers to this list.
template<typename Reply> QList<std::function<void(Reply *, QStringList *)>> verdicts()
{
    return {line<Reply>("succeeded", &Reply::succeeded, &nothing),
            line<Reply>("failed", &Reply::failed, &nothing)};
}

// Besides the two verdicts, the three-argument error() is recorded as
// "code,dataCode,dataAttribute".
Probe validatePhone()
{
    auto watchers = verdicts<ValidateRegisterPhoneNumberReply>();
    watchers << line<ValidateRegisterPhoneNumberReply>(
        "error", qOverload<int, const QString &, const QString &>(&ValidateRegisterPhoneNumberReply::error),
        [](int code, const QString &dataCode, const QString &dataAttribute) {
            // The two-argument arg() fills %2 and %3 in one pass, so a data code containing a
            // marker is not substituted again.
            return u"%1,%2,%3"_qs.arg(code).arg(dataCode, dataAttribute);
        });
    return ProbeOf<ValidateRegisterPhoneNumber, QString>::make(watchers, kPhone);
}

Probe sendCode()
{
    return ProbeOf<SendSMSCheckCode, QString>::make(verdicts<SendSMSCheckCodeReply>(), kPhone);
}

// Sends the fixed check code "1234" for kPhone.
Probe verifyCode()
{
    return ProbeOf<VerifySMSCheckCode, QString, QString>::make(verdicts<VerifySMSCheckCodeReply>(), kPhone,
                                                               u"1234"_qs);
}

// Only error() is watched, so a form that passes leaves nothing recorded; the arguments go in the
// order name, login, password, phone, code.
Probe validateCustomer()
{
    return ProbeOf<ValidateZELBCustomer, QString, QString, QString, QString, QString>::make(
        {line<ValidateZELBCustomerReply>(
            "error", qOverload<int, const QMap<QString, QString> &>(&ValidateZELBCustomerReply::error),
            &fields)},
        u"Ivan Petrov"_qs, u"ivan@example.test"_qs, u"Str0ng-pass"_qs, kPhone, u"1234"_qs);
}

// With no device token given, the token is empty; the sends rows expect device_token to be left
// out in that case.
Probe registerCustomer(const QString &deviceToken = {})
{
    return ProbeOf<RegisterZELBCustomer, QString, QString, QString, QString, QString, QString, QString>::make(
        {line<RegisterZELBCustomerReply>("finished", &RegisterZELBCustomerReply::finished,
                                         [](const QString &token) { return token; }),
         line<RegisterZELBCustomerReply>(
             "error", qOverload<int, const QMap<QString, QString> &>(&RegisterZELBCustomerReply::error),
             &fields)},
        u"ivan@example.test"_qs, u"Str0ng-pass"_qs, kPhone, u"1234"_qs, u"Start"_qs, deviceToken, u"g-1"_qs);
}

// No watchers: only the outcome's finished and error counts show how the call ended.
Probe sendToCrm()
{
    return ProbeOf<AddZELBCustomerToCRM, QString>::make({}, u"reg-1"_qs);
}

// As with sendToCrm, nothing is recorded; the counts alone carry the result.
Probe addNumber()
{
    return ProbeOf<AddNumberToZELBCustomer, QString, QString>::make({}, u"reg-1"_qs, u"+74951112233"_qs);
}

Probe registrationToken()
{
    return ProbeOf<GetZELBCustomerRegistrationToken, QString, QString>::make(
        {line<GetZELBCustomerRegistrationTokenReply>("finished",
                                                     &GetZELBCustomerRegistrationTokenReply::finished,
                                                     [](const QString &token) { return token; })},
        u"ivan@example.test"_qs, u"Str0ng-pass"_qs);
}

Probe registrationStatus()
{
    return ProbeOf<GetZELBCustomerRegistrationStatus, QString>::make(
        {line<GetZELBCustomerRegistrationStatusReply>("finished",
                                                      &GetZELBCustomerRegistrationStatusReply::finished,
                                                      [](const QString &status) { return status; })},
        u"reg-1"_qs);
}

// The type is cast from a plain int so that rows can pass a value outside the enumeration, such as
// 7.
Probe regions(int type, const QString &language)
{
    return ProbeOf<GetNumberCodesRegions, ::JsonRpcApi::NumberTypeCode, QString>::make(
        {line<GetNumberCodesRegionsReply>("finished", &GetNumberCodesRegionsReply::finished,
                                          [](const ::JsonRpcApi::KovNumberCodesRegions &list) {
                                              QStringList entries;
                                              // Each entry is written as name/code, in the order
                                              // the reply lists them: for the answer in the
                                              // regions row that is Kazan, Moscow, Saint
                                              // Petersburg, and Kazan's numeric 843 leaves its
                                              // code empty.
                                              for (const auto &[code, name] : list)
                                                  entries << name + QLatin1Char('/') + code;
                                              return entries.join(QLatin1Char(';'));
                                          })},
        ::JsonRpcApi::NumberTypeCode(type), language);
}

} // namespace

class tst_RegistrationRequests : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void sends_data();
    void sends();
    void reads_data();
    void reads();

private:
    QTemporaryDir m_work;
    StandInProcess m_standIn;
    Platform::FakeNetworkPath m_path;
};

// Started with the owner key only, without the debugging switch.
void tst_RegistrationRequests::initTestCase()
{
    QVERIFY(m_work.isValid());
    QVERIFY2(startStandIn(m_standIn, m_work.path(), m_path, {{u"ownerKey"_qs, kOwnerKey}}),
             qPrintable(m_standIn.errorText()));
}

void tst_RegistrationRequests::sends_data()
{
    QTest::addColumn<Probe>("probe");
    QTest::addColumn<QString>("method");
    QTest::addColumn<QJsonObject>("params");

    // device_type and deviceType are expected to be whatever OsDetector reports, so the rows hold
    // on any platform.
    const QString os = OsDetector().GetOsType();
    // Shared by the phone check and the code sending, which send the same two keys.
    const QJsonObject phone {{u"owner_key"_qs, kOwnerKey}, {u"phone_number"_qs, kPhone}};
    QTest::newRow("phone") << validatePhone() << u"validateZELBPhoneNumber"_qs << phone;
    QTest::newRow("send code") << sendCode() << u"sendZELBSMSCheckCode"_qs << phone;
    // A copy, so adding check_code leaves the phone parameters of the earlier rows unchanged.
    QJsonObject withCode = phone;
    withCode.insert(u"check_code"_qs, u"1234"_qs);
    QTest::newRow("verify code") << verifyCode() << u"validateZELBSMSCheckCode"_qs << withCode;
    // The key order here does not matter: QJsonObject keeps its keys sorted and compares by
    // content.
    QTest::newRow("validate form") << validateCustomer() << u"validateRegisterZELBCustomer"_qs
                                   << QJsonObject {{u"fio"_qs, u"Ivan Petrov"_qs},
                                                   {u"login"_qs, u"ivan@example.test"_qs},
                                                   {u"password"_qs, u"Str0ng-pass"_qs},
                                                   {u"phone_number"_qs, kPhone},
                                                   {u"check_code"_qs, u"1234"_qs},
                                                   {u"owner_key"_qs, kOwnerKey}};
    // Without a device token the key is absent altogether, not sent empty.
    QJsonObject registration {{u"owner_key"_qs, kOwnerKey},
                              {u"login"_qs, u"ivan@example.test"_qs},
                              {u"password"_qs, u"Str0ng-pass"_qs},
                              {u"phone_number"_qs, kPhone},
                              {u"check_code"_qs, u"1234"_qs},
                              {u"bundle_name"_qs, u"Start"_qs},
                              {u"device_type"_qs, os},
                              {u"google_id"_qs, u"g-1"_qs}};
    QTest::newRow("register without device token")
        << registerCustomer() << u"registerZELBCustomerV2"_qs << registration;
    // Changing the object after the row above leaves that row's own copy untouched.
    registration.insert(u"device_token"_qs, u"dt-1"_qs);
    QTest::newRow("register with device token")
        << registerCustomer(u"dt-1"_qs) << u"registerZELBCustomerV2"_qs << registration;
    // The follow-up calls name registerToken and deviceType in camel case, beside owner_key.
    QTest::newRow("to CRM") << sendToCrm() << u"sentCustomerToCRM"_qs
                            << QJsonObject {{u"registerToken"_qs, u"reg-1"_qs},
                                            {u"deviceType"_qs, os},
                                            {u"owner_key"_qs, kOwnerKey}};
    QTest::newRow("add number") << addNumber() << u"addNumberToRegisterZELBCustomer"_qs
                                << QJsonObject {{u"registerToken"_qs, u"reg-1"_qs},
                                                {u"number"_qs, u"+74951112233"_qs},
                                                {u"owner_key"_qs, kOwnerKey}};
    QTest::newRow("registration token") << registrationToken() << u"getRegisterTokenByLoginPass"_qs
                                        << QJsonObject {{u"login"_qs, u"ivan@example.test"_qs},
                                                        {u"password"_qs, u"Str0ng-pass"_qs},
                                                        {u"owner_key"_qs, kOwnerKey}};
    QTest::newRow("registration status")
        << registrationStatus() << u"checkRegisterZELBCustomerStatus"_qs
        << QJsonObject {{u"registerToken"_qs, u"reg-1"_qs}, {u"owner_key"_qs, kOwnerKey}};
    // The language is cut to its first part and capitalised ("ru_RU" becomes "RU"), and the type
    // goes out as its enumerator's name.
    QTest::newRow("regions, free numbers in Russian")
        << regions(::JsonRpcApi::Free, u"ru_RU"_qs) << u"getCityCodeConformity"_qs
        << QJsonObject {{u"owner_key"_qs, kOwnerKey}, {u"lang"_qs, u"RU"_qs}, {u"type"_qs, u"Free"_qs}};
    QTest::newRow("regions, DID in English")
        << regions(::JsonRpcApi::DID, u"en"_qs) << u"getCityCodeConformity"_qs
        << QJsonObject {{u"owner_key"_qs, kOwnerKey}, {u"lang"_qs, u"EN"_qs}, {u"type"_qs, u"DID"_qs}};
    QTest::newRow("regions, DEF, language in capitals")
        << regions(::JsonRpcApi::DEF, u"RU"_qs) << u"getCityCodeConformity"_qs
        << QJsonObject {{u"owner_key"_qs, kOwnerKey}, {u"lang"_qs, u"RU"_qs}, {u"type"_qs, u"DEF"_qs}};
    // An unknown type is sent as an empty text, and an empty language falls back to "EN".
    QTest::newRow("regions, unknown type")
        << regions(7, QString()) << u"getCityCodeConformity"_qs
        << QJsonObject {{u"owner_key"_qs, kOwnerKey}, {u"lang"_qs, u"EN"_qs}, {u"type"_qs, QString()}};
}

// Every method is answered with success true; all rows go to the common path and carry no token.
void tst_RegistrationRequests::sends()
{
    QFETCH(Probe, probe);
    QFETCH(QString, method);
    QFETCH(QJsonObject, params);

    Session session(m_standIn);
    QVERIFY(session.start({{method, result({{u"success"_qs, true}})}}));
    Outcome outcome;
    QStringList seen;
    QVERIFY(session.run(probe, &outcome, &seen));
    QCOMPARE(m_standIn.bodiesOf(method).size(), 1);
    QCOMPARE(m_standIn.requests().last().toObject().value(u"path"_qs).toString(), u"/api/phone/common"_qs);
    // No token: exactly the method's own parameters.
    QCOMPARE(session.paramsOf(method), params);
}

void tst_RegistrationRequests::reads_data()
{
    QTest::addColumn<Probe>("probe");
    QTest::addColumn<QString>("method");
    QTest::addColumn<QJsonObject>("answer");
    QTest::addColumn<QStringList>("seen");
    QTest::addColumn<int>("finished");
    QTest::addColumn<int>("errorCode"); // of the base's error(); 0 for none
    QTest::addColumn<QString>("errorMessage");

    const auto row = [](const char *name, const Probe &probe, const QString &method,
                        const QJsonObject &answer, const QStringList &seen, int finished, int errorCode = 0,
                        const QString &errorMessage = {}) {
        QTest::newRow(name) << probe << method << answer << seen << finished << errorCode << errorMessage;
    };
    // Code the base reports for answers it cannot read, as opposed to codes passed on from the
    // operator.
    const int proto = ::JsonRpcApi::ErrorCode::ProtocolError;
    const QString phone = u"validateZELBPhoneNumber"_qs;

    // true is a yes, and it emits succeeded().
    row("phone valid", validatePhone(), phone, result({{u"success"_qs, true}}), {u"succeeded()"_qs}, 1);
    // A false verdict is a valid answer: failed() is emitted and the call still counts as
    // finished.
    row("phone refused by verdict", validatePhone(), phone, result({{u"success"_qs, false}}),
        {u"failed()"_qs}, 1);
    // A missing verdict is not read as a no but as a protocol error, with this message.
    row("phone, no verdict", validatePhone(), phone, result({}), {}, 0, proto,
        u"json does not contain success field"_qs);
    // For -32602 the data's code and attribute are passed on as two fields.
    row("phone, field error", validatePhone(), phone,
        rpcError(
            -32602, u"Invalid"_qs,
            QJsonObject {{u"attribute"_qs, u"phone_number"_qs}, {u"code"_qs, u"B_PHONE_NUMBER_INVALID"_qs}}),
        {u"error(-32602,B_PHONE_NUMBER_INVALID,phone_number)"_qs}, 0);
    // Data given as a list is not read as a field error: the code is empty and the message takes
    // its place.
    row("phone, field error as a list", validatePhone(), phone,
        rpcError(-32602, u"Invalid"_qs,
                 QJsonArray {QJsonObject {{u"attribute"_qs, u"phone_number"_qs}, {u"code"_qs, u"X"_qs}}}),
        {u"error(-32602,,Invalid)"_qs}, 0);
    // Any other code goes through the reply's own error(), with the message as the third field and
    // no base error.
    row("phone, other error", validatePhone(), phone, rpcError(-32000, u"Try later"_qs),
        {u"error(-32000,,Try later)"_qs}, 0);

    // For the code sending, 1 counts as a yes and 0 as a no.
    row("code sent", sendCode(), u"sendZELBSMSCheckCode"_qs, result({{u"success"_qs, 1}}),
        {u"succeeded()"_qs}, 1);
    row("code not sent", sendCode(), u"sendZELBSMSCheckCode"_qs, result({{u"success"_qs, 0}}),
        {u"failed()"_qs}, 1);
    // Here the operator's error goes to the base, wrapped as "Error occured: message (code)" plus
    // a newline; with no data nothing follows the newline.
    row("code, error", sendCode(), u"sendZELBSMSCheckCode"_qs, rpcError(-32000, u"Too often"_qs), {}, 0,
        -32000, u"Error occured: Too often (-32000)\n"_qs);
    row("code right", verifyCode(), u"validateZELBSMSCheckCode"_qs, result({{u"success"_qs, true}}),
        {u"succeeded()"_qs}, 1);
    row("code wrong", verifyCode(), u"validateZELBSMSCheckCode"_qs, result({{u"success"_qs, false}}),
        {u"failed()"_qs}, 1);

    const QString validate = u"validateRegisterZELBCustomer"_qs;
    // Five field errors: one without an attribute, and two for password.
    const QJsonArray formErrors {
        QJsonObject {{u"attribute"_qs, u"login"_qs}, {u"code"_qs, u"B_CUSTOMER_LOGIN_EXISTS"_qs}},
        QJsonObject {{u"attribute"_qs, u"email"_qs}, {u"code"_qs, u"E_EMAIL_INVALID"_qs}},
        QJsonObject {{u"code"_qs, u"V_REQUIRED_BLANK"_qs}},
        QJsonObject {{u"attribute"_qs, u"password"_qs}, {u"code"_qs, u"B_STRING_LENGTH_INVALID"_qs}},
        QJsonObject {{u"attribute"_qs, u"password"_qs}, {u"code"_qs, u"B_PASSWORD_NOT_STRICT"_qs}}};
    // The attribute-less entry is dropped, and of the two password codes the later one,
    // B_PASSWORD_NOT_STRICT, is kept; fields() then orders the keys.
    const QString formSeen =
        u"error(-32602,email=E_EMAIL_INVALID login=B_CUSTOMER_LOGIN_EXISTS password=B_PASSWORD_NOT_STRICT)"_qs;
    // Only error() is watched, so a passing form records nothing; both 1 and true count as a yes.
    row("form valid, 1", validateCustomer(), validate, result({{u"success"_qs, 1}}), {}, 1);
    row("form valid, true", validateCustomer(), validate, result({{u"success"_qs, true}}), {}, 1);
    // A verdict other than yes is a refusal: no finished() after it.
    row("form refused by verdict", validateCustomer(), validate, result({{u"success"_qs, 0}}),
        {u"error(-1,)"_qs}, 0);
    // No verdict is treated like a refusal: error() with code -1 and no fields.
    row("form, no verdict", validateCustomer(), validate, result({}), {u"error(-1,)"_qs}, 0);
    // The field errors reach error() as a map; that is the reply's own signal, so neither finished
    // nor a base error is counted.
    row("form, field errors", validateCustomer(), validate, rpcError(-32602, u"Invalid"_qs, formErrors),
        {formSeen}, 0);
    // With another code the same data is not read as fields: the map stays empty.
    row("form, other error", validateCustomer(), validate, rpcError(-32000, u"Busy"_qs, formErrors),
        {u"error(-32000,)"_qs}, 0);

    const QString registration = u"registerZELBCustomerV2"_qs;
    // The register token of the answer is what finished() carries.
    row("registered", registerCustomer(), registration, result({{u"registerToken"_qs, u"r-1"_qs}}),
        {u"finished(r-1)"_qs}, 1);
    // A missing token still finishes, with an empty text.
    row("registered, token missing", registerCustomer(), registration, result({}), {u"finished()"_qs}, 1);
    row("registration, field errors", registerCustomer(), registration,
        rpcError(-32602, u"Invalid"_qs, formErrors), {formSeen}, 0);
    // Without field errors the reply's own error() carries the code with an empty map, and no base
    // error is counted.
    row("registration, other error", registerCustomer(), registration, rpcError(-32000, u"Busy"_qs),
        {u"error(-32000,)"_qs}, 0);

    // The follow-up calls only count: a yes finishes, and nothing is recorded.
    row("CRM", sendToCrm(), u"sentCustomerToCRM"_qs, result({{u"success"_qs, true}}), {}, 1);
    // A no here is a protocol error with an empty message, not a failed verdict.
    row("CRM refused by verdict", sendToCrm(), u"sentCustomerToCRM"_qs, result({{u"success"_qs, false}}), {},
        0, proto, QString());
    // A success of 1 counts as a yes, as true does.
    row("number added", addNumber(), u"addNumberToRegisterZELBCustomer"_qs, result({{u"success"_qs, 1}}), {},
        1);
    row("number, no verdict", addNumber(), u"addNumberToRegisterZELBCustomer"_qs, result({}), {}, 0, proto,
        QString());
    // The data's value follows the newline of the wrapped message, here "busy".
    row("number, error with data", addNumber(), u"addNumberToRegisterZELBCustomer"_qs,
        rpcError(-32000, u"Taken"_qs, QJsonObject {{u"number"_qs, u"busy"_qs}}), {}, 0, -32000,
        u"Error occured: Taken (-32000)\nbusy"_qs);

    row("registration token", registrationToken(), u"getRegisterTokenByLoginPass"_qs,
        result({{u"registerToken"_qs, u"r-2"_qs}}), {u"finished(r-2)"_qs}, 1);
    // A token that is not text finishes with an empty token.
    row("registration token as a number", registrationToken(), u"getRegisterTokenByLoginPass"_qs,
        result({{u"registerToken"_qs, 2}}), {u"finished()"_qs}, 1);
    row("registration status", registrationStatus(), u"checkRegisterZELBCustomerStatus"_qs,
        result({{u"status"_qs, u"fullDone"_qs}}), {u"finished(fullDone)"_qs}, 1);
    // Errors of the status check are wrapped the same way, with nothing after the newline.
    row("registration status, error", registrationStatus(), u"checkRegisterZELBCustomerStatus"_qs,
        rpcError(-32000, u"Unknown"_qs), {}, 0, -32000, u"Error occured: Unknown (-32000)\n"_qs);

    // The operator names each region and gives its code as the value.
    row("regions", regions(::JsonRpcApi::DID, u"en"_qs), u"getCityCodeConformity"_qs,
        result({{u"Saint Petersburg"_qs, u"812"_qs}, {u"Moscow"_qs, u"495"_qs}, {u"Kazan"_qs, 843}}),
        {u"finished(Kazan/;Moscow/495;Saint Petersburg/812)"_qs}, 1);
}

// The method is fetched only to check, after the reads, that the request went out exactly once.
void tst_RegistrationRequests::reads()
{
    QFETCH(QString, method);
    QFETCH(QStringList, seen);
    QFETCH(int, finished);
    QFETCH(int, errorCode);
    QFETCH(QString, errorMessage);

    Session session(m_standIn);
    Outcome outcome;
    QStringList received;
    // Own error signals end the call as well.
    QVERIFY(session.runRow(&outcome, &received));
    QCOMPARE(received, seen);
    QCOMPARE(outcome.finished, finished);
    // At most one base error per call: an expected code means exactly one error, and no code means
    // none.
    QCOMPARE(outcome.errors, errorCode == 0 ? 0 : 1);
    if (errorCode != 0) {
        QCOMPARE(outcome.errorCode, errorCode);
        QCOMPARE(outcome.errorMessage, errorMessage);
    }
    // Exactly one body under the method, on error rows as well: nothing is retried.
    QCOMPARE(m_standIn.bodiesOf(method).size(), 1);
}

QTEST_GUILESS_MAIN(tst_RegistrationRequests)
#include "tst_registrationrequests.moc"

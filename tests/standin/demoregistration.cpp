/*
 * Answers the self-registration calls of a demo server with JSON built by DemoAnswer, and keeps
 * every registration of the run in one list. SMS codes are tracked per number: sendCheckCode
 * counts how many codes each number's digits were sent, and currentCode picks a code from that
 * count. formErrors checks the form for both validateCustomer (with the full name) and
 * registerCustomer (without it). registerCustomer stores an accepted form under a "reg-N" token,
 * which find resolves for the later calls. registrationStatus moves a registration one step per
 * question and tells the completion callback once, and numberStatus then reflects that.
 */
#include "demoregistration.h"

#include "demoanswers.h"

#include <QRegularExpression>

#include <algorithm>

namespace {
// The set-up steps a registration reports, as the operator names them; the
// last one final.
const char *const kSteps[] = {"addingVoipNumbers", "createAndActivateWorkplaces", "fullDone"};
// Shorter than this, a piece of the login in the password is a coincidence.
constexpr int kLoginPieceLength = 4;
} // namespace

DemoRegistration::DemoRegistration(QStringList checkCodes, LoginTaken loginTaken, Completed completed)
    : m_checkCodes(std::move(checkCodes))
    , m_loginTaken(std::move(loginTaken))
    , m_completed(std::move(completed))
{
    // With no codes given, a single empty one is put in the list, so the at() in currentCode
    // always has an element to return.
    if (m_checkCodes.isEmpty())
        m_checkCodes.append(QString());
}

// Keeps only the digits, so "+79123456789" and "79123456789" share one counter.
QString DemoRegistration::numberKey(const QString &text)
{
    QString digits;
    for (const QChar c : text) {
        if (c.isDigit())
            digits.append(c);
    }
    return digits;
}

QString DemoRegistration::currentCode(const QString &phone) const
{
    const int sent = m_codesSent.value(numberKey(phone), 0);
    // The index is the count less one, wrapping around the list. With three codes, no SMS and the
    // first SMS both give code 0, the second SMS gives 1, and the fourth gives 0 again.
    return m_checkCodes.at(sent == 0 ? 0 : (sent - 1) % int(m_checkCodes.size()));
}

bool DemoRegistration::isPhoneNumber(const QString &text)
{
    // The pattern takes an optional "+", an optional 7, then 9 and nine more digits with nothing
    // between them. "+79123456789" and "9123456789" pass; "89123456789" and a number written with
    // spaces do not.
    static const QRegularExpression pattern(QStringLiteral("^\\+?7?9\\d{9}$"));
    return pattern.match(text).hasMatch();
}

QJsonObject DemoRegistration::validatePhoneNumber(const QJsonObject &params) const
{
    if (!isPhoneNumber(params.value(QStringLiteral("phone_number")).toString()))
        return DemoAnswer::error(
            -32602, QStringLiteral("Invalid params"),
            QJsonObject {{QStringLiteral("attribute"), QStringLiteral("phone_number")},
                         {QStringLiteral("code"), QStringLiteral("B_PHONE_NUMBER_INVALID")}});
    return DemoAnswer::success(true);
}

QJsonObject DemoRegistration::sendCheckCode(const QJsonObject &params)
{
    const QString phone = params.value(QStringLiteral("phone_number")).toString();
    // An invalid number answers false and leaves every counter as it was.
    if (!isPhoneNumber(phone))
        return DemoAnswer::success(false);
    ++m_codesSent[numberKey(phone)];
    return DemoAnswer::success(true);
}

QJsonObject DemoRegistration::verifyCheckCode(const QJsonObject &params) const
{
    const QString phone = params.value(QStringLiteral("phone_number")).toString();
    // The phone is not checked here, and a number never sent a code is compared against the first
    // code.
    return DemoAnswer::success(params.value(QStringLiteral("check_code")).toString() == currentCode(phone));
}

QList<std::pair<QString, QString>> DemoRegistration::formErrors(const QJsonObject &params,
                                                                bool withFullName) const
{
    QList<std::pair<QString, QString>> errors;
    const auto text = [&params](const char *key) {
        return params.value(QLatin1String(key)).toString();
    };
    // Only validateCustomer asks for "fio"; registerCustomer passes false and skips it.
    if (withFullName && text("fio").trimmed().isEmpty())
        errors.append({QStringLiteral("fio"), QStringLiteral("V_REQUIRED_BLANK")});
    static const QRegularExpression email(
        QStringLiteral("^[A-Za-z0-9._%+-]+@[A-Za-z0-9.-]+\\.[A-Za-z]{2,}$"));
    // A login that fails the address pattern gets only the format error. Only a well-formed login
    // is checked against the owners the callback knows and against the forms registered in this
    // run.
    if (!email.match(text("login")).hasMatch())
        errors.append({QStringLiteral("login"), QStringLiteral("E_EMAIL_INVALID")});
    else if (m_loginTaken(text("login"))
             || std::any_of(m_registrations.begin(), m_registrations.end(), [&](const Registration &r) {
                    return r.form.value(QStringLiteral("login")).toString() == text("login");
                }))
        errors.append({QStringLiteral("login"), QStringLiteral("B_CUSTOMER_LOGIN_EXISTS")});
    static const QRegularExpression strict(QStringLiteral("^(?=.*[A-Za-z])(?=.*\\d).{8,}$"));
    // The server also refuses a password made from the login's name, which
    // no rule on the client's side can see.
    const QString loginName = text("login").section(QLatin1Char('@'), 0, 0);
    if (!strict.match(text("password")).hasMatch()
        || (loginName.size() >= kLoginPieceLength
            && text("password").contains(loginName, Qt::CaseInsensitive)))
        errors.append({QStringLiteral("password"), QStringLiteral("B_PASSWORD_NOT_STRICT")});
    if (!isPhoneNumber(text("phone_number")))
        errors.append({QStringLiteral("phone_number"), QStringLiteral("B_PHONE_NUMBER_INVALID")});
    // The code is compared against the one good for the phone given in this same form, whether or
    // not that phone passed the check above.
    if (text("check_code") != currentCode(text("phone_number")))
        errors.append({QStringLiteral("check_code"), QStringLiteral("B_CHECK_CODE_INVALID")});
    return errors;
}

QJsonObject DemoRegistration::validateCustomer(const QJsonObject &params) const
{
    const auto errors = formErrors(params, true);
    return errors.isEmpty() ? DemoAnswer::success(true) : DemoAnswer::fieldErrors(errors);
}

QJsonObject DemoRegistration::registerCustomer(const QJsonObject &params)
{
    const auto errors = formErrors(params, false);
    if (!errors.isEmpty())
        return DemoAnswer::fieldErrors(errors);
    Registration registration;
    // Registrations are never removed, so "reg-" plus the new count stays unique: the third
    // registration gets "reg-3".
    registration.token = QStringLiteral("reg-%1").arg(m_registrations.size() + 1);
    // The whole form is kept, password included; registrationToken and the completion callback
    // read it from here.
    registration.form = params;
    m_registrations.append(registration);
    return DemoAnswer::result(QJsonObject {{QStringLiteral("registerToken"), registration.token}});
}

DemoRegistration::Registration *DemoRegistration::find(const QString &token)
{
    // The returned pointer points into m_registrations, and callers use it only within their own
    // call, before anything is appended.
    const auto it = std::find_if(m_registrations.begin(), m_registrations.end(),
                                 [&token](const Registration &r) { return r.token == token; });
    return it == m_registrations.end() ? nullptr : &*it;
}

const DemoRegistration::Registration *DemoRegistration::find(const QString &token) const
{
    const auto it = std::find_if(m_registrations.begin(), m_registrations.end(),
                                 [&token](const Registration &r) { return r.token == token; });
    return it == m_registrations.end() ? nullptr : &*it;
}

QJsonObject DemoRegistration::sendToCrm(const QJsonObject &params) const
{
    return DemoAnswer::success(find(params.value(QStringLiteral("registerToken")).toString()) != nullptr);
}

QJsonObject DemoRegistration::addNumber(const QJsonObject &params)
{
    Registration *registration = find(params.value(QStringLiteral("registerToken")).toString());
    const QString number = params.value(QStringLiteral("number")).toString();
    // An unknown token or an empty number answers false. The number stored in the form is what
    // numberStatus looks for later.
    if (!registration || number.isEmpty())
        return DemoAnswer::success(false);
    registration->form.insert(QStringLiteral("number"), number);
    return DemoAnswer::success(true);
}

QJsonObject DemoRegistration::registrationToken(const QJsonObject &params) const
{
    const QString login = params.value(QStringLiteral("login")).toString();
    const QString password = params.value(QStringLiteral("password")).toString();
    // The first registration whose stored login and password both match gives its token, whether
    // or not its set-up has finished.
    for (const Registration &registration : m_registrations) {
        if (registration.form.value(QStringLiteral("login")).toString() == login
            && registration.form.value(QStringLiteral("password")).toString() == password)
            return DemoAnswer::result(QJsonObject {{QStringLiteral("registerToken"), registration.token}});
    }
    return DemoAnswer::error(-32000, QStringLiteral("Customer not found"));
}

QJsonObject DemoRegistration::registrationStatus(const QJsonObject &params)
{
    Registration *registration = find(params.value(QStringLiteral("registerToken")).toString());
    if (!registration)
        return DemoAnswer::error(-32000, QStringLiteral("Customer not found"));
    // With three steps, last is 2. The first two questions report the first two names. The third
    // reports "fullDone" and calls the completion callback, and step then stays at 3, so later
    // questions keep reporting "fullDone" without calling it again.
    const int last = int(std::size(kSteps)) - 1;
    const int step = std::min(registration->step, last);
    if (registration->step == last)
        m_completed(registration->form);
    registration->step = std::min(registration->step + 1, last + 1);
    return DemoAnswer::result(QJsonObject {{QStringLiteral("status"), QLatin1String(kSteps[step])}});
}

QJsonObject DemoRegistration::numberStatus(const QJsonObject &params) const
{
    const Registration *registration = find(params.value(QStringLiteral("registerToken")).toString());
    if (!registration)
        return DemoAnswer::error(-32000, QStringLiteral("Customer not found"));
    const char *status = "not exists";
    // "exists" needs step 3, which is reached only after the question that reported "fullDone".
    if (registration->form.contains(QStringLiteral("number")))
        status = registration->step >= int(std::size(kSteps)) ? "exists" : "buying";
    return DemoAnswer::result(QJsonObject {{QStringLiteral("status"), QLatin1String(status)}});
}

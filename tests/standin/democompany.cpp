/*
 * Models one demo company as a table of named methods, each a handler that turns request
 * parameters into an answer object. The constructor builds the parts from one data object, wires
 * the callbacks they need back into the company, and then fills the table. answer dispatches by
 * method name, while answerPath serves plain paths for recordings and payment. Secure methods find
 * their caller by a token that getToken issued, and admin methods add a role check on top, so a
 * login must precede any secure call.
 */
#include "democompany.h"

#include "demoanswers.h"
#include "demodata.h"
#include "demoreports.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>

#include <algorithm>

DemoCompany::DemoCompany(const QJsonObject &data)
    : m_data(data)
    , m_users(m_data.value(QStringLiteral("users")).toArray())
    , m_workplaces(m_data.value(QStringLiteral("workplaces")).toArray(),
                   m_data.value(QStringLiteral("workplaceCapacity")).toInt())
    , m_registration(
          smsCheckCodes(m_data), [this](const QString &login) { return isLoginTaken(login); },
          [this](const QJsonObject &registration) { addRegisteredCustomer(registration); })
    , m_numbers(m_data)
    , m_bundles(m_data)
    , m_callHistory(m_data.value(QStringLiteral("callHistory")).toObject(), historyWorkplaces(),
                    QDateTime::currentDateTime())
    , m_gateway(m_data.value(QStringLiteral("payonline")).toObject())
    , m_paymentPage(m_data.value(QStringLiteral("payonline")).toObject())
{
    // The first callback tells whether the balance covers one more workplace; for example, a
    // balance of "1500.00" against a price of 300 gives true. The second tells whether a login
    // belongs to an administrator of another workplace.
    m_workplaces.setCompany(
        {[this] {
             return amountOf(m_data.value(QStringLiteral("balance")).toObject(), "balance")
                 >= amountOf(m_data.value(QStringLiteral("newWorkplacePrice")).toObject(), "price");
         },
         [this](const QString &login, qint64 workplace) {
             return isAdministratorLogin(login, workplace);
         }});
    m_workplaces.setSpareLines(m_data.value(QStringLiteral("spareLines")).toArray());
    // The install steps only register handlers, and nothing runs until answer is called. The
    // handlers reach the parts through this or member addresses, which stay valid as long as the
    // company does.
    installAccountMethods();
    installWorkplaceMethods();
    installFinanceMethods();
    installRegistrationMethods();
    installNumberMethods();
    installBundleMethods();
    installHistoryMethods();
    installPublicMethods();
}

std::optional<QJsonObject> DemoCompany::answer(const QString &method, const QJsonObject &params)
{
    // An unknown method gives no answer at all rather than an error object, leaving the caller to
    // decide how to respond.
    const auto it = m_methods.constFind(method);
    if (it == m_methods.constEnd())
        return std::nullopt;
    return (*it)(params);
}

std::optional<QJsonObject> DemoCompany::answerPath(const QString &path, const QByteArray &body)
{
    // Recording paths are tried first. A known recording is served as the silent MPEG body in
    // base64 with its content type, and an unknown one as a 404 with an empty body. A path naming
    // an empty id, such as the bare ".mp3" under the prefix, falls through to the other checks.
    if (const QString recordId = DemoCallHistory::recordIdOfPath(path); !recordId.isEmpty()) {
        if (!m_callHistory.hasRecording(recordId))
            return QJsonObject {{QStringLiteral("status"), 404},
                                {QStringLiteral("body"), QStringLiteral("")}};
        return QJsonObject {{QStringLiteral("bodyBase64"), DemoAnswer::silentRecording()},
                            {QStringLiteral("contentType"), QStringLiteral("audio/mpeg")}};
    }
    // Next the payment page may claim the path. The gateway answers only its one exact path, and
    // anything else gets no answer.
    if (std::optional<QJsonObject> plan = m_paymentPage.answer(path, body))
        return plan;
    if (path != m_gateway.path())
        return std::nullopt;
    return m_gateway.answer(body);
}

QStringList DemoCompany::smsCheckCodes(const QJsonObject &data)
{
    QStringList codes;
    const QJsonArray list = data.value(QStringLiteral("smsCheckCodes")).toArray();
    for (const QJsonValue &code : list)
        codes.append(code.toString());
    // The single smsCheckCode is the fallback when no list is given, so the list always holds at
    // least one entry.
    if (codes.isEmpty())
        codes.append(data.value(QStringLiteral("smsCheckCode")).toString());
    return codes;
}

QList<DemoCallHistory::Workplace> DemoCompany::historyWorkplaces() const
{
    QList<DemoCallHistory::Workplace> workplaces;
    // Each workplace's workplace_id and phone_number become the history's workplace id and own
    // number, which then appears as cli or cld in its calls.
    const QList<QJsonObject> all = m_workplaces.all();
    for (const QJsonObject &workplace : all)
        workplaces.append({workplace.value(QStringLiteral("workplace_id")).toInteger(),
                           workplace.value(QStringLiteral("phone_number")).toString()});
    return workplaces;
}

QJsonArray DemoCompany::objectsUsing(const QString &number) const
{
    // The workplaces that present the number as their caller number.
    QJsonArray objects;
    const QList<QJsonObject> all = m_workplaces.all();
    for (const QJsonObject &workplace : all) {
        // Only workplaces whose caller number equals the number exactly are listed, each with its
        // id as a decimal string and type "user".
        if (workplace.value(QStringLiteral("cli")).toString() != number)
            continue;
        objects.append(
            QJsonObject {{QStringLiteral("id"),
                          QString::number(workplace.value(QStringLiteral("workplace_id")).toInteger())},
                         {QStringLiteral("name"), workplace.value(QStringLiteral("name"))},
                         {QStringLiteral("position"), workplace.value(QStringLiteral("position"))},
                         {QStringLiteral("type"), QStringLiteral("user")}});
    }
    return objects;
}

QJsonObject DemoCompany::verifyEmail(const QJsonObject &params) const
{
    const QString login = params.value(QStringLiteral("login")).toString();
    static const QRegularExpression address(QStringLiteral("^[^@\\s]+@[^@\\s]+\\.[^@\\s]+$"));
    // Unlike fieldErrors, the data here is a single object rather than an array.
    const auto refused = [](const char *reason) {
        return DemoAnswer::error(-32602, QStringLiteral("Invalid params"),
                                 QJsonObject {{QStringLiteral("code"), QLatin1String(reason)},
                                              {QStringLiteral("attribute"), QStringLiteral("login")}});
    };
    if (!address.match(login).hasMatch())
        return refused("B_CUSTOMER_LOGIN_INVALID");
    if (isLoginTaken(login))
        return refused("B_CUSTOMER_LOGIN_EXISTS");
    return DemoAnswer::success(true);
}

QJsonObject DemoCompany::portalLink(const QJsonObject &params, const Caller &caller) const
{
    const QString portal = m_data.value(QStringLiteral("portal")).toString();
    const QString page = params.value(QStringLiteral("url")).toString();
    // Only links into the configured portal are signed.
    if (!page.startsWith(portal))
        return DemoAnswer::error(-32000, QStringLiteral("Not a page of the portal"));
    // The auth parameter is appended after any existing query. For workplace 42, a page with
    // "?a=1" ends in "&auth=demo-42", and a page without a query ends in "?auth=demo-42".
    const QString separator = page.contains(QLatin1Char('?')) ? QStringLiteral("&") : QStringLiteral("?");
    return DemoAnswer::result(QJsonObject {
        {QStringLiteral("url"), page + separator + QStringLiteral("auth=demo-%1").arg(caller.workplaceId)}});
}

void DemoCompany::onPublic(const QString &method, PublicHandler handler)
{
    // Public handlers get the raw params and run with no token check.
    m_methods.insert(method, std::move(handler));
}

void DemoCompany::onSecure(const QString &method, SecureHandler handler)
{
    // The wrapper reads the token from the params, so a missing or unknown token fails with
    // tokenInvalid before the handler runs.
    m_methods.insert(method, [this, handler = std::move(handler)](const QJsonObject &params) {
        const auto caller = m_tokens.constFind(params.value(QStringLiteral("token")).toString());
        if (caller == m_tokens.constEnd())
            return DemoAnswer::tokenInvalid();
        return handler(params, *caller);
    });
}

void DemoCompany::onAdmin(const QString &method, SecureHandler handler)
{
    // Because this is built on onSecure, the token is checked first: an unknown token gives
    // tokenInvalid even for admin methods, and a valid non-admin caller gets accessDenied.
    onSecure(method, [handler = std::move(handler)](const QJsonObject &params, const Caller &caller) {
        return caller.admin ? handler(params, caller) : DemoAnswer::accessDenied();
    });
}

QJsonObject DemoCompany::getToken(const QJsonObject &params)
{
    const QString login = params.value(QStringLiteral("username")).toString();
    const QString password = params.value(QStringLiteral("password")).toString();
    // The login matches ignoring case and the password matches exactly; the first matching user
    // wins.
    for (const QJsonValue &value : std::as_const(m_users)) {
        const QJsonObject user = value.toObject();
        if (user.value(QStringLiteral("login")).toString().compare(login, Qt::CaseInsensitive) != 0
            || user.value(QStringLiteral("password")).toString() != password)
            continue;
        // Tokens are numbered by how many have been issued, and none is removed here, so each
        // login gets a fresh token while earlier ones stay valid. The caller record keeps the
        // login as typed, and the admin role is decided once, at this point.
        const QString token = QStringLiteral("demo-token-%1").arg(m_tokens.size() + 1);
        m_tokens.insert(token,
                        {login, user.value(QStringLiteral("workplace_id")).toInteger(),
                         user.value(QStringLiteral("user_type")).toString() == QLatin1String("admin")});
        const QString location =
            m_data.value(QStringLiteral("company")).toObject().value(QStringLiteral("location")).toString();
        return DemoAnswer::result(
            QJsonObject {{QStringLiteral("token"), token}, {QStringLiteral("location"), location}});
    }
    return DemoAnswer::error(-32000, QStringLiteral("Wrong user name or password"));
}

QJsonObject DemoCompany::sipPassword(const Caller &caller) const
{
    // A workplace that cannot be found gives an error rather than an empty answer.
    const QJsonObject *workplace = m_workplaces.find(caller.workplaceId);
    if (!workplace)
        return DemoAnswer::error(-32000, QStringLiteral("Workplace not found"));
    const QString host =
        m_data.value(QStringLiteral("company")).toObject().value(QStringLiteral("sip_host")).toString();
    // The SIP id is the workplace's SIP login joined to the company's SIP host with @.
    return DemoAnswer::result(
        QJsonObject {{QStringLiteral("sip_id"),
                      workplace->value(QStringLiteral("sip_login")).toString() + QLatin1Char('@') + host},
                     {QStringLiteral("password"), workplace->value(QStringLiteral("sip_password"))}});
}

QJsonObject DemoCompany::accountInfo(const Caller &caller) const
{
    const QJsonObject *workplace = m_workplaces.find(caller.workplaceId);
    if (!workplace)
        return DemoAnswer::error(-32000, QStringLiteral("Workplace not found"));
    const QJsonObject company = m_data.value(QStringLiteral("company")).toObject();
    const auto fromWorkplace = [workplace](const char *key) {
        return workplace->value(QLatin1String(key));
    };
    const auto fromCompany = [&company](const char *key) {
        return company.value(QLatin1String(key));
    };
    // user_type reflects the role recorded at login, not the current user list. Each other field
    // comes either from the caller's workplace or from the company.
    const QJsonObject info {
        {QStringLiteral("user_type"), caller.admin ? QStringLiteral("admin") : QStringLiteral("user")},
        {QStringLiteral("customer_type"), fromCompany("customer_type")},
        {QStringLiteral("name"), fromWorkplace("name")},
        {QStringLiteral("cli_number"), fromWorkplace("cli")},
        {QStringLiteral("phone_number"), fromWorkplace("phone_number")},
        {QStringLiteral("dial_id"), fromWorkplace("dial_id")},
        {QStringLiteral("position"), fromWorkplace("position")},
        {QStringLiteral("personal_account"), fromCompany("personal_account")},
        {QStringLiteral("personal_account_status"), fromCompany("personal_account_status")},
        {QStringLiteral("workplace_id"), caller.workplaceId},
        {QStringLiteral("scheme_type"), fromCompany("scheme_type")},
        {QStringLiteral("sip_number"), fromWorkplace("sip_number")},
        {QStringLiteral("softphone_number"), fromWorkplace("softphone_number")},
        {QStringLiteral("fmc_number"), fromWorkplace("fmc_number")},
        {QStringLiteral("creation_date"), fromCompany("creation_date")}};
    return DemoAnswer::result(QJsonObject {{QStringLiteral("accountInfo"), info}});
}

QJsonObject DemoCompany::regions(const QJsonObject &params) const
{
    const QJsonObject byLanguage = m_data.value(QStringLiteral("regions")).toObject();
    // Regions are grouped by language and then by type. An unknown language or type gives an empty
    // object as the result.
    const QJsonObject ofLanguage =
        byLanguage.value(params.value(QStringLiteral("lang")).toString()).toObject();
    return DemoAnswer::result(ofLanguage.value(params.value(QStringLiteral("type")).toString()).toObject());
}

double DemoCompany::amountOf(const QJsonObject &money, const char *key)
{
    const QJsonValue amount = money.value(QLatin1String(key));
    // Amounts may be strings or numbers. A missing key or an unparsable string counts as 0.
    return amount.isString() ? amount.toString().toDouble() : amount.toDouble();
}

bool DemoCompany::isAdministratorLogin(const QString &login, qint64 workplace) const
{
    return std::any_of(m_users.begin(), m_users.end(), [&](const QJsonValue &value) {
        const QJsonObject user = value.toObject();
        // Only an admin user bound to a workplace other than the given one counts, and the login
        // is compared ignoring case.
        return user.value(QStringLiteral("user_type")).toString() == QLatin1String("admin")
            && user.value(QStringLiteral("workplace_id")).toInteger() != workplace
            && user.value(QStringLiteral("login")).toString().compare(login, Qt::CaseInsensitive) == 0;
    });
}

bool DemoCompany::isLoginTaken(const QString &login) const
{
    // The comparison ignores case, so registration and the email check refuse a login that differs
    // only in case.
    return std::any_of(m_users.begin(), m_users.end(), [&login](const QJsonValue &user) {
        return user.toObject().value(QStringLiteral("login")).toString().compare(login, Qt::CaseInsensitive)
            == 0;
    });
}

void DemoCompany::addRegisteredCustomer(const QJsonObject &registration)
{
    const QString login = registration.value(QStringLiteral("login")).toString();
    // The new workplace is named after fio, falling back to the login, and takes number, falling
    // back to phone_number. The registering user becomes an admin bound to it.
    const qint64 workplace = m_workplaces.addWorkplace(
        registration.value(QStringLiteral("fio")).toString(login), login,
        registration.value(QStringLiteral("password")).toString(), QStringLiteral("100"),
        registration.value(QStringLiteral("number"))
            .toString(registration.value(QStringLiteral("phone_number")).toString()));
    m_users.append(QJsonObject {{QStringLiteral("login"), login},
                                {QStringLiteral("password"), registration.value(QStringLiteral("password"))},
                                {QStringLiteral("user_type"), QStringLiteral("admin")},
                                {QStringLiteral("workplace_id"), workplace}});
}

void DemoCompany::installAccountMethods()
{
    // getToken is public; every other account method needs a token.
    onPublic(QStringLiteral("getToken"), [this](const QJsonObject &params) { return getToken(params); });
    onSecure(QStringLiteral("getSipPassword"),
             [this](const QJsonObject &, const Caller &caller) { return sipPassword(caller); });
    onSecure(QStringLiteral("getAccountInfo"),
             [this](const QJsonObject &, const Caller &caller) { return accountInfo(caller); });
    onSecure(QStringLiteral("getCLINumbersVariants"), [this](const QJsonObject &, const Caller &) {
        return DemoAnswer::result(
            QJsonObject {{QStringLiteral("cliVariants"), m_data.value(QStringLiteral("cliVariants"))}});
    });
    // The new caller number is checked against the company's offered variants.
    onSecure(QStringLiteral("setCLIAcc"), [this](const QJsonObject &params, const Caller &caller) {
        return m_workplaces.setCallerNumber(caller.workplaceId, params.value(QStringLiteral("number")),
                                            m_data.value(QStringLiteral("cliVariants")).toArray());
    });
    onSecure(QStringLiteral("getIMAuth"), [this](const QJsonObject &, const Caller &) {
        return DemoAnswer::result(m_data.value(QStringLiteral("imAuth")));
    });
    onSecure(QStringLiteral("avatarGet"), [this](const QJsonObject &params, const Caller &caller) {
        return m_workplaces.getAvatar(params, caller.workplaceId);
    });
    onSecure(QStringLiteral("avatarCheckBySip"), [this](const QJsonObject &params, const Caller &caller) {
        return m_workplaces.getAvatarHash(params, caller.workplaceId);
    });
    onSecure(QStringLiteral("avatarSet"), [this](const QJsonObject &params, const Caller &caller) {
        return m_workplaces.setAvatar(params, caller.workplaceId);
    });
    onSecure(QStringLiteral("avatarRemove"), [this](const QJsonObject &, const Caller &caller) {
        return m_workplaces.removeAvatar(caller.workplaceId);
    });
    // The list variants take their workplaces from the params rather than from the caller.
    onSecure(QStringLiteral("avatarGetList"), [this](const QJsonObject &params, const Caller &) {
        return m_workplaces.getAvatarList(params);
    });
    onSecure(QStringLiteral("avatarCheckBySipList"), [this](const QJsonObject &params, const Caller &) {
        return m_workplaces.getAvatarHashList(params);
    });
}

void DemoCompany::installWorkplaceMethods()
{
    // Any logged-in user may list workplaces or poll a creation status, but changes, counts and
    // prices need an admin.
    onSecure(QStringLiteral("getWorkplaceList"),
             [this](const QJsonObject &, const Caller &) { return m_workplaces.list(); });
    onAdmin(QStringLiteral("addWorkplace"),
            [this](const QJsonObject &params, const Caller &) { return m_workplaces.add(params); });
    onAdmin(QStringLiteral("editWorkplace"),
            [this](const QJsonObject &params, const Caller &) { return m_workplaces.edit(params); });
    onAdmin(QStringLiteral("cleanWorkplaces"), [this](const QJsonObject &params, const Caller &caller) {
        return m_workplaces.clean(params, caller.workplaceId);
    });
    onSecure(QStringLiteral("getAddWorkplaceStatus"), [this](const QJsonObject &params, const Caller &) {
        return m_workplaces.creationStatus(params);
    });
    onAdmin(QStringLiteral("getWorkplaceDataByAdmin"),
            [this](const QJsonObject &params, const Caller &) { return m_workplaces.dataByAdmin(params); });
    onAdmin(QStringLiteral("getWorkplacesCount"),
            [this](const QJsonObject &, const Caller &) { return m_workplaces.counts(); });
    onAdmin(QStringLiteral("getNewWorkplacesPrice"), [this](const QJsonObject &, const Caller &) {
        return DemoAnswer::result(m_data.value(QStringLiteral("newWorkplacePrice")));
    });
}

void DemoCompany::installFinanceMethods()
{
    onSecure(QStringLiteral("getAccountBalance"), [this](const QJsonObject &params, const Caller &) {
        // need_pay switches the answer from the balance object to the debt object.
        const bool debt = params.value(QStringLiteral("need_pay")).toBool();
        return DemoAnswer::result(m_data.value(debt ? QStringLiteral("debt") : QStringLiteral("balance")));
    });
    onSecure(QStringLiteral("getCustomerStatus"), [this](const QJsonObject &, const Caller &) {
        return DemoAnswer::result(
            QJsonObject {{QStringLiteral("status"), m_data.value(QStringLiteral("status"))}});
    });
    onSecure(QStringLiteral("getAvailableServicesByToken"), [this](const QJsonObject &, const Caller &) {
        return DemoAnswer::result(m_data.value(QStringLiteral("services")));
    });
    onSecure(QStringLiteral("getPaymentHistory"), [this](const QJsonObject &, const Caller &) {
        return DemoAnswer::result(
            QJsonObject {{QStringLiteral("paymentList"), m_data.value(QStringLiteral("payments"))}});
    });
    onSecure(QStringLiteral("getClientContractAndTestStatus"), [this](const QJsonObject &, const Caller &) {
        return DemoAnswer::result(QJsonObject {
            {QStringLiteral("isContractSigned"), m_data.value(QStringLiteral("contractSigned"))}});
    });
    onAdmin(QStringLiteral("getAdminCallAnalytics"), [this](const QJsonObject &params, const Caller &) {
        QList<QJsonObject> covered = m_workplaces.all();
        // When workplace_id is given, only the workplace with that id is covered; an id that
        // matches none leaves nothing covered.
        if (params.contains(QStringLiteral("workplace_id"))) {
            // The id is parsed from a string, so text that is not a number gives 0.
            const qint64 id = params.value(QStringLiteral("workplace_id")).toString().toLongLong();
            covered.removeIf([id](const QJsonObject &w) {
                return w.value(QStringLiteral("workplace_id")).toInteger() != id;
            });
        }
        return DemoAnswer::result(DemoReports::report(params, covered));
    });
    onSecure(QStringLiteral("getWorkplaceCallAnalytics"),
             [this](const QJsonObject &params, const Caller &caller) {
                 QList<QJsonObject> own;
                 // Only the caller's own workplace is covered, or none if it cannot be found.
                 if (const QJsonObject *workplace = m_workplaces.find(caller.workplaceId))
                     own.append(*workplace);
                 return DemoAnswer::result(DemoReports::report(params, own));
             });
}

void DemoCompany::installRegistrationMethods()
{
    // Handlers hold this member's address, which lives as long as the company and its method
    // table.
    DemoRegistration *r = &m_registration;
    onPublic(QStringLiteral("validateZELBPhoneNumber"),
             [r](const QJsonObject &params) { return r->validatePhoneNumber(params); });
    onPublic(QStringLiteral("sendZELBSMSCheckCode"),
             [r](const QJsonObject &params) { return r->sendCheckCode(params); });
    onPublic(QStringLiteral("validateZELBSMSCheckCode"),
             [r](const QJsonObject &params) { return r->verifyCheckCode(params); });
    onPublic(QStringLiteral("validateRegisterZELBCustomer"),
             [r](const QJsonObject &params) { return r->validateCustomer(params); });
    onPublic(QStringLiteral("registerZELBCustomerV2"),
             [r](const QJsonObject &params) { return r->registerCustomer(params); });
    onPublic(QStringLiteral("sentCustomerToCRM"),
             [r](const QJsonObject &params) { return r->sendToCrm(params); });
    onPublic(QStringLiteral("addNumberToRegisterZELBCustomer"),
             [r](const QJsonObject &params) { return r->addNumber(params); });
    onPublic(QStringLiteral("getRegisterTokenByLoginPass"),
             [r](const QJsonObject &params) { return r->registrationToken(params); });
    onPublic(QStringLiteral("checkRegisterZELBCustomerStatus"),
             [r](const QJsonObject &params) { return r->registrationStatus(params); });
    // City-code lookups are answered from the company's regions data, not by the registration
    // part.
    onPublic(QStringLiteral("getCityCodeConformity"),
             [this](const QJsonObject &params) { return regions(params); });
}

void DemoCompany::installNumberMethods()
{
    DemoNumbers *n = &m_numbers;
    // The number lists name the workplaces that present each number as their caller number,
    // through objectsUsing.
    const auto objectsOf = [this](const QString &number) {
        return objectsUsing(number);
    };
    // The three lists differ only in the kind passed: free, did or def.
    onSecure(QStringLiteral("getFreeNumberList"), [n, objectsOf](const QJsonObject &, const Caller &) {
        return n->list(QStringLiteral("free"), objectsOf);
    });
    onSecure(QStringLiteral("getDIDNumberList"), [n, objectsOf](const QJsonObject &, const Caller &) {
        return n->list(QStringLiteral("did"), objectsOf);
    });
    onSecure(QStringLiteral("getDEFNumberList"), [n, objectsOf](const QJsonObject &, const Caller &) {
        return n->list(QStringLiteral("def"), objectsOf);
    });
    onAdmin(QStringLiteral("getNewNumberListWithPrice"),
            [n](const QJsonObject &params, const Caller &) { return n->offers(params); });
    onAdmin(QStringLiteral("addAdditionalNumberToCustomer"),
            [n](const QJsonObject &params, const Caller &) { return n->add(params); });
    onAdmin(QStringLiteral("deleteAdditionalNumberFromCustomer"),
            [n](const QJsonObject &params, const Caller &) { return n->remove(params); });
    onAdmin(QStringLiteral("restoreAdditionalNumberOnCustomer"),
            [n](const QJsonObject &params, const Caller &) { return n->restore(params); });
    onAdmin(QStringLiteral("getBlackListForAllNumbers"),
            [n](const QJsonObject &, const Caller &) { return n->allBlackLists(); });
    onAdmin(QStringLiteral("getBlackListByNumber"),
            [n](const QJsonObject &params, const Caller &) { return n->blackList(params); });
    onAdmin(QStringLiteral("addToBlackListByNumbers"),
            [n](const QJsonObject &params, const Caller &) { return n->addToBlackLists(params); });
    onAdmin(QStringLiteral("removeFromBlackListByNumber"),
            [n](const QJsonObject &params, const Caller &) { return n->removeFromBlackList(params); });
    // Both of these number lookups need no token.
    onPublic(QStringLiteral("getNewSipNumber"),
             [n](const QJsonObject &params) { return n->regionNumbers(params); });
    // The number status check is answered by the registration part rather than by the numbers.
    onPublic(QStringLiteral("getClientABCNumberStatus"),
             [this](const QJsonObject &params) { return m_registration.numberStatus(params); });
}

void DemoCompany::installBundleMethods()
{
    DemoBundles *b = &m_bundles;
    // Without a token, archived bundles stay hidden even when one is the customer's current
    // bundle.
    onPublic(QStringLiteral("getAvailableBundle"), [b](const QJsonObject &) { return b->available(false); });
    onSecure(QStringLiteral("getAvailableBundleForCustomer"),
             [b](const QJsonObject &, const Caller &) { return b->available(true); });
    onSecure(QStringLiteral("getCustomerBundle"),
             [b](const QJsonObject &, const Caller &) { return b->customerBundle(); });
    // Only admins may plan or cancel a bundle change.
    onAdmin(QStringLiteral("setCustomerBundle"),
            [b](const QJsonObject &params, const Caller &) { return b->change(params); });
    onAdmin(QStringLiteral("restoreCustomerBundle"),
            [b](const QJsonObject &, const Caller &) { return b->restore(); });
    onSecure(QStringLiteral("getCustomerCharges"),
             [b](const QJsonObject &, const Caller &) { return b->charges(); });
    onSecure(QStringLiteral("getCustomerOptionsRemains"),
             [b](const QJsonObject &, const Caller &) { return b->optionsRemains(); });
}

void DemoCompany::installHistoryMethods()
{
    DemoCallHistory *h = &m_callHistory;
    // A user sees only their own workplace's calls.
    onSecure(QStringLiteral("getCallHistoryListWp"), [h](const QJsonObject &params, const Caller &caller) {
        return h->page(params, caller.workplaceId);
    });
    onAdmin(QStringLiteral("getCallHistoryListAdmin"), [h](const QJsonObject &params, const Caller &) {
        // workplace_id is read as a string, and a missing one gives 0, which means every
        // workplace.
        return h->page(params, params.value(QStringLiteral("workplace_id")).toString().toLongLong());
    });
    onSecure(QStringLiteral("getVoiceRecordItem"), [this, h](const QJsonObject &params, const Caller &) {
        return h->recording(params, m_address);
    });
    onSecure(QStringLiteral("getVoiceRecordServiceStatus"), [this](const QJsonObject &, const Caller &) {
        return DemoAnswer::result(
            QJsonObject {{QStringLiteral("status"), m_data.value(QStringLiteral("voiceRecordService"))}});
    });
}

void DemoCompany::installPublicMethods()
{
    // getVersions needs no token.
    onPublic(QStringLiteral("getVersions"), [this](const QJsonObject &) {
        return DemoAnswer::result(m_data.value(QStringLiteral("versions")));
    });
    onPublic(QStringLiteral("validateZELBEmailAddress"),
             [this](const QJsonObject &params) { return verifyEmail(params); });
    // This is registered with the public methods but requires a token, because the link carries
    // the caller's workplace.
    onSecure(QStringLiteral("getPortalAuthedLink"),
             [this](const QJsonObject &params, const Caller &caller) { return portalLink(params, caller); });
}

// The method catalogue walked against the stand-in's demo company: every
// method of the client is posted to its path, with the token exactly when it
// needs one, resent or not as its flag says, allowed or refused on the "itl"
// backend as listed, and its reply reads the demo company's good answer.
#include "accountrequests.h"
#include "avatarrequests.h"
#include "blacklistrequests.h"
#include "bundlerequests.h"
#include "callanalyticsrequests.h"
#include "callhistoryrequests.h"
#include "chargerequests.h"
#include "customerrequests.h"
#include "databasethreadservice.h"
#include "emailverification.h"
#include "errorcodes.h"
#include "financerequests.h"
#include "gettoken.h"
#include "numberchoicerequests.h"
#include "numbercodesregions.h"
#include "numberlistrequests.h"
#include "ownavatarrequests.h"
#include "portallinkrequests.h"
#include "registrationfollowuprequests.h"
#include "registrationrequests.h"
#include "versionrequests.h"
#include "voicerecordrequests.h"
#include "webapitestsupport.h"
#include "workplaceadminrequests.h"
#include "workplacerequests.h"
#include "workplacestatusrequests.h"

#include <QJsonArray>
#include <QNetworkReply>
#include <QTemporaryDir>

#include <type_traits>

using namespace JsonRpcApi::v2;
using namespace WebApiTest;

namespace {

// Demo admin credentials; every session in both tests signs in with them.
const QString kAdmin = u"admin@demo.zel.test"_qs;
const QString kAdminPassword = u"Demo-admin-1"_qs;
// Phone, login and password shared by the self-registration rows; registerNewCustomer uses the
// same values so later rows find the same registration.
const QString kPhone = u"+79161234567"_qs;
const QString kNewLogin = u"new.customer@example.test"_qs;
const QString kNewPassword = u"Str0ng-pass"_qs;
// Workplace ids above 2^32 (4294967296), so they must travel as 64-bit integers; the rows compare
// them as text, where any truncation would show.
const qint64 kAnna = 8589934594;
const qint64 kIvan = 9007199254740993; // beyond a double's exact range
const qint64 kMaria = 8589934596;

// What the catalogue says of one method, and what the code says of its request.
struct Entry
{
    // Runs the call inside a Session and records what the watched reply signals carry.
    Probe probe;
    QString method;
    QString suffix;
    // True exactly when the request's SenderType is SecureSenderLogic; the catalogue test expects
    // this to match whether params holds a token.
    bool token = false;
    // From isResendAllowed; resendFlagDecidesASecondPost checks it against what a dropped post
    // leads to.
    bool resend = false;
    // Whether the sender logic accepts this request for the "itl" backend.
    bool itl = false;
};

// Builds the request once only to read its metadata, then hands the same arguments and watchers to
// ProbeOf, whose probe makes and sends the call when a session runs it.
template<typename Request, typename... Args>
Entry entry(QList<std::function<void(typename Request::ReplyType *, QStringList *)>> watchers, Args... args)
{
    // Arguments are taken by value, so the same set feeds both this request and the probe.
    const Request request(args...);
    return {ProbeOf<Request, Args...>::make(watchers, args...),
            request.methodName(),
            request.urlSuffix(),
            std::is_same_v<typename Request::SenderType, SenderLogic::SecureSenderLogic>,
            request.isResendAllowed(),
            SenderLogic::SenderLogicBase::isRequestAvailableForBackend(u"itl"_qs, request)};
}

// Pass-through formatter for reply signals that carry one string.
QString text(const QString &value)
{
    return value;
}

// Reads the bytes as Latin-1, one character per byte, so nothing is lost for ASCII data.
QString bytes(const QByteArray &value)
{
    return QString::fromLatin1(value);
}

// For signals without arguments; rows such as "succeeded()" show the recorded line then holds only
// the signal name with empty brackets.
QString none()
{
    return {};
}

// Fixed two decimals, then a space and the currency: 12345.67f with RUB prints "12345.67", since
// the float's nearest value 12345.6699… rounds back up, giving "12345.67 RUB".
QString amount(float value, const QString &currency)
{
    return QString::number(double(value), 'f', 2) + QLatin1Char(' ') + currency;
}

// Compact JSON has no spaces or line breaks, so row substrings such as "call_recording" or
// "percent":50 can match it directly.
QString json(const QJsonObject &object)
{
    return compact(object);
}

// Same compact form for a variant list, via a JSON array.
QString variants(const QList<QVariant> &list)
{
    return compact(QJsonArray::fromVariantList(list));
}

// Each contact becomes workplaceId:name, joined with ';'; an empty list gives an empty string,
// which no row's expected text would match.
QString contacts(const ::JsonRpcApi::KovContactContainerPtr_t &list)
{
    QStringList entries;
    for (const auto &contact : list)
        entries << contact->workplaceId + QLatin1Char(':') + contact->name;
    return entries.join(QLatin1Char(';'));
}

// Watches both verdicts, so a row expecting "succeeded()" fails if failed is what arrives, since
// seen then holds the failed line instead.
template<typename Reply> auto verdicts()
{
    return QList<std::function<void(Reply *, QStringList *)>> {
        line<Reply>("succeeded", &Reply::succeeded, &none), line<Reply>("failed", &Reply::failed, &none)};
}

// qOverload picks the error overload that carries form fields; it prints the code, a comma and the
// field names in QMap key order, so code 3 with fields phone and login gives "3,login phone".
template<typename Reply> auto formError()
{
    return line<Reply>("error", qOverload<int, const QMap<QString, QString> &>(&Reply::error),
                       [](int code, const QMap<QString, QString> &fields) {
                           return QString::number(code) + QLatin1Char(',')
                               + fields.keys().join(QLatin1Char(' '));
                       });
}

// Prerequisite probe for the registration follow-up rows: it registers the same new customer
// first, and with no watchers only its single finish is checked.
Probe registerNewCustomer()
{
    return ProbeOf<RegisterZELBCustomer, QString, QString, QString, QString, QString, QString, QString>::make(
        {}, kNewLogin, kNewPassword, kPhone, u"1234"_qs, u"Start"_qs, QString(), QString());
}

// Item count and the more-pages flag as "count,flag", the bool printed as 0 or 1: 60 items with no
// more pages gives "60,0".
template<typename Item> QString pageSize(const QList<QSharedPointer<Item>> &items, bool canFetchMore)
{
    return u"%1,%2"_qs.arg(items.size()).arg(canFetchMore);
}

// Bundle names joined with ';', in the order the reply lists them.
QString bundleNames(const Bundle::BundleList &bundles)
{
    QStringList names;
    for (const auto &bundle : bundles)
        names << bundle->name();
    return names.join(QLatin1Char(';'));
}

// Service numbers joined with ';', in reply order.
QString numbers(const ServicePhoneNumber::ServicePhoneNumberList &list)
{
    QStringList entries;
    for (const auto &number : list)
        entries << number->number();
    return entries.join(QLatin1Char(';'));
}

// qOverload<>() selects the finished overload without arguments among the reply's overloads.
template<typename Reply> std::function<void(Reply *, QStringList *)> ownFinished()
{
    return line<Reply>("finished", qOverload<>(&Reply::finished), &none);
}

// Prerequisite that changes the bundle to Start, so the restore row has a change to undo.
Probe changeBundle()
{
    return ProbeOf<SetBundleCustomer, QString>::make({}, u"Start"_qs);
}

// Prerequisite that deletes the number the restore row then restores.
Probe deleteNumber()
{
    return ProbeOf<DeleteAdditionalNumberFromCustomer, QString>::make({}, u"+74951230100"_qs);
}

// Prerequisite that adds a workplace before the status row asks about create-1.
Probe addNewWorkplace()
{
    return ProbeOf<AddWorkplace, QString, QString, QString, QString, QString, QString>::make(
        {}, u"new.one@demo.zel.test"_qs, u"Pass-w0rd"_qs, u"New One"_qs, u"Intern"_qs, u"105"_qs,
        u"+74951230100"_qs);
}

} // namespace

// Needed so QTest columns and QFETCH can hold Entry and a list of probes.
Q_DECLARE_METATYPE(Entry)
Q_DECLARE_METATYPE(QList<Probe>)

class tst_MethodCatalogue : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void everyMethodIsCalledAndRead_data();
    // Checks each catalogue row against the request's own metadata, then runs the call and checks
    // the post and the reply.
    void everyMethodIsCalledAndRead();
    void resendFlagDecidesASecondPost_data();
    // Drops the first posts of one method to see whether the resend flag makes a later post reach
    // the answer.
    void resendFlagDecidesASecondPost();
    void cleanupTestCase();

private:
    QTemporaryDir m_work;
    StandInProcess m_standIn;
    Platform::FakeNetworkPath m_path;
};

void tst_MethodCatalogue::initTestCase()
{
    QVERIFY(m_work.isValid());
    QVERIFY2(startStandIn(m_standIn, m_work.path(), m_path), qPrintable(m_standIn.errorText()));
}

void tst_MethodCatalogue::everyMethodIsCalledAndRead_data()
{
    // code carries what the request itself reports; the next four columns are the catalogue's
    // claims, and the test requires both to agree.
    QTest::addColumn<Entry>("code");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<bool>("token");
    QTest::addColumn<bool>("resend");
    QTest::addColumn<bool>("itl");
    // Probes run first in the same session; each must finish exactly once before the row's own
    // call.
    QTest::addColumn<QList<Probe>>("before");
    QTest::addColumn<QString>("expected"); // part of what the reply announces; empty: only finished()

    // URL suffixes shared by most rows; the statistics rows post under stats.
    const QString common = u"phone/common"_qs;
    const QString stats = u"phone/stats"_qs;
    // before defaults to no probes; the << order must follow the addColumn order above.
    const auto add = [](const char *name, const Entry &code, const QString &suffix, bool token, bool resend,
                        bool itl, const QString &expected, const QList<Probe> &before = {}) {
        QTest::newRow(name) << code << suffix << token << resend << itl << before << expected;
    };

    // Sign-in, account and customer company.
    add("getToken",
        entry<GetToken>({line<GetTokenReply>("tokenReceived", &GetTokenReply::tokenReceived,
                                             [](const QString &token, const QString &billing) {
                                                 // Only the token's first ten characters are kept,
                                                 // followed by the billing name from the second
                                                 // argument.
                                                 return token.left(10) + QLatin1Char(',') + billing;
                                             })},
                        kAdmin, kAdminPassword, false),
        u"phone/get_token_rpc"_qs, false, true, true, u"demo-token,zel"_qs);
    // The third finished argument is ignored; account and domain are recorded as account@domain.
    add("getSipPassword",
        entry<GetSipPassword>(
            {line<GetSipPasswordReply>("finished", &GetSipPasswordReply::finished,
                                       [](const QString &account, const QString &domain, const QString &) {
                                           return account + QLatin1Char('@') + domain;
                                       })}),
        common, true, true, true, u"74951230101@sip.demo.zel.test"_qs);
    // The reply carries a shared account record; id and name are recorded as id:name.
    add("getAccountInfo",
        entry<GetAccountInfo>({line<GetAccountInfoReply>("finished", &GetAccountInfoReply::finished,
                                                         [](::JsonRpcApi::KovAccountInfoPtr_t info) {
                                                             return info->workplaceId + QLatin1Char(':')
                                                                 + info->name;
                                                         })}),
        common, true, true, true, u"8589934593:Olga Petrova"_qs);
    // Balance and debt share amount as their formatter, since both signals carry a float and a
    // currency.
    add("getAccountBalance",
        entry<GetAccountBalance>({line<BalanceReply>("finished", &BalanceReply::finished, &amount)}), common,
        true, false, true, u"12345.67 RUB"_qs);
    add("getAccountBalance for the debt",
        entry<GetFinancialDebt>(
            {line<GetFinancialDebtReply>("finished", &GetFinancialDebtReply::finished, &amount)}),
        common, true, false, true, u"1500.50 RUB"_qs);
    // Arguments are passed through as given; the row checks auth and login, and the third argument
    // is ignored.
    add("getIMAuth",
        entry<GetIMAuth>(
            {line<GetIMAuthReply>("finished", &GetIMAuthReply::finished,
                                  [](const QString &auth, const QString &login, const QString &) {
                                      return auth + QLatin1Char(',') + login;
                                  })},
            u"global"_qs, u"name"_qs, 1),
        common, true, false, false, u"demo-im-auth,demo-im"_qs);
    // The status flags are printed in decimal, so the row checks the exact value 6.
    add("getCustomerStatus",
        entry<GetCustomerStatus>(
            {line<GetCustomerStatusReply>("finished", &GetCustomerStatusReply::finished,
                                          [](quint32 flags) { return QString::number(flags); })}),
        common, true, true, true, u"finished(6)"_qs);
    // Services arrive as a JSON object; the row only checks that one key appears in its compact
    // text.
    add("getAvailableServicesByToken",
        entry<GetAccountServices>({line<GetAccountServicesReply>(
            "receivedServices", &GetAccountServicesReply::receivedServices, &json)}),
        common, true, false, false, u"call_recording"_qs);
    // The bool is printed as signed or unsigned so the expected text reads plainly.
    add("getClientContractAndTestStatus",
        entry<CheckAccountContractSigned>({line<CheckAccountContractSignedReply>(
            "finished", &CheckAccountContractSignedReply::finished,
            [](bool signedContract) { return signedContract ? u"signed"_qs : u"unsigned"_qs; })}),
        common, true, true, false, u"finished(signed)"_qs);
    // Only the number of payments is checked, not their contents.
    add("getPaymentHistory",
        entry<GetPaymentHistory>({line<GetPaymentHistoryReply>("finished", &GetPaymentHistoryReply::finished,
                                                               [](const ::JsonRpcApi::PaymentList &list) {
                                                                   return QString::number(list.size())
                                                                       + u" payments"_qs;
                                                               })}),
        common, true, false, true, u"finished(3 payments)"_qs);

    // Self-registration.
    add("validateZELBPhoneNumber",
        entry<ValidateRegisterPhoneNumber>(verdicts<ValidateRegisterPhoneNumberReply>(), kPhone), common,
        false, false, false, u"succeeded()"_qs);
    // verdicts makes succeeded the only acceptable signal; a failed signal would make seen differ
    // from the expected text.
    add("sendZELBSMSCheckCode", entry<SendSMSCheckCode>(verdicts<SendSMSCheckCodeReply>(), kPhone), common,
        false, false, false, u"succeeded()"_qs);
    // Phone and SMS code are the same values the registration rows use.
    add("validateZELBSMSCheckCode",
        entry<VerifySMSCheckCode>(verdicts<VerifySMSCheckCodeReply>(), kPhone, u"1234"_qs), common, false,
        false, false, u"succeeded()"_qs);
    // Empty expected: the row passes only if the form error watcher records nothing while the call
    // still finishes once.
    add("validateRegisterZELBCustomer",
        entry<ValidateZELBCustomer>({formError<ValidateZELBCustomerReply>()}, u"New Customer"_qs, kNewLogin,
                                    kNewPassword, kPhone, u"1234"_qs),
        common, false, false, false, QString());
    // finished carries the registration id reg-1 that the follow-up rows below use.
    add("registerZELBCustomerV2",
        entry<RegisterZELBCustomer>(
            {line<RegisterZELBCustomerReply>("finished", &RegisterZELBCustomerReply::finished, &text),
             formError<RegisterZELBCustomerReply>()},
            kNewLogin, kNewPassword, kPhone, u"1234"_qs, u"Start"_qs, QString(), QString()),
        common, false, false, false, u"finished(reg-1)"_qs);
    // No watchers and an empty expected; the prerequisite registration must finish first.
    add("sentCustomerToCRM", entry<AddZELBCustomerToCRM>({}, u"reg-1"_qs), common, false, false, false,
        QString(), {registerNewCustomer()});
    add("addNumberToRegisterZELBCustomer",
        entry<AddNumberToZELBCustomer>({}, u"reg-1"_qs, u"+74951112233"_qs), common, false, false, false,
        QString(), {registerNewCustomer()});
    // Uses the same login and password as the registration, so reg-1 comes back.
    add("getRegisterTokenByLoginPass",
        entry<GetZELBCustomerRegistrationToken>(
            {line<GetZELBCustomerRegistrationTokenReply>(
                "finished", &GetZELBCustomerRegistrationTokenReply::finished, &text)},
            kNewLogin, kNewPassword),
        common, false, true, false, u"finished(reg-1)"_qs, {registerNewCustomer()});
    add("checkRegisterZELBCustomerStatus",
        entry<GetZELBCustomerRegistrationStatus>(
            {line<GetZELBCustomerRegistrationStatusReply>(
                "finished", &GetZELBCustomerRegistrationStatusReply::finished, &text)},
            u"reg-1"_qs),
        common, false, true, false, u"finished(addingVoipNumbers)"_qs, {registerNewCustomer()});
    // Regions are iterated as code/name pairs but printed name/code, joined with ';'.
    add("getCityCodeConformity",
        entry<GetNumberCodesRegions>(
            {line<GetNumberCodesRegionsReply>("finished", &GetNumberCodesRegionsReply::finished,
                                              [](const ::JsonRpcApi::KovNumberCodesRegions &regions) {
                                                  // Each region adds one entry, so an empty answer
                                                  // gives an empty string.
                                                  QStringList entries;
                                                  for (const auto &[code, name] : regions)
                                                      entries << name + QLatin1Char('/') + code;
                                                  return entries.join(QLatin1Char(';'));
                                              })},
            ::JsonRpcApi::DID, u"ru_RU"_qs),
        common, false, false, false, u"Москва/495"_qs);

    // Workplaces and avatars.
    add("getWorkplaceList",
        entry<GetWorkplaceList>(
            {line<GetWorkplaceListReply>("finished", &GetWorkplaceListReply::finished, &contacts)}),
        common, true, true, true, u"9007199254740993:Ivan Orlov"_qs);
    // As in the row above, whose expected text carries kIvan's id digit for digit, ids are
    // compared as text, so precision lost on the way would fail the match.
    add("getWorkplaceList, all",
        entry<GetAllWorkplaceList>(
            {line<GetAllWorkplaceListReply>("finished", &GetAllWorkplaceListReply::finished, &contacts)}),
        common, true, false, true, u"8589934596:Maria Volkova"_qs);
    // The ids go as a list of 64-bit integers; the compact JSON answer must contain the
    // workplace's e-mail.
    add("getWorkplaceDataByAdmin",
        entry<GetWorkplaceDataByAdmin>({line<GetWorkplaceDataByAdminReply>(
                                           "finished", &GetWorkplaceDataByAdminReply::finished, &variants)},
                                       QList<qint64> {kAnna}),
        common, true, false, false, u"anna@demo.zel.test"_qs);
    // Printed as total/used/free, so the answer must hold 8 total, 4 used and 4 free.
    add("getWorkplacesCount",
        entry<GetWorkplacesCounts>({line<GetWorkplacesCountsReply>(
            "finished", &GetWorkplacesCountsReply::finished,
            [](const ::JsonRpcApi::WorkplacesCount_t &c) {
                return u"%1/%2/%3"_qs.arg(c->totalCount).arg(c->usedCount).arg(c->freeCount);
            })}),
        common, true, false, false, u"finished(8/4/4)"_qs);
    // The price signal passes a float by reference, so a lambda adapts it to amount.
    add("getNewWorkplacesPrice",
        entry<GetNewWorkplacePrice>({line<GetNewWorkplacePriceReply>(
            "finished", &GetNewWorkplacePriceReply::finished,
            [](const float &price, const QString &currency) { return amount(price, currency); })}),
        common, true, false, false, u"350.00 RUB"_qs);
    // No watchers; success is only that the call finishes once without errors.
    add("cleanWorkplaces", entry<CleanWorkplaces>({}, QList<qint64> {kMaria}), common, true, false, false,
        QString());
    // Only form errors are watched; the empty expected requires that none arrive.
    add("addWorkplace",
        entry<AddWorkplace>({formError<AddWorkplaceReply>()}, u"new.one@demo.zel.test"_qs, u"Pass-w0rd"_qs,
                            u"New One"_qs, u"Intern"_qs, u"105"_qs, u"+74951230100"_qs),
        common, true, false, false, QString());
    // The id goes as the decimal text of kAnna; the empty QStrings leave those fields unset.
    add("editWorkplace",
        entry<EditWorkplace>({line<EditWorkplaceReply>("finished", &EditWorkplaceReply::finished, &text),
                              formError<EditWorkplaceReply>()},
                             QString::number(kAnna), u"anna@demo.zel.test"_qs, QString(), u"Anna Smirnova"_qs,
                             u"Chief accountant"_qs, u"102"_qs, QString()),
        common, true, false, false, u"finished(edit-1)"_qs);
    // The probe's create-1 matches the workplace the prerequisite adds; the status list must
    // contain "percent":50.
    add("getAddWorkplaceStatus",
        entry<GetAddWorkplaceStatus>(
            {line<GetAddWorkplaceStatusReply>("finished", &GetAddWorkplaceStatusReply::finished, &variants)},
            QStringList {u"create-1"_qs}),
        common, true, false, false, u"\"percent\":50"_qs, {addNewWorkplace()});
    // The bytes are sent as given; the expected prefix "finished(" only requires that finished
    // arrived with its argument recorded.
    add("avatarSet",
        entry<SetAvatar>({line<SetAvatarReply>("finished", &SetAvatarReply::finished, &bytes)},
                         QByteArray("iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAIAAACQd1PeAAAADElEQVR4nGNgYGAAAAAEAAH2"
                                    "FzhVAAAAAElFTkSuQmCC")),
        common, true, false, false, u"finished("_qs);
    // Only the first five bytes of the icon are compared; the second argument is ignored.
    add("avatarGet",
        entry<GetAvatar>({line<GetAvatarReply>(
            "finished", &GetAvatarReply::finished,
            [](const QByteArray &icon, const QByteArray &) { return bytes(icon.left(5)); })}),
        common, true, false, false, u"finished(iVBOR)"_qs);
    add("avatarRemove",
        entry<RemoveAvatar>({line<RemoveAvatarReply>("success", &RemoveAvatarReply::success, &none)}), common,
        true, false, false, u"success()"_qs);
    // Only the hash length is checked: 40 bytes.
    add("avatarCheckBySip",
        entry<GetAvatarHash>(
            {line<GetAvatarHashReply>("finished", &GetAvatarHashReply::finished,
                                      [](const QByteArray &hash) { return QString::number(hash.size()); })},
            kIvan),
        common, true, false, false, u"finished(40)"_qs);
    // Three ids are asked for, and the expected text names only kAnna and kIvan, in that order.
    add("avatarGetList",
        entry<GetAvatarList>({line<GetAvatarListReply>("finished", &GetAvatarListReply::finished,
                                                       [](const AvatarList_t &list) {
                                                           QStringList ids;
                                                           for (const auto &item : list)
                                                               ids << QString::number(item.first);
                                                           return ids.join(QLatin1Char(';'));
                                                       })},
                             WorkplaceIdList_t {kAnna, kIvan, kMaria}),
        common, true, false, false, u"finished(8589934594;9007199254740993)"_qs);
    // Two ids are asked for and only kIvan's comes back in the expected text.
    add("avatarCheckBySipList",
        entry<GetAvatarHashList>({line<GetAvatarHashListReply>("finished", &GetAvatarHashListReply::finished,
                                                               [](const AvatarHashList_t &list) {
                                                                   QStringList ids;
                                                                   for (const auto &item : list)
                                                                       ids << QString::number(item.first);
                                                                   return ids.join(QLatin1Char(';'));
                                                               })},
                                 WorkplaceIdList_t {kIvan, kMaria}),
        common, true, false, false, u"finished(9007199254740993)"_qs);

    // Caller-ID numbers.
    add("getCLINumbersVariants",
        entry<GetDefinedNumbers>({line<GetDefinedNumbersReply>(
            "finished", &GetDefinedNumbersReply::finished,
            [](const QList<QString> &numbers) { return numbers.join(QLatin1Char(';')); })}),
        common, true, true, false, u"+74951230101"_qs);
    // No watchers; the catalogue marks this call resendable.
    add("setCLIAcc", entry<SetDefinedNumber>({}, u"+74951230101"_qs), common, true, true, false, QString());

    // Call statistics.
    add("getAdminCallAnalytics",
        entry<GetAdminCallAnalytics>(
            {line<GetAdminCallAnalyticsReply>("finished", &GetAdminCallAnalyticsReply::finished, &json)},
            QDate(2024, 3, 1), QDate(2024, 3, 7), QString(), QList<QString>(), false),
        stats, true, false, true, u"\"dynamic_day\""_qs);
    // A one-day range with the last flag true; the answer must hold "dynamic_hour" where the
    // week-long admin row holds "dynamic_day".
    add("getWorkplaceCallAnalytics",
        entry<GetWorkplaceCallAnalytics>({line<GetWorkplaceCallAnalyticsReply>(
                                             "finished", &GetWorkplaceCallAnalyticsReply::finished, &json)},
                                         QDate(2024, 3, 1), QDate(2024, 3, 1), QString(), QList<QString>(),
                                         true),
        stats, true, false, true, u"\"dynamic_hour\""_qs);

    // Number choice, call histories and recordings.
    add("getNewSipNumber",
        entry<GetRegionNumbers>({line<GetRegionNumbersReply>("finished", &GetRegionNumbersReply::finished,
                                                             [](const ::JsonRpcApi::KovRegionNumbers &list) {
                                                                 return list.join(QLatin1Char(';'));
                                                             })},
                                u"495"_qs),
        common, false, false, false, u"74951230401;74951230402"_qs);
    // The status enum is printed as its integer value.
    add("getClientABCNumberStatus",
        entry<GetZELBCustomerAbcNumberStatus>({line<GetZELBCustomerAbcNumberStatusReply>(
                                                  "finished", &GetZELBCustomerAbcNumberStatusReply::finished,
                                                  [](::JsonRpcApi::KovClientAbcNumberStatus::Type status) {
                                                      return QString::number(int(status));
                                                  })},
                                              u"reg-1"_qs),
        common, false, true, false, u"finished(2)"_qs, {registerNewCustomer()});
    add("getCallHistoryListWp, the cloud history",
        entry<GetCallHistoryList>(
            {line<GetCallHistoryListReply>("finished", &GetCallHistoryListReply::finished,
                                           &pageSize<CloudCallHistoryItem>)},
            QSharedPointer<CallsHistoryFilter>::create()),
        common, true, false, true, u"finished(60,0)"_qs);
    // The second argument is true here, and this answer has 100 items with more to fetch.
    add("getCallHistoryListAdmin",
        entry<GetCallHistoryListAdmin>(
            {line<GetCallHistoryListAdminReply>("finished", &GetCallHistoryListAdminReply::finished,
                                                &pageSize<RecordsHistoryItem>)},
            QSharedPointer<RecordsHistoryFilter>::create(), true),
        common, true, false, true, u"finished(100,1)"_qs);
    // Same filter type as the admin row, with the second argument false.
    add("getCallHistoryListWp, the workplace's records",
        entry<GetCallHistoryListWp>(
            {line<GetCallHistoryListWpReply>("finished", &GetCallHistoryListWpReply::finished,
                                             &pageSize<RecordsHistoryItem>)},
            QSharedPointer<RecordsHistoryFilter>::create(), false),
        common, true, false, true, u"finished(60,0)"_qs);
    // Only the URL path is compared, so host and query don't matter.
    add("getVoiceRecordItem",
        entry<GetVoiceRecordItem>(
            {line<GetVoiceRecordItemReply>("finished", &GetVoiceRecordItemReply::finished,
                                           [](const QUrl &url) { return url.path(); })},
            u"rec-8589934593-0"_qs),
        common, true, false, true, u"/rec-8589934593-0.mp3"_qs);
    // Two bools and whether the deletion time is valid, printed as 1 or 0.
    add("getVoiceRecordServiceStatus",
        entry<GetVoiceRecordServiceStatus>({line<GetVoiceRecordServiceStatusReply>(
            "finished", &GetVoiceRecordServiceStatusReply::finished,
            [](bool active, bool blocked, const QDateTime &deletion) {
                return u"%1,%2,%3"_qs.arg(active).arg(blocked).arg(deletion.isValid());
            })}),
        common, true, false, true, u"finished(1,0,0)"_qs);

    // Bundles, charges and option remains.
    add("getAvailableBundle",
        entry<GetAvailableBundle>(
            {line<GetAvailableBundleReply>("finished", &GetAvailableBundleReply::finished, &bundleNames)}),
        common, false, false, false, u"finished(Start;Business)"_qs);
    // Same bundle list as for a prospect, but this call needs the token.
    add("getAvailableBundleForCustomer",
        entry<GetAvailableBundleForCustomer>({line<GetAvailableBundleForCustomerReply>(
            "finished", &GetAvailableBundleForCustomerReply::finished, &bundleNames)}),
        common, true, false, false, u"finished(Start;Business)"_qs);
    // Current and next bundle names are printed with an arrow between them.
    add("getCustomerBundle",
        entry<GetCustomerBundle>({line<GetCustomerBundleReply>(
            "finished", &GetCustomerBundleReply::finished,
            [](const Bundle::BundlePtr &current, const Bundle::BundlePtr &next) {
                return current->name() + u" -> "_qs + next->name();
            })}),
        common, true, false, false, u"finished(Business -> Business)"_qs);
    // No watchers; changeBundle, used by the next row, makes the same call.
    add("setCustomerBundle", entry<SetBundleCustomer>({}, u"Start"_qs), common, true, false, false,
        QString());
    // The prerequisite changes the bundle first, so this row restores it.
    add("restoreCustomerBundle", entry<RestoreCustomerBundle>({}), common, true, false, false, QString(),
        {changeBundle()});
    // Number of charges, then the total amount printed as a number.
    add("getCustomerCharges",
        entry<GetCustomerCharges>({line<GetCustomerChargesReply>(
            "finished", &GetCustomerChargesReply::finished,
            [](const Charge::ChargeList &list, const Money &total) {
                return QString::number(list.size()) + u" total "_qs + QString::number(total.amount);
            })}),
        common, true, false, false, u"finished(3 total 3490)"_qs);
    // Signal order is threshold before usage, but the text prints usage over threshold: 640 of
    // 1000 minutes and 97 of 100 messages.
    add("getCustomerOptionsRemains",
        entry<GetCustomerOptionsRemains>({line<GetCustomerOptionsRemainsReply>(
            "finished", &GetCustomerOptionsRemainsReply::finished,
            [](int minutesThreshold, int minutes, int messagesThreshold, int messages) {
                return u"%1/%2 %3/%4"_qs.arg(minutes)
                    .arg(minutesThreshold)
                    .arg(messages)
                    .arg(messagesThreshold);
            })}),
        common, true, false, false, u"finished(640/1000 97/100)"_qs);

    // Service numbers.
    const auto numberList = [] {
        // A fresh watcher list per row; qOverload picks the finished overload that carries the
        // number list.
        return QList<std::function<void(GetNumberListReply *, QStringList *)>> {line<GetNumberListReply>(
            "finished",
            qOverload<const ServicePhoneNumber::ServicePhoneNumberList &>(&GetNumberListReply::finished),
            &numbers)};
    };
    add("getFreeNumberList", entry<GetFreeNumberList>(numberList()), common, true, true, false,
        u"finished(88001230100)"_qs);
    add("getDIDNumberList", entry<GetDidNumberList>(numberList()), common, true, true, false,
        u"finished(+74951230100;+74951230150)"_qs);
    add("getDEFNumberList", entry<GetDefNumberList>(numberList()), common, true, true, false,
        u"finished(+79161230199)"_qs);
    // Arguments are passed through as given; the answer must list two numbers.
    add("getNewNumberListWithPrice",
        entry<GetNewNumberListWithPrice>(
            {line<GetNewNumberListWithPriceReply>("finished", &GetNewNumberListWithPriceReply::finished,
                                                  [](const NewNumber::NewNumberList &list) {
                                                      QStringList entries;
                                                      for (const auto &number : list)
                                                          entries << number->number();
                                                      return entries.join(QLatin1Char(';'));
                                                  })},
            u"495"_qs, 2),
        common, true, false, false, u"finished(+74951230301;+74951230302)"_qs);
    // No watchers; the number matches one the previous row lists.
    add("addAdditionalNumberToCustomer", entry<AddAdditionalNumberToCustomer>({}, u"+74951230301"_qs), common,
        true, false, false, QString());
    // deleteNumber, used by the restore row, deletes the same number.
    add("deleteAdditionalNumberFromCustomer",
        entry<DeleteAdditionalNumberFromCustomer>({}, u"+74951230100"_qs), common, true, false, false,
        QString());
    // The prerequisite deletes the number first, so this row restores it.
    add("restoreAdditionalNumberOnCustomer", entry<RestoreAdditionalNumberOnCustomer>({}, u"+74951230100"_qs),
        common, true, false, false, QString(), {deleteNumber()});

    // Call blacklists.
    add("getBlackListForAllNumbers",
        entry<GetBlackListForAllNumbers>({line<GetBlackListForAllNumbersReply>(
            "finished", &GetBlackListForAllNumbersReply::finished,
            [](const QMap<QString, QList<QString>> &lists) {
                // QMap iterates in key order; a number with no masks prints as key followed by a
                // bare colon.
                QStringList entries;
                for (auto it = lists.begin(); it != lists.end(); ++it)
                    entries << it.key() + QLatin1Char(':') + it.value().join(QLatin1Char(','));
                return entries.join(QLatin1Char(';'));
            })}),
        common, true, false, false, u"finished(+74951230100:+74950000001,8800*;+74951230150:)"_qs);
    // Masks joined with commas, unlike the row above, which joins numbers with ';'.
    add("getBlackListByNumber",
        entry<GetBlackListByNumber>(
            {line<GetBlackListByNumberReply>(
                "finished", &GetBlackListByNumberReply::finished,
                [](const QList<QString> &masks) { return masks.join(QLatin1Char(',')); })},
            u"+74951230100"_qs),
        common, true, false, false, u"finished(+74950000001,8800*)"_qs);
    // Adds one mask to two numbers; only the argument-less finished is watched.
    add("addToBlackListByNumbers",
        entry<AddToBlackListByNumbers>({ownFinished<AddToBlackListByNumbersReply>()}, u"+7916*"_qs,
                                       QStringList {u"+74951230100"_qs, u"+74951230150"_qs}),
        common, true, false, false, u"finished()"_qs);
    // Removes one mask from one number; the catalogue marks this call resendable.
    add("removeFromBlackListByNumber",
        entry<RemoveFromBlackListByNumber>({ownFinished<RemoveFromBlackListByNumberReply>()},
                                           u"+74951230100"_qs, QStringList {u"8800*"_qs}),
        common, true, true, false, u"finished()"_qs);

    // Versions, the e-mail check and the portal.
    add("getVersions",
        entry<GetVersions>({line<GetVersionsReply>("finished", &GetVersionsReply::finished, &text)}),
        u"phone/public"_qs, false, false, false, u"finished(5.25.0.2)"_qs);
    // Success is the validated signal; no arguments are recorded.
    add("validateZELBEmailAddress",
        entry<VerifyEmailAddress>(
            {line<VerifyEmailAddressReply>("validated", &VerifyEmailAddressReply::validated, &none)},
            u"someone.new@example.test"_qs),
        common, false, false, false, u"validated()"_qs);
    add("getPortalAuthedLink",
        entry<GetPortalAuthedLink>(
            {line<GetPortalAuthedLinkReply>("linkReceived", &GetPortalAuthedLinkReply::linkReceived, &text)},
            u"https://my.demo.zel.test/bills"_qs),
        common, true, false, false, u"https://my.demo.zel.test/bills?auth=demo-8589934593"_qs);
}

void tst_MethodCatalogue::everyMethodIsCalledAndRead()
{
    QFETCH(Entry, code);
    QFETCH(QString, suffix);
    QFETCH(bool, token);
    QFETCH(bool, resend);
    QFETCH(bool, itl);
    QFETCH(QList<Probe>, before);
    QFETCH(QString, expected);

    // The request's own metadata must match the catalogue row before any call is made.
    QCOMPARE(code.suffix, suffix);
    QCOMPARE(code.token, token);
    QCOMPARE(code.resend, resend);
    QCOMPARE(code.itl, itl);

    // A fresh session per row, signed in as the demo admin.
    Session session(m_standIn);
    QVERIFY(session.start({}, kAdmin, kAdminPassword, true));
    for (const Probe &step : before) {
        Outcome outcome;
        QStringList seen;
        QVERIFY(session.run(step, &outcome, &seen));
        QCOMPARE(outcome.finished, 1);
    }
    const int earlierPosts = m_standIn.bodiesOf(code.method).size();

    Outcome outcome;
    QStringList seen;
    // run must finish the call exactly once and report no error.
    QVERIFY(session.run(code.probe, &outcome, &seen));
    QCOMPARE(outcome.errors, 0);
    QCOMPARE(outcome.finished, 1);
    // Empty expected: no watcher may record anything; otherwise exactly one line must contain the
    // expected text.
    if (expected.isEmpty())
        QCOMPARE(seen, QStringList());
    else
        QVERIFY2(seen.size() == 1 && seen.constFirst().contains(expected), qPrintable(seen.join(u" | "_qs)));

    const QList<QJsonObject> bodies = m_standIn.bodiesOf(code.method);
    // Exactly one new post: the call must not be sent twice on a good answer.
    QCOMPARE(bodies.size(), earlierPosts + 1);
    // The token's presence in params must match the row's token column.
    QCOMPARE(bodies.constLast().value(u"params"_qs).toObject().contains(u"token"_qs), token);
    const QJsonArray requests = m_standIn.requests();
    QCOMPARE(requests.last().toObject().value(u"path"_qs).toString(), u"/api/"_qs + suffix);
}

void tst_MethodCatalogue::resendFlagDecidesASecondPost_data()
{
    QTest::addColumn<Entry>("code");
    QTest::addColumn<QJsonObject>("answer");
    // Each row gives the method's request and a good answer to send after the dropped posts; the
    // three rows follow the catalogue's resend flags, false first, then two true.
    QTest::newRow("payment history is not sent again")
        << entry<GetPaymentHistory>({}) << result({{u"paymentList"_qs, QJsonArray()}});
    QTest::newRow("customer status is sent again") << entry<GetCustomerStatus>({})
                                                   << result({{u"status"_qs,
                                                               QJsonObject {{u"test"_qs, false},
                                                                            {u"contract"_qs, true},
                                                                            {u"active"_qs, true},
                                                                            {u"block"_qs, false},
                                                                            {u"fin_block"_qs, false}}}});
    QTest::newRow("registration status is sent again")
        << entry<GetZELBCustomerRegistrationStatus>({}, u"reg-1"_qs)
        << result({{u"status"_qs, u"fullDone"_qs}});
}

void tst_MethodCatalogue::resendFlagDecidesASecondPost()
{
    QFETCH(Entry, code);
    QFETCH(QJsonObject, answer);
    // A fresh session per row, so the scripted answers affect only this row's method.
    Session session(m_standIn);
    // The first posts are dropped unanswered, as many as the network layer
    // may retry on its own, so only a resend of the call reaches the answer.
    const QJsonArray answers {QJsonObject {{u"drop"_qs, true}, {u"repeat"_qs, 3}}, answer};
    QVERIFY(session.start({{code.method, answers}}, kAdmin, kAdminPassword, true));
    auto policy = session.api()->resendPolicy();
    // Five posts leave room for the three dropped ones plus the answered fourth.
    policy.maxPosts = 5;
    session.api()->setResendPolicy(policy);

    Outcome outcome;
    QStringList seen;
    QVERIFY(session.run(code.probe, &outcome, &seen));
    // A resendable call must end with the answer, seen on at least a second post.
    if (code.resend) {
        // Failed posts that are sent again are the sender's business; the caller hears the answer.
        QCOMPARE(outcome.errors, 0);
        QCOMPARE(outcome.finished, 1);
        QVERIFY(m_standIn.bodiesOf(code.method).size() >= 2);
    } else {
        // A call that isn't resent must fail once with a no-network error code, which the log
        // shows if the check fails.
        QCOMPARE(outcome.finished, 0);
        QCOMPARE(outcome.errors, 1);
        QVERIFY2(::JsonRpcApi::checkNoNetworkError(outcome.errorCode),
                 qPrintable(QString::number(outcome.errorCode)));
        // At most the three dropped posts, those the network layer may retry on its own.
        QVERIFY(m_standIn.bodiesOf(code.method).size() <= 3);
    }
}

// The bundle rows read the user's language from the settings store.
void tst_MethodCatalogue::cleanupTestCase()
{
    // Runs once, after every row of both tests, so the settings store stays available across them.
    DatabaseThreadService::release();
}

// Runs the tests with a QCoreApplication, with no GUI needed.
QTEST_GUILESS_MAIN(tst_MethodCatalogue)
#include "tst_methodcatalogue.moc"

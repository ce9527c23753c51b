// Every reply reader against answers in the operator's shape, member by
// member as the replies' descriptions give them, and against the answers a
// failing or hostile server gives instead: a result of the wrong JSON type
// (null, a number, a text, an array for an object or an object for an
// array) and a result without any of its members. A wrong type always ends
// the call with one error of code -1 and nothing read; an empty result gives
// what the reader makes of missing members, an error where nothing can be
// read from it.
#include "accountrequests.h"
#include "avatarrequests.h"
#include "blacklistrequests.h"
#include "bundlerequests.h"
#include "callanalyticsrequests.h"
#include "callhistoryrequests.h"
#include "chargerequests.h"
#include "customerrequests.h"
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
#include <QTemporaryDir>

using namespace JsonRpcApi::v2;
using namespace WebApiTest;

namespace {

// One reader: its method, a call of it, the operator's answer and what the
// reader makes of it, and what it makes of a result without members.
struct Reader
{
    // The JSON-RPC method name; text after a first space only tells rows apart, since both data
    // functions send just the first word, so "getAccountBalance for the debt" still calls
    // getAccountBalance.
    QString method;
    // The call to make, together with the reply signals it records as lines such as
    // "finished(T2,itl)".
    Probe probe;
    // Sent as the value of "result". Whether it is an array or an object decides the shape of the
    // empty result and of the "other kind" used in the wrong-type rows.
    QJsonValue answer;
    // The lines the call records for the operator's answer, in order; an empty list means the call
    // is expected to record none.
    QStringList read;
    // The lines expected when every member is missing; empty where the empty result ends in
    // emptyError instead, or where the reply has no result signal to record.
    QStringList readOfEmpty;
    // Non-zero: the empty result ends the call with the base error of this code.
    int emptyError = 0;
};

QString none()
{
    return {};
}

// Formats a single text argument unchanged, so a token "reg-7" is recorded as "finished(reg-7)".
QString text(const QString &value)
{
    return value;
}

// Turns byte arrays such as avatar hashes into text by Latin-1, one character per byte, so they
// can be compared with the expected lines.
QString bytes(const QByteArray &value)
{
    return QString::fromLatin1(value);
}

// Spells booleans out as "true" or "false" so that a flag shows up in the expected lines as a
// word.
QString flag(bool value)
{
    return value ? u"true"_qs : u"false"_qs;
}

// Two decimals and the currency after a space, so an answer of 350 becomes "350.00 RUB". The float
// is widened to double before it is formatted.
QString amount(float value, const QString &currency)
{
    return QString::number(double(value), 'f', 2) + QLatin1Char(' ') + currency;
}

// The same format for Money, with the currency turned into text by Money. The empty charges row
// expects that text to be empty, as in "finished( total 0.00 )".
QString money(const Money &value)
{
    return QString::number(value.amount, 'f', 2) + QLatin1Char(' ') + Money::currencyToString(value.currency);
}

// Joins with ';', so an empty list gives an empty string and the recorded line reads "finished()".
QString joined(const QList<QString> &list)
{
    return list.join(QLatin1Char(';'));
}

// Renders the maps through a JSON array in compact form, so the expected line can be written as
// JSON, such as [{"wp_id":8589934594,"wp_login":"anna"}].
QString variants(const QList<QVariant> &list)
{
    return compact(QJsonArray::fromVariantList(list));
}

// Each contact becomes workplaceId:name:dialId; the workplace id is joined as text, so its digits
// must match the answer exactly.
QString contacts(const ::JsonRpcApi::KovContactContainerPtr_t &list)
{
    QStringList entries;
    for (const auto &contact : list)
        entries << contact->workplaceId + QLatin1Char(':') + contact->name + QLatin1Char(':')
                + contact->dialId;
    return joined(entries);
}

// Writes each pair code first, e.g. "495=Moscow", although the answer maps names to codes.
QString regions(const ::JsonRpcApi::KovNumberCodesRegions &list)
{
    QStringList entries;
    for (const auto &[code, name] : list)
        entries << code + QLatin1Char('=') + name;
    return joined(entries);
}

// Only the bundle names are compared; the prices and products in the answers are there so that the
// whole bundle can be read.
QString bundleNames(const Bundle::BundleList &bundles)
{
    QStringList names;
    for (const auto &bundle : bundles)
        names << bundle->name();
    return joined(names);
}

// Records the page size and whether more can be fetched, not the items themselves: two call
// records give "2,false".
template<typename Item> QString page(const QList<QSharedPointer<Item>> &items, bool canFetchMore)
{
    return u"%1,%2"_qs.arg(items.size()).arg(flag(canFetchMore));
}

// Builds {"price":{"value":..,"currency":..}}. Callers nest it directly, or take .value("price")
// when the price object has to sit under another key together with a periodicity.
QJsonObject price(double value, const QString &currency = u"RUB"_qs)
{
    return {{u"price"_qs, QJsonObject {{u"value"_qs, value}, {u"currency"_qs, currency}}}};
}

// A full bundle in the answer's shape, with its title equal to its name. Only the name reaches the
// expected lines, through bundleNames or the current and next bundle names.
QJsonObject bundle(const QString &name)
{
    return {{u"name"_qs, name},
            {u"title"_qs, name},
            {u"description"_qs, u"A bundle"_qs},
            {u"transfer"_qs, true},
            {u"archive"_qs, false},
            {u"price"_qs,
             QJsonObject {{u"initial_payment"_qs, price(0)},
                          {u"license_fee"_qs,
                           QJsonObject {{u"price"_qs, price(990).value(u"price"_qs)},
                                        {u"periodicity"_qs, u"monthly"_qs}}},
                          {u"mgp"_qs, price(0)}}},
            {u"products"_qs,
             QJsonObject {
                 {u"vpbx"_qs,
                  QJsonObject {{u"include"_qs,
                                QJsonObject {{u"workplace"_qs, QJsonObject {{u"value"_qs, u"3"_qs}}}}}}}}},
            {u"params"_qs,
             QJsonObject {{u"discount_plan"_qs, QJsonObject {{u"free_out_minutes_count"_qs, u"300"_qs}}}}}};
}

// A service number as the list gives it, with a null delete_timestamp and one user object. Only
// number and ctype are read back by the getDIDNumberList formatter.
QJsonObject serviceNumber(const QString &number, const QString &kind)
{
    return {
        {u"number"_qs, number},
        {u"ctype"_qs, kind},
        {u"status"_qs, u"active"_qs},
        {u"name"_qs, u"Main office"_qs},
        {u"description"_qs, u"Reception"_qs},
        {u"delete_timestamp"_qs, QJsonValue::Null},
        {u"objects"_qs, QJsonArray {QJsonObject {{u"id"_qs, u"8589934593"_qs}, {u"type"_qs, u"user"_qs}}}},
        {u"license_fee"_qs, price(500)}};
}

// A number on offer; its initial_payment of 1000 shows up in the expected line as "1000.00 RUB".
QJsonObject offer(const QString &number)
{
    return {{u"number"_qs, number},
            {u"type"_qs, u"DID"_qs},
            {u"initial_payment"_qs, price(1000)},
            {u"license_fee"_qs, price(500)},
            {u"mgp"_qs, price(0)}};
}

// A call-history record. The id gives each record its own recording and session ids, so two
// records in one answer differ.
QJsonObject callRecord(const QString &id)
{
    return {{u"direction"_qs, u"out"_qs},
            {u"service"_qs, u"voice_call"_qs},
            {u"cli"_qs, u"+74951230101"_qs},
            {u"cld"_qs, u"+79165550001"_qs},
            {u"used_quantity"_qs, 42},
            {u"start_time"_qs, u"2024-03-01 09:05:00"_qs},
            {u"voice_record"_qs, QJsonArray {QJsonObject {{u"record_h323_conf_id"_qs, u"rec-"_qs + id}}}},
            {u"call_session_id"_qs, u"call-"_qs + id},
            {u"status"_qs, u"answered"_qs}};
}

// Records both verdict signals, so a row expecting only "succeeded()" also fails if "failed()"
// fires as well.
template<typename Reply> auto verdicts()
{
    return QList<std::function<void(Reply *, QStringList *)>> {
        line<Reply>("succeeded", &Reply::succeeded, &none), line<Reply>("failed", &Reply::failed, &none)};
}

template<typename Reply> auto formErrors()
{
    return line<Reply>("error", qOverload<int, const QMap<QString, QString> &>(&Reply::error),
                       [](int code, const QMap<QString, QString> &fields) {
                           return QString::number(code) + QLatin1Char(',')
                               + fields.keys().join(QLatin1Char(' '));
                       });
}

// Records the reply's own error signal as code,message; only the blacklist addition uses it, and
// its empty row expects "error(1,Unsuccessful response)".
template<typename Reply> auto ownError()
{
    return line<Reply>(
        "error", qOverload<int, const QString &>(&Reply::error),
        [](int code, const QString &message) { return QString::number(code) + QLatin1Char(',') + message; });
}

// Builds the table for both data functions. Entries with five members leave emptyError at 0, so
// their empty result is judged by readOfEmpty alone.
QList<Reader> readers()
{
    QList<Reader> all;

    // Sign-in and the account.
    all.append({u"getToken"_qs,
                ProbeOf<GetToken, QString, QString, bool>::make(
                    {line<GetTokenReply>("tokenReceived", &GetTokenReply::tokenReceived,
                                         [](const QString &token, const QString &location) {
                                             // Both token and location must arrive. runRow answers
                                             // the sign-in with T1, so seeing T2 proves the row's
                                             // own answer was read.
                                             return token + QLatin1Char(',') + location;
                                         })},
                    u"alice"_qs, u"s3cret-pass"_qs, false),
                QJsonObject {{u"token"_qs, u"T2"_qs}, {u"location"_qs, u"itl"_qs}},
                {u"tokenReceived(T2,itl)"_qs},
                {},
                ::JsonRpcApi::ErrorCode::ProtocolError});
    // The formatter joins account and domain again with '@', so the expected line matches the
    // sip_id exactly as it was sent.
    all.append({u"getSipPassword"_qs,
                ProbeOf<GetSipPassword>::make({line<GetSipPasswordReply>(
                    "finished", &GetSipPasswordReply::finished,
                    [](const QString &account, const QString &domain, const QString &password) {
                        return account + QLatin1Char('@') + domain + QLatin1Char(',') + password;
                    })}),
                QJsonObject {{u"sip_id"_qs, u"74951230101@sip.example.test"_qs}, {u"password"_qs, u"pw"_qs}},
                {u"finished(74951230101@sip.example.test,pw)"_qs},
                {},
                ::JsonRpcApi::ErrorCode::ProtocolError});
    // The enums are recorded as integers: user_type admin reads as 0 and customer_type juridical
    // as 2. The creation date "2021-03-04 09:30:00" comes back in ISO form with a 'T', and the
    // workplace id, which is above 2^32, comes back as text.
    all.append({u"getAccountInfo"_qs,
                ProbeOf<GetAccountInfo>::make({line<GetAccountInfoReply>(
                    "finished", &GetAccountInfoReply::finished,
                    [](::JsonRpcApi::KovAccountInfoPtr_t info) {
                        return u"%1,%2,%3,%4,%5"_qs.arg(int(info->accountType))
                            .arg(int(info->customerType))
                            .arg(info->name, info->workplaceId, info->creationDate.toString(Qt::ISODate));
                    })}),
                QJsonObject {{u"accountInfo"_qs,
                              QJsonObject {{u"user_type"_qs, u"admin"_qs},
                                           {u"customer_type"_qs, u"juridical"_qs},
                                           {u"name"_qs, u"Olga Petrova"_qs},
                                           {u"cli_number"_qs, u"+74951230100"_qs},
                                           {u"phone_number"_qs, u"+74951230101"_qs},
                                           {u"dial_id"_qs, u"101"_qs},
                                           {u"position"_qs, u"Director"_qs},
                                           {u"personal_account"_qs, u"DEMO-000451"_qs},
                                           {u"personal_account_status"_qs, u"active"_qs},
                                           {u"workplace_id"_qs, qint64(8589934593)},
                                           {u"scheme_type"_qs, u"prepaid"_qs},
                                           {u"sip_number"_qs, u"74951230101"_qs},
                                           {u"softphone_number"_qs, u"74951230201"_qs},
                                           {u"fmc_number"_qs, u"+79161230101"_qs},
                                           {u"creation_date"_qs, u"2021-03-04 09:30:00"_qs}}}},
                {u"finished(0,2,Olga Petrova,8589934593,2021-03-04T09:30:00)"_qs},
                {},
                ::JsonRpcApi::ErrorCode::ProtocolError});
    // The balance arrives as the text "12345.67" and is formatted back with two decimals.
    all.append(
        {u"getAccountBalance"_qs,
         ProbeOf<GetAccountBalance>::make({line<BalanceReply>("finished", &BalanceReply::finished, &amount)}),
         QJsonObject {{u"balance"_qs, u"12345.67"_qs}, {u"currency"_qs, u"RUB"_qs}},
         {u"finished(12345.67 RUB)"_qs},
         {},
         ::JsonRpcApi::ErrorCode::ProtocolError});
    // The password argument is left out of the line. The empty result gives empty strings, not an
    // error.
    all.append(
        {u"getIMAuth"_qs,
         ProbeOf<GetIMAuth, QString, QString, int>::make(
             {line<GetIMAuthReply>("finished", &GetIMAuthReply::finished,
                                   [](const QString &auth, const QString &login, const QString &) {
                                       return auth + QLatin1Char(',') + login;
                                   })},
             u"g"_qs, u"n"_qs, 1),
         QJsonObject {{u"authString"_qs, u"a1"_qs}, {u"login"_qs, u"im"_qs}, {u"password"_qs, u"p"_qs}},
         {u"finished(a1,im)"_qs},
         {u"finished(,)"_qs}});

    // The customer company.
    all.append({u"getCustomerStatus"_qs,
                ProbeOf<GetCustomerStatus>::make(
                    {line<GetCustomerStatusReply>("finished", &GetCustomerStatusReply::finished,
                                                  [](quint32 flags) { return QString::number(flags); })}),
                QJsonObject {{u"status"_qs,
                              QJsonObject {{u"test"_qs, false},
                                           {u"contract"_qs, true},
                                           {u"active"_qs, true},
                                           {u"block"_qs, false},
                                           {u"fin_block"_qs, true}}}},
                {u"finished(22)"_qs},
                {},
                ::JsonRpcApi::ErrorCode::ProtocolError});
    // The whole result object is handed on with its "services" wrapper, and an empty result gives
    // "{}" rather than an error.
    all.append({u"getAvailableServicesByToken"_qs,
                ProbeOf<GetAccountServices>::make({line<GetAccountServicesReply>(
                    "receivedServices", &GetAccountServicesReply::receivedServices,
                    [](const QJsonObject &services) { return compact(services); })}),
                QJsonObject {{u"services"_qs, QJsonObject {{u"call_recording"_qs, true}}}},
                {u"receivedServices({\"services\":{\"call_recording\":true}})"_qs},
                {u"receivedServices({})"_qs}});
    // The same method name as the balance row, but this reply reads need_pay; "1500.50" keeps its
    // trailing zero through the two-decimal format.
    all.append({u"getAccountBalance for the debt"_qs,
                ProbeOf<GetFinancialDebt>::make(
                    {line<GetFinancialDebtReply>("finished", &GetFinancialDebtReply::finished, &amount)}),
                QJsonObject {{u"need_pay"_qs, u"1500.50"_qs}, {u"currency"_qs, u"RUB"_qs}},
                {u"finished(1500.50 RUB)"_qs},
                {},
                ::JsonRpcApi::ErrorCode::ProtocolError});
    // payment_date is in milliseconds: 1609459200000 is 2021-01-01T00:00:00Z, and 3600000 more is
    // 01:00. The amount is printed by QString::number, so 2500.5 stays "2500.5".
    all.append({u"getPaymentHistory"_qs,
                ProbeOf<GetPaymentHistory>::make({line<GetPaymentHistoryReply>(
                    "finished", &GetPaymentHistoryReply::finished,
                    [](const ::JsonRpcApi::PaymentList &list) {
                        // One entry per payment in list order, converted to UTC so the expected
                        // times do not depend on the local zone.
                        QStringList entries;
                        for (const auto &payment : list)
                            entries << QString::number(payment->amount()) + QLatin1Char('@')
                                    + payment->dateTime().toUTC().toString(Qt::ISODate);
                        return joined(entries);
                    })}),
                QJsonObject {
                    {u"paymentList"_qs,
                     QJsonArray {
                         QJsonObject {{u"amount"_qs, 5000}, {u"payment_date"_qs, qint64(1609459200000)}},
                         QJsonObject {{u"amount"_qs, 2500.5}, {u"payment_date"_qs, qint64(1609462800000)}}}}},
                {u"finished(5000@2021-01-01T00:00:00Z;2500.5@2021-01-01T01:00:00Z)"_qs},
                {u"finished()"_qs}});
    // isContractSigned is sent as the number 1 and read as true; if it is missing it reads as
    // false, not as an error.
    all.append({u"getClientContractAndTestStatus"_qs,
                ProbeOf<CheckAccountContractSigned>::make({line<CheckAccountContractSignedReply>(
                    "finished", &CheckAccountContractSignedReply::finished, &flag)}),
                QJsonObject {{u"isContractSigned"_qs, 1}},
                {u"finished(true)"_qs},
                {u"finished(false)"_qs}});

    // Self-registration and the number choice.
    all.append({u"validateZELBPhoneNumber"_qs,
                ProbeOf<ValidateRegisterPhoneNumber, QString>::make(
                    verdicts<ValidateRegisterPhoneNumberReply>(), u"+79161234567"_qs),
                QJsonObject {{u"success"_qs, true}},
                {u"succeeded()"_qs},
                {},
                ::JsonRpcApi::ErrorCode::ProtocolError});
    // The SMS check is judged by the verdict signals. An empty result records no verdict and ends
    // in a ProtocolError.
    all.append(
        {u"sendZELBSMSCheckCode"_qs,
         ProbeOf<SendSMSCheckCode, QString>::make(verdicts<SendSMSCheckCodeReply>(), u"+79161234567"_qs),
         QJsonObject {{u"success"_qs, true}},
         {u"succeeded()"_qs},
         {},
         ::JsonRpcApi::ErrorCode::ProtocolError});
    // Seven text arguments, the last two empty; only the registration token comes back.
    all.append(
        {u"registerZELBCustomerV2"_qs,
         ProbeOf<RegisterZELBCustomer, QString, QString, QString, QString, QString, QString, QString>::make(
             {line<RegisterZELBCustomerReply>("finished", &RegisterZELBCustomerReply::finished, &text)},
             u"new@example.test"_qs, u"Str0ng-pass"_qs, u"+79161234567"_qs, u"1234"_qs, u"Start"_qs,
             QString(), QString()),
         QJsonObject {{u"registerToken"_qs, u"reg-7"_qs}},
         {u"finished(reg-7)"_qs},
         // The token is handed on as it came; the registration actions refuse an empty one.
         {u"finished()"_qs}});
    // The status text is handed on as it came.
    all.append({u"checkRegisterZELBCustomerStatus"_qs,
                ProbeOf<GetZELBCustomerRegistrationStatus, QString>::make(
                    {line<GetZELBCustomerRegistrationStatusReply>(
                        "finished", &GetZELBCustomerRegistrationStatusReply::finished, &text)},
                    u"reg-7"_qs),
                QJsonObject {{u"status"_qs, u"fullDone"_qs}},
                {u"finished(fullDone)"_qs},
                {u"finished()"_qs}});
    // The regions by name, each with its code as the value.
    all.append(
        {u"getCityCodeConformity"_qs,
         ProbeOf<GetNumberCodesRegions, ::JsonRpcApi::NumberTypeCode, QString>::make(
             {line<GetNumberCodesRegionsReply>("finished", &GetNumberCodesRegionsReply::finished, &regions)},
             ::JsonRpcApi::DID, u"en"_qs),
         QJsonObject {{u"Saint Petersburg"_qs, u"812"_qs}, {u"Moscow"_qs, u"495"_qs}},
         {u"finished(495=Moscow;812=Saint Petersburg)"_qs},
         {u"finished()"_qs}});
    // Only the number of each number_list entry is kept, in the order of the array.
    all.append(
        {u"getNewSipNumber"_qs,
         ProbeOf<GetRegionNumbers, QString>::make(
             {line<GetRegionNumbersReply>("finished", &GetRegionNumbersReply::finished, &joined)}, u"495"_qs),
         QJsonObject {
             {u"number_list"_qs,
              QJsonArray {QJsonObject {{u"number"_qs, u"74951230401"_qs}, {u"type"_qs, u"DID"_qs}},
                          QJsonObject {{u"number"_qs, u"74951230402"_qs}, {u"type"_qs, u"DID"_qs}}}}},
         {u"finished(74951230401;74951230402)"_qs},
         {u"finished()"_qs}});
    // The status text becomes an enum, recorded as an integer: the row expects 1 for "buying" and
    // 0 when the status is missing.
    all.append({u"getClientABCNumberStatus"_qs,
                ProbeOf<GetZELBCustomerAbcNumberStatus, QString>::make(
                    {line<GetZELBCustomerAbcNumberStatusReply>(
                        "finished", &GetZELBCustomerAbcNumberStatusReply::finished,
                        [](::JsonRpcApi::KovClientAbcNumberStatus::Type status) {
                            // The enum is recorded as its integer so that the expected line does
                            // not depend on the enum's names.
                            return QString::number(int(status));
                        })},
                    u"reg-7"_qs),
                QJsonObject {{u"status"_qs, u"buying"_qs}},
                {u"finished(1)"_qs},
                {u"finished(0)"_qs}});
    // The variants come through verbatim, "default_zel" included, in array order.
    all.append({u"getCLINumbersVariants"_qs,
                ProbeOf<GetDefinedNumbers>::make(
                    {line<GetDefinedNumbersReply>("finished", &GetDefinedNumbersReply::finished, &joined)}),
                QJsonObject {{u"cliVariants"_qs, QJsonArray {u"default_zel"_qs, u"+74951230100"_qs}}},
                {u"finished(default_zel;+74951230100)"_qs},
                {u"finished()"_qs}});
    // No signal lines are recorded; success is judged by the outcome alone. An empty result must
    // still end in a ProtocolError.
    all.append({u"setCLIAcc"_qs,
                ProbeOf<SetDefinedNumber, QString>::make({}, u"+74951230100"_qs),
                QJsonObject {{u"success"_qs, true}},
                {},
                {},
                ::JsonRpcApi::ErrorCode::ProtocolError});

    // Workplaces and avatars.
    all.append({u"getWorkplaceList"_qs,
                ProbeOf<GetWorkplaceList>::make(
                    {line<GetWorkplaceListReply>("finished", &GetWorkplaceListReply::finished, &contacts)}),
                QJsonObject {{u"records_list"_qs,
                              QJsonArray {QJsonObject {{u"workplace_id"_qs, qint64(9007199254740993)},
                                                       {u"phone_number"_qs, u"+74951230103"_qs},
                                                       {u"phone_type"_qs, u"work"_qs},
                                                       {u"name"_qs, u"Ivan Orlov"_qs},
                                                       {u"dial_id"_qs, u"103"_qs},
                                                       {u"position"_qs, u"Sales manager"_qs},
                                                       {u"creating_percent"_qs, 100},
                                                       {u"aname_id"_qs, 3},
                                                       {u"login"_qs, u"ivan.orlov"_qs},
                                                       {u"sip_number"_qs, u"74951230103"_qs},
                                                       {u"softphone_number"_qs, u"74951230203"_qs},
                                                       {u"fmc_number"_qs, u"+79161230103"_qs}}}}},
                {u"finished(9007199254740993:Ivan Orlov:103)"_qs},
                {},
                ::JsonRpcApi::ErrorCode::ProtocolError});
    // The entries are handed on as variants; the compact rendering shows that wp_id keeps its
    // 64-bit value.
    all.append({u"getWorkplaceDataByAdmin"_qs,
                ProbeOf<GetWorkplaceDataByAdmin, QList<qint64>>::make(
                    {line<GetWorkplaceDataByAdminReply>("finished", &GetWorkplaceDataByAdminReply::finished,
                                                        &variants)},
                    QList<qint64> {qint64(8589934594)}),
                QJsonObject {{u"wpdata_list"_qs,
                              QJsonArray {QJsonObject {{u"wp_id"_qs, qint64(8589934594)},
                                                       {u"wp_login"_qs, u"anna"_qs}}}}},
                {u"finished([{\"wp_id\":8589934594,\"wp_login\":\"anna\"}])"_qs},
                {u"finished([])"_qs}});
    // Totals, used and free are recorded as total/used/free. An empty result ends in a
    // ProtocolError rather than giving zeros.
    all.append({u"getWorkplacesCount"_qs,
                ProbeOf<GetWorkplacesCounts>::make({line<GetWorkplacesCountsReply>(
                    "finished", &GetWorkplacesCountsReply::finished,
                    [](const ::JsonRpcApi::WorkplacesCount_t &c) {
                        return u"%1/%2/%3"_qs.arg(c->totalCount).arg(c->usedCount).arg(c->freeCount);
                    })}),
                QJsonObject {{u"workplace_count"_qs, 8},
                             {u"workplace_used_count"_qs, 4},
                             {u"workplace_free_count"_qs, 4}},
                {u"finished(8/4/4)"_qs},
                {},
                ::JsonRpcApi::ErrorCode::ProtocolError});
    // An integer price of 350 is formatted as "350.00 RUB".
    all.append({u"getNewWorkplacesPrice"_qs,
                ProbeOf<GetNewWorkplacePrice>::make({line<GetNewWorkplacePriceReply>(
                    "finished", &GetNewWorkplacePriceReply::finished,
                    [](const float &value, const QString &currency) { return amount(value, currency); })}),
                QJsonObject {{u"price"_qs, 350}, {u"currency"_qs, u"RUB"_qs}},
                {u"finished(350.00 RUB)"_qs},
                {},
                ::JsonRpcApi::ErrorCode::ProtocolError});
    // Each status entry is handed on whole; with no status_list the line holds an empty array.
    all.append(
        {u"getAddWorkplaceStatus"_qs,
         ProbeOf<GetAddWorkplaceStatus, QStringList>::make(
             {line<GetAddWorkplaceStatusReply>("finished", &GetAddWorkplaceStatusReply::finished, &variants)},
             QStringList {u"create-1"_qs}),
         QJsonObject {
             {u"status_list"_qs,
              QJsonArray {QJsonObject {{u"creating_token"_qs, u"create-1"_qs}, {u"percent"_qs, 50}}}}},
         {u"finished([{\"creating_token\":\"create-1\",\"percent\":50}])"_qs},
         {u"finished([])"_qs}});
    // The encoded avatar is handed on as bytes without decoding: "iVBOR" is recorded as "iVBOR".
    // An empty result gives two empty arrays.
    all.append({u"avatarGet"_qs,
                ProbeOf<GetAvatar>::make(
                    {line<GetAvatarReply>("finished", &GetAvatarReply::finished,
                                          [](const QByteArray &icon, const QByteArray &hash) {
                                              return bytes(icon) + QLatin1Char(',') + bytes(hash);
                                          })}),
                QJsonObject {{u"avatarEncoded"_qs, u"iVBOR"_qs}, {u"avatarHash"_qs, u"h1"_qs}},
                {u"finished(iVBOR,h1)"_qs},
                {u"finished(,)"_qs}});
    // The ids arrive as object keys in text. The expected order, 10 before 9, is the text order in
    // which QJsonObject keeps its keys.
    all.append(
        {u"avatarCheckBySipList"_qs,
         ProbeOf<GetAvatarHashList, WorkplaceIdList_t>::make(
             {line<GetAvatarHashListReply>("finished", &GetAvatarHashListReply::finished,
                                           [](const AvatarHashList_t &list) {
                                               // Each id is recorded as a number, so a key that did
                                               // not parse would show up here as a different id.
                                               QStringList entries;
                                               for (const auto &[id, hash] : list)
                                                   entries << QString::number(id) + QLatin1Char(':')
                                                           + bytes(hash);
                                               return joined(entries);
                                           })},
             WorkplaceIdList_t {10, 9}),
         QJsonObject {{u"avatar_check_list"_qs, QJsonObject {{u"10"_qs, u"h10"_qs}, {u"9"_qs, u"h9"_qs}}}},
         {u"finished(10:h10;9:h9)"_qs},
         {u"finished()"_qs}});
    // Only the success signal is recorded; an empty result records nothing and ends in a
    // ProtocolError.
    all.append({u"avatarRemove"_qs,
                ProbeOf<RemoveAvatar>::make(
                    {line<RemoveAvatarReply>("success", &RemoveAvatarReply::success, &none)}),
                QJsonObject {{u"success"_qs, true}},
                {u"success()"_qs},
                {},
                ::JsonRpcApi::ErrorCode::ProtocolError});

    // Call statistics, histories and recordings.
    all.append(
        {u"getAdminCallAnalytics"_qs,
         ProbeOf<GetAdminCallAnalytics, QDate, QDate, QString, QList<QString>, bool>::make(
             {line<GetAdminCallAnalyticsReply>("finished", &GetAdminCallAnalyticsReply::finished,
                                               [](const QJsonObject &report) { return compact(report); })},
             QDate(2024, 3, 1), QDate(2024, 3, 7), QString(), QList<QString>(), false),
         QJsonObject {{u"total"_qs, QJsonObject {{u"counts"_qs, QJsonObject {{u"outgoing"_qs, 3}}}}}},
         {u"finished({\"total\":{\"counts\":{\"outgoing\":3}}})"_qs},
         {u"finished({})"_qs}});
    // Called with a default filter and false. The two records give "2,false", and no records give
    // "0,false" rather than an error.
    all.append(
        {u"getCallHistoryListAdmin"_qs,
         ProbeOf<GetCallHistoryListAdmin, QSharedPointer<RecordsHistoryFilter>, bool>::make(
             {line<GetCallHistoryListAdminReply>("finished", &GetCallHistoryListAdminReply::finished,
                                                 &page<RecordsHistoryItem>)},
             QSharedPointer<RecordsHistoryFilter>::create(), false),
         QJsonObject {{u"serviceHistoryRecords"_qs, QJsonArray {callRecord(u"1"_qs), callRecord(u"2"_qs)}}},
         {u"finished(2,false)"_qs},
         {u"finished(0,false)"_qs}});
    // The same page formatter for the per-workplace history; one record gives "1,false".
    all.append({u"getCallHistoryListWp"_qs,
                ProbeOf<GetCallHistoryList, QSharedPointer<CallsHistoryFilter>>::make(
                    {line<GetCallHistoryListReply>("finished", &GetCallHistoryListReply::finished,
                                                   &page<CloudCallHistoryItem>)},
                    QSharedPointer<CallsHistoryFilter>::create()),
                QJsonObject {{u"serviceHistoryRecords"_qs, QJsonArray {callRecord(u"1"_qs)}}},
                {u"finished(1,false)"_qs},
                {u"finished(0,false)"_qs}});
    // The uri member is an array; its single URL is handed on as a QUrl. Without it the call ends
    // in a ProtocolError.
    all.append({u"getVoiceRecordItem"_qs,
                ProbeOf<GetVoiceRecordItem, QString>::make(
                    {line<GetVoiceRecordItemReply>("finished", &GetVoiceRecordItemReply::finished,
                                                   [](const QUrl &url) { return url.toString(); })},
                    u"rec-1"_qs),
                QJsonObject {{u"uri"_qs, QJsonArray {u"https://records.example.test/rec-1.mp3"_qs}}},
                {u"finished(https://records.example.test/rec-1.mp3)"_qs},
                {},
                ::JsonRpcApi::ErrorCode::ProtocolError});
    // A null deleteTimestamp gives an invalid date-time, which is recorded as false; a missing
    // status gives false for all three flags.
    all.append({u"getVoiceRecordServiceStatus"_qs,
                ProbeOf<GetVoiceRecordServiceStatus>::make({line<GetVoiceRecordServiceStatusReply>(
                    "finished", &GetVoiceRecordServiceStatusReply::finished,
                    [](bool active, bool blocked, const QDateTime &deletion) {
                        // Only the validity of the deletion date is recorded, not its value.
                        return u"%1,%2,%3"_qs.arg(flag(active), flag(blocked), flag(deletion.isValid()));
                    })}),
                QJsonObject {{u"status"_qs,
                              QJsonObject {{u"isActive"_qs, true},
                                           {u"isBlocked"_qs, false},
                                           {u"deleteTimestamp"_qs, QJsonValue::Null}}}},
                {u"finished(true,false,false)"_qs},
                {u"finished(false,false,false)"_qs}});

    // Bundles, charges and option remains.
    all.append({u"getAvailableBundleForCustomer"_qs,
                ProbeOf<GetAvailableBundleForCustomer>::make({line<GetAvailableBundleForCustomerReply>(
                    "finished", &GetAvailableBundleForCustomerReply::finished, &bundleNames)}),
                QJsonObject {
                    {u"digest"_qs, QJsonObject {{u"en_US"_qs, QJsonObject {{u"vpbx"_qs, u"Workplaces"_qs}}}}},
                    {u"bundleList"_qs, QJsonArray {bundle(u"Start"_qs), bundle(u"Business"_qs)}}},
                {u"finished(Start;Business)"_qs},
                {u"finished()"_qs}});
    // Both bundles must be present; with an empty result the call ends in a ProtocolError and no
    // line is recorded.
    all.append({u"getCustomerBundle"_qs,
                ProbeOf<GetCustomerBundle>::make({line<GetCustomerBundleReply>(
                    "finished", &GetCustomerBundleReply::finished,
                    [](const Bundle::BundlePtr &current, const Bundle::BundlePtr &next) {
                        // The line shows which bundle was read as current and which as next, so
                        // swapping them fails the row.
                        return current->name() + u" -> "_qs + next->name();
                    })}),
                QJsonObject {{u"digest"_qs, QJsonObject()},
                             {u"currentBundle"_qs, bundle(u"Business"_qs)},
                             {u"nextBundle"_qs, bundle(u"Start"_qs)},
                             {u"changeTimestamp"_qs, qint64(1735689600)}},
                {u"finished(Business -> Start)"_qs},
                {},
                ::JsonRpcApi::ErrorCode::ProtocolError});
    // The detail entries come out in key order, voip before vpbx. A total of 2500.5 prints as
    // "2500.50 RUB", and an empty result gives no charges and a zero total with an empty currency.
    all.append({u"getCustomerCharges"_qs,
                ProbeOf<GetCustomerCharges>::make({line<GetCustomerChargesReply>(
                    "finished", &GetCustomerChargesReply::finished,
                    [](const Charge::ChargeList &list, const Money &total) {
                        // One name=cost entry per charge, in the order the reply lists them.
                        QStringList entries;
                        for (const auto &charge : list)
                            entries << charge->name() + QLatin1Char('=') + money(charge->cost());
                        return joined(entries) + u" total "_qs + money(total);
                    })}),
                QJsonObject {
                    {u"charges"_qs,
                     QJsonObject {
                         {u"detail"_qs,
                          QJsonObject {
                              {u"vpbx"_qs, QJsonObject {{u"value"_qs, 2490}, {u"currency"_qs, u"RUB"_qs}}},
                              {u"voip"_qs, QJsonObject {{u"value"_qs, 10.5}, {u"currency"_qs, u"RUB"_qs}}}}},
                         {u"total"_qs, QJsonObject {{u"value"_qs, 2500.5}, {u"currency"_qs, u"RUB"_qs}}}}}},
                {u"finished(voip=10.50 RUB;vpbx=2490.00 RUB total 2500.50 RUB)"_qs},
                {u"finished( total 0.00 )"_qs}});
    // Thresholds and remainders arrive as text such as "1000" and are read as integers; missing
    // ones give 0.
    all.append(
        {u"getCustomerOptionsRemains"_qs,
         ProbeOf<GetCustomerOptionsRemains>::make({line<GetCustomerOptionsRemainsReply>(
             "finished", &GetCustomerOptionsRemainsReply::finished,
             [](int minutesThreshold, int minutes, int messagesThreshold, int messages) {
                 // The arguments come threshold first, but the line puts the remainder first, so
                 // "640/1000" means 640 remaining of 1000.
                 return u"%1/%2 %3/%4"_qs.arg(minutes)
                     .arg(minutesThreshold)
                     .arg(messages)
                     .arg(messagesThreshold);
             })}),
         QJsonObject {
             {u"minutes"_qs, QJsonObject {{u"threshold"_qs, u"1000"_qs}, {u"remaining"_qs, u"640"_qs}}},
             {u"messages"_qs, QJsonObject {{u"threshold"_qs, u"100"_qs}, {u"remaining"_qs, u"97"_qs}}}},
         {u"finished(640/1000 97/100)"_qs},
         {u"finished(0/0 0/0)"_qs}});
    // Like setCLIAcc: no lines are recorded, and an empty result must end in a ProtocolError.
    all.append({u"restoreCustomerBundle"_qs,
                ProbeOf<RestoreCustomerBundle>::make({}),
                QJsonObject {{u"success"_qs, true}},
                {},
                {},
                ::JsonRpcApi::ErrorCode::ProtocolError});

    // Service numbers.
    all.append({u"getDIDNumberList"_qs,
                ProbeOf<GetDidNumberList>::make({line<GetNumberListReply>(
                    "finished", qOverload<const QJsonArray &>(&GetNumberListReply::finished),
                    [](const QJsonArray &list) {
                        // The list is handed on as raw JSON; this formatter picks out number and
                        // ctype per entry.
                        QStringList entries;
                        // A missing key gives an undefined value, which turns into empty text.
                        for (const QJsonValue &entry : list)
                            entries << entry[u"number"_qs].toString() + QLatin1Char('/')
                                    + entry[u"ctype"_qs].toString();
                        // One number/ctype pair per entry, so a single DID number gives
                        // "+74951230100/DID".
                        return joined(entries);
                    })}),
                QJsonObject {{u"numberList"_qs, QJsonArray {serviceNumber(u"+74951230100"_qs, u"DID"_qs)}}},
                {u"finished(+74951230100/DID)"_qs},
                {},
                ::JsonRpcApi::ErrorCode::ProtocolError});
    // Called with region code "812" and a count of 10; only the number and its initial payment are
    // recorded per offer.
    all.append(
        {u"getNewNumberListWithPrice"_qs,
         ProbeOf<GetNewNumberListWithPrice, QString, int>::make(
             {line<GetNewNumberListWithPriceReply>("finished", &GetNewNumberListWithPriceReply::finished,
                                                   [](const NewNumber::NewNumberList &list) {
                                                       // One number/initial-payment entry per offer, in
                                                       // list order.
                                                       QStringList entries;
                                                       for (const auto &number : list)
                                                           entries << number->number() + QLatin1Char('/')
                                                                   + money(number->initialPayment());
                                                       return joined(entries);
                                                   })},
             u"812"_qs, 10),
         QJsonObject {{u"number_list"_qs, QJsonArray {offer(u"+78121230301"_qs)}}},
         {u"finished(+78121230301/1000.00 RUB)"_qs},
         {u"finished()"_qs}});
    // No lines for either result, and errorCode 0 both times, so an empty result counts like the
    // answer.
    all.append({u"addAdditionalNumberToCustomer"_qs,
                ProbeOf<AddAdditionalNumberToCustomer, QString>::make({}, u"+78121230301"_qs),
                QJsonObject {{u"success"_qs, true}},
                {},
                {}});

    // Call blacklists.
    all.append(
        {u"getBlackListForAllNumbers"_qs,
         ProbeOf<GetBlackListForAllNumbers>::make({line<GetBlackListForAllNumbersReply>(
             "finished",
             qOverload<const QMap<QString, QList<QString>> &>(&GetBlackListForAllNumbersReply::finished),
             [](const QMap<QString, QList<QString>> &lists) {
                 // QMap walks its keys in sorted order, so the entries come out sorted by the
                 // numbers they guard.
                 QStringList entries;
                 // Each entry is the guarded number followed by its comma-separated list.
                 for (auto it = lists.begin(); it != lists.end(); ++it)
                     entries << it.key() + QLatin1Char(':') + it.value().join(QLatin1Char(','));
                 // Entries for different numbers are separated by ';', as in the other list
                 // formatters.
                 return joined(entries);
             })}),
         QJsonObject {{u"+74951230100"_qs, QJsonArray {u"+74950000001"_qs, u"8800*"_qs}}},
         {u"finished(+74951230100:+74950000001,8800*)"_qs},
         {u"finished()"_qs}});
    // The only table answer that is an array: its empty result is an empty array, and its "other
    // kind" is an object.
    all.append({u"getBlackListByNumber"_qs,
                ProbeOf<GetBlackListByNumber, QString>::make(
                    {line<GetBlackListByNumberReply>(
                        "finished", qOverload<const QList<QString> &>(&GetBlackListByNumberReply::finished),
                        &joined)},
                    u"+74951230100"_qs),
                QJsonArray {u"+74950000001"_qs, u"8800*"_qs},
                {u"finished(+74950000001;8800*)"_qs},
                {u"finished()"_qs}});
    // Both finished and the reply's own error are recorded. The empty result records error(1,...),
    // and operatorsAnswersAreRead then requires that no other outcome follows.
    all.append({u"addToBlackListByNumbers"_qs,
                ProbeOf<AddToBlackListByNumbers, QString, QStringList>::make(
                    {line<AddToBlackListByNumbersReply>(
                         "finished", qOverload<>(&AddToBlackListByNumbersReply::finished), &none),
                     ownError<AddToBlackListByNumbersReply>()},
                    u"8800*"_qs, QStringList {u"+74951230100"_qs}),
                QJsonObject {{u"success"_qs, true}},
                {u"finished()"_qs},
                {u"error(1,Unsuccessful response)"_qs}});

    // Versions, the e-mail check and the portal link.
    all.append(
        {u"getVersions"_qs,
         ProbeOf<GetVersions>::make({line<GetVersionsReply>("finished", &GetVersionsReply::finished, &text)}),
         QJsonArray {QJsonObject {{u"macos"_qs, u"5.24.0.1"_qs}},
                     QJsonObject {{u"macos"_qs, u"5.25.0.2"_qs}}},
         {u"finished(5.25.0.2)"_qs},
         {u"finished()"_qs}});
    // An empty result records nothing and gives errorCode 0.
    all.append({u"validateZELBEmailAddress"_qs,
                ProbeOf<VerifyEmailAddress, QString>::make(
                    {line<VerifyEmailAddressReply>("validated", &VerifyEmailAddressReply::validated, &none)},
                    u"new@example.test"_qs),
                QJsonObject {{u"success"_qs, true}},
                {u"validated()"_qs},
                {}});
    // The link is handed on as text, query included.
    all.append(
        {u"getPortalAuthedLink"_qs,
         ProbeOf<GetPortalAuthedLink, QString>::make(
             {line<GetPortalAuthedLinkReply>("linkReceived", &GetPortalAuthedLinkReply::linkReceived, &text)},
             u"https://portal.example.test/page"_qs),
         QJsonObject {{u"url"_qs, u"https://portal.example.test/page?auth=1"_qs}},
         {u"linkReceived(https://portal.example.test/page?auth=1)"_qs},
         {},
         ::JsonRpcApi::ErrorCode::ProtocolError});
    // The readers are returned in the order they were appended, which is the order the data
    // functions add their rows.
    return all;
}

// The lines of a reply's own result signals, without its own error signals.
QStringList resultsOnly(const QStringList &seen)
{
    // Reply-level error lines are dropped so that the wrong-type rows count only result signals;
    // the blacklist reply may still report its own error.
    QStringList results;
    for (const QString &line : seen) {
        // The prefix matches the form ownError gives its lines, such as "error(1,Unsuccessful
        // response)".
        if (!line.startsWith(QLatin1String("error(")))
            results << line;
    }
    // Only result lines are left; an empty list means nothing was read.
    return results;
}

} // namespace

// Two data-driven tests over the same readers() table: one with the operator's answer and an empty
// result, one with results of the wrong JSON type.
class tst_ReplyReaders : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    // Two rows per reader.
    void operatorsAnswersAreRead_data();
    void operatorsAnswersAreRead();
    // Five rows per reader.
    void resultsOfTheWrongTypeEndInAnError_data();
    void resultsOfTheWrongTypeEndInAnError();

private:
    QTemporaryDir m_work;
    StandInProcess m_standIn;
    Platform::FakeNetworkPath m_path;
};

void tst_ReplyReaders::initTestCase()
{
    QVERIFY(m_work.isValid());
    // startStandIn gets the working path and fills m_path; on failure errorText() supplies the
    // message.
    QVERIFY2(startStandIn(m_standIn, m_work.path(), m_path), qPrintable(m_standIn.errorText()));
}

void tst_ReplyReaders::operatorsAnswersAreRead_data()
{
    // Probe must be a registered metatype for QTest to store it in a column.
    QTest::addColumn<Probe>("probe");
    // Only the first word of the reader's name, the actual method.
    QTest::addColumn<QString>("method");
    QTest::addColumn<QJsonObject>("answer");
    QTest::addColumn<QStringList>("expected");
    // 0 when no error outcome is expected; otherwise the base error code that must end the call.
    QTest::addColumn<int>("errorCode");

    // The table is built afresh for each data function.
    const QList<Reader> all = readers();
    for (const Reader &reader : all) {
        // The row name keeps the whole reader name, so the two getAccountBalance readers stay
        // apart.
        QTest::addRow("%s: the operator's answer", qPrintable(reader.method))
            << reader.probe << reader.method.section(QLatin1Char(' '), 0, 0)
            << QJsonObject {{u"result"_qs, reader.answer}} << reader.read << 0;
        // Every member missing.
        const QJsonValue empty =
            reader.answer.isArray() ? QJsonValue(QJsonArray()) : QJsonValue(QJsonObject());
        // The empty result takes the answer's kind, an empty array for array answers and an empty
        // object otherwise, so that only missing members are tested.
        QTest::addRow("%s: an empty result", qPrintable(reader.method))
            << reader.probe << reader.method.section(QLatin1Char(' '), 0, 0)
            << QJsonObject {{u"result"_qs, empty}} << reader.readOfEmpty << reader.emptyError;
    }
}

// Runs the row's call with the row's answer to its method. The session signs
// in first; a row about getToken answers that first call with a token.
bool runRow(StandInProcess &standIn, Outcome *outcome, QStringList *seen)
{
    // Both data functions define probe, method and answer, so runRow can serve both tests.
    QFETCH(Probe, probe);
    QFETCH(QString, method);
    QFETCH(QJsonObject, answer);
    // A fresh session per row, so answers and recorded lines do not carry over between rows.
    Session session(standIn);
    // For getToken the sign-in would use up the first answer, so the row's answer is queued after
    // a T1 token; other methods get one answer.
    const QJsonValue answers =
        method == QLatin1String("getToken") ? QJsonValue(QJsonArray {tokenAnswer(u"T1"_qs), answer}) : answer;
    // The probe runs only if the session started; the && makes a failed start fail the row without
    // a run.
    return session.start({{method, answers}}) && session.run(probe, outcome, seen);
}

// Compares the recorded lines first, then the outcome.
void tst_ReplyReaders::operatorsAnswersAreRead()
{
    QFETCH(QStringList, expected);
    QFETCH(int, errorCode);
    Outcome outcome;
    QStringList seen;
    // runRow must succeed before any line is worth comparing.
    QVERIFY(runRow(m_standIn, &outcome, &seen));
    // The lines must match exactly and in order, so an extra signal fails the row too.
    QCOMPARE(seen, expected);
    // A reply that answers through its own error signal has no other outcome.
    if (errorCode == 0 && expected.size() == 1 && expected.constFirst().startsWith(QLatin1String("error("))) {
        // The error went out through the reply's own signal, so neither a finish nor a base error
        // may be counted.
        QCOMPARE(outcome.finished + outcome.errors, 0);
        return;
    }
    // Otherwise exactly one outcome must follow, an error with errorCode when it is non-zero.
    verifyOneOutcome(outcome, errorCode);
}

// Five wrong values per reader, all judged the same way.
void tst_ReplyReaders::resultsOfTheWrongTypeEndInAnError_data()
{
    QTest::addColumn<Probe>("probe");
    QTest::addColumn<QString>("method");
    // No expected lines or code here: every row expects nothing read and one ProtocolError.
    QTest::addColumn<QJsonObject>("answer");

    const QList<Reader> all = readers();
    for (const Reader &reader : all) {
        // Only the first word of the reader's name is sent as the method.
        const QString method = reader.method.section(QLatin1Char(' '), 0, 0);
        // For object answers the real answer is wrapped in an array, so the members are all there
        // but one level too deep; array answers get an unrelated object.
        const QJsonValue otherKind = reader.answer.isArray() ? QJsonValue(QJsonObject {{u"a"_qs, 1}})
                                                             : QJsonValue(QJsonArray {reader.answer});
        // null, a number, a text, a boolean and the opposite container; none of them is the kind
        // the reader expects.
        const std::pair<const char *, QJsonValue> wrong[] = {{"null", QJsonValue::Null},
                                                             {"a number", 42},
                                                             {"a text", u"ok"_qs},
                                                             {"a boolean", true},
                                                             {"of the other kind", otherKind}};
        // The row name puts the value's description after the reader's name.
        for (const auto &[name, value] : wrong)
            QTest::addRow("%s: a result that is %s", qPrintable(reader.method), name)
                << reader.probe << method << QJsonObject {{u"result"_qs, value}};
    }
}

// The same run as the answer test, but with a value of the wrong type under "result".
void tst_ReplyReaders::resultsOfTheWrongTypeEndInAnError()
{
    Outcome outcome;
    QStringList seen;
    // As in the other test, the session must start and run before any line is checked.
    QVERIFY(runRow(m_standIn, &outcome, &seen));
    // Nothing read, no success: one error the caller hears.
    QCOMPARE(resultsOnly(seen), QStringList());
    // Exactly one outcome, a ProtocolError, whichever wrong value was sent.
    verifyOneOutcome(outcome, ::JsonRpcApi::ErrorCode::ProtocolError);
}

// Runs with a core application and no GUI; its event loop delivers the replies' signals.
QTEST_GUILESS_MAIN(tst_ReplyReaders)

#include "tst_replyreaders.moc"

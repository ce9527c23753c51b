#pragma once

// What the account controller's test programs share: the stand-in's answers
// to a sign-in and the secrets they carry.
#include "../webapi/webapitestsupport.h"

#include <QJsonArray>

namespace AccountControllerTest {

using namespace WebApiTest;

inline constexpr int kTimeoutMs = 10000;

inline const QString kWebLogin = u"alice@example.test"_qs;
inline const QString kWebPassword = u"web-pass-Q7x"_qs;
inline const QString kToken = u"token-5f1e9a"_qs;
inline const QString kSipPassword = u"sip-pass-Z3k"_qs;

// Every post of one call breaks off in the middle of its answer: the call
// ends with a network error once the sender has given up. (A connection
// closed before any answer may be posted again by the network layer itself,
// which would blur how many posts a call made.)
inline QJsonObject lostCall()
{
    return {{u"body"_qs, u"{\"jsonrpc\": \"2.0\"}"_qs}, {u"truncateAfter"_qs, 4}, {u"repeat"_qs, 3}};
}

inline QJsonObject methods(const QJsonObject &answers)
{
    return {{u"methods"_qs, answers}};
}

inline QJsonObject accountInfo(qint64 workplaceId)
{
    return result({{u"accountInfo"_qs,
                    QJsonObject {{u"workplace_id"_qs, workplaceId},
                                 {u"user_type"_qs, u"user"_qs},
                                 {u"customer_type"_qs, u"juridical"_qs},
                                 {u"scheme_type"_qs, u"credit"_qs},
                                 {u"name"_qs, u"Alice"_qs},
                                 {u"dial_id"_qs, u"101"_qs}}}});
}

// An administrator whose account presents kClientNumber.
inline const QString kClientNumber = u"+74950000001"_qs;

// The server names all five status flags; those not given here are off.
inline QJsonObject administratorScenario(const QJsonObject &status, const QJsonArray &numbers)
{
    QJsonObject fullStatus {{u"test"_qs, false},
                            {u"contract"_qs, false},
                            {u"active"_qs, false},
                            {u"block"_qs, false},
                            {u"fin_block"_qs, false}};
    for (auto it = status.begin(); it != status.end(); ++it)
        fullStatus.insert(it.key(), it.value());
    QJsonObject info {{u"workplace_id"_qs, 12},
                      {u"user_type"_qs, u"ADMIN"_qs},
                      {u"customer_type"_qs, u"physical"_qs},
                      {u"cli_number"_qs, kClientNumber}};
    return methods({{u"getToken"_qs, tokenAnswer(kToken)},
                    {u"getSipPassword"_qs,
                     result({{u"sip_id"_qs, u"1001@sip.example.test"_qs}, {u"password"_qs, kSipPassword}})},
                    {u"getAccountInfo"_qs, result({{u"accountInfo"_qs, info}})},
                    {u"getAvailableServicesByToken"_qs, result({{u"services"_qs, QJsonObject()}})},
                    {u"getCustomerStatus"_qs, result({{u"status"_qs, fullStatus}})},
                    {u"getCLINumbersVariants"_qs, result({{u"cliVariants"_qs, numbers}})},
                    {u"setCLIAcc"_qs, result({{u"success"_qs, true}})}});
}

inline QJsonObject signInScenario()
{
    return methods({{u"getToken"_qs, tokenAnswer(kToken)},
                    {u"getSipPassword"_qs,
                     result({{u"sip_id"_qs, u"1001@sip.example.test"_qs}, {u"password"_qs, kSipPassword}})},
                    {u"getAccountInfo"_qs, accountInfo(8589934593)}});
}

} // namespace AccountControllerTest

/*
 * Builds a fully populated account record and compares two records field by field, for tests that
 * store an account and read it back. fullRecord sets each field the comparison checks except id,
 * using text with single and double quotes, semicolons and "--", bytes with an embedded zero,
 * non-ASCII text and JSON objects and arrays, so a store that loses or mangles any of them fails
 * the round trip. firstDifference then names the first getter whose values disagree, so a failing
 * test reports which field broke.
 */
#pragma once

#include "accountrecord.h"

#include <QJsonArray>
#include <QJsonObject>

// Records with every stored field set, to values that trip naive SQL.
namespace AccountTestSupport {

// The login is a parameter so a test can build several records that differ in it; the default also
// contains a quote.
inline Model::Accounts::AccountPtr_t
fullRecord(const QString &login = QStringLiteral("o'brien@example.invalid"))
{
    // The shared pointer takes ownership of the new Base.
    Model::Accounts::AccountPtr_t account(new Model::Accounts::Base);
    account->setName(QStringLiteral("O'Brien \"Ltd\"; -- drop table accounts;"));
    account->setLogin(login);
    account->setPassword(QStringLiteral("pa'ss;--word"));
    // The explicit length 6 keeps the bytes after the embedded zero, which the plain const char*
    // constructor would cut off.
    account->setIcon(QByteArray("\x89PNG\x00\x01", 6));
    account->setIconHash(QByteArray("hash;--"));
    account->setKind(Model::Accounts::Base::VERIFIED);
    account->setSipLogin(QStringLiteral("sip'login"));
    account->setSipPassword(QStringLiteral("sip-s3cr3t'; --"));
    account->setSipDomain(QStringLiteral("sip.example.invalid"));
    account->setType(static_cast<Model::Accounts::Base::Type>(1));
    account->setCustomerType(Model::Accounts::Base::CUSTOMER_JURIDICAL_CREDIT);
    account->setClientNumber(QStringLiteral("+74950000001"));
    account->setExtensionNumber(QStringLiteral("101"));
    account->setWorkplaceId(QStringLiteral("9007199254740993"));
    account->setWorkplaceNumber(QStringLiteral("+74950000002"));
    account->setPosition(QStringLiteral("Директор; \"главный\""));
    account->setPersonalAccount(QStringLiteral("PA-1"));
    account->setShowWelcome(false);
    account->setHintsShown(QJsonObject {{QStringLiteral("calls"), true}, {QStringLiteral("n"), 3}});
    account->setLastSeenMissedCallID(QStringLiteral("call-77"));
    account->setCallsHistoryModelState(
        QJsonArray {QJsonObject {{QStringLiteral("id"), QStringLiteral("x")}}, 2});
    account->setCustomerPhone(QStringLiteral("+79990000000"));
    account->setCustomerSmsCode(QStringLiteral("4321"));
    account->setIsRatedApp(true);
    account->setLastRateShown(QDate(2026, 2, 28));
    account->setIsBatteryHelpShown(true);
    account->setLocationSip(QStringLiteral("201"));
    account->setLocationSoftPhone(QStringLiteral("202"));
    account->setLocationFmc(QStringLiteral("+79990000001"));
    account->setPushTokensSettings(Model::PushTokensSettings(
        QJsonObject {{QStringLiteral("voip_push_token_papi"), QStringLiteral("voip-token'")}}));
    account->setRegistrationToken(QStringLiteral("reg-token"));
    account->setPollOptions(QJsonObject {{QStringLiteral("poll"), QJsonArray {1, 2}}});
    account->setBilling(QStringLiteral("itl"));
    account->setBestCallsCount(12);
    return account;
}

// Compares every stored field; returns the first that differs, or nothing.
inline QString firstDifference(const Model::Accounts::Base &a, const Model::Accounts::Base &b)
{
// Compares with a negated ==, so each field type needs only operator==, and turns the getter's
// name into the returned string through #getter; the #undef after the list keeps the macro out of
// files that include this header.
#define ZEL_COMPARE_FIELD(getter)                                                                            \
    if (!(a.getter() == b.getter()))                                                                         \
        return QStringLiteral(#getter);
    // When several fields differ, the one earliest in this list is reported.
    ZEL_COMPARE_FIELD(id)
    ZEL_COMPARE_FIELD(name)
    ZEL_COMPARE_FIELD(login)
    ZEL_COMPARE_FIELD(password)
    ZEL_COMPARE_FIELD(icon)
    ZEL_COMPARE_FIELD(iconHash)
    ZEL_COMPARE_FIELD(kind)
    ZEL_COMPARE_FIELD(sipLogin)
    ZEL_COMPARE_FIELD(sipPassword)
    ZEL_COMPARE_FIELD(sipDomain)
    ZEL_COMPARE_FIELD(type)
    ZEL_COMPARE_FIELD(customerType)
    ZEL_COMPARE_FIELD(clientNumber)
    ZEL_COMPARE_FIELD(extensionNumber)
    ZEL_COMPARE_FIELD(workplaceId)
    ZEL_COMPARE_FIELD(workplaceNumber)
    ZEL_COMPARE_FIELD(position)
    ZEL_COMPARE_FIELD(personalAccount)
    ZEL_COMPARE_FIELD(needShowWelcome)
    ZEL_COMPARE_FIELD(hintsShown)
    ZEL_COMPARE_FIELD(lastSeenMissedCallID)
    ZEL_COMPARE_FIELD(callsHistoryModelState)
    ZEL_COMPARE_FIELD(customerPhone)
    ZEL_COMPARE_FIELD(customerSmsCode)
    ZEL_COMPARE_FIELD(isRatedApp)
    ZEL_COMPARE_FIELD(lastRateShown)
    ZEL_COMPARE_FIELD(isBatteryHelpShown)
    ZEL_COMPARE_FIELD(locationSip)
    ZEL_COMPARE_FIELD(locationSoftPhone)
    ZEL_COMPARE_FIELD(locationFmc)
    ZEL_COMPARE_FIELD(pushTokensSettings)
    ZEL_COMPARE_FIELD(registrationToken)
    ZEL_COMPARE_FIELD(pollOptions)
    ZEL_COMPARE_FIELD(billing)
    ZEL_COMPARE_FIELD(bestCallsCount)
#undef ZEL_COMPARE_FIELD
    return {};
}

} // namespace AccountTestSupport

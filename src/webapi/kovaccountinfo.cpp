/*
 * Turns the account record's kind texts into typed values and gathers all of the record's fields
 * into one KovAccountInfo. Both fromString readers compare case-insensitively and fall back to a
 * default for any text they do not know, the empty text included. That way an unexpected kind
 * never stops a record from being read. The constructor copies each argument into its member, one
 * for one.
 */
#include "kovaccountinfo.h"

namespace JsonRpcApi {

KovAccountType::Type KovAccountType::fromString(const QString &text)
{
    // The whole text must match, so "ADMIN" gives Admin, while "administrator" and the empty text
    // give User.
    return text.compare(QLatin1String("admin"), Qt::CaseInsensitive) == 0 ? Admin : User;
}

KovCustomerType::Type KovCustomerType::fromString(const QString &text)
{
    // The order of the tests does not matter because the two texts differ. "Legal" and the empty
    // text end as Other (0).
    if (text.compare(QLatin1String("physical"), Qt::CaseInsensitive) == 0)
        return Physical;
    if (text.compare(QLatin1String("juridical"), Qt::CaseInsensitive) == 0)
        return Juridical;
    return Other;
}

KovAccountInfo::KovAccountInfo(KovAccountType::Type accountType_, KovCustomerType::Type customerType_,
                               const QString &name_, const QString &cliNumber_, const QString &phoneNumber_,
                               const QString &dialId_, const QString &position_,
                               const QString &personalAccount_, const QString &personalAccountStatus_,
                               const QString &workplaceId_, const QString &schemeType_,
                               const QString &sipNumber_, const QString &softphoneNumber_,
                               const QString &fmcNumber_, const QDateTime &creationDate_,
                               const QJsonObject &accountInfo_)
    : accountType(accountType_)
    , customerType(customerType_)
    , name(name_)
    , cliNumber(cliNumber_)
    , phoneNumber(phoneNumber_)
    , dialId(dialId_)
    , position(position_)
    , personalAccount(personalAccount_)
    , personalAccountStatus(personalAccountStatus_)
    , workplaceId(workplaceId_)
    , schemeType(schemeType_)
    , sipNumber(sipNumber_)
    , softphoneNumber(softphoneNumber_)
    , fmcNumber(fmcNumber_)
    , creationDate(creationDate_)
    , accountInfo(accountInfo_)
{ }

} // namespace JsonRpcApi

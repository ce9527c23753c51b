/*
 * Maps a contact kind text to KovContactType and builds KovCustomField and KovContact values by
 * copying each argument into the member of the same name. A TypeRegistrar object for the contact
 * list type is created at namespace scope, so it is built during static initialization, with the
 * type's full name as its text.
 */
#include "kovcontact.h"

#include "typeregistrars.h"

namespace {
const TypeRegistrar<JsonRpcApi::KovContactContainerPtr_t>
    registerKovContacts("JsonRpcApi::KovContactContainerPtr_t");
}

namespace JsonRpcApi {

// The comparisons are case-insensitive and cover the whole text: "WORK" gives Work, while "work
// phone" and the empty text give Other.
KovContactType::Type extractContactType(const QString &text)
{
    if (text.compare(QLatin1String("work"), Qt::CaseInsensitive) == 0)
        return KovContactType::Work;
    if (text.compare(QLatin1String("home"), Qt::CaseInsensitive) == 0)
        return KovContactType::Home;
    if (text.compare(QLatin1String("mobile"), Qt::CaseInsensitive) == 0)
        return KovContactType::Mobile;
    return KovContactType::Other;
}

// Each parameter shares its member's name. In the form member(param), the outer name finds the
// member and the inner one finds the parameter, so the copies land where intended despite the
// shadowing.
KovCustomField::KovCustomField(int firstId, const QString &firstText, int secondId, const QString &secondText,
                               int thirdId, const QString &thirdText)
    : firstId(firstId)
    , firstText(firstText)
    , secondId(secondId)
    , secondText(secondText)
    , thirdId(thirdId)
    , thirdText(thirdText)
{ }

// The header's default of 100 for creatingPercent applies only to a default-built member; this
// constructor always takes the caller's value, even 0.
KovContact::KovContact(const QString &workplaceId, const QString &phoneNumber,
                       KovContactType::Type contactType, const QString &name, const QString &dialId,
                       const QString &position, const QString &creatingToken, int creatingPercent,
                       const QString &processName, const QList<KovCustomField> &customFields, int aNameId,
                       const QString &login, const QString &sipNumber, const QString &softphoneNumber,
                       const QString &fmcNumber)
    : workplaceId(workplaceId)
    , phoneNumber(phoneNumber)
    , contactType(contactType)
    , name(name)
    , dialId(dialId)
    , position(position)
    , creatingToken(creatingToken)
    , creatingPercent(creatingPercent)
    , processName(processName)
    , customFields(customFields)
    , aNameId(aNameId)
    , login(login)
    , sipNumber(sipNumber)
    , softphoneNumber(softphoneNumber)
    , fmcNumber(fmcNumber)
{ }

} // namespace JsonRpcApi

#pragma once

#include <QList>
#include <QMetaType>
#include <QSharedPointer>
#include <QString>

namespace JsonRpcApi {

class KovContactType
{
    Q_GADGET

public:
    enum Type { Work = 0, Home = 1, Mobile = 2, Other = 3 };
    Q_ENUM(Type)
};

// "work", "home" and "mobile" in any letter case; Other for every other text.
KovContactType::Type extractContactType(const QString &text);

// Carried for completeness: no answer fills it and nothing reads it.
struct KovCustomField
{
    KovCustomField(int firstId, const QString &firstText, int secondId, const QString &secondText,
                   int thirdId, const QString &thirdText);

    int firstId = 0;
    QString firstText;
    int secondId = 0;
    QString secondText;
    int thirdId = 0;
    QString thirdText;
};

// One colleague's workplace as "getWorkplaceList" lists it.
struct KovContact
{
    KovContact(const QString &workplaceId, const QString &phoneNumber, KovContactType::Type contactType,
               const QString &name, const QString &dialId, const QString &position,
               const QString &creatingToken, int creatingPercent, const QString &processName,
               const QList<KovCustomField> &customFields, int aNameId, const QString &login,
               const QString &sipNumber, const QString &softphoneNumber, const QString &fmcNumber);

    // The decimal text of a 64-bit id.
    QString workplaceId;
    QString phoneNumber;
    KovContactType::Type contactType = KovContactType::Other;
    QString name;
    QString dialId;
    QString position;
    QString creatingToken;
    int creatingPercent = 100;
    QString processName;
    QList<KovCustomField> customFields;
    int aNameId = 0;
    QString login;
    QString sipNumber;
    QString softphoneNumber;
    QString fmcNumber;
};

using KovContactPtr_t = QSharedPointer<KovContact>;
using KovContactContainerPtr_t = QList<KovContactPtr_t>;

} // namespace JsonRpcApi

Q_DECLARE_METATYPE(JsonRpcApi::KovContactContainerPtr_t)

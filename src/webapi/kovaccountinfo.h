#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QMetaType>
#include <QSharedPointer>
#include <QString>

namespace JsonRpcApi {

class KovAccountType
{
    Q_GADGET

public:
    enum Type { Admin = 0, User = 1 };
    Q_ENUM(Type)

    // "admin" in any letter case is Admin; every other text is User.
    static Type fromString(const QString &text);
};

// The values are those of the account record's customer types.
class KovCustomerType
{
    Q_GADGET

public:
    enum Type { Other = 0, Physical = 1, Juridical = 2 };
    Q_ENUM(Type)

    static Type fromString(const QString &text);
};

// The signed-in business account as "getAccountInfo" describes it.
struct KovAccountInfo
{
    KovAccountInfo() = default;
    KovAccountInfo(KovAccountType::Type accountType, KovCustomerType::Type customerType, const QString &name,
                   const QString &cliNumber, const QString &phoneNumber, const QString &dialId,
                   const QString &position, const QString &personalAccount,
                   const QString &personalAccountStatus, const QString &workplaceId,
                   const QString &schemeType, const QString &sipNumber, const QString &softphoneNumber,
                   const QString &fmcNumber, const QDateTime &creationDate, const QJsonObject &accountInfo);

    KovAccountType::Type accountType = KovAccountType::User;
    KovCustomerType::Type customerType = KovCustomerType::Other;
    QString name;
    QString cliNumber;
    QString phoneNumber;
    QString dialId;
    QString position;
    QString personalAccount;
    QString personalAccountStatus;
    // The decimal text of a 64-bit id.
    QString workplaceId;
    QString schemeType;
    QString sipNumber;
    QString softphoneNumber;
    QString fmcNumber;
    QDateTime creationDate;
    QJsonObject accountInfo;
};

using KovAccountInfoPtr_t = QSharedPointer<KovAccountInfo>;

} // namespace JsonRpcApi

Q_DECLARE_METATYPE(JsonRpcApi::KovAccountInfoPtr_t)

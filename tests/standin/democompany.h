#pragma once

#include "demobundles.h"
#include "democallhistory.h"
#include "demogateway.h"
#include "demonumbers.h"
#include "demopaymentpage.h"
#include "demoregistration.h"
#include "demoworkplaces.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <optional>

// The demo company: the operator's web API as a small customer company sees
// it, answered from its data (checked by DemoData) and kept in step
// with what its users change. The users of its data sign in with getToken;
// every method with a token answers for the user the token was given to, and
// a token it did not give out is refused as the server refuses an old one.
class DemoCompany
{
public:
    explicit DemoCompany(const QJsonObject &data);

    // The answer plan to one call, or nothing for a method the company does not play.
    std::optional<QJsonObject> answer(const QString &method, const QJsonObject &params);
    // The answer plan to a request of another kind (the payment gateway's
    // form and its payment page), or nothing for a path the company does not
    // play.
    std::optional<QJsonObject> answerPath(const QString &path, const QByteArray &body);
    // Where the stand-in listens, for the addresses the company hands out.
    void setAddress(const QUrl &address) { m_address = address; }

private:
    struct Caller
    {
        QString login;
        qint64 workplaceId = 0;
        bool admin = false;
    };
    using PublicHandler = std::function<QJsonObject(const QJsonObject &params)>;
    using SecureHandler = std::function<QJsonObject(const QJsonObject &params, const Caller &caller)>;

    void onPublic(const QString &method, PublicHandler handler);
    void onSecure(const QString &method, SecureHandler handler);
    void onAdmin(const QString &method, SecureHandler handler);
    void installAccountMethods();
    void installWorkplaceMethods();
    void installFinanceMethods();
    void installRegistrationMethods();
    void installNumberMethods();
    void installBundleMethods();
    void installHistoryMethods();
    void installPublicMethods();

    QJsonObject getToken(const QJsonObject &params);
    QJsonObject sipPassword(const Caller &caller) const;
    QJsonObject accountInfo(const Caller &caller) const;
    QJsonObject regions(const QJsonObject &params) const;
    QJsonObject verifyEmail(const QJsonObject &params) const;
    QJsonObject portalLink(const QJsonObject &params, const Caller &caller) const;
    QList<DemoCallHistory::Workplace> historyWorkplaces() const;
    QJsonArray objectsUsing(const QString &number) const;
    // The SMS codes the company sends, in turn ("smsCheckCodes", or the one
    // "smsCheckCode").
    static QStringList smsCheckCodes(const QJsonObject &data);
    bool isLoginTaken(const QString &login) const;
    bool isAdministratorLogin(const QString &login, qint64 workplace) const;
    // An amount of the data, written as a number or as a numeric text.
    static double amountOf(const QJsonObject &money, const char *key);
    void addRegisteredCustomer(const QJsonObject &registration);

    QJsonObject m_data;
    QJsonArray m_users;
    QHash<QString, Caller> m_tokens;
    QHash<QString, std::function<QJsonObject(const QJsonObject &)>> m_methods;
    DemoWorkplaces m_workplaces;
    DemoRegistration m_registration;
    DemoNumbers m_numbers;
    DemoBundles m_bundles;
    DemoCallHistory m_callHistory;
    DemoGateway m_gateway;
    DemoPaymentPage m_paymentPage;
    QUrl m_address;
};

#pragma once

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

// The demo company's workplaces with their avatars, as its administrator
// changes them: workplaces added or edited are "in progress" until their
// status has been asked for twice, cleaned ones are gone. The company has
// places for `capacity` workplaces; once none is free, adding one buys a
// further place at the price of a new workplace, which a company whose
// balance does not cover it is refused.
class DemoWorkplaces
{
public:
    // What the workplaces ask of the rest of the company.
    struct Company
    {
        // Whether the company can pay for one more place.
        std::function<bool()> canBuyPlace;
        // Whether a login is the sign-in of one of the company's
        // administrators other than the workplace's own.
        std::function<bool(const QString &login, qint64 workplace)> isAdministratorLogin;
    };

    DemoWorkplaces(const QJsonArray &workplaces, int capacity);

    void setCompany(Company company) { m_company = std::move(company); }
    // SIP lines the registrar already knows, handed to new workplaces in
    // turn (each {"sip_login", "sip_password"}); without them a new
    // workplace gets a line of its own making.
    void setSpareLines(const QJsonArray &lines);

    const QJsonObject *find(qint64 id) const;
    // The id given to the next workplace added.
    qint64 addWorkplace(const QString &name, const QString &login, const QString &password,
                        const QString &extension, const QString &phoneNumber);

    // Answer plans of the methods, given the caller's workplace.
    QJsonObject list() const;
    QJsonObject add(const QJsonObject &params);
    QJsonObject edit(const QJsonObject &params);
    QJsonObject clean(const QJsonObject &params, qint64 callerWorkplace);
    QJsonObject creationStatus(const QJsonObject &params);
    QJsonObject dataByAdmin(const QJsonObject &params) const;
    QJsonObject counts() const;
    // The caller number a workplace presents, one of the company's numbers.
    QJsonObject setCallerNumber(qint64 callerWorkplace, const QJsonValue &number, const QJsonArray &allowed);

    QJsonObject getAvatar(const QJsonObject &params, qint64 callerWorkplace) const;
    QJsonObject getAvatarHash(const QJsonObject &params, qint64 callerWorkplace) const;
    QJsonObject setAvatar(const QJsonObject &params, qint64 callerWorkplace);
    QJsonObject removeAvatar(qint64 callerWorkplace);
    QJsonObject getAvatarList(const QJsonObject &params) const;
    QJsonObject getAvatarHashList(const QJsonObject &params) const;

    QList<QJsonObject> all() const { return m_workplaces; }

private:
    QJsonObject *findMutable(qint64 id);
    bool isTaken(const char *key, const QString &value, qint64 except) const;
    // The form's refusals in the server's words; `except` is the workplace
    // edited (0 when one is added), whose own values are not "taken".
    QList<std::pair<QString, QString>> formErrors(const QJsonObject &params, qint64 except) const;
    QString loginError(const QString &login, qint64 except) const;
    QString extensionError(const QString &extension, qint64 except) const;
    static QString avatarHash(const QString &avatar);
    // The workplace the avatar methods mean: the one named, else the caller's.
    qint64 avatarOwner(const QJsonObject &params, qint64 callerWorkplace) const;
    QList<qint64> requestedIds(const QJsonObject &params, const char *key) const;

    QList<QJsonObject> m_workplaces;
    Company m_company;
    int m_capacity;
    qint64 m_nextId;
    int m_nextToken = 1;
    // Creation or editing token to the workplace it follows.
    QHash<QString, qint64> m_pending;
    QList<QJsonObject> m_spareLines;
};

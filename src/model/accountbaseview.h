#pragma once

#include "accountbase.h"

#include <QObject>
#include <QWeakPointer>

namespace Model::Accounts {

// A read-only face of one account record for QML and for observers in other
// threads: the record's shown values as properties, its change signals
// relayed as the view's own. It does not keep the record alive; once the
// record is gone every getter answers the value of the empty account.
//
// Neither the web-API password nor the SIP password is offered: no binding,
// no change signal and no getter of the view carries a secret.
//
// Thread contract: the view belongs to the thread that makes it. The
// record's signals reach it queued when the record changes in another thread
// (carrying the value of that moment); the getters read the record's fields
// directly, so a view in another thread than the record's reads what that
// thread last wrote.
class BaseView : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int id READ id NOTIFY idChanged)
    Q_PROPERTY(QString name READ name NOTIFY nameChanged)
    Q_PROPERTY(QString sipLogin READ sipLogin NOTIFY sipLoginChanged)
    Q_PROPERTY(QString sipDomain READ sipDomain NOTIFY sipDomainChanged)
    Q_PROPERTY(QByteArray icon READ icon NOTIFY iconChanged)
    Q_PROPERTY(QByteArray iconHash READ iconHash NOTIFY iconHashChanged)
    Q_PROPERTY(bool isEmpty READ isEmpty NOTIFY isEmptyChanged)
    Q_PROPERTY(Money balance READ balance NOTIFY balanceChanged)
    Q_PROPERTY(Model::Accounts::Base::Kind kind READ kind NOTIFY kindChanged)
    Q_PROPERTY(QString login READ login NOTIFY loginChanged)
    Q_PROPERTY(QString clientNumber READ clientNumber NOTIFY clientNumberChanged)
    Q_PROPERTY(QString extensionNumber READ extensionNumber NOTIFY extensionNumberChanged)
    Q_PROPERTY(QString position READ position NOTIFY positionChanged)
    Q_PROPERTY(QString personalAccount READ personalAccount NOTIFY personalAccountChanged)
    Q_PROPERTY(Model::Accounts::Base::Type type READ type NOTIFY typeChanged)
    Q_PROPERTY(Model::Accounts::Base::CustomerType customerType READ customerType NOTIFY customerTypeChanged)
    Q_PROPERTY(QString workplaceId READ workplaceId NOTIFY workplaceIdChanged)

public:
    explicit BaseView(const AccountConstPtr_t &account, QObject *parent = nullptr);

    int id() const;
    QString name() const;
    QString sipLogin() const;
    QString sipDomain() const;
    QByteArray icon() const;
    QByteArray iconHash() const;
    bool isEmpty() const;
    Money balance() const;
    Base::Kind kind() const;
    QString login() const;
    QString clientNumber() const;
    QString extensionNumber() const;
    QString position() const;
    QString personalAccount() const;
    Base::Type type() const;
    Base::CustomerType customerType() const;
    QString workplaceId() const;
    // Whether the account has a web login and password; the password itself
    // stays out of the view.
    bool isValid() const;

Q_SIGNALS:
    // Also when the record goes: the view then answers the empty account.
    void idChanged(int id);
    void isEmptyChanged(bool isEmpty);
    void nameChanged(const QString &name);
    void sipLoginChanged(const QString &sipLogin);
    void sipDomainChanged(const QString &sipDomain);
    void balanceChanged(Money balance);
    void iconChanged(const QByteArray &icon);
    void iconHashChanged(const QByteArray &iconHash);
    void kindChanged(Model::Accounts::Base::Kind kind);
    void loginChanged(const QString &login);
    void typeChanged(Model::Accounts::Base::Type type);
    void customerTypeChanged(Model::Accounts::Base::CustomerType customerType);
    void clientNumberChanged(const QString &clientNumber);
    void extensionNumberChanged(const QString &extensionNumber);
    void positionChanged(const QString &position);
    void personalAccountChanged(const QString &personalAccount);
    void workplaceIdChanged(const QString &workplaceId);

private:
    // The record for the duration of one read; the empty account once the
    // record is gone.
    AccountConstPtr_t record() const;

    QWeakPointer<const Base> m_account;
};

} // namespace Model::Accounts

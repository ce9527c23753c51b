#pragma once

#include <QString>

typedef struct _LinphoneCore LinphoneCore;
typedef struct _LinphoneAddress LinphoneAddress;

// Numbers from the user interface become SIP addresses of the registered
// account's domain; numbers and address texts from the SIP library are cleaned.

QString phoneRemoveCheckPlus(QString text);
QString phoneRemoveCheckPrefix(QString text);
QString phoneRemoveWrapper(QString text);
QString phoneAddCheckPlus(QString text);
void removeCheckPrefixUnaryFunction(QString &text);

// The address of a number in the default account's domain (and port), or null
// when there is no account, no identity or no number. The number is only ever
// the user part: the library escapes it, so text such as "1@host;maddr=x" or
// "sip:other@host" cannot leave the account's domain. Blanks are dropped. The
// caller owns the result (linphone_address_unref).
LinphoneAddress *phoneAddressByDomain(LinphoneCore *core, const QString &number);

// The text of phoneAddressByDomain, or an empty text.
QString phoneNumberByDomainFormatter(LinphoneCore *core, QString number);

// Splits an identity such as sip:user@domain into user and domain.
class ProxyToUserDomainConverter
{
public:
    explicit ProxyToUserDomainConverter(const QString &text);

    void parse(const QString &text);
    const QString &user() const { return m_user; }
    const QString &domain() const { return m_domain; }
    bool isValid() const { return !m_user.isEmpty() && !m_domain.isEmpty(); }

private:
    QString m_user;
    QString m_domain;
};

// The registration expiry, in seconds, that the engine applies to the account.
class RegistryExpiresDetector
{
public:
    operator int() const { return m_expires; }

private:
    int m_expires = 600;
};

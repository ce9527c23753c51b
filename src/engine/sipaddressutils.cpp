/*
 * Turns numbers from the user interface into SIP addresses in the default account's domain, and
 * strips plus signs, a leading "00" and angle brackets from numbers and address texts.
 * phoneAddressByDomain builds the address from the account's identity, and
 * phoneNumberByDomainFormatter renders it as URI text. ProxyToUserDomainConverter splits an
 * identity text into user and domain.
 */
#include "sipaddressutils.h"

#include <QRegularExpression>

#include <linphone/core.h>

QString phoneRemoveCheckPlus(QString text)
{
    return text.remove(QLatin1Char('+'));
}

QString phoneRemoveCheckPrefix(QString text)
{
    text = phoneRemoveCheckPlus(std::move(text));
    // Only one leading "00" goes: "+0049 30" loses the plus, then becomes "49 30".
    if (text.startsWith(QLatin1String("00")))
        text.remove(0, 2);
    return text;
}

QString phoneRemoveWrapper(QString text)
{
    return text.remove(QLatin1Char('<')).remove(QLatin1Char('>'));
}

QString phoneAddCheckPlus(QString text)
{
    // Empty text stays empty, so a lone "+" is never made.
    if (text.isEmpty() || text.startsWith(QLatin1Char('+')))
        return text;
    return QLatin1Char('+') + text;
}

void removeCheckPrefixUnaryFunction(QString &text)
{
    text = phoneRemoveCheckPrefix(text);
}

LinphoneAddress *phoneAddressByDomain(LinphoneCore *core, const QString &number)
{
    if (!core)
        return nullptr;
    LinphoneAccount *account = linphone_core_get_default_account(core);
    if (!account)
        return nullptr;
    const LinphoneAddress *identity =
        linphone_account_params_get_identity_address(linphone_account_get_params(account));
    if (!identity)
        return nullptr;

    QString user = number;
    // Every blank goes: "030 12" becomes "03012", and a number of only blanks gives null below.
    user.remove(QRegularExpression(QStringLiteral("\\s")));
    const char *domain = linphone_address_get_domain(identity);
    if (user.isEmpty() || !domain || !*domain)
        return nullptr;

    // The parsed address is only a template: its domain and user are replaced below.
    LinphoneAddress *address =
        linphone_factory_create_address(linphone_factory_get(), "sip:user@domain.invalid");
    if (!address)
        return nullptr;
    linphone_address_set_domain(address, domain);
    const int port = linphone_address_get_port(identity);
    if (port > 0)
        linphone_address_set_port(address, port);
    linphone_address_set_username(address, user.toUtf8().constData());
    return address;
}

QString phoneNumberByDomainFormatter(LinphoneCore *core, QString number)
{
    LinphoneAddress *address = phoneAddressByDomain(core, number);
    if (!address)
        return {};
    // The library's string is copied, then freed, and the address is released, because this
    // function owns both.
    char *text = linphone_address_as_string_uri_only(address);
    const QString result = QString::fromUtf8(text);
    bctbx_free(text);
    linphone_address_unref(address);
    return result;
}

ProxyToUserDomainConverter::ProxyToUserDomainConverter(const QString &text)
{
    parse(text);
}

void ProxyToUserDomainConverter::parse(const QString &text)
{
    // The first group is greedy, so the split is at the last "@": "sip:a@b@c" gives user "a@b" and
    // domain "c".
    static const QRegularExpression identity(QStringLiteral("^.*sip:(.+)@(.+)"));
    const QRegularExpressionMatch match = identity.match(text);
    // Without a match, the user and domain set by an earlier parse stay as they were.
    if (!match.hasMatch())
        return;
    m_user = match.captured(1);
    m_domain = match.captured(2);
}

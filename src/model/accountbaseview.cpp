/*
 * Shows one account record through the view's own properties, relaying the record's change signals
 * and answering each getter from it while it lives. The constructor connects each change signal of
 * the source one to one. A destroyed handler announces id and isEmpty again with the empty
 * account's values. Every getter goes through record(), which promotes the weak pointer for just
 * that one read.
 */
#include "accountbaseview.h"

namespace Model::Accounts {

BaseView::BaseView(const AccountConstPtr_t &account, QObject *parent)
    : QObject(parent)
    , m_account(account)
{
    // With a null account nothing is connected and m_account stays null, so every getter reads
    // Base::empty() and no signal ever fires.
    if (!account)
        return;
    const Base *source = account.data();
    connect(source, &Base::idChanged, this, &BaseView::idChanged);
    connect(source, &Base::isEmptyChanged, this, &BaseView::isEmptyChanged);
    // Queued from the record's thread when it goes there; by then the weak
    // pointer answers null, so the getters read the empty account.
    connect(source, &QObject::destroyed, this, [this] {
        // Only id and isEmpty are announced when the record goes; the other properties get no
        // notify signal then, so bindings on them are not told.
        const AccountConstPtr_t empty = Base::empty();
        Q_EMIT idChanged(empty->id());
        Q_EMIT isEmptyChanged(empty->isEmpty());
    });
    connect(source, &Base::nameChanged, this, &BaseView::nameChanged);
    connect(source, &Base::loginChanged, this, &BaseView::loginChanged);
    connect(source, &Base::sipLoginChanged, this, &BaseView::sipLoginChanged);
    connect(source, &Base::sipDomainChanged, this, &BaseView::sipDomainChanged);
    connect(source, &Base::workplaceIdChanged, this, &BaseView::workplaceIdChanged);
    connect(source, &Base::positionChanged, this, &BaseView::positionChanged);
    connect(source, &Base::extensionNumberChanged, this, &BaseView::extensionNumberChanged);
    connect(source, &Base::balanceChanged, this, &BaseView::balanceChanged);
    connect(source, &Base::typeChanged, this, &BaseView::typeChanged);
    connect(source, &Base::clientNumberChanged, this, &BaseView::clientNumberChanged);
    connect(source, &Base::iconChanged, this, &BaseView::iconChanged);
    connect(source, &Base::iconHashChanged, this, &BaseView::iconHashChanged);
    connect(source, &Base::kindChanged, this, &BaseView::kindChanged);
    connect(source, &Base::customerTypeChanged, this, &BaseView::customerTypeChanged);
    connect(source, &Base::personalAccountChanged, this, &BaseView::personalAccountChanged);
}

AccountConstPtr_t BaseView::record() const
{
    // The strong pointer returned keeps the record alive until the getter's call ends, so it
    // cannot be freed while a field is being read.
    if (const AccountConstPtr_t account = m_account.toStrongRef())
        return account;
    return Base::empty();
}

int BaseView::id() const
{
    // Each getter promotes the weak pointer anew, so two getters called in a row may read the live
    // record and then the empty one.
    return record()->id();
}

QString BaseView::name() const
{
    return record()->name();
}

QString BaseView::sipLogin() const
{
    return record()->sipLogin();
}

QString BaseView::sipDomain() const
{
    return record()->sipDomain();
}

QByteArray BaseView::icon() const
{
    return record()->icon();
}

QByteArray BaseView::iconHash() const
{
    return record()->iconHash();
}

bool BaseView::isEmpty() const
{
    return record()->isEmpty();
}

Money BaseView::balance() const
{
    return record()->balance();
}

Base::Kind BaseView::kind() const
{
    return record()->kind();
}

QString BaseView::login() const
{
    return record()->login();
}

QString BaseView::clientNumber() const
{
    return record()->clientNumber();
}

QString BaseView::extensionNumber() const
{
    return record()->extensionNumber();
}

QString BaseView::position() const
{
    return record()->position();
}

QString BaseView::personalAccount() const
{
    return record()->personalAccount();
}

Base::Type BaseView::type() const
{
    return record()->type();
}

Base::CustomerType BaseView::customerType() const
{
    return record()->customerType();
}

QString BaseView::workplaceId() const
{
    return record()->workplaceId();
}

bool BaseView::isValid() const
{
    // Unlike the other getters, isValid has no property and no notify signal.
    return record()->isValid();
}

} // namespace Model::Accounts

/*
 * Turns a list of watched numbers into the SIP core's default friend list, after a deferral that
 * restarts on each new list so only the latest list is applied. When the deferral ends, the
 * numbers are rewritten in place, matched by user name against the friends the core already holds,
 * and split into friends whose subscription goes off, friends whose subscription comes back on,
 * and numbers that get new subscribing friends. The account's own presence is then published as
 * online. Work on the core stops with a warning until a core is set through initialization, and
 * Deinitialize publishes offline before dropping it.
 */
#include "statusmanager.h"

#include "enginelog.h"
#include "sipaddressutils.h"

#include <utility>

namespace {

// The friend's user name, which is what watched numbers are matched against; a friend with no
// address gives an empty string.
QString nameOf(const LinphoneFriend *watched)
{
    const LinphoneAddress *address = linphone_friend_get_address(watched);
    return address ? QString::fromUtf8(linphone_address_get_username(address)) : QString();
}

// Copies the default friend list's entries into raw pointers without taking references; empty when
// the core has no default list.
QList<LinphoneFriend *> friendsOf(LinphoneCore *core)
{
    QList<LinphoneFriend *> friends;
    LinphoneFriendList *list = linphone_core_get_default_friend_list(core);
    if (!list)
        return friends;
    for (const bctbx_list_t *item = linphone_friend_list_get_friends(list); item;
         item = bctbx_list_next(item))
        friends.append(static_cast<LinphoneFriend *>(bctbx_list_get_data(item)));
    return friends;
}

} // namespace

StatusManager::StatusManager(QObject *parent)
    : QObject(parent)
{ }

// Clears the running deferral, if any, so its end finds no match and applies nothing.
StatusManager::~StatusManager()
{
    KillDelayedTimer();
}

// Sets the core's consolidated presence; without a core it only warns.
void StatusManager::SetStatus(bool online)
{
    if (!m_core) {
        qCWarning(lcEngine).noquote() << Q_FUNC_INFO << "Object not initialized";
        return;
    }
    linphone_core_set_consolidated_presence(
        m_core, online ? LinphoneConsolidatedPresenceOnline : LinphoneConsolidatedPresenceOffline);
}

// Publishes offline while the core is still held, then drops it; later calls that need the core
// only warn.
void StatusManager::Deinitialize()
{
    SetStatus(false);
    m_core = nullptr;
}

// Replaces any pending list and restarts the deferral. Lists sent at 0 s and 4 s are applied once,
// at about 14 s, and only the second one is used.
void StatusManager::SetContacts(const QStringList &contacts)
{
    m_pendingContacts = contacts;
    SendSetContactsDeferred();
}

void StatusManager::setTimer(Timer timer)
{
    m_timer = std::move(timer);
}

// Each deferral gets a fresh scope object owned by this manager; the timer's end is tied to it,
// and m_deferral marks which scope is current.
void StatusManager::SendSetContactsDeferred()
{
    KillDelayedTimer();
    auto *scope = new QObject(this);
    m_deferral = scope;
    // Only the latest deferral applies the list: an earlier one whose scope
    // is going but not gone yet finds another in its place.
    const auto end = [this, scope] {
        if (m_deferral != scope)
            return;
        // Killing first clears m_deferral and schedules the scope's deletion before the list is
        // applied.
        KillDelayedTimer();
        // std::exchange hands the list over and leaves the pending list empty, so a later deferral
        // with no new list applies an empty one.
        SetContactsDefferedProcessing(std::exchange(m_pendingContacts, {}));
    };
    // Waits kContactsDeferralMs (10 s) on m_timer; killing the deferral before then keeps this end
    // from applying anything.
    Platform::startPause(m_timer, std::chrono::milliseconds(kContactsDeferralMs), Qt::CoarseTimer, scope,
                         this, end);
}

// deleteLater rather than delete, because this runs inside the end while its scope is still in
// use; nulling m_deferral makes any end that still fires see a mismatch and return.
void StatusManager::KillDelayedTimer()
{
    if (m_deferral)
        m_deferral->deleteLater();
    m_deferral = nullptr;
}

void StatusManager::ProcessIncomingStatus(LinphoneFriend *) { }

// Takes the list by value so each number can be rewritten in place by
// removeCheckPrefixUnaryFunction before it is matched.
void StatusManager::SetContactsDefferedProcessing(QStringList contacts)
{
    if (!m_core) {
        qCWarning(lcEngine).noquote() << Q_FUNC_INFO << "Object not initialized";
        return;
    }
    for (QString &contact : contacts)
        removeCheckPrefixUnaryFunction(contact);

    QList<LinphoneFriend *> notWanted;
    QStringList toAdd;
    QList<LinphoneFriend *> toUnsubscribe;
    QList<LinphoneFriend *> toSubscribe;
    SeparateContacts(contacts, notWanted, toAdd, toUnsubscribe, toSubscribe);
    // Friends no longer watched stay in the list with their subscription off.
    EnableSubscribesContacts(toUnsubscribe, false);
    // Unsubscribes go out before subscribes, and both go out before new friends are added.
    EnableSubscribesContacts(toSubscribe, true);
    AddContacts(toAdd);
    // Own presence is published as online after every applied list, even an empty one.
    SetStatus(true);
}

// Example: friends 101 (subscribed) and 102 (off), wanted 102 and 103. 101 goes to notWanted and
// toUnsubscribe, 102 to toSubscribe, and 103 to toAdd. When several friends share a name, only the
// first of them is looked at for a wanted number.
void StatusManager::SeparateContacts(const QStringList &wanted, QList<LinphoneFriend *> &notWanted,
                                     QStringList &toAdd, QList<LinphoneFriend *> &toUnsubscribe,
                                     QList<LinphoneFriend *> &toSubscribe) const
{
    // Names are collected once in friend order, so index i in names matches friends at i.
    const QList<LinphoneFriend *> friends = friendsOf(m_core);
    QStringList names;
    names.reserve(friends.size());
    for (LinphoneFriend *watched : friends)
        names.append(nameOf(watched));

    for (qsizetype i = 0; i < friends.size(); ++i) {
        if (wanted.contains(names.at(i)))
            continue;
        notWanted.append(friends.at(i));
        if (linphone_friend_subscribes_enabled(friends.at(i)))
            toUnsubscribe.append(friends.at(i));
    }
    for (const QString &number : wanted) {
        const qsizetype index = names.indexOf(number);
        if (index < 0)
            toAdd.append(number);
        else if (!linphone_friend_subscribes_enabled(friends.at(index)))
            toSubscribe.append(friends.at(index));
    }
}

// Each change sits between linphone_friend_edit and linphone_friend_done, which bracket a change
// to a friend.
void StatusManager::EnableSubscribesContacts(const QList<LinphoneFriend *> &friends, bool enable)
{
    for (LinphoneFriend *watched : friends) {
        linphone_friend_edit(watched);
        linphone_friend_enable_subscribes(watched, enable);
        linphone_friend_done(watched);
    }
}

// The formatter builds each number's SIP URI from the core; numbers that yield no URI or no friend
// are skipped. New friends subscribe and accept incoming subscriptions, and our creation reference
// is released once the friend is added to the list.
void StatusManager::AddContacts(const QStringList &numbers)
{
    LinphoneFriendList *list = linphone_core_get_default_friend_list(m_core);
    if (!list)
        return;
    for (const QString &number : numbers) {
        const QString uri = phoneNumberByDomainFormatter(m_core, number);
        if (uri.isEmpty())
            continue;
        LinphoneFriend *watched =
            linphone_core_create_friend_with_address(m_core, uri.toLatin1().constData());
        if (!watched)
            continue;
        linphone_friend_enable_subscribes(watched, true);
        linphone_friend_set_inc_subscribe_policy(watched, LinphoneSPAccept);
        linphone_friend_list_add_friend(list, watched);
        linphone_friend_unref(watched);
    }
}

// Removes the given friends from the default list; does nothing when there is no default list.
void StatusManager::RemoveContacts(const QList<LinphoneFriend *> &friends)
{
    LinphoneFriendList *list = linphone_core_get_default_friend_list(m_core);
    if (!list)
        return;
    for (LinphoneFriend *watched : friends)
        linphone_friend_list_remove_friend(list, watched);
}

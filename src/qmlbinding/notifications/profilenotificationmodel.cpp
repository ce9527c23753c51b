#include "profilenotificationmodel.h"

#include "contactbase.h"
#include "typeregistrars.h"

#include <QReadLocker>
#include <QWriteLocker>

namespace {
const TypeRegistrar<ProfileNotificationModel::Type> registerType("ProfileNotificationModel::Type");

// Numbers are unique for the run, across instances and clears; only the
// worker thread builds cards.
int g_nextCardId = 0;

ProfileNotificationModel::Notification numbered(ProfileNotificationModel::Notification notification,
                                                ProfileNotificationModel::Type type)
{
    notification.id = g_nextCardId++;
    notification.type = type;
    return notification;
}

ProfileNotificationModel::Notification numberCard();
ProfileNotificationModel::Notification accountCreationCard();
} // namespace

ProfileNotificationModel::ProfileNotificationModel(QObject *parent)
    : SafeThreadAbstractListModel(parent)
{ }

int ProfileNotificationModel::rowCount(const QModelIndex &) const
{
    QReadLocker lock(locker());
    return int(m_notifications.size());
}

QVariant ProfileNotificationModel::data(const QModelIndex &index, int role) const
{
    Notification notification;
    {
        QReadLocker lock(locker());
        if (index.row() < 0 || index.row() >= m_notifications.size())
            return {};
        notification = m_notifications.at(index.row());
    }
    switch (role) {
    case IconRole:
        return notification.icon;
    case HeaderRole:
        return notification.header;
    case HeaderColorRole:
        return notification.headerColor;
    case ContentRole:
        return notification.content;
    case TypeRole:
        return int(notification.type);
    case ActionNameRole:
        return notification.actionName;
    case ActionDataRole:
        return notification.actionData;
    case IdRole:
        return notification.id;
    default:
        return {};
    }
}

QHash<int, QByteArray> ProfileNotificationModel::roleNames() const
{
    return {
        {IconRole, "icon"},
        {HeaderRole, "header"},
        {HeaderColorRole, "headerColor"},
        {ContentRole, "content"},
        {TypeRole, "type"},
        {ActionNameRole, "actionName"},
        {IdRole, "id"},
        {ActionDataRole, "actionDataInt"},
    };
}

namespace {
ProfileNotificationModel::Notification numberCard()
{
    // Header and button share one source text, told apart for translators.
    auto notification = ProfileNotificationModel::Notification();
    notification.header = ProfileNotificationModel::tr("Choose number", "Header text");
    notification.headerColor = QColor(QStringLiteral("#E1031F"));
    notification.content =
        ProfileNotificationModel::tr("Please select your first phone number for comfortable communication");
    notification.icon = QStringLiteral("qrc:/icons/choose_number.svg");
    notification.actionName = ProfileNotificationModel::tr("Choose number", "Button text");
    return notification;
}

ProfileNotificationModel::Notification accountCreationCard()
{
    auto notification = ProfileNotificationModel::Notification();
    notification.header = ProfileNotificationModel::tr("Create Account", "Header text");
    notification.headerColor = QColor(QStringLiteral("#E1031F"));
    notification.content = ProfileNotificationModel::tr("You're just two steps away from all features");
    notification.icon = QStringLiteral("qrc:/icons/create_account_notification.svg");
    notification.actionName = ProfileNotificationModel::tr("Create Account", "Button text");
    return notification;
}
} // namespace

void ProfileNotificationModel::toggle(Type type, bool show, Notification (*build)())
{
    const bool exists = checkExistsNotificationByType(type);
    if (show && !exists)
        appendNotification(numbered(build(), type));
    else if (!show && exists)
        removeNotificationsByType(type);
}

void ProfileNotificationModel::setNotificationPhoneNumber(bool show)
{
    toggle(Number, show, numberCard);
}

void ProfileNotificationModel::setNotificationAccountCreation(bool show)
{
    toggle(AccountRequired, show, accountCreationCard);
}

void ProfileNotificationModel::addNotificationNewUser(const QString &name,
                                                      const Model::Contacts::Identity &identity)
{
    Notification notification;
    notification.header = tr("New user added");
    notification.headerColor = QColor(QStringLiteral("green"));
    // The name is the user's own text, never translated.
    notification.content = tr("New user ") + name + tr(" is ready to communicate with you");
    notification.icon = QStringLiteral("qrc:/icons/new_user.svg");
    notification.actionName = tr("More about");
    notification.actionData = QVariant::fromValue(identity);
    appendNotification(numbered(notification, User));
}

bool ProfileNotificationModel::checkExistsNotificationByType(Type type) const
{
    QReadLocker lock(locker());
    return std::any_of(m_notifications.cbegin(), m_notifications.cend(),
                       [type](const Notification &notification) { return notification.type == type; });
}

void ProfileNotificationModel::appendNotification(const Notification &notification)
{
    applyInModelThread([this, notification] {
        beginResetModel();
        {
            QWriteLocker lock(locker());
            m_notifications.append(notification);
        }
        endResetModel();
    });
    emit rowChanged(rowCount());
}

template<typename Predicate> void ProfileNotificationModel::removeFirst(Predicate matches)
{
    applyInModelThread([this, matches] {
        beginResetModel();
        {
            QWriteLocker lock(locker());
            const auto found = std::find_if(m_notifications.begin(), m_notifications.end(), matches);
            if (found != m_notifications.end())
                m_notifications.erase(found);
        }
        endResetModel();
    });
    emit rowChanged(rowCount());
}

void ProfileNotificationModel::removeNotificationById(int id)
{
    removeFirst([id](const Notification &notification) { return notification.id == id; });
}

void ProfileNotificationModel::removeNotificationsByType(Type type)
{
    removeFirst([type](const Notification &notification) { return notification.type == type; });
}

void ProfileNotificationModel::clearNotifications()
{
    applyInModelThread([this] {
        beginResetModel();
        {
            QWriteLocker lock(locker());
            m_notifications.clear();
        }
        endResetModel();
    });
    emit rowChanged(0);
}

void ProfileNotificationModel::newContactsDetected(const Model::Contacts::ContactPtrList_t &list)
{
    for (const Model::Contacts::ContactPtr_t &contact : list) {
        if (contact)
            addNotificationNewUser(contact->name(), contact->identity());
    }
}

void ProfileNotificationModel::checkPhoneNumberNotification(AccountController::PhoneNumberState number)
{
    if (number == AccountController::NotBought) {
        setNotificationPhoneNumber(true);
        // Without a number there is nothing to sign and no balance to top up.
        if (checkExistsNotificationByType(Contract))
            removeNotificationsByType(Contract);
        if (checkExistsNotificationByType(Balance))
            removeNotificationsByType(Balance);
        return;
    }
    if (checkExistsNotificationByType(Number))
        removeNotificationsByType(Number);
}

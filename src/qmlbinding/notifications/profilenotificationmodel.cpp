#include "profilenotificationmodel.h"

#include "contactbase.h"
#include "settings.h"
#include "typeregistrars.h"

#include <QCoreApplication>
#include <QPointer>
#include <QVersionNumber>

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
{
    Settings &settings = Settings::instance();
    if (settings.loadState() == Settings::Loaded) {
        checkFeatureNotification();
        return;
    }
    // The store is read in its own thread, wherever the list has gone since.
    m_featureCheckOnLoad = connect(&settings, &Settings::settingsLoaded, &settings,
                                   [self = QPointer<ProfileNotificationModel>(this)] {
                                       if (self)
                                           self->checkFeatureNotification();
                                   });
}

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

void ProfileNotificationModel::addNotificationNewFunctionality(const QString &text, const QString &version)
{
    Notification notification;
    notification.header = tr("New functional is ready");
    notification.headerColor = QColor(QStringLiteral("#FFAA37"));
    notification.content = text;
    notification.icon = QStringLiteral("qrc:/icons/new_functional.svg");
    notification.actionName = tr("More about");
    notification.actionData = version;
    appendNotification(numbered(notification, Feature));
}

void ProfileNotificationModel::checkFeatureNotification()
{
    disconnect(m_featureCheckOnLoad);
    const QString stored = Settings::instance().get(QString::fromUtf8(Settings::lastAppVersion)).toString();
    // Only the numeric part of the version counts.
    const QString current = QVersionNumber::fromString(QCoreApplication::applicationVersion()).toString();
    // Compared as texts, as stored: "5.9" sorts after "5.24.0.1".
    if (!stored.isEmpty() && stored >= current)
        return;
    // Handed to the list's thread without waiting: at quit that thread may
    // itself be waiting for this one.
    const QString text =
        tr("Now you can tell us about your problem. We always in touch and ready to help you.");
    QMetaObject::invokeMethod(this,
                              [this, text, current] { addNotificationNewFunctionality(text, current); });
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

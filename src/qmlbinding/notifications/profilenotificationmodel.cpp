/*
 * Holds the profile screen's notification cards. Each card has an icon, a header colour, texts, an
 * optional action datum, a kind and a number unique for the run. Kinds with fixed texts come from
 * onlyCardOf and are toggled on and off, and a toggle adds a card only when none of its kind is
 * listed. User, feature, update and custom cards can be added any number of times. Every list
 * change is handed to applyInModelThread, resets the model and is followed by rowChanged with the
 * new count. Cards built from the program's own texts keep their text function, which retranslate
 * runs again in the model's thread whenever the language changes.
 */
#include "profilenotificationmodel.h"

#include "contactbase.h"
#include "deviceinfo.h"
#include "languagechangenotifier.h"
#include "settings.h"
#include "typeregistrars.h"

#include <QCoreApplication>
#include <QPointer>
#include <QVersionNumber>

#include <QReadLocker>
#include <QWriteLocker>

#include <atomic>

namespace {
const TypeRegistrar<ProfileNotificationModel::Type> registerType("ProfileNotificationModel::Type");

// Numbers are unique for the run, across instances and clears. Cards are
// built on the worker thread and, for the handlers the facade connects
// queued, in the list's thread.
std::atomic<int> g_nextCardId {0};

ProfileNotificationModel::Notification numbered(ProfileNotificationModel::Notification notification,
                                                ProfileNotificationModel::Type type)
{
    // The post-increment hands out the old value, so the first card of the run is 0, the next 1,
    // and so on.
    notification.id = g_nextCardId++;
    notification.type = type;
    return notification;
}

// A card of the program's own texts: translated now, and again whenever the
// language changes.
ProfileNotificationModel::Notification card(const char *icon, const char *color,
                                            ProfileNotificationModel::Notification::Texts texts)
{
    ProfileNotificationModel::Notification notification;
    notification.icon = QString::fromLatin1(icon);
    notification.headerColor = QColor(QString::fromLatin1(color));
    notification.translateTexts = std::move(texts);
    // The text function runs once now so the card has its texts from the start. The stored copy is
    // run again on each language change.
    notification.translateTexts(notification);
    return notification;
}

// The card of a kind that is shown at most once.
ProfileNotificationModel::Notification onlyCardOf(ProfileNotificationModel::Type type)
{
    using M = ProfileNotificationModel;
    using Card = ProfileNotificationModel::Notification;
    // Only the kinds shown at most once have a card here; the other kinds are built by their own
    // add methods.
    switch (type) {
    case M::Welcome:
        return card("qrc:/icons/welcome.svg", "#0984E0", [](Card &c) {
            c.header = ProfileNotificationModel::tr("Welcome!");
            c.content = ProfileNotificationModel::tr("Run our special guide to learn basic functions");
            c.actionName = ProfileNotificationModel::tr("Run guide");
        });
    case M::Balance:
        return card("qrc:/icons/balance_low.svg", "#E1031F", [](Card &c) {
            c.header = ProfileNotificationModel::tr("Your balance is low");
            c.content = ProfileNotificationModel::tr("Top up balance to use the services of the application");
            c.actionName = ProfileNotificationModel::tr("Top up");
        });
    case M::Contract:
        return card("qrc:/icons/company_info.svg", "#E1031F", [](Card &c) {
            c.header = ProfileNotificationModel::tr("Sign a contract");
            c.content = ProfileNotificationModel::tr("To activate your account you must sign an agreement");
            c.actionName = ProfileNotificationModel::tr("Sign");
        });
    case M::Number:
        // Header and button share one source text, told apart for translators.
        return card("qrc:/icons/choose_number.svg", "#E1031F", [](Card &c) {
            c.header = ProfileNotificationModel::tr("Choose number", "Header text");
            c.content = ProfileNotificationModel::tr(
                "Please select your first phone number for comfortable communication");
            c.actionName = ProfileNotificationModel::tr("Choose number", "Button text");
        });
    case M::AccountRequired:
        return card("qrc:/icons/create_account_notification.svg", "#E1031F", [](Card &c) {
            c.header = ProfileNotificationModel::tr("Create Account", "Header text");
            c.content = ProfileNotificationModel::tr("You're just two steps away from all features");
            c.actionName = ProfileNotificationModel::tr("Create Account", "Button text");
        });
    case M::BatteryHelp:
        return card("qrc:/icons/guide_battery_icon.svg", "#FFAA37", [](Card &c) {
            c.header = ProfileNotificationModel::tr("Communication stability");
            c.content =
                ProfileNotificationModel::tr("For the incoming connection to work stably, you need to "
                                             "configure the power consumption mode of the application");
            c.actionName = ProfileNotificationModel::tr("Set up");
        });
    case M::BackgroundMode:
        return card("qrc:/icons/notification_settings.svg", "#E1031F", [](Card &c) {
            c.header = ProfileNotificationModel::tr("Enable Background Mode");
            c.content =
                ProfileNotificationModel::tr("Incoming calls may not be available because of missing "
                                             "Google Services, which are required for push notifications");
            c.actionName = ProfileNotificationModel::tr("Go to Settings");
        });
    case M::LowEndDevice:
        return card("qrc:/icons/notification_settings.svg", "#E1031F", [](Card &c) {
            c.header = ProfileNotificationModel::tr("Simplified UI is on");
            c.content =
                ProfileNotificationModel::tr("We've disabled animations and visual effects to improve "
                                             "performance for your device. You can change it in setting");
            c.actionName = ProfileNotificationModel::tr("Go to Settings");
        });
    case M::RuntimeNotification:
        return card("qrc:/icons/balance_low.svg", "#E1031F", [](Card &c) {
            c.header = ProfileNotificationModel::tr("Notifications disabled!");
            c.content = ProfileNotificationModel::tr(
                "Enable notifcations in the settings to receive incoming calls.");
            c.actionName = ProfileNotificationModel::tr("Go to Settings");
        });
    case M::User:
    case M::Feature:
    case M::UpdateAvailable:
    case M::Custom:
        break;
    }
    // Reached only for User, Feature, UpdateAvailable and Custom, none of which this file's toggle
    // callers pass.
    Q_UNREACHABLE();
    return {};
}
} // namespace

ProfileNotificationModel::ProfileNotificationModel(QObject *parent)
    : SafeThreadAbstractListModel(parent)
{
    // Made on the worker thread, the list is in the GUI thread before the
    // event loop delivers this.
    QMetaObject::invokeMethod(
        this, [this] { LanguageChangeNotifier::onChange(this, [this] { retranslate(); }); },
        Qt::QueuedConnection);
    Settings &settings = Settings::instance();
    // When the settings are already loaded, the version check runs now. Otherwise it waits for
    // settingsLoaded.
    if (settings.loadState() == Settings::Loaded) {
        checkFeatureNotification();
        return;
    }
    // The store is read in its own thread, wherever the list has gone since.
    m_featureCheckOnLoad = connect(&settings, &Settings::settingsLoaded, &settings,
                                   [self = QPointer<ProfileNotificationModel>(this)] {
                                       // The list may be destroyed before loading ends, and then
                                       // the guarded pointer turns the call into nothing.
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
        // The card is copied out under the lock, so the role switch runs without holding it.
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

void ProfileNotificationModel::toggle(Type type, bool show)
{
    // Presence is read now and only a change acts: a card is added when none of its kind is listed
    // and removed when one is. Showing a listed kind or hiding an absent one does nothing.
    const bool exists = checkExistsNotificationByType(type);
    if (show && !exists)
        appendNotification(numbered(onlyCardOf(type), type));
    else if (!show && exists)
        removeNotificationsByType(type);
}

void ProfileNotificationModel::setNotificationWelcome(bool show)
{
    toggle(Welcome, show);
}

void ProfileNotificationModel::setNotificationLowBalance(bool show)
{
    toggle(Balance, show);
}

void ProfileNotificationModel::setNotificationAccountProfile(bool show)
{
    toggle(Contract, show);
}

void ProfileNotificationModel::setNotificationPhoneNumber(bool show)
{
    toggle(Number, show);
}

void ProfileNotificationModel::setNotificationAccountCreation(bool show)
{
    toggle(AccountRequired, show);
}

void ProfileNotificationModel::setNotificationBatteryHelp(bool show)
{
    static const QStringList makersThatStopBackgroundWork {
        QStringLiteral("samsung"), QStringLiteral("huawei"), QStringLiteral("xiaomi")};
    const Platform::DeviceInfo device;
    // Only devices from these makers get the battery card, matched case-insensitively, so
    // "Samsung" counts. On other devices both showing and hiding do nothing.
    if (!makersThatStopBackgroundWork.contains(device.manufacturer(), Qt::CaseInsensitive))
        return;
    toggle(BatteryHelp, show);
}

void ProfileNotificationModel::setNotificationBackgroundMode(bool show)
{
    toggle(BackgroundMode, show);
}

void ProfileNotificationModel::setLowEndDeviceNotification(bool show)
{
    toggle(LowEndDevice, show);
}

void ProfileNotificationModel::setRuntimeNotification(bool show)
{
    toggle(RuntimeNotification, show);
}

void ProfileNotificationModel::addUpdateAvailabelNotification()
{
    // Not toggled: each call adds another update card, and its texts follow the language.
    appendNotification(numbered(card("qrc:/icons/update.svg", "#FFAA37",
                                     [](Notification &c) {
                                         c.header = tr("Time to update!");
                                         c.content = tr("We've added new features and fixed some bugs for "
                                                        "your convenience");
                                         c.actionName = tr("UPDATE APP");
                                     }),
                                UpdateAvailable));
}

void ProfileNotificationModel::addCustomNotification(const QString &title, const QString &text,
                                                     const QDateTime &)
{
    // Texts from outside: shown as given, in any language.
    Notification notification;
    // No text function is set, so retranslate leaves these texts as given. The date argument is
    // not used.
    notification.icon = QStringLiteral("qrc:/icons/new_functional.svg");
    notification.headerColor = QColor(QStringLiteral("green"));
    notification.header = title;
    notification.content = text;
    appendNotification(numbered(notification, Custom));
}

void ProfileNotificationModel::fillDummyData()
{
    setNotificationAccountProfile(true);
    setNotificationWelcome(true);
}

void ProfileNotificationModel::addNotificationNewUser(const QString &name,
                                                      const Model::Contacts::Identity &identity)
{
    // The name is captured by value so that later runs of the text function still have it.
    Notification notification = card("qrc:/icons/new_user.svg", "green", [name](Notification &c) {
        c.header = tr("New user added");
        // The name is the user's own text, never translated.
        c.content = tr("New user ") + name + tr(" is ready to communicate with you");
        c.actionName = tr("More about");
    });
    // The card's action datum is the contact's identity.
    notification.actionData = QVariant::fromValue(identity);
    appendNotification(numbered(notification, User));
}

void ProfileNotificationModel::addNotificationNewFunctionality(const QString &text, const QString &version)
{
    // The text is the caller's: only the card's own texts follow the language.
    addFeatureCard([text] { return text; }, version);
}

void ProfileNotificationModel::addFeatureCard(const std::function<QString()> &content, const QString &version)
{
    // The content function is kept in the text function. A translated feature text is therefore
    // looked up again on each language change, while a fixed caller text stays the same.
    Notification notification = card("qrc:/icons/new_functional.svg", "#FFAA37", [content](Notification &c) {
        c.header = tr("New functional is ready");
        c.content = content();
        c.actionName = tr("More about");
    });
    // The card's action datum is the version the feature came with.
    notification.actionData = version;
    appendNotification(numbered(notification, Feature));
}

void ProfileNotificationModel::checkFeatureNotification()
{
    // Ends the wait for settingsLoaded, so the check runs once. When the check ran from the
    // constructor, the connection is empty and disconnect does nothing.
    disconnect(m_featureCheckOnLoad);
    const QString stored = Settings::instance().get(QString::fromUtf8(Settings::lastAppVersion)).toString();
    // Only the numeric part of the version counts.
    const QString current = QVersionNumber::fromString(QCoreApplication::applicationVersion()).toString();
    // A missing or unreadable stored version counts as older, so the feature card is shown.
    if (!isNewerThanOpened(current, stored))
        return;
    // Handed to the list's thread without waiting: at quit that thread may
    // itself be waiting for this one.
    QMetaObject::invokeMethod(this, [this, current] {
        addFeatureCard(
            [] {
                return tr(
                    "Now you can tell us about your problem. We always in touch and ready to help you.");
            },
            current);
    });
}

bool ProfileNotificationModel::isNewerThanOpened(const QString &current, const QString &opened)
{
    const QVersionNumber openedVersion = QVersionNumber::fromString(opened);
    // normalized() drops trailing zeros, so 2.4.0 and 2.4 compare equal. Current 2.5 against
    // opened 2.4.3 compares greater than zero, so it counts as newer.
    return openedVersion.isNull()
        || QVersionNumber::compare(QVersionNumber::fromString(current).normalized(),
                                   openedVersion.normalized())
        > 0;
}

bool ProfileNotificationModel::checkExistsNotificationByType(Type type) const
{
    QReadLocker lock(locker());
    return std::any_of(m_notifications.cbegin(), m_notifications.cend(),
                       [type](const Notification &notification) { return notification.type == type; });
}

void ProfileNotificationModel::retranslate()
{
    applyInModelThread([this] {
        int rows = 0;
        {
            QWriteLocker lock(locker());
            for (Notification &notification : m_notifications) {
                // Only cards with a text function change; custom cards keep their texts.
                if (notification.translateTexts)
                    notification.translateTexts(notification);
            }
            rows = int(m_notifications.size());
        }
        // An empty list has no range to announce. Otherwise the three text roles of every row are
        // refreshed, e.g. rows 0 to 2 for three cards.
        if (rows > 0)
            emit dataChanged(index(0), index(rows - 1), {HeaderRole, ContentRole, ActionNameRole});
    });
}

void ProfileNotificationModel::appendNotification(const Notification &notification)
{
    applyInModelThread([this, notification] {
        // Appending resets the whole model instead of inserting one row, so views rebuild every
        // delegate.
        beginResetModel();
        {
            QWriteLocker lock(locker());
            m_notifications.append(notification);
        }
        endResetModel();
        // rowCount takes the read lock afresh, after the write lock has been released.
        emit rowChanged(rowCount());
    });
}

template<typename Predicate> void ProfileNotificationModel::removeFirst(Predicate matches)
{
    applyInModelThread([this, matches] {
        beginResetModel();
        {
            QWriteLocker lock(locker());
            // Only the first match goes, so a kind with several cards loses one card per call.
            const auto found = std::find_if(m_notifications.begin(), m_notifications.end(), matches);
            if (found != m_notifications.end())
                m_notifications.erase(found);
        }
        endResetModel();
        emit rowChanged(rowCount());
    });
}

template<typename Predicate> void ProfileNotificationModel::removeAll(Predicate matches)
{
    applyInModelThread([this, matches] {
        beginResetModel();
        {
            QWriteLocker lock(locker());
            // Every matching card goes in one pass.
            m_notifications.removeIf(matches);
        }
        endResetModel();
        emit rowChanged(rowCount());
    });
}

void ProfileNotificationModel::removeEveryNotificationOfType(Type type)
{
    removeAll([type](const Notification &notification) { return notification.type == type; });
}

void ProfileNotificationModel::removeNotificationById(int id)
{
    removeFirst([id](const Notification &notification) { return notification.id == id; });
}

void ProfileNotificationModel::removeNotificationsByType(Type type)
{
    // For the one-of-a-kind cards this removes the card. For repeatable kinds it removes only the
    // earliest one still listed.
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
        // The count is known to be 0 because the list was just emptied.
        emit rowChanged(0);
    });
}

void ProfileNotificationModel::newContactsDetected(const Model::Contacts::ContactPtrList_t &list)
{
    for (const Model::Contacts::ContactPtr_t &contact : list) {
        // Null entries are skipped, and each contact gets a card of its own.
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
    // Any state other than NotBought only drops the number card; the contract and balance cards
    // stay as they are.
    if (checkExistsNotificationByType(Number))
        removeNotificationsByType(Number);
}

/*
 * Declares the account record as a QObject so QML can bind to it. Server-reported data is exposed
 * as read-only properties, flags set by the user's screens as writable ones, and each field has
 * its own change signal. Setters are slots, so they can be invoked by name through the meta-object
 * as well as called directly. The three derived flags, isEmpty, isTL and isBalanceEmpty, have no
 * fields of their own and are recomputed on each read. The pointer aliases and metatype
 * declarations let records travel as shared pointers, including inside QVariant.
 */
#pragma once

#include "money.h"
#include "pushtokenssettings.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QDebug>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QSharedPointer>
#include <QString>

namespace Model::Accounts {

// AccountConstPtr_t shares a record read-only; AccountPtr_t is the form the setters need.
class Base;
using AccountPtr_t = QSharedPointer<Base>;
using AccountConstPtr_t = QSharedPointer<const Base>;
using AccountPtrList_t = QList<AccountPtr_t>;
using AccountConstPtrList_t = QList<AccountConstPtr_t>;

// One operator account of the user: web sign-in, SIP credentials of its
// workplace, the workplace data the web API reports, per-account flags and
// saved screen states. Shared by pointer (AccountPtr_t); stored changes go
// copy-then-assign: copy the listed record, change the copy, hand it over, and
// AccountsModel::edit assigns it to the listed record.
//
// No lock of its own: a listed record is changed in the accounts model's thread
// while the caller waits (see docs/threaded-models.md). The passwords are not
// properties, so QML never sees them.
class Base : public QObject
{
    Q_OBJECT

    Q_PROPERTY(int id READ id NOTIFY idChanged)
    Q_PROPERTY(Kind kind READ kind NOTIFY kindChanged)
    Q_PROPERTY(QString name READ name NOTIFY nameChanged)
    Q_PROPERTY(QString sipLogin READ sipLogin NOTIFY sipLoginChanged)
    Q_PROPERTY(QString sipDomain READ sipDomain NOTIFY sipDomainChanged)
    Q_PROPERTY(Money balance READ balance NOTIFY balanceChanged)
    Q_PROPERTY(QByteArray icon READ icon NOTIFY iconChanged)
    Q_PROPERTY(QByteArray iconHash READ iconHash NOTIFY iconHashChanged)
    Q_PROPERTY(QString login READ login NOTIFY loginChanged)
    Q_PROPERTY(Type type READ type NOTIFY typeChanged)
    Q_PROPERTY(CustomerType customerType READ customerType NOTIFY customerTypeChanged)
    Q_PROPERTY(QString clientNumber READ clientNumber NOTIFY clientNumberChanged)
    Q_PROPERTY(QString extensionNumber READ extensionNumber NOTIFY extensionNumberChanged)
    Q_PROPERTY(QString position READ position NOTIFY positionChanged)
    Q_PROPERTY(QString personalAccount READ personalAccount NOTIFY personalAccountChanged)
    Q_PROPERTY(QString customerPhone READ customerPhone WRITE setCustomerPhone NOTIFY customerPhoneChanged)
    Q_PROPERTY(
        QString customerSmsCode READ customerSmsCode WRITE setCustomerSmsCode NOTIFY customerSmsCodeChanged)
    Q_PROPERTY(bool isRatedApp READ isRatedApp WRITE setIsRatedApp NOTIFY isRatedAppChanged)
    Q_PROPERTY(QDate lastRateShown READ lastRateShown WRITE setLastRateShown NOTIFY lastRateShownChanged)
    Q_PROPERTY(QString workplaceId READ workplaceId WRITE setWorkplaceId NOTIFY workplaceIdChanged)
    Q_PROPERTY(
        QString workplaceNumber READ workplaceNumber WRITE setWorkplaceNumber NOTIFY workplaceNumberChanged)
    Q_PROPERTY(bool isUpdating READ isUpdating NOTIFY isUpdatingChanged)
    Q_PROPERTY(QString editingToken READ editingToken WRITE setEditingToken NOTIFY editingTokenChanged)
    Q_PROPERTY(bool isBatteryHelpShown READ isBatteryHelpShown WRITE setIsBatteryHelpShown NOTIFY
                   isBatteryHelpShownChanged)
    Q_PROPERTY(QString locationSip READ locationSip NOTIFY locationSipChanged)
    Q_PROPERTY(QString locationSoftPhone READ locationSoftPhone NOTIFY locationSoftPhoneChanged)
    Q_PROPERTY(QString locationFmc READ locationFmc NOTIFY locationFmcChanged)
    Q_PROPERTY(QDateTime creationTimestamp READ creationTimestamp NOTIFY creationTimestampChanged)
    Q_PROPERTY(QJsonObject availableServices READ availableServices NOTIFY availableServicesChanged)
    Q_PROPERTY(QJsonObject accountInfo READ accountInfo NOTIFY accountInfoChanged)
    Q_PROPERTY(QString registrationToken READ registrationToken WRITE setRegistrationToken NOTIFY
                   registrationTokenChanged)
    Q_PROPERTY(bool isEmpty READ isEmpty NOTIFY isEmptyChanged)
    Q_PROPERTY(bool isTL READ isTL NOTIFY isTLChanged)
    Q_PROPERTY(bool isBalanceEmpty READ isBalanceEmpty NOTIFY isBalanceEmptyChanged)

public:
    // Kind values have fixed numbers, so int conversions keep their meaning even if entries are
    // reordered.
    enum Kind {
        NOT_VERIFIED = 0,
        VERIFIED = 1,
        CHECK_REGISTER = 2,
        DEMO = 3,
    };
    // Q_ENUM lets QML and QDebug use the names of Kind.
    Q_ENUM(Kind)

    enum Type {
        // USER_TYPE_UNKNOWN is the default of a fresh record.
        USER_TYPE_UNKNOWN = 0,
        USER_TYPE_ADMIN = 1,
        USER_TYPE_USER = 2,
    };

    enum CustomerType {
        // CUSTOMER_UNKNOWN is the default of a fresh record.
        CUSTOMER_UNKNOWN = 0,
        CUSTOMER_PHYSICAL = 1,
        CUSTOMER_JURIDICAL = 2,
        CUSTOMER_JURIDICAL_CREDIT = 3,
    };
    // Q_ENUM lets QML and QDebug use the names of CustomerType.
    Q_ENUM(CustomerType)

    // Which of the announced fields an assignment changed, in the order it
    // announces them.
    struct AssignmentChanges
    {
        // The two records have different ids.
        bool id = false;
        // Emptiness flipped, meaning the id moved to or from -1.
        bool isEmpty = false;
        // The SIP domain now matches the product setting, or no longer does.
        bool isTL = false;
        // Set when the value differs. Together with billing and bestCallsCount, these are the only
        // plain fields besides id whose change is reported by assignment.
        bool type = false;
        bool billing = false;
        bool bestCallsCount = false;
    };

    // Fields start at the defaults below: id -1, so a fresh record is empty, and needShowWelcome
    // true.
    explicit Base(QObject *parent = nullptr);
    // A copy has no parent, whatever the original's: copies are owned by
    // shared pointers, and a parent would delete them a second time.
    Base(const Base &other);
    // Takes every field of other; announces only id, emptiness, the TL flag,
    // type, billing and bestCallsCount, after all fields are copied.
    Base &operator=(const Base &other);

    // The two halves of the assignment, for an owner that copies under its
    // own lock and announces after releasing it.
    AssignmentChanges assignFields(const Base &other);
    // Emits one signal per true flag, reading the values the record holds when it runs. Pass
    // exactly the struct that assignFields returned; flags taken from another assignment would
    // announce values that did not change.
    void announceAssignment(const AssignmentChanges &changes);

    // The one shared empty account that lookups answer when they find nothing.
    static AccountPtr_t empty();
    // Read from the product settings on every call.
    static QString tlDomain();

    // Getters return copies; Qt's implicitly shared strings, byte arrays and JSON types make those
    // copies cheap.
    int id() const { return m_id; }
    Kind kind() const { return m_kind; }
    QString name() const { return m_name; }
    QString sipLogin() const { return m_sipLogin; }
    QString sipDomain() const { return m_sipDomain; }
    QString sipPassword() const { return m_sipPassword; }
    Money balance() const { return m_balance; }
    QByteArray icon() const { return m_icon; }
    QByteArray iconHash() const { return m_iconHash; }
    QString login() const { return m_login; }
    QString password() const { return m_password; }
    Type type() const { return m_type; }
    CustomerType customerType() const { return m_customerType; }
    QString clientNumber() const { return m_clientNumber; }
    QString extensionNumber() const { return m_extensionNumber; }
    QString position() const { return m_position; }
    QString personalAccount() const { return m_personalAccount; }
    QJsonObject hintsShown() const { return m_hintsShown; }
    QString lastSeenMissedCallID() const { return m_lastSeenMissedCallID; }
    QJsonArray callsHistoryModelState() const { return m_callsHistoryModelState; }
    QString customerPhone() const { return m_customerPhone; }
    QString customerSmsCode() const { return m_customerSmsCode; }
    bool isRatedApp() const { return m_isRatedApp; }
    QDate lastRateShown() const { return m_lastRateShown; }
    QString workplaceId() const { return m_workplaceId; }
    QString workplaceNumber() const { return m_workplaceNumber; }
    // Set by setShowWelcome; the getter, field and signal use the longer name.
    bool needShowWelcome() const { return m_needShowWelcome; }
    bool isUpdating() const { return m_isUpdating; }
    QString editingToken() const { return m_editingToken; }
    bool isBatteryHelpShown() const { return m_isBatteryHelpShown; }
    QString locationSip() const { return m_locationSip; }
    QString locationSoftPhone() const { return m_locationSoftPhone; }
    QString locationFmc() const { return m_locationFmc; }
    QDateTime creationTimestamp() const { return m_creationTimestamp; }
    QJsonObject availableServices() const { return m_availableServices; }
    QJsonObject accountInfo() const { return m_accountInfo; }
    Model::PushTokensSettings pushTokensSettings() const { return m_pushTokensSettings; }
    QString registrationToken() const { return m_registrationToken; }
    QJsonObject pollOptions() const { return m_pollOptions; }
    QString billing() const { return m_billing; }
    int bestCallsCount() const { return m_bestCallsCount; }

    // Only the id decides: a record with id -1 is empty even when its other fields are filled, and
    // any other id makes it non-empty.
    bool isEmpty() const { return m_id == -1; }
    // Needs both web credentials and is independent of isEmpty, so an empty record holding a login
    // and password still counts as valid.
    bool isValid() const { return !m_login.isEmpty() && !m_password.isEmpty(); }
    // Follows Money::isEmpty; isBalanceEmptyChanged fires only from setBalance.
    bool isBalanceEmpty() const { return m_balance.isEmpty(); }
    // Compares the SIP domain with tlDomain() on each call.
    bool isTL() const;

public slots:
    // May also emit isEmptyChanged, after idChanged.
    void setId(int id);
    void setKind(Kind kind);
    void setName(const QString &name);
    void setSipLogin(const QString &sipLogin);
    // May also emit isTLChanged, after sipDomainChanged.
    void setSipDomain(const QString &sipDomain);
    void setSipPassword(const QString &sipPassword);
    // Takes Money by value; may also emit isBalanceEmptyChanged.
    void setBalance(Money balance);
    void setIcon(const QByteArray &icon);
    void setIconHash(const QByteArray &iconHash);
    void setLogin(const QString &login);
    void setPassword(const QString &password);
    void setType(Type type);
    void setCustomerType(CustomerType customerType);
    void setClientNumber(const QString &clientNumber);
    void setExtensionNumber(const QString &extensionNumber);
    void setPosition(const QString &position);
    void setPersonalAccount(const QString &personalAccount);
    void setHintsShown(const QJsonObject &hintsShown);
    void setLastSeenMissedCallID(const QString &lastSeenMissedCallID);
    void setCallsHistoryModelState(const QJsonArray &callsHistoryModelState);
    void setCustomerPhone(const QString &customerPhone);
    void setCustomerSmsCode(const QString &customerSmsCode);
    void setIsRatedApp(bool isRatedApp);
    void setLastRateShown(const QDate &lastRateShown);
    void setWorkplaceId(const QString &workplaceId);
    void setWorkplaceNumber(const QString &workplaceNumber);
    // Writes needShowWelcome.
    void setShowWelcome(bool needShowWelcome);
    // isUpdating is read-only to QML; only C++ callers change it.
    void setUpdating(bool isUpdating);
    void setEditingToken(const QString &editingToken);
    void setIsBatteryHelpShown(bool isBatteryHelpShown);
    void setLocationSip(const QString &locationSip);
    void setLocationSoftPhone(const QString &locationSoftPhone);
    void setLocationFmc(const QString &locationFmc);
    void setCreationTimestamp(const QDateTime &creationTimestamp);
    // Emits availableServicesChanged only when the new object differs.
    void setAvailableServices(const QJsonObject &availableServices);
    // setAvailableServices in two halves, for an owner that changes the
    // record under its own lock and announces after releasing it; true when
    // the services changed.
    bool assignAvailableServices(const QJsonObject &availableServices);
    // Emits unconditionally; call it only after assignAvailableServices returned true.
    void announceAvailableServices();
    void setAccountInfo(const QJsonObject &accountInfo);
    void setPushTokensSettings(const Model::PushTokensSettings &pushTokensSettings);
    void setRegistrationToken(const QString &registrationToken);
    void setPollOptions(const QJsonObject &pollOptions);
    // Also reported by announceAssignment, unlike most fields.
    void setBilling(const QString &billing);
    // Also reported by announceAssignment, unlike most fields.
    void setBestCallsCount(int bestCallsCount);
    // Sets the login when the text holds "@", else the SIP login.
    void setPhoneOrLoginByContent(const QString &inPhoneOrLogin);

signals:
    // Emitted by setId and by announceAssignment.
    void idChanged(int id);
    // Emitted by setId and announceAssignment only when emptiness flips, never on its own.
    void isEmptyChanged(bool isEmpty);
    // The SIP domain or the product's TL domain made the account (not) a TL one.
    void isTLChanged(bool isTL);
    void nameChanged(const QString &name);
    void sipLoginChanged(const QString &sipLogin);
    void sipDomainChanged(const QString &sipDomain);
    void sipPasswordChanged(const QString &sipPassword);
    // Assignment does not emit this; only setBalance sends it.
    void balanceChanged(Money balance);
    // Only setBalance emits this, and only when emptiness flips.
    void isBalanceEmptyChanged(bool isBalanceEmpty);
    void iconChanged(const QByteArray &icon);
    void iconHashChanged(const QByteArray &iconHash);
    void kindChanged(Kind kind);
    void loginChanged(const QString &login);
    // Carries the new password to every connected slot.
    void passwordChanged(const QString &password);
    void typeChanged(Type type);
    void customerTypeChanged(CustomerType customerType);
    void clientNumberChanged(const QString &clientNumber);
    void extensionNumberChanged(const QString &extensionNumber);
    void positionChanged(const QString &position);
    void personalAccountChanged(const QString &personalAccount);
    void workplaceIdChanged(const QString &workplaceId);
    void workplaceNumberChanged(const QString &workplaceNumber);
    // Emitted by setShowWelcome.
    void needShowWelcomeChanged(bool needShowWelcome);
    void hintsShownChanged(const QJsonObject &hintsShown);
    void lastSeenMissedCallIDChanged(const QString &lastSeenMissedCallID);
    void callsHistoryModelStateChanged(const QJsonArray &callsHistoryModelState);
    void customerPhoneChanged(const QString &customerPhone);
    void customerSmsCodeChanged(const QString &customerSmsCode);
    void isRatedAppChanged(bool isRatedApp);
    void lastRateShownChanged(const QDate &lastRateShown);
    void isUpdatingChanged(bool isUpdating);
    void editingTokenChanged(const QString &editingToken);
    void isBatteryHelpShownChanged(bool isBatteryHelpShown);
    void locationSipChanged(const QString &locationSip);
    void locationSoftPhoneChanged(const QString &locationSoftPhone);
    void locationFmcChanged(const QString &locationFmc);
    void creationTimestampChanged(const QDateTime &creationTimestamp);
    void availableServicesChanged(const QJsonObject &availableServices);
    void accountInfoChanged(const QJsonObject &accountInfo);
    void pushTokensSettingsChanged(const Model::PushTokensSettings &pushTokensSettings);
    void registrationTokenChanged(const QString &registrationToken);
    void pollOptionsChanged(const QJsonObject &pollOptions);
    void billingChanged(const QString &billing);
    void bestCallsCountChanged(int bestCallsCount);

private:
    // -1 marks the empty record; isEmpty tests exactly this value.
    int m_id {-1};
    // A fresh record starts unverified.
    Kind m_kind {NOT_VERIFIED};
    QString m_name;
    QString m_sipLogin;
    // isTL reads this field; writes through setSipDomain or assignment recheck that flag.
    QString m_sipDomain;
    QString m_sipPassword;
    // Default-constructed Money; whether it counts as empty is for Money::isEmpty to say.
    Money m_balance;
    QByteArray m_icon;
    QByteArray m_iconHash;
    QString m_login;
    QString m_password;
    Type m_type {USER_TYPE_UNKNOWN};
    CustomerType m_customerType {CUSTOMER_UNKNOWN};
    QString m_clientNumber;
    QString m_extensionNumber;
    QString m_position;
    QString m_personalAccount;
    QJsonObject m_hintsShown;
    QString m_lastSeenMissedCallID;
    QJsonArray m_callsHistoryModelState;
    QString m_customerPhone;
    QString m_customerSmsCode;
    bool m_isRatedApp {false};
    // Invalid QDate until first set.
    QDate m_lastRateShown;
    QString m_workplaceId;
    QString m_workplaceNumber;
    // A fresh record starts with needShowWelcome true.
    bool m_needShowWelcome {true};
    bool m_isUpdating {false};
    QString m_editingToken;
    bool m_isBatteryHelpShown {false};
    QString m_locationSip;
    QString m_locationSoftPhone;
    QString m_locationFmc;
    // Invalid QDateTime until set.
    QDateTime m_creationTimestamp;
    QJsonObject m_availableServices;
    QJsonObject m_accountInfo;
    Model::PushTokensSettings m_pushTokensSettings;
    QString m_registrationToken;
    QJsonObject m_pollOptions;
    QString m_billing;
    // 0 until set.
    int m_bestCallsCount {0};
};

// "Account(id:3,name:\"…\",login:\"…\")"; never a password.
QDebug operator<<(QDebug debug, const Base &account);

} // namespace Model::Accounts

// Lets both pointer types be stored in QVariant.
Q_DECLARE_METATYPE(Model::Accounts::AccountPtr_t)
Q_DECLARE_METATYPE(Model::Accounts::AccountConstPtr_t)

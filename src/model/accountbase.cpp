/*
 * Implements the account record: change-checked setters that emit only when a value really
 * differs, the split copy-then-announce assignment, and the shared empty record. Derived flags
 * (emptiness from the id, isTL from the SIP domain against the product setting, balance emptiness)
 * are sampled before a write and compared after it, so their signals fire only on a flip.
 * Assignment copies every field through assignFields, collecting which announced values differ,
 * and only then emits through announceAssignment, so slots never see a half-copied record.
 */
#include "accountbase.h"

#include "productapplicationsettings.h"

namespace Model::Accounts {

Base::Base(QObject *parent)
    : QObject(parent)
{ }

// A new copy has no connections yet, so fields are copied without announcing anything.
Base::Base(const Base &other)
    : QObject(nullptr)
{
    assignFields(other);
}

Base &Base::operator=(const Base &other)
{
    // Self-assignment is skipped; otherwise every field is copied before any signal, so a slot
    // that reads the record sees the finished state.
    if (this != &other)
        announceAssignment(assignFields(other));
    return *this;
}

// Compares each announced value before overwriting it. Any field added to the class has to be
// copied here as well, or copies and assignments drop it.
Base::AssignmentChanges Base::assignFields(const Base &other)
{
    AssignmentChanges changes;
    if (this == &other)
        return changes;
    // Sampled before any write, because isEmpty reads m_id and isTL reads m_sipDomain, both
    // overwritten below. Example: this id -1 and other id 3 give changes.id true, and since
    // emptiness goes from true to false, changes.isEmpty true.
    const bool wasEmpty = isEmpty();
    const bool wasTL = isTL();
    // Compared before the write; after it the two ids would always match.
    changes.id = m_id != other.m_id;
    m_id = other.m_id;
    m_kind = other.m_kind;
    m_name = other.m_name;
    m_sipLogin = other.m_sipLogin;
    m_sipDomain = other.m_sipDomain;
    m_sipPassword = other.m_sipPassword;
    m_balance = other.m_balance;
    m_icon = other.m_icon;
    m_iconHash = other.m_iconHash;
    m_login = other.m_login;
    m_password = other.m_password;
    m_customerType = other.m_customerType;
    m_clientNumber = other.m_clientNumber;
    m_extensionNumber = other.m_extensionNumber;
    m_position = other.m_position;
    m_personalAccount = other.m_personalAccount;
    m_hintsShown = other.m_hintsShown;
    m_lastSeenMissedCallID = other.m_lastSeenMissedCallID;
    m_callsHistoryModelState = other.m_callsHistoryModelState;
    m_customerPhone = other.m_customerPhone;
    m_customerSmsCode = other.m_customerSmsCode;
    m_isRatedApp = other.m_isRatedApp;
    m_lastRateShown = other.m_lastRateShown;
    m_workplaceId = other.m_workplaceId;
    m_workplaceNumber = other.m_workplaceNumber;
    m_needShowWelcome = other.m_needShowWelcome;
    m_isUpdating = other.m_isUpdating;
    m_editingToken = other.m_editingToken;
    m_isBatteryHelpShown = other.m_isBatteryHelpShown;
    m_locationSip = other.m_locationSip;
    m_locationSoftPhone = other.m_locationSoftPhone;
    m_locationFmc = other.m_locationFmc;
    m_creationTimestamp = other.m_creationTimestamp;
    m_availableServices = other.m_availableServices;
    m_accountInfo = other.m_accountInfo;
    m_pushTokensSettings = other.m_pushTokensSettings;
    m_registrationToken = other.m_registrationToken;
    m_pollOptions = other.m_pollOptions;
    // type, billing and bestCallsCount are the only plain fields besides id whose change is
    // recorded. The rest, balance included, are copied with no signal.
    changes.type = m_type != other.m_type;
    m_type = other.m_type;
    changes.billing = m_billing != other.m_billing;
    m_billing = other.m_billing;
    changes.bestCallsCount = m_bestCallsCount != other.m_bestCallsCount;
    m_bestCallsCount = other.m_bestCallsCount;
    // isTL compares with the product setting as read now, so a change in that setting alone can
    // also flip this flag.
    changes.isEmpty = wasEmpty != isEmpty();
    changes.isTL = wasTL != isTL();
    return changes;
}

// Emits in the struct's order, reading each value from the record as it stands. Example: flags id
// and isEmpty alone give idChanged(3), then isEmptyChanged(false).
void Base::announceAssignment(const AssignmentChanges &changes)
{
    if (changes.id)
        emit idChanged(m_id);
    if (changes.isEmpty)
        emit isEmptyChanged(isEmpty());
    if (changes.isTL)
        emit isTLChanged(isTL());
    if (changes.type)
        emit typeChanged(m_type);
    if (changes.billing)
        emit billingChanged(m_billing);
    if (changes.bestCallsCount)
        emit bestCallsCountChanged(m_bestCallsCount);
}

// Every call returns the same mutable instance, so a change made through any returned pointer
// shows in all of them.
AccountPtr_t Base::empty()
{
    // Created once, safely against concurrent first calls, released at exit.
    static const AccountPtr_t instance = AccountPtr_t::create();
    return instance;
}

// Read afresh on each call and never cached, so isTL follows the current product setting.
QString Base::tlDomain()
{
    return ProductApplicationSettings::instance()
        ->pValueP(ProductApplicationSettings::SipDomain, QVariant())
        .toString();
}

// An exact, case-sensitive string comparison with the product's SIP domain.
bool Base::isTL() const
{
    return m_sipDomain == tlDomain();
}

// Example: -1 to 5 emits idChanged(5), then isEmptyChanged(false); 5 to 7 emits only idChanged(7),
// because emptiness holds.
void Base::setId(int id)
{
    if (m_id == id)
        return;
    const bool wasEmpty = isEmpty();
    m_id = id;
    emit idChanged(m_id);
    if (wasEmpty != isEmpty())
        emit isEmptyChanged(isEmpty());
}

void Base::setBalance(Money balance)
{
    // The same amount in another currency is another balance.
    if (m_balance == balance)
        return;
    // Balance emptiness follows Money::isEmpty. Its signal comes after balanceChanged, and only
    // when emptiness flips.
    const bool wasEmpty = m_balance.isEmpty();
    m_balance = balance;
    emit balanceChanged(m_balance);
    if (wasEmpty != m_balance.isEmpty())
        emit isBalanceEmptyChanged(m_balance.isEmpty());
}

// Only one of the two fields is written; the other keeps its old value. Example: text with '@'
// goes to the login, a plain number to the SIP login.
void Base::setPhoneOrLoginByContent(const QString &inPhoneOrLogin)
{
    if (inPhoneOrLogin.contains(QLatin1Char('@')))
        setLogin(inPhoneOrLogin);
    else
        setSipLogin(inPhoneOrLogin);
}

// Same pattern as each plain setter below: an equal value returns early with no signal. The signal
// fires after the store, so slots read the new value through the getter.
void Base::setKind(Kind kind)
{
    if (m_kind == kind)
        return;
    m_kind = kind;
    emit kindChanged(m_kind);
}

void Base::setName(const QString &name)
{
    if (m_name == name)
        return;
    m_name = name;
    emit nameChanged(m_name);
}

void Base::setSipLogin(const QString &sipLogin)
{
    if (m_sipLogin == sipLogin)
        return;
    m_sipLogin = sipLogin;
    emit sipLoginChanged(m_sipLogin);
}

// wasTL is taken before the write because isTL reads m_sipDomain. isTLChanged follows
// sipDomainChanged only when the comparison result flips.
void Base::setSipDomain(const QString &sipDomain)
{
    if (m_sipDomain == sipDomain)
        return;
    const bool wasTL = isTL();
    m_sipDomain = sipDomain;
    emit sipDomainChanged(m_sipDomain);
    if (wasTL != isTL())
        emit isTLChanged(isTL());
}

void Base::setSipPassword(const QString &sipPassword)
{
    if (m_sipPassword == sipPassword)
        return;
    m_sipPassword = sipPassword;
    emit sipPasswordChanged(m_sipPassword);
}

void Base::setIcon(const QByteArray &icon)
{
    if (m_icon == icon)
        return;
    m_icon = icon;
    emit iconChanged(m_icon);
}

void Base::setIconHash(const QByteArray &iconHash)
{
    if (m_iconHash == iconHash)
        return;
    m_iconHash = iconHash;
    emit iconHashChanged(m_iconHash);
}

void Base::setLogin(const QString &login)
{
    if (m_login == login)
        return;
    m_login = login;
    emit loginChanged(m_login);
}

// passwordChanged carries the new password to every connected slot.
void Base::setPassword(const QString &password)
{
    if (m_password == password)
        return;
    m_password = password;
    emit passwordChanged(m_password);
}

void Base::setType(Type type)
{
    if (m_type == type)
        return;
    m_type = type;
    emit typeChanged(m_type);
}

void Base::setCustomerType(CustomerType customerType)
{
    if (m_customerType == customerType)
        return;
    m_customerType = customerType;
    emit customerTypeChanged(m_customerType);
}

void Base::setClientNumber(const QString &clientNumber)
{
    if (m_clientNumber == clientNumber)
        return;
    m_clientNumber = clientNumber;
    emit clientNumberChanged(m_clientNumber);
}

void Base::setExtensionNumber(const QString &extensionNumber)
{
    if (m_extensionNumber == extensionNumber)
        return;
    m_extensionNumber = extensionNumber;
    emit extensionNumberChanged(m_extensionNumber);
}

void Base::setPosition(const QString &position)
{
    if (m_position == position)
        return;
    m_position = position;
    emit positionChanged(m_position);
}

void Base::setPersonalAccount(const QString &personalAccount)
{
    if (m_personalAccount == personalAccount)
        return;
    m_personalAccount = personalAccount;
    emit personalAccountChanged(m_personalAccount);
}

// QJsonObject equality compares contents, so an equal object built anew emits nothing.
void Base::setHintsShown(const QJsonObject &hintsShown)
{
    if (m_hintsShown == hintsShown)
        return;
    m_hintsShown = hintsShown;
    emit hintsShownChanged(m_hintsShown);
}

void Base::setLastSeenMissedCallID(const QString &lastSeenMissedCallID)
{
    if (m_lastSeenMissedCallID == lastSeenMissedCallID)
        return;
    m_lastSeenMissedCallID = lastSeenMissedCallID;
    emit lastSeenMissedCallIDChanged(m_lastSeenMissedCallID);
}

// QJsonArray equality compares contents, element by element, so re-sending the same state emits
// nothing.
void Base::setCallsHistoryModelState(const QJsonArray &callsHistoryModelState)
{
    if (m_callsHistoryModelState == callsHistoryModelState)
        return;
    m_callsHistoryModelState = callsHistoryModelState;
    emit callsHistoryModelStateChanged(m_callsHistoryModelState);
}

void Base::setCustomerPhone(const QString &customerPhone)
{
    if (m_customerPhone == customerPhone)
        return;
    m_customerPhone = customerPhone;
    emit customerPhoneChanged(m_customerPhone);
}

void Base::setCustomerSmsCode(const QString &customerSmsCode)
{
    if (m_customerSmsCode == customerSmsCode)
        return;
    m_customerSmsCode = customerSmsCode;
    emit customerSmsCodeChanged(m_customerSmsCode);
}

void Base::setIsRatedApp(bool isRatedApp)
{
    if (m_isRatedApp == isRatedApp)
        return;
    m_isRatedApp = isRatedApp;
    emit isRatedAppChanged(m_isRatedApp);
}

// The rate-screen action stamps today's date, so a second stamp on the same day emits nothing.
void Base::setLastRateShown(const QDate &lastRateShown)
{
    if (m_lastRateShown == lastRateShown)
        return;
    m_lastRateShown = lastRateShown;
    emit lastRateShownChanged(m_lastRateShown);
}

void Base::setWorkplaceId(const QString &workplaceId)
{
    if (m_workplaceId == workplaceId)
        return;
    m_workplaceId = workplaceId;
    emit workplaceIdChanged(m_workplaceId);
}

void Base::setWorkplaceNumber(const QString &workplaceNumber)
{
    if (m_workplaceNumber == workplaceNumber)
        return;
    m_workplaceNumber = workplaceNumber;
    emit workplaceNumberChanged(m_workplaceNumber);
}

// Stores needShowWelcome; this setter's name differs from the field's and the signal's.
void Base::setShowWelcome(bool needShowWelcome)
{
    if (m_needShowWelcome == needShowWelcome)
        return;
    m_needShowWelcome = needShowWelcome;
    emit needShowWelcomeChanged(m_needShowWelcome);
}

// isUpdating has no property writer, so only C++ callers reach this.
void Base::setUpdating(bool isUpdating)
{
    if (m_isUpdating == isUpdating)
        return;
    m_isUpdating = isUpdating;
    emit isUpdatingChanged(m_isUpdating);
}

void Base::setEditingToken(const QString &editingToken)
{
    if (m_editingToken == editingToken)
        return;
    m_editingToken = editingToken;
    emit editingTokenChanged(m_editingToken);
}

void Base::setIsBatteryHelpShown(bool isBatteryHelpShown)
{
    if (m_isBatteryHelpShown == isBatteryHelpShown)
        return;
    m_isBatteryHelpShown = isBatteryHelpShown;
    emit isBatteryHelpShownChanged(m_isBatteryHelpShown);
}

void Base::setLocationSip(const QString &locationSip)
{
    if (m_locationSip == locationSip)
        return;
    m_locationSip = locationSip;
    emit locationSipChanged(m_locationSip);
}

void Base::setLocationSoftPhone(const QString &locationSoftPhone)
{
    if (m_locationSoftPhone == locationSoftPhone)
        return;
    m_locationSoftPhone = locationSoftPhone;
    emit locationSoftPhoneChanged(m_locationSoftPhone);
}

void Base::setLocationFmc(const QString &locationFmc)
{
    if (m_locationFmc == locationFmc)
        return;
    m_locationFmc = locationFmc;
    emit locationFmcChanged(m_locationFmc);
}

void Base::setCreationTimestamp(const QDateTime &creationTimestamp)
{
    if (m_creationTimestamp == creationTimestamp)
        return;
    m_creationTimestamp = creationTimestamp;
    emit creationTimestampChanged(m_creationTimestamp);
}

// Composes the two halves below, so a caller without its own lock gets one change-checked set.
void Base::setAvailableServices(const QJsonObject &availableServices)
{
    if (assignAvailableServices(availableServices))
        announceAvailableServices();
}

// Stores without emitting. The caller must call announceAvailableServices when this returns true,
// or listeners miss the change.
bool Base::assignAvailableServices(const QJsonObject &availableServices)
{
    if (m_availableServices == availableServices)
        return false;
    m_availableServices = availableServices;
    return true;
}

// Emits the current value unconditionally; pair it with a true result from
// assignAvailableServices.
void Base::announceAvailableServices()
{
    emit availableServicesChanged(m_availableServices);
}

void Base::setAccountInfo(const QJsonObject &accountInfo)
{
    if (m_accountInfo == accountInfo)
        return;
    m_accountInfo = accountInfo;
    emit accountInfoChanged(m_accountInfo);
}

// Whether the value changed is decided by Model::PushTokensSettings's own ==.
void Base::setPushTokensSettings(const Model::PushTokensSettings &pushTokensSettings)
{
    if (m_pushTokensSettings == pushTokensSettings)
        return;
    m_pushTokensSettings = pushTokensSettings;
    emit pushTokensSettingsChanged(m_pushTokensSettings);
}

void Base::setRegistrationToken(const QString &registrationToken)
{
    if (m_registrationToken == registrationToken)
        return;
    m_registrationToken = registrationToken;
    emit registrationTokenChanged(m_registrationToken);
}

void Base::setPollOptions(const QJsonObject &pollOptions)
{
    if (m_pollOptions == pollOptions)
        return;
    m_pollOptions = pollOptions;
    emit pollOptionsChanged(m_pollOptions);
}

// Billing is also announced by assignment, unlike most fields.
void Base::setBilling(const QString &billing)
{
    if (m_billing == billing)
        return;
    m_billing = billing;
    emit billingChanged(m_billing);
}

// Also announced by assignment when a copied record differs.
void Base::setBestCallsCount(int bestCallsCount)
{
    if (m_bestCallsCount == bestCallsCount)
        return;
    m_bestCallsCount = bestCallsCount;
    emit bestCallsCountChanged(m_bestCallsCount);
}

// QDebugStateSaver restores the stream's settings on return, so nospace() here does not leak into
// the caller's later output.
QDebug operator<<(QDebug debug, const Base &account)
{
    const QDebugStateSaver saver(debug);
    // Prints only id, name and login; the SIP fields, tokens and passwords are left out.
    debug.nospace() << "Account(id:" << account.id() << ",name:" << account.name()
                    << ",login:" << account.login() << ")";
    return debug;
}

} // namespace Model::Accounts

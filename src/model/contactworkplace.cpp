/*
 * Implements the workplace record. Its copy, comparison and clone extend Base with the workplace
 * fields. Each setter stores its value through storeOptional or storePlain and emits its change
 * signal only when that helper reports a change.
 */
#include "contactworkplace.h"

#include "typeregistrars.h"

namespace Model::Contacts {

namespace {

// A file-scope TypeRegistrar built at static initialisation for ProcessName, under the fully
// qualified spelling that the signal and slot signatures use.
const TypeRegistrar<Workplace::ProcessName> s_processNameRegistrar("Model::Contacts::Workplace::ProcessName");

// Stores the value when the field is unset or differs; true when it did.
template<typename T> bool storeOptional(std::optional<T> &field, const T &value)
{
    // The value is only dereferenced when one is present; an unset field always falls through to
    // the store.
    if (field.has_value() && *field == value)
        return false;
    field = value;
    return true;
}

// Used for the fields that always hold a value (defaults CreationComplete, ProcessUnknown and
// true), where a plain compare decides.
template<typename T> bool storePlain(T &field, const T &value)
{
    if (field == value)
        return false;
    field = value;
    return true;
}

} // namespace

Workplace::Workplace(Kinds kind, QObject *parent)
    : Base(kind, parent)
{ }

Workplace::Workplace(QObject *parent)
    : Base(Kinds::Workplace, parent)
{ }

Workplace &Workplace::operator=(const Workplace &other)
{
    // Assigning a record to itself changes nothing, so both copies are skipped.
    if (this == &other)
        return *this;
    // The workplace fields are copied directly rather than through the setters, so this assignment
    // emits none of their change signals.
    assignWorkplaceFields(other);
    Base::operator=(other);
    return *this;
}

Base &Workplace::operator=(const Base &other)
{
    if (const auto *workplace = qobject_cast<const Workplace *>(&other))
        return operator=(*workplace);
    return Base::operator=(other);
}

bool Workplace::operator==(const Base &other) const
{
    const auto *workplace = qobject_cast<const Workplace *>(&other);
    // A record of another class, or one whose workplace fields differ, is unequal without
    // consulting Base.
    if (!workplace || !workplaceFieldsEqual(*workplace))
        return false;
    return Base::operator==(other);
}

Workplace *Workplace::clone() const
{
    return new Workplace(*this);
}

// The optionals are copied as they are, so an unset field in other leaves this one unset too, a
// state the getters cannot show.
void Workplace::assignWorkplaceFields(const Workplace &other)
{
    m_creatingToken = other.m_creatingToken;
    m_percentOfCreation = other.m_percentOfCreation;
    m_login = other.m_login;
    m_password = other.m_password;
    m_processName = other.m_processName;
    m_aName = other.m_aName;
    m_dialId = other.m_dialId;
    m_sipId = other.m_sipId;
    m_role = other.m_role;
    m_visibleNumber = other.m_visibleNumber;
    m_isMine = other.m_isMine;
    m_locationSip = other.m_locationSip;
    m_locationSoftPhone = other.m_locationSoftPhone;
    m_locationFmc = other.m_locationFmc;
    m_needAvatarUpdate = other.m_needAvatarUpdate;
}

// The optionals are compared as a whole, so an unset login and an empty one differ even though
// login() returns "" for both.
bool Workplace::workplaceFieldsEqual(const Workplace &other) const
{
    return m_creatingToken == other.m_creatingToken && m_percentOfCreation == other.m_percentOfCreation
        && m_login == other.m_login && m_password == other.m_password && m_processName == other.m_processName
        && m_aName == other.m_aName && m_dialId == other.m_dialId && m_sipId == other.m_sipId
        && m_role == other.m_role && m_visibleNumber == other.m_visibleNumber && m_isMine == other.m_isMine
        && m_locationSip == other.m_locationSip && m_locationSoftPhone == other.m_locationSoftPhone
        && m_locationFmc == other.m_locationFmc && m_needAvatarUpdate == other.m_needAvatarUpdate;
}

void Workplace::setCreatingToken(const QString &token)
{
    if (storeOptional(m_creatingToken, token))
        emit creatingTokenChanged(token);
}

void Workplace::setPercentOfCreation(uchar percent)
{
    // The value is not clamped: anything above CreationComplete is stored as given.
    if (storePlain(m_percentOfCreation, percent))
        emit percentOfCreationChanged(percent);
}

void Workplace::setLogin(const QString &login)
{
    if (storeOptional(m_login, login))
        emit loginChanged(login);
}

void Workplace::setPassword(const QString &password)
{
    if (storeOptional(m_password, password))
        emit passwordChanged(password);
}

void Workplace::setProcessName(ProcessName processName)
{
    if (storePlain(m_processName, processName))
        emit processNameChanged(processName);
}

void Workplace::setAName(qlonglong aName)
{
    // An unset aName reads 0, yet setAName(0) on it still stores 0 and emits aNameChanged(0); a
    // second setAName(0) emits nothing.
    if (storeOptional(m_aName, aName))
        emit aNameChanged(aName);
}

void Workplace::setDialId(const QString &dialId)
{
    if (storeOptional(m_dialId, dialId))
        emit dialIdChanged(dialId);
}

void Workplace::setSipId(const QString &sipId)
{
    if (storeOptional(m_sipId, sipId))
        emit sipIdChanged(sipId);
}

void Workplace::setRole(const QString &role)
{
    if (storeOptional(m_role, role))
        emit roleChanged(role);
}

void Workplace::setVisibleNumber(const QString &visibleNumber)
{
    if (storeOptional(m_visibleNumber, visibleNumber))
        emit visibleNumberChanged(visibleNumber);
}

void Workplace::setIsMine(bool isMine)
{
    // An unset isMine reads false, but setIsMine(false) stores false and emits once.
    if (storeOptional(m_isMine, isMine))
        emit isMineChanged(isMine);
}

void Workplace::setLocationSip(const QString &location)
{
    if (storeOptional(m_locationSip, location))
        emit locationSipChanged(location);
}

void Workplace::setLocationSoftPhone(const QString &location)
{
    if (storeOptional(m_locationSoftPhone, location))
        emit locationSoftPhoneChanged(location);
}

void Workplace::setLocationFmc(const QString &location)
{
    if (storeOptional(m_locationFmc, location))
        emit locationFmcChanged(location);
}

void Workplace::setNeedAvatarUpdate(bool needUpdate)
{
    // A new record starts with true, so setNeedAvatarUpdate(true) on it emits nothing.
    if (storePlain(m_needAvatarUpdate, needUpdate))
        emit needAvatarUpdateChanged(needUpdate);
}

} // namespace Model::Contacts

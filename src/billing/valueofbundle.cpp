/*
 * Stores each argument in its matching const member; nothing changes them later, so every getter
 * returns the value given here.
 */
#include "valueofbundle.h"

ValueOfBundle::ValueOfBundle(const QString &srcName, const QString &name, const QString &groupName,
                             const QVariant &value, const QString &unitName, bool isContainsPeriodsFee,
                             const QVariantMap &periodsFee)
    : m_srcName(srcName)
    , m_name(name)
    , m_groupName(groupName)
    , m_value(value)
    , m_unitName(unitName)
    , m_isContainsPeriodsFee(isContainsPeriodsFee)
    , m_periodsFee(periodsFee)
{ }

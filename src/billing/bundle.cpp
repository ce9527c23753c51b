/*
 * Builds a bundle from fixed fields and keeps its lines in a map keyed by group and source name,
 * so lookups and values() come in key order. Only changeTime can change after construction, and it
 * signals when it does.
 */
#include "bundle.h"

#include "typeregistrars.h"

namespace {
const TypeRegistrar<Bundle::BundlePtr> registerBundlePtr("Bundle::BundlePtr");
const TypeRegistrar<Bundle::BundleList> registerBundleList("BundleList");
} // namespace

Bundle::Bundle(QString name, QString title, QString subTitle, QString description, bool transfer,
               bool archive)
    : m_name(std::move(name))
    , m_title(std::move(title))
    , m_subTitle(std::move(subTitle))
    , m_description(std::move(description))
    , m_transfer(transfer)
    , m_archive(archive)
{ }

void Bundle::addValue(const ValueOfBundle::ValueOfBundlePtr &value)
{
    // A null line is dropped, so parsers can pass their null results straight in.
    if (value)
        m_values.insert({value->groupName(), value->srcName()}, value);
}

ValueOfBundle::ValueOfBundlePtr Bundle::value(const QString &srcName) const
{
    // A price and a product may share a source name; the price wins here, and the other is reached
    // only through the two-argument overload.
    if (auto price = value(QLatin1String(ValueOfBundle::PriceGroup), srcName))
        return price;
    return value(QLatin1String(ValueOfBundle::IncludeGroup), srcName);
}

ValueOfBundle::ValueOfBundlePtr Bundle::value(const QString &groupName, const QString &srcName) const
{
    return m_values.value({groupName, srcName});
}

QList<ValueOfBundle::ValueOfBundlePtr> Bundle::values() const
{
    return m_values.values();
}

void Bundle::setChangeTime(qint64 changeTime)
{
    // An equal time emits nothing, so listeners hear only real changes.
    if (changeTime == m_changeTime)
        return;
    m_changeTime = changeTime;
    emit changeTimeChanged(changeTime);
}

/*
 * Holds a company's bundle state, read once from its data object, and answers the bundle methods
 * from it. Listing and lookup go through the private name search. change and restore are the only
 * calls that modify state, and they touch just the planned next bundle, which customerBundle then
 * reports.
 */
#include "demobundles.h"

#include "demoanswers.h"

DemoBundles::DemoBundles(const QJsonObject &data)
    : m_digest(data.value(QStringLiteral("bundleDigest")).toObject())
    , m_bundles(data.value(QStringLiteral("bundles")).toArray())
    , m_current(data.value(QStringLiteral("customerBundle")).toString())
    , m_changeTimestamp(data.value(QStringLiteral("bundleChangeTimestamp")).toDouble())
    , m_charges(data.value(QStringLiteral("charges")).toObject())
    , m_optionsRemains(data.value(QStringLiteral("optionsRemains")).toObject())
{ }

QJsonObject DemoBundles::bundle(const QString &name) const
{
    // Linear search where the first bundle with that name wins. No match gives an empty object,
    // which change treats as unknown and customerBundle passes on as is.
    for (const QJsonValue &value : m_bundles) {
        if (value.toObject().value(QStringLiteral("name")).toString() == name)
            return value.toObject();
    }
    return {};
}

QJsonObject DemoBundles::available(bool forCustomer) const
{
    // Archived bundles are offered to nobody, except that a customer still on
    // one sees it among the others.
    QJsonArray offered;
    for (const QJsonValue &value : m_bundles) {
        const QJsonObject item = value.toObject();
        const bool current = item.value(QStringLiteral("name")).toString() == m_current;
        if (!item.value(QStringLiteral("archive")).toBool() || (forCustomer && current))
            offered.append(item);
    }
    return DemoAnswer::result(
        QJsonObject {{QStringLiteral("digest"), m_digest}, {QStringLiteral("bundleList"), offered}});
}

QJsonObject DemoBundles::customerBundle() const
{
    QJsonObject answer {{QStringLiteral("digest"), m_digest},
                        {QStringLiteral("currentBundle"), bundle(m_current)},
                        {QStringLiteral("nextBundle"), QJsonValue::Null}};
    if (!m_next.isEmpty()) {
        answer.insert(QStringLiteral("nextBundle"), bundle(m_next));
        // The timestamp is sent only while a change is planned; a value missing from the data
        // reads as 0.
        answer.insert(QStringLiteral("changeTimestamp"), m_changeTimestamp);
    }
    return DemoAnswer::result(answer);
}

QJsonObject DemoBundles::change(const QJsonObject &params)
{
    const QString name = params.value(QStringLiteral("bundle_name")).toString();
    const QJsonObject wanted = bundle(name);
    if (wanted.isEmpty() || wanted.value(QStringLiteral("archive")).toBool())
        return DemoAnswer::fieldErrors(
            {{QStringLiteral("bundle_name"), QStringLiteral("BUNDLE_NOT_AVAILABLE")}});
    // Choosing the current bundle cancels any planned change instead of planning a change to
    // itself.
    m_next = name == m_current ? QString() : name;
    return DemoAnswer::success(true);
}

QJsonObject DemoBundles::restore()
{
    // Answers success false when nothing was planned, so a second restore in a row reports false.
    const bool planned = !m_next.isEmpty();
    m_next.clear();
    return DemoAnswer::success(planned);
}

QJsonObject DemoBundles::charges() const
{
    return DemoAnswer::result(QJsonObject {{QStringLiteral("charges"), m_charges}});
}

QJsonObject DemoBundles::optionsRemains() const
{
    return DemoAnswer::result(m_optionsRemains);
}

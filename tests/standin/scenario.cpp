#include "scenario.h"

#include <QJsonArray>

Scenario::Scenario(const QJsonObject &scenario)
    : m_methods(scenario.value(QStringLiteral("methods")).toObject())
    , m_paths(scenario.value(QStringLiteral("paths")).toObject())
    , m_default(scenario.value(QStringLiteral("default")).toObject())
    , m_demo(scenario.value(QStringLiteral("demo")).toBool())
    , m_keepCompany(scenario.value(QStringLiteral("keepCompany")).toBool())
    , m_objectStore(scenario.value(QStringLiteral("objectStore")).toObject())
{
    // A scenario without "default" answers unlisted calls with the JSON-RPC "Method not found"
    // error, code -32601.
    if (m_default.isEmpty()) {
        m_default =
            QJsonObject {{QStringLiteral("error"),
                          QJsonObject {{QStringLiteral("code"), -32601},
                                       {QStringLiteral("message"), QStringLiteral("Method not found")}}}};
    }
}

Scenario::Answer Scenario::nextForMethod(const QString &method)
{
    const auto it = m_methods.constFind(method);
    if (it == m_methods.constEnd())
        return {m_default};
    return next(*it, QStringLiteral("method:") + method);
}

Scenario::Answer Scenario::nextForPath(const QString &path)
{
    const auto it = m_paths.constFind(path);
    if (it == m_paths.constEnd())
        return {m_default};
    return next(*it, QStringLiteral("path:") + path);
}

Scenario::Answer Scenario::nextForObject(const QString &objectName)
{
    const QJsonObject answers = m_objectStore.value(QStringLiteral("answers")).toObject();
    // An exact object name wins over the "*" entry. When neither is present, the plan {"store":
    // true} lets the store serve the request itself.
    const QString key = answers.contains(objectName) ? objectName : QStringLiteral("*");
    const auto it = answers.constFind(key);
    if (it == answers.constEnd())
        return {QJsonObject {{QStringLiteral("store"), true}}};
    return next(*it, QStringLiteral("object:") + key);
}

QString Scenario::bucket() const
{
    return m_objectStore.value(QStringLiteral("bucket")).toString();
}

QString Scenario::objectStoreApiKey() const
{
    return m_objectStore.value(QStringLiteral("apiKey")).toString();
}

// A single entry answers every call without touching a counter, and a non-object value gives an
// empty plan. An empty list falls back to the default answer. Only non-empty lists count calls.
Scenario::Answer Scenario::next(const QJsonValue &entry, const QString &counterKey)
{
    if (!entry.isArray())
        return {entry.toObject()};
    const QJsonArray sequence = entry.toArray();
    if (sequence.isEmpty())
        return {m_default};
    const int call = m_calls.value(counterKey, 0);
    m_calls.insert(counterKey, call + 1);
    int position = 0;
    for (const QJsonValue &item : sequence) {
        const QJsonObject answer = item.toObject();
        // Each entry covers max(1, repeat) calls, so a repeat of 0 or less counts as 1. Example:
        // for [{A, "repeat": 2}, {B}], call 0 gives positions 2 and returns A; call 1 returns A;
        // call 2 passes position 2, reaches 3 at B and returns B.
        position += qMax(1, answer.value(QStringLiteral("repeat")).toInt(1));
        if (call < position)
            return {answer};
    }
    // Once the list is used up, its last entry answers every later call.
    return {sequence.last().toObject()};
}

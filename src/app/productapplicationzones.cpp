/*
 * Reads the zones JSON once in the constructor, then on each zone switch merges that zone's
 * template and own values into m_currentValues. Every value read consults that map under the lock.
 * setCurrentZoneId builds the merged map before taking the write lock, so readers wait only for
 * the assignment. m_zones and m_valuesTemplates are read without the lock, since only the
 * constructor writes them.
 */
#include "productapplicationzones.h"

#include "applog.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonParseError>

namespace {
const QString kZonesKey = QStringLiteral("zones");
const QString kValuesTemplatesKey = QStringLiteral("values_templates");
const QString kIdKey = QStringLiteral("id");
const QString kNameKey = QStringLiteral("name");
const QString kValuesKey = QStringLiteral("values");
const QString kValuesTemplateKey = QStringLiteral("values_template");
constexpr const char kConstructorSignature[] = "ProductApplicationZones::ProductApplicationZones()";
} // namespace

QString ProductApplicationZones::defaultResourcePath()
{
    return QStringLiteral(":/data/settings.json");
}

QString ProductApplicationZones::zoneIdKey()
{
    return kIdKey;
}

QString ProductApplicationZones::zoneNameKey()
{
    return kNameKey;
}

ProductApplicationZones::ProductApplicationZones(const QString &resourcePath)
{
    QFile file(resourcePath);
    // Each failure is logged and leaves no zones, so findZone then finds nothing and every
    // setCurrentZoneId call is ignored.
    if (!file.exists()) {
        qCWarning(lcApp).noquote() << kConstructorSignature << resourcePath << " not found!";
        return;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(lcApp).noquote() << kConstructorSignature << resourcePath << " open failed!";
        return;
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    if (error.error != QJsonParseError::NoError) {
        qCWarning(lcApp).noquote() << kConstructorSignature
                                   << "parse failed with error = " << error.errorString();
        return;
    }
    // A document whose root is not an object gives an empty root, and absent keys leave their
    // members empty.
    const QJsonObject root = document.object();
    if (root.contains(kZonesKey))
        m_zones = root.value(kZonesKey).toArray();
    if (root.contains(kValuesTemplatesKey))
        m_valuesTemplates = root.value(kValuesTemplatesKey).toObject();
}

QJsonObject ProductApplicationZones::findZone(const QString &zoneId) const
{
    // Skips non-object entries; the first entry whose id matches wins, and an empty object means
    // none matched.
    for (const QJsonValue &entry : m_zones) {
        if (!entry.isObject())
            continue;
        const QJsonObject zone = entry.toObject();
        if (zone.contains(kIdKey) && zone.value(kIdKey).toString() == zoneId)
            return zone;
    }
    return {};
}

void ProductApplicationZones::setCurrentZoneId(const QString &zoneId)
{
    const QJsonObject zone = findZone(zoneId);
    // An unknown id leaves the current zone and its values as they were.
    if (zone.isEmpty())
        return;

    QMap<QString, QVariant> values;
    const QString templateName = zone.value(kValuesTemplateKey).toString();
    // The template comes first, then the zone's own values overwrite it key by key. For example,
    // template {a: 1, b: 2} and values {b: 3} give {a: 1, b: 3}. A template name missing from
    // values_templates adds nothing.
    if (zone.contains(kValuesTemplateKey) && m_valuesTemplates.contains(templateName))
        values = m_valuesTemplates.value(templateName).toObject().toVariantMap();
    const QVariantMap own = zone.value(kValuesKey).toObject().toVariantMap();
    for (auto it = own.cbegin(); it != own.cend(); ++it)
        values.insert(it.key(), it.value());

    QWriteLocker locker(&m_lock);
    m_currentZoneId = zoneId;
    m_currentValues = std::move(values);
}

QString ProductApplicationZones::getCurrentZoneId() const
{
    QString current;
    {
        // Only the copy is locked; findZone reads m_zones, which nothing changes after
        // construction.
        QReadLocker locker(&m_lock);
        current = m_currentZoneId;
    }
    // Empty until a known zone has been chosen.
    if (current.isEmpty() || findZone(current).isEmpty())
        return {};
    return current;
}

bool ProductApplicationZones::zoneHasValues() const
{
    QReadLocker locker(&m_lock);
    return !m_currentValues.isEmpty();
}

bool ProductApplicationZones::zoneValueForKeyPresented(const QString &key) const
{
    QReadLocker locker(&m_lock);
    return m_currentValues.contains(key);
}

QVariant ProductApplicationZones::getZoneValueForKey(const QString &key) const
{
    QReadLocker locker(&m_lock);
    return m_currentValues.value(key);
}

bool ProductApplicationZones::lookup(const QString &key, QVariant *value) const
{
    QReadLocker locker(&m_lock);
    // The test and the read share one lock, so a switch between them cannot return another zone's
    // value.
    const auto it = m_currentValues.constFind(key);
    if (it == m_currentValues.cend())
        return false;
    *value = it.value();
    return true;
}

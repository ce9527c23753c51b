/*
 * Each accessor reads the pushed object directly through member(), which returns the "filter" or
 * "data" sub-object. A missing or mistyped part therefore gives an empty list or an empty
 * optional, never an error. The registrar below is built during static initialization with the
 * type's name.
 */
#include "remotesettings.h"

#include "typeregistrars.h"

#include <QJsonArray>

namespace {
const TypeRegistrar<Model::RemoteSettings> remoteSettingsRegistrar("Model::RemoteSettings");
}

namespace Model {

RemoteSettings::RemoteSettings(const QJsonObject &object)
    : QJsonObject(object)
{ }

QJsonObject RemoteSettings::member(const QString &name) const
{
    // Absent, or not an object: empty.
    return value(name).toObject();
}

// Each entry is converted with toString(). A non-text entry becomes the empty text and still makes
// the list non-empty, so it no longer counts as "let everything through".
QStringList RemoteSettings::filter(const QString &name) const
{
    QStringList entries;
    const QJsonArray array = member(QStringLiteral("filter")).value(name).toArray();
    entries.reserve(array.size());
    for (const QJsonValue &entry : array)
        entries.append(entry.toString());
    return entries;
}

// Presence of the key decides, not its type. For example, "voipTransport": 5 gives an engaged
// optional holding the empty text.
std::optional<QString> RemoteSettings::dataText(const QString &name) const
{
    const QJsonObject data = member(QStringLiteral("data"));
    if (!data.contains(name))
        return std::nullopt;
    return data.value(name).toString();
}

// An absent tag reads as the empty text. PhoneSettings compares this text with the stored tag, so
// two untagged pushes look identical.
QString RemoteSettings::tag() const
{
    return value(QStringLiteral("tag")).toString();
}

QStringList RemoteSettings::workplaceFilter() const
{
    return filter(QStringLiteral("workplaces"));
}

QStringList RemoteSettings::deviceFilter() const
{
    return filter(QStringLiteral("devices"));
}

QStringList RemoteSettings::platformFilter() const
{
    return filter(QStringLiteral("platforms"));
}

// Follows the same presence rule as dataText. A text "true" reads as false, because toBool accepts
// only a JSON boolean.
std::optional<bool> RemoteSettings::iceEnabled() const
{
    const QJsonObject data = member(QStringLiteral("data"));
    const QString key = QStringLiteral("voipIceEnabled");
    if (!data.contains(key))
        return std::nullopt;
    return data.value(key).toBool();
}

std::optional<QString> RemoteSettings::stunServer() const
{
    return dataText(QStringLiteral("voipStunServer"));
}

std::optional<QString> RemoteSettings::transportProtocol() const
{
    return dataText(QStringLiteral("voipTransport"));
}

std::optional<QString> RemoteSettings::androidCaptureDevice() const
{
    return dataText(QStringLiteral("androidCaptureDevice"));
}

std::optional<QString> RemoteSettings::androidPlayDevice() const
{
    return dataText(QStringLiteral("androidPlayDevice"));
}

} // namespace Model

#pragma once

#include <QJsonObject>
#include <QMetaType>
#include <QStringList>

#include <optional>

namespace Model {

// VoIP settings the operator pushes for a customer company's softphones: a
// version tag, filters naming the workplaces, device models and platforms
// they are meant for, and the values themselves under "data". It is the
// received object itself, read afresh by each accessor.
class RemoteSettings : public QJsonObject
{
public:
    RemoteSettings() = default;
    explicit RemoteSettings(const QJsonObject &object);

    QString tag() const;

    QStringList workplaceFilter() const;
    QStringList deviceFilter() const;
    QStringList platformFilter() const;

    // Empty while "data" lacks the key; a value of another type reads as
    // false or the empty text.
    std::optional<bool> iceEnabled() const;
    std::optional<QString> stunServer() const;
    // "tcp" or "udp", in any case.
    std::optional<QString> transportProtocol() const;
    // Parts of device names.
    std::optional<QString> androidCaptureDevice() const;
    std::optional<QString> androidPlayDevice() const;

private:
    QJsonObject member(const QString &name) const;
    QStringList filter(const QString &name) const;
    std::optional<QString> dataText(const QString &name) const;
};

} // namespace Model

Q_DECLARE_METATYPE(Model::RemoteSettings)

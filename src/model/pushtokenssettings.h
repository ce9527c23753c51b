#pragma once

#include <QJsonObject>
#include <QMetaType>
#include <QString>

#include <optional>

namespace Model {

// The account's push tokens, stored with the account as a JSON object.
class PushTokensSettings : public QJsonObject
{
public:
    enum Type { Message = 0, Voip = 1 };

    PushTokensSettings() = default;
    PushTokensSettings(const QJsonObject &stored);

    void addToken(const QString &token, Type type);
    // Absent when the key is missing; a value that is not a string reads as "".
    std::optional<QString> getToken(Type type) const;
    void removeToken(Type type);
    bool containsToken(Type type) const;

private:
    static QString keyOf(Type type);
};

} // namespace Model

Q_DECLARE_METATYPE(Model::PushTokensSettings)

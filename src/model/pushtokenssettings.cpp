/*
 * Stores the account's push tokens as string values of a JSON object, with one fixed key per token
 * type. A TypeRegistrar for the class is constructed at static initialisation.
 */
#include "pushtokenssettings.h"

#include "typeregistrars.h"

#include <QJsonValue>

namespace {

const TypeRegistrar<Model::PushTokensSettings> s_pushTokensRegistrar("Model::PushTokensSettings");

} // namespace

namespace Model {

PushTokensSettings::PushTokensSettings(const QJsonObject &stored)
    : QJsonObject(stored)
{ }

void PushTokensSettings::addToken(const QString &token, Type type)
{
    // insert() overwrites any token already stored for the type.
    insert(keyOf(type), token);
}

std::optional<QString> PushTokensSettings::getToken(Type type) const
{
    // constFind() keeps the lookup from detaching the shared JSON data.
    const auto found = constFind(keyOf(type));
    if (found == constEnd())
        return std::nullopt;
    return found.value().toString();
}

void PushTokensSettings::removeToken(Type type)
{
    remove(keyOf(type));
}

bool PushTokensSettings::containsToken(Type type) const
{
    return contains(keyOf(type));
}

QString PushTokensSettings::keyOf(Type type)
{
    // Every type other than Message is the VoIP token.
    return type == Message ? QStringLiteral("message_push_token_papi")
                           : QStringLiteral("voip_push_token_papi");
}

} // namespace Model

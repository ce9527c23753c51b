#pragma once

// Header-only on purpose: the thumbnail cache of the contacts library keys its
// entries by Identity and must not link the model library, which links it.

#include <QString>
#include <QStringList>

#include <utility>

namespace Model::Contacts {

// The contact's id text: the database row id or the web API's id; "-1" marks
// a new record that has no id yet.
using Id = QString;

// (kind code, id): keys every contact map and the thumbnail cache. Equality,
// ordering, qHash and the QDataStream form are those of std::pair.
using Identity = std::pair<quint8, Id>;

// The text form used by QML and stored settings: "" for kind 0, else
// "<kind>;<id>".
inline QString identityToText(const Identity &identity)
{
    if (identity.first == 0)
        return {};
    return QStringLiteral("%1;%2").arg(identity.first).arg(identity.second);
}

// Reads identityToText()'s form. Anything but exactly two ";"-separated parts
// gives (0, ""); a kind that is not a known contact kind (1 to 3) reads as 0
// (unknown) so no invalid kind code gets into a map key.
inline Identity identityFromText(const QString &text)
{
    const QStringList parts = text.split(u';', Qt::KeepEmptyParts);
    if (parts.size() != 2)
        return {0, Id()};
    bool isNumber = false;
    const int kind = parts.at(0).toInt(&isNumber);
    const bool knownKind = isNumber && kind >= 1 && kind <= 3;
    return {knownKind ? quint8(kind) : quint8(0), parts.at(1)};
}

} // namespace Model::Contacts

/*
 * Builds the id parameter of the avatar requests and reads their replies. Each member of the
 * answer's object is named by a workplace id and becomes one entry of the list sent with finished.
 */
#include "avatarrequests.h"

#include "jsonvaluereaders.h"
#include "webapilog.h"

#include <QJsonArray>
#include <QJsonObject>

namespace JsonRpcApi::v2 {

namespace {
// Member names are workplace ids in decimal.
std::optional<qint64> idOfMember(const QString &name)
{
    // A name that readId refuses gives none, and its entry is skipped.
    return readId(QJsonValue(name));
}
} // namespace

QJsonObject WorkplaceIdsRequest::workplaceIdParams() const
{
    // No ids give an empty object, so no workplace_id is sent at all.
    if (m_ids.isEmpty())
        return {};
    QJsonArray ids;
    for (const qint64 id : m_ids)
        ids.append(id);
    return {{QStringLiteral("workplace_id"), ids}};
}

void GetAvatarListReply::readResult(const QJsonObject &result)
{
    AvatarList_t avatars;
    // A missing or non-object avatar_list reads as empty, so finished carries an empty list.
    const QJsonObject list = result.value(QLatin1String("avatar_list")).toObject();
    for (auto it = list.constBegin(); it != list.constEnd(); ++it) {
        const std::optional<qint64> id = idOfMember(it.key());
        if (!id) {
            qCWarning(lcWebApi).noquote() << Q_FUNC_INFO << "not a workplace id:" << it.key();
            continue;
        }
        const QJsonObject avatar = it.value().toObject();
        // Missing fields become empty byte arrays; the text is converted to Latin-1.
        avatars.append({*id,
                        {avatar.value(QLatin1String("avatarEncoded")).toString().toLatin1(),
                         avatar.value(QLatin1String("avatarHash")).toString().toLatin1()}});
    }
    emit finished(avatars);
}

void GetAvatarHashListReply::readResult(const QJsonObject &result)
{
    AvatarHashList_t hashes;
    const QJsonObject list = result.value(QLatin1String("avatar_check_list")).toObject();
    for (auto it = list.constBegin(); it != list.constEnd(); ++it) {
        const std::optional<qint64> id = idOfMember(it.key());
        if (!id) {
            qCWarning(lcWebApi).noquote() << Q_FUNC_INFO << "not a workplace id:" << it.key();
            continue;
        }
        hashes.append({*id, it.value().toString().toLatin1()});
    }
    emit finished(hashes);
}

} // namespace JsonRpcApi::v2

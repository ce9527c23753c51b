/*
 * Reads a company's JSON file and checks it field by field, stopping at the first fault so the
 * caller gets one message that says where it is. load opens and parses the file, turns a parse
 * offset into a line and column, and passes the object to fault. fault walks the company, then
 * each workplace through workplaceFault, then the spare lines, the capacity and the users, in that
 * order. Ids and numbers are gathered in sets during the walk, so an entry that repeats an earlier
 * one is reported at the later entry.
 */
#include "demodata.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>

#include <algorithm>

namespace DemoData {

namespace {

// An empty text is not digits, so a missing key fails this check.
bool isDigits(const QString &text)
{
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); });
}

// Line and column of a byte offset, as an editor shows them.
QString position(const QByteArray &text, int offset)
{
    const QByteArray before = text.left(offset);
    const int line = int(before.count('\n')) + 1;
    const int column = int(before.size() - before.lastIndexOf('\n'));
    return QStringLiteral("line %1, column %2").arg(line).arg(column);
}

// Returns the first fault of one workplace with where in front of it, or an empty text when there
// is none.
QString workplaceFault(const QJsonObject &workplace, const QString &where)
{
    // A workplace_id written as text fails isDouble, and zero or a negative id fails the second
    // test.
    if (!workplace.value(QStringLiteral("workplace_id")).isDouble()
        || workplace.value(QStringLiteral("workplace_id")).toInteger() <= 0)
        return QStringLiteral("%1: \"workplace_id\" must be a positive number").arg(where);
    // Because of trimmed, a value of only blanks counts as missing.
    for (const char *key : {"name", "sip_login", "sip_password", "phone_number"}) {
        if (workplace.value(QLatin1String(key)).toString().trimmed().isEmpty())
            return QStringLiteral("%1: \"%2\" is missing or empty").arg(where, QLatin1String(key));
    }
    if (!isDigits(workplace.value(QStringLiteral("dial_id")).toString()))
        return QStringLiteral("%1: \"dial_id\" must be digits").arg(where);
    if (!isDigits(workplace.value(QStringLiteral("sip_login")).toString()))
        return QStringLiteral("%1: \"sip_login\" must be digits").arg(where);
    // avatar may be absent; when it is present it must be a string that decodes as base64 without
    // an error.
    const QJsonValue avatar = workplace.value(QStringLiteral("avatar"));
    if (!avatar.isUndefined()
        && (!avatar.isString()
            || !QByteArray::fromBase64Encoding(avatar.toString().toLatin1(),
                                               QByteArray::AbortOnBase64DecodingErrors)))
        return QStringLiteral("%1: \"avatar\" is not base64").arg(where);
    const QJsonValue peer = workplace.value(QStringLiteral("demo_peer"));
    // A demo_peer that is not a string reads as an empty text, which is not in peerBehaviours, so
    // it is refused.
    if (!peer.isUndefined() && !peerBehaviours().contains(peer.toString()))
        return QStringLiteral("%1: \"demo_peer\" must be one of %2")
            .arg(where, peerBehaviours().join(QStringLiteral(", ")));
    return {};
}

} // namespace

QStringList peerBehaviours()
{
    return {QStringLiteral("tone"), QStringLiteral("echo"), QStringLiteral("busy"), QStringLiteral("silent"),
            QStringLiteral("callback")};
}

// A missing resource ends the process through qFatal; content that does not parse gives an empty
// object, because it is not run through fault.
QJsonObject builtIn()
{
    QFile file(QStringLiteral(":/standin/demo/company.json"));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("demo company data missing");
    return QJsonDocument::fromJson(file.readAll()).object();
}

// error is written only on the failing paths, so it must point somewhere whenever nothing may come
// back.
std::optional<QJsonObject> load(const QString &path, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("%1: %2").arg(path, file.errorString());
        return std::nullopt;
    }
    const QByteArray text = file.readAll();
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(text, &parseError);
    // parseError.offset is a byte offset into text, which position turns into the line and column
    // an editor shows.
    if (parseError.error != QJsonParseError::NoError) {
        *error = QStringLiteral("%1: %2: %3")
                     .arg(path, position(text, parseError.offset), parseError.errorString());
        return std::nullopt;
    }
    if (!document.isObject()) {
        *error = QStringLiteral("%1: the company must be one JSON object").arg(path);
        return std::nullopt;
    }
    const QString found = fault(document.object());
    if (!found.isEmpty()) {
        *error = QStringLiteral("%1: %2").arg(path, found);
        return std::nullopt;
    }
    return document.object();
}

QString fault(const QJsonObject &data)
{
    // A missing company object and a company without sip_host both read as an empty host.
    if (data.value(QStringLiteral("company"))
            .toObject()
            .value(QStringLiteral("sip_host"))
            .toString()
            .isEmpty())
        return QStringLiteral("\"company\" needs a \"sip_host\"");
    const QJsonArray workplaces = data.value(QStringLiteral("workplaces")).toArray();
    if (workplaces.isEmpty())
        return QStringLiteral("\"workplaces\" must be a list of at least one workplace");
    // ids and numbers are shared by all workplaces, and numbers is also used for the spare lines
    // below.
    QSet<qint64> ids;
    QSet<QString> numbers;
    for (qsizetype i = 0; i < workplaces.size(); ++i) {
        const QJsonObject workplace = workplaces.at(i).toObject();
        // where counts workplaces from 1 and adds the name, so a message points at the entry a
        // person sees in the file.
        const QString where = QStringLiteral("workplace %1 (\"%2\")")
                                  .arg(i + 1)
                                  .arg(workplace.value(QStringLiteral("name")).toString());
        const QString found = workplaceFault(workplace, where);
        if (!found.isEmpty())
            return found;
        const qint64 id = workplace.value(QStringLiteral("workplace_id")).toInteger();
        if (ids.contains(id))
            return QStringLiteral("%1: \"workplace_id\" %2 is used twice").arg(where).arg(id);
        ids.insert(id);
        // Every number reaches one line only.
        for (const char *key : {"dial_id", "sip_login", "phone_number"}) {
            // One set covers all three keys, so a workplace whose dial_id equals its own sip_login
            // is refused, as is one that repeats another workplace's number.
            const QString number = workplace.value(QLatin1String(key)).toString();
            if (numbers.contains(number))
                return QStringLiteral("%1: number %2 (\"%3\") is used twice")
                    .arg(where, number, QLatin1String(key));
            numbers.insert(number);
        }
    }
    // Lines handed to new workplaces: each a line of its own.
    const QJsonArray spareLines = data.value(QStringLiteral("spareLines")).toArray();
    for (qsizetype i = 0; i < spareLines.size(); ++i) {
        const QJsonObject line = spareLines.at(i).toObject();
        const QString login = line.value(QStringLiteral("sip_login")).toString();
        if (!isDigits(login) || line.value(QStringLiteral("sip_password")).toString().isEmpty())
            return QStringLiteral("spare line %1: needs a \"sip_login\" of digits and a \"sip_password\"")
                .arg(i + 1);
        // A spare line's login may not repeat any workplace number or an earlier spare line.
        if (numbers.contains(login))
            return QStringLiteral("spare line %1: number %2 is used twice").arg(i + 1).arg(login);
        numbers.insert(login);
    }
    // An absent workplaceCapacity reads as 0, which is below the size of any non-empty workplace
    // list, so the key is in effect required.
    if (data.value(QStringLiteral("workplaceCapacity")).toInt() < workplaces.size())
        return QStringLiteral("\"workplaceCapacity\" is smaller than the number of workplaces");
    const QJsonArray users = data.value(QStringLiteral("users")).toArray();
    if (users.isEmpty())
        return QStringLiteral("\"users\" must name at least one user");
    for (qsizetype i = 0; i < users.size(); ++i) {
        const QJsonObject user = users.at(i).toObject();
        const QString where = QStringLiteral("user %1").arg(i + 1);
        if (user.value(QStringLiteral("login")).toString().isEmpty()
            || user.value(QStringLiteral("password")).toString().size() < 8)
            return QStringLiteral("%1: needs a \"login\" and a \"password\" of 8 characters or more")
                .arg(where);
        const QString type = user.value(QStringLiteral("user_type")).toString();
        if (type != QLatin1String("admin") && type != QLatin1String("user"))
            return QStringLiteral("%1: \"user_type\" must be \"admin\" or \"user\"").arg(where);
        // This runs after the workplace loop, so ids holds every workplace and a user may name any
        // of them.
        if (!ids.contains(user.value(QStringLiteral("workplace_id")).toInteger()))
            return QStringLiteral("%1: \"workplace_id\" names no workplace").arg(where);
    }
    return {};
}

} // namespace DemoData

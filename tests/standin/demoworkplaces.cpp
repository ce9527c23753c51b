/*
 * Keeps the demo company's workplaces as JSON records in one list and answers the workplace and
 * avatar calls with objects built by DemoAnswer. Seeded records start fully created. add and edit
 * check the form through formErrors, store the change at once with creating_percent 0, and record
 * a token in m_pending. creationStatus then brings each pending record to 100 percent over two
 * questions. Each hook in m_company is tested before it is called, so either may be unset.
 */
#include "demoworkplaces.h"

#include "demoanswers.h"

#include <QCryptographicHash>
#include <QRegularExpression>

#include <algorithm>

namespace {

// The members of a workplace record that the company list shows.
const char *const kListed[] = {"workplace_id",     "phone_number", "phone_type",     "name",
                               "dial_id",          "position",     "creating_token", "creating_percent",
                               "process_name",     "aname_id",     "login",          "sip_number",
                               "softphone_number", "fmc_number"};

// A record without "workplace_id" reads as 0.
qint64 idOf(const QJsonObject &workplace)
{
    return workplace.value(QStringLiteral("workplace_id")).toInteger();
}

bool isDigits(const QString &text)
{
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); });
}

// The longest name and position the operator keeps.
constexpr int kNameLength = 120;
constexpr int kPositionLength = 41;

// The operator's password policy: 8 to 16 characters of digits, Latin
// letters and twelve punctuation marks, with a letter, a digit and a capital.
bool meetsPasswordPolicy(const QString &password)
{
    // The first pattern covers the whole string: 8 to 16 allowed characters. The other three only
    // need one match anywhere. "Passw0rd" passes, "passw0rd" lacks a capital, and
    // "Passw0rd2024abcde" has 17 characters.
    static const QRegularExpression allowed(QStringLiteral("^[0-9a-zA-Z\\[\\]!#()+_{}.-]{8,16}$"));
    static const QRegularExpression letter(QStringLiteral("[a-zA-Z]"));
    static const QRegularExpression digit(QStringLiteral("[0-9]"));
    static const QRegularExpression capital(QStringLiteral("[A-Z]"));
    return allowed.match(password).hasMatch() && letter.match(password).hasMatch()
        && digit.match(password).hasMatch() && capital.match(password).hasMatch();
}

} // namespace

DemoWorkplaces::DemoWorkplaces(const QJsonArray &workplaces, int capacity)
    : m_capacity(capacity)
{
    // New ids begin at 2^34 + 1 = 17179869185, unless a seeded id is higher; in that case the next
    // id follows the highest one directly.
    qint64 highest = 0;
    for (const QJsonValue &value : workplaces) {
        QJsonObject workplace = value.toObject();
        // Seeded records count as already created, so none of them waits in m_pending.
        workplace.insert(QStringLiteral("creating_percent"), 100);
        m_workplaces.append(workplace);
        highest = std::max(highest, idOf(workplace));
    }
    // New ids stay apart from the seeded ones, all of them beyond 32 bits.
    m_nextId = std::max<qint64>(highest, qint64(1) << 34) + 1;
}

void DemoWorkplaces::setSpareLines(const QJsonArray &lines)
{
    // Replaces any lines still unused rather than adding to them.
    m_spareLines.clear();
    for (const QJsonValue &line : lines)
        m_spareLines.append(line.toObject());
}

const QJsonObject *DemoWorkplaces::find(qint64 id) const
{
    // Returns a pointer into m_workplaces. Appending or erasing records may move them, so the
    // pointer is used only within the call that looked it up.
    const auto it = std::find_if(m_workplaces.begin(), m_workplaces.end(),
                                 [id](const QJsonObject &workplace) { return idOf(workplace) == id; });
    return it == m_workplaces.end() ? nullptr : &*it;
}

QJsonObject *DemoWorkplaces::findMutable(qint64 id)
{
    const auto it = std::find_if(m_workplaces.begin(), m_workplaces.end(),
                                 [id](const QJsonObject &workplace) { return idOf(workplace) == id; });
    return it == m_workplaces.end() ? nullptr : &*it;
}

QJsonObject DemoWorkplaces::setCallerNumber(qint64 callerWorkplace, const QJsonValue &number,
                                            const QJsonArray &allowed)
{
    QJsonObject *workplace = findMutable(callerWorkplace);
    // QJsonArray::contains compares JSON values, so the number must match an allowed entry in type
    // as well as content: text against text, number against number.
    if (!workplace || !allowed.contains(number))
        return DemoAnswer::success(false);
    // The account's information tells the new number from now on.
    workplace->insert(QStringLiteral("cli"), number);
    return DemoAnswer::success(true);
}

qint64 DemoWorkplaces::addWorkplace(const QString &name, const QString &login, const QString &password,
                                    const QString &extension, const QString &phoneNumber)
{
    const qint64 id = m_nextId++;
    // Builds a "7495" number from the id's last seven digits, zero-padded: id 17179869185 gives
    // "74959869185".
    const QString sip = QStringLiteral("7495%1").arg(id % 10000000, 7, 10, QLatin1Char('0'));
    // "aname_id" is the list size plus one, taken before the append, and "cli" starts as the given
    // phone number.
    m_workplaces.append(
        QJsonObject {{QStringLiteral("workplace_id"), id},
                     {QStringLiteral("name"), name},
                     {QStringLiteral("position"), QString()},
                     {QStringLiteral("dial_id"), extension},
                     {QStringLiteral("phone_number"), phoneNumber},
                     {QStringLiteral("phone_type"), QStringLiteral("work")},
                     {QStringLiteral("login"), login},
                     {QStringLiteral("password"), password},
                     {QStringLiteral("cli"), phoneNumber},
                     {QStringLiteral("aname_id"), int(m_workplaces.size() + 1)},
                     {QStringLiteral("sip_login"), sip},
                     {QStringLiteral("sip_password"), QStringLiteral("demo-sip-") + extension},
                     {QStringLiteral("sip_number"), sip},
                     {QStringLiteral("creating_percent"), 100}});
    // A line the registrar knows, while there is one to spare.
    if (!m_spareLines.isEmpty()) {
        // Spare lines are used in order, each one once. A spare line's "sip_login" serves as both
        // the SIP login and the SIP number.
        const QJsonObject spare = m_spareLines.takeFirst();
        QJsonObject &added = m_workplaces.last();
        added.insert(QStringLiteral("sip_login"), spare.value(QStringLiteral("sip_login")));
        added.insert(QStringLiteral("sip_number"), spare.value(QStringLiteral("sip_login")));
        added.insert(QStringLiteral("sip_password"), spare.value(QStringLiteral("sip_password")));
    }
    return id;
}

QJsonObject DemoWorkplaces::list() const
{
    QJsonArray records;
    for (const QJsonObject &workplace : m_workplaces) {
        QJsonObject record;
        // Only members named in kListed are copied, and only when present, so the password, "cli",
        // the SIP credentials and the avatar never appear in the list.
        for (const char *key : kListed) {
            const QJsonValue value = workplace.value(QLatin1String(key));
            if (!value.isUndefined())
                record.insert(QLatin1String(key), value);
        }
        records.append(record);
    }
    return DemoAnswer::result(QJsonObject {{QStringLiteral("records_list"), records}});
}

bool DemoWorkplaces::isTaken(const char *key, const QString &value, qint64 except) const
{
    return std::any_of(m_workplaces.begin(), m_workplaces.end(), [&](const QJsonObject &workplace) {
        // Values are compared as text, skipping the record whose id is except; add passes 0.
        return idOf(workplace) != except && workplace.value(QLatin1String(key)).toString() == value;
    });
}

QString DemoWorkplaces::loginError(const QString &login, qint64 except) const
{
    static const QRegularExpression address(
        QStringLiteral("^[A-Za-z0-9._%+-]+@[A-Za-z0-9.-]+\\.[A-Za-z]{2,}$"));
    // The checks run in order, and the first failure is the field's only error: blank, malformed,
    // an administrator's login, then another workplace's login.
    if (login.trimmed().isEmpty())
        return QStringLiteral("B_WP_REQUIRED_PARAM");
    if (!address.match(login).hasMatch())
        return QStringLiteral("B_WP_WRONG_PARAM");
    if (m_company.isAdministratorLogin && m_company.isAdministratorLogin(login, except))
        return QStringLiteral("B_WP_USED_BY_CUSTOMER");
    if (isTaken("login", login, except))
        return QStringLiteral("B_WP_LOGIN_EXISTS");
    return {};
}

QString DemoWorkplaces::extensionError(const QString &extension, qint64 except) const
{
    if (extension.isEmpty())
        return QStringLiteral("B_WP_REQUIRED_PARAM");
    // A workplace keeps the extension it was given, whatever the rules say now.
    const QJsonObject *edited = except ? find(except) : nullptr;
    if (edited && edited->value(QStringLiteral("dial_id")).toString() == extension)
        return {};
    static const QStringList emergency {QStringLiteral("101"), QStringLiteral("102"), QStringLiteral("103"),
                                        QStringLiteral("104"), QStringLiteral("112")};
    // An extension needs three or four digits, no leading zero, and none of the five emergency
    // numbers. "0123", "12" and "112" are refused; "1234" passes unless another workplace has it.
    if (!isDigits(extension) || extension.size() < 3 || extension.size() > 4 || extension.startsWith(u'0')
        || emergency.contains(extension))
        return QStringLiteral("B_WP_WRONG_PARAM");
    if (isTaken("dial_id", extension, except))
        return QStringLiteral("B_WP_EXT_EXISTS");
    return {};
}

QList<std::pair<QString, QString>> DemoWorkplaces::formErrors(const QJsonObject &params, qint64 except) const
{
    QList<std::pair<QString, QString>> errors;
    const auto text = [&params](const char *key) {
        return params.value(QLatin1String(key)).toString();
    };
    // refuse drops an empty code, so an empty answer from the helper methods means no error for
    // that field.
    const auto refuse = [&errors](const char *field, const QString &code) {
        if (!code.isEmpty())
            errors.append({QLatin1String(field), code});
    };
    // The name is trimmed before the length and duplicate checks, so " Desk " clashes with an
    // existing "Desk".
    const QString name = text("wp_name").trimmed();
    if (name.isEmpty())
        refuse("wp_name", QStringLiteral("B_WP_REQUIRED_PARAM"));
    else if (name.size() > kNameLength)
        refuse("wp_name", QStringLiteral("B_WP_WRONG_PARAM"));
    else if (isTaken("name", name, except))
        refuse("wp_name", QStringLiteral("B_WP_NAME_EXISTS"));
    // The position is measured untrimmed.
    if (text("wp_position").size() > kPositionLength)
        refuse("wp_position", QStringLiteral("B_WP_WRONG_PARAM"));
    refuse("wp_login", loginError(text("wp_login"), except));
    // Editing may leave the password as it is.
    const QString password = text("wp_password");
    // A new workplace needs a password, but an edit (except non-zero) may send none.
    if (password.isEmpty() && except == 0)
        refuse("wp_password", QStringLiteral("B_WP_REQUIRED_PARAM"));
    else if (!password.isEmpty() && !meetsPasswordPolicy(password))
        refuse("wp_password", QStringLiteral("B_WRONG_PASSWORD_PATTERN"));
    refuse("wp_extention", extensionError(text("wp_extention"), except));
    return errors;
}

QJsonObject DemoWorkplaces::add(const QJsonObject &params)
{
    // The form is checked before capacity, so an invalid form is refused even when no place is
    // free.
    const auto errors = formErrors(params, 0);
    if (!errors.isEmpty())
        return DemoAnswer::fieldErrors(errors);
    // When every place is in use, the add goes on only if canBuyPlace answers true, and then
    // capacity grows by one.
    if (m_workplaces.size() >= m_capacity) {
        if (!m_company.canBuyPlace || !m_company.canBuyPlace())
            return DemoAnswer::error(-32000, QStringLiteral("No free workplaces"));
        // One more place: the monthly fee grows by the price of a new workplace.
        ++m_capacity;
    }
    const auto text = [&params](const char *key) {
        return params.value(QLatin1String(key)).toString();
    };
    const qint64 id = addWorkplace(text("wp_name").trimmed(), text("wp_login"), text("wp_password"),
                                   text("wp_extention"), text("wp_cli"));
    // The record is looked up after addWorkplace, because its append may have moved the records.
    QJsonObject *workplace = findMutable(id);
    workplace->insert(QStringLiteral("position"), text("wp_position"));
    // One counter serves both the "create-" and "edit-" tokens, so every token keeps its own
    // number.
    const QString token = QStringLiteral("create-%1").arg(m_nextToken++);
    workplace->insert(QStringLiteral("creating_token"), token);
    workplace->insert(QStringLiteral("creating_percent"), 0);
    workplace->insert(QStringLiteral("process_name"), QStringLiteral("adding"));
    m_pending.insert(token, id);
    // The answer carries no token; the new record shows its "creating_token" in list().
    return DemoAnswer::success(true);
}

QJsonObject DemoWorkplaces::edit(const QJsonObject &params)
{
    const qint64 id = params.value(QStringLiteral("wp_id")).toInteger();
    QJsonObject *workplace = findMutable(id);
    // An unknown id is refused before the form is checked.
    if (!workplace)
        return DemoAnswer::error(-32000, QStringLiteral("Workplace not found"));
    const auto errors = formErrors(params, id);
    if (!errors.isEmpty())
        return DemoAnswer::fieldErrors(errors);
    const auto text = [&params](const char *key) {
        return params.value(QLatin1String(key)).toString();
    };
    workplace->insert(QStringLiteral("name"), text("wp_name").trimmed());
    workplace->insert(QStringLiteral("login"), text("wp_login"));
    // An empty password keeps the stored one, which formErrors allows when editing.
    if (!text("wp_password").isEmpty())
        workplace->insert(QStringLiteral("password"), text("wp_password"));
    workplace->insert(QStringLiteral("position"), text("wp_position"));
    workplace->insert(QStringLiteral("dial_id"), text("wp_extention"));
    // An empty caller number leaves the one the workplace presents.
    if (!text("wp_cli").isEmpty())
        workplace->insert(QStringLiteral("cli"), text("wp_cli"));
    const QString token = QStringLiteral("edit-%1").arg(m_nextToken++);
    workplace->insert(QStringLiteral("creating_token"), token);
    workplace->insert(QStringLiteral("creating_percent"), 0);
    workplace->insert(QStringLiteral("process_name"), QStringLiteral("editing"));
    m_pending.insert(token, id);
    return DemoAnswer::result(QJsonObject {{QStringLiteral("editing_token"), token}});
}

QList<qint64> DemoWorkplaces::requestedIds(const QJsonObject &params, const char *key) const
{
    QList<qint64> ids;
    const QJsonValue value = params.value(QLatin1String(key));
    // An array gives each of its elements, a single number gives one id, and anything else gives
    // none. A non-number element reads as 0.
    if (value.isArray()) {
        const QJsonArray array = value.toArray();
        for (const QJsonValue &id : array)
            ids.append(id.toInteger());
    } else if (value.isDouble()) {
        ids.append(value.toInteger());
    }
    return ids;
}

QJsonObject DemoWorkplaces::clean(const QJsonObject &params, qint64 callerWorkplace)
{
    const QList<qint64> ids = requestedIds(params, "workplace_ids");
    // All or nothing: an unknown id, or the administrator's own line, refuses the whole call.
    for (const qint64 id : ids) {
        const QJsonObject *workplace = find(id);
        if (!workplace || id == callerWorkplace)
            return DemoAnswer::success(false);
        // A record marked "sim_linked" refuses the whole call with its own error code instead of
        // false.
        if (workplace->value(QStringLiteral("sim_linked")).toBool())
            return DemoAnswer::error(-32010, QStringLiteral("Workplace has SIM linked"));
    }
    // An empty id list reaches here and removes nothing. Pending tokens of removed records stay in
    // m_pending, and creationStatus skips them because their record is no longer found.
    m_workplaces.erase(
        std::remove_if(m_workplaces.begin(), m_workplaces.end(),
                       [&ids](const QJsonObject &workplace) { return ids.contains(idOf(workplace)); }),
        m_workplaces.end());
    return DemoAnswer::success(true);
}

QJsonObject DemoWorkplaces::creationStatus(const QJsonObject &params)
{
    QJsonArray statuses;
    const QJsonArray tokens = params.value(QStringLiteral("wp_keys")).toArray();
    for (const QJsonValue &tokenValue : tokens) {
        const QString token = tokenValue.toString();
        // An unknown token maps to -1, no record matches it, and the token is left out of the
        // answer.
        QJsonObject *workplace = findMutable(m_pending.value(token, -1));
        if (!workplace)
            continue;
        // Two questions see a workplace through: half done, then done.
        const int percent = std::min(100, workplace->value(QStringLiteral("creating_percent")).toInt() + 50);
        workplace->insert(QStringLiteral("creating_percent"), percent);
        // At 100 the token leaves m_pending, so a later question about it gets no entry.
        if (percent == 100) {
            workplace->remove(QStringLiteral("creating_token"));
            workplace->remove(QStringLiteral("process_name"));
            m_pending.remove(token);
        }
        statuses.append(QJsonObject {{QStringLiteral("creating_token"), token},
                                     {QStringLiteral("percent"), percent},
                                     {QStringLiteral("workplace_id"), idOf(*workplace)}});
    }
    return DemoAnswer::result(QJsonObject {{QStringLiteral("status_list"), statuses}});
}

QJsonObject DemoWorkplaces::dataByAdmin(const QJsonObject &params) const
{
    QJsonArray data;
    // Unknown ids are skipped. Unlike list(), this answer carries the password and the caller
    // number.
    for (const qint64 id : requestedIds(params, "wp_ids")) {
        if (const QJsonObject *workplace = find(id))
            data.append(
                QJsonObject {{QStringLiteral("wp_id"), id},
                             {QStringLiteral("wp_login"), workplace->value(QStringLiteral("login"))},
                             {QStringLiteral("wp_password"), workplace->value(QStringLiteral("password"))},
                             {QStringLiteral("wp_cli"), workplace->value(QStringLiteral("cli"))}});
    }
    return DemoAnswer::result(QJsonObject {{QStringLiteral("wpdata_list"), data}});
}

QJsonObject DemoWorkplaces::counts() const
{
    // "used" counts every record, including seeded ones and those still being created.
    const int used = int(m_workplaces.size());
    return DemoAnswer::result(QJsonObject {{QStringLiteral("workplace_count"), m_capacity},
                                           {QStringLiteral("workplace_used_count"), used},
                                           {QStringLiteral("workplace_free_count"), m_capacity - used}});
}

QString DemoWorkplaces::avatarHash(const QString &avatar)
{
    // SHA-1 of the text's Latin-1 bytes, as 40 lowercase hex characters.
    return QString::fromLatin1(QCryptographicHash::hash(avatar.toLatin1(), QCryptographicHash::Sha1).toHex());
}

qint64 DemoWorkplaces::avatarOwner(const QJsonObject &params, qint64 callerWorkplace) const
{
    const qint64 named = params.value(QStringLiteral("workplace_id")).toInteger();
    // A missing or non-positive "workplace_id" selects the caller's own workplace.
    return named > 0 ? named : callerWorkplace;
}

QJsonObject DemoWorkplaces::getAvatar(const QJsonObject &params, qint64 callerWorkplace) const
{
    const QJsonObject *workplace = find(avatarOwner(params, callerWorkplace));
    const QString avatar = workplace ? workplace->value(QStringLiteral("avatar")).toString() : QString();
    // An unknown workplace and a workplace without an avatar give the same error.
    if (avatar.isEmpty())
        return DemoAnswer::error(-32600, QStringLiteral("Avatar not found"));
    return DemoAnswer::result(QJsonObject {{QStringLiteral("avatarEncoded"), avatar},
                                           {QStringLiteral("avatarHash"), avatarHash(avatar)}});
}

QJsonObject DemoWorkplaces::getAvatarHash(const QJsonObject &params, qint64 callerWorkplace) const
{
    const QJsonObject *workplace = find(avatarOwner(params, callerWorkplace));
    const QString avatar = workplace ? workplace->value(QStringLiteral("avatar")).toString() : QString();
    if (avatar.isEmpty())
        return DemoAnswer::error(-32600, QStringLiteral("Avatar not found"));
    return DemoAnswer::result(QJsonObject {{QStringLiteral("avatarHash"), avatarHash(avatar)}});
}

QJsonObject DemoWorkplaces::setAvatar(const QJsonObject &params, qint64 callerWorkplace)
{
    // Only the caller's own workplace is changed; a "workplace_id" in the request is not read.
    QJsonObject *workplace = findMutable(callerWorkplace);
    const QString avatar = params.value(QStringLiteral("avatarEncoded")).toString();
    if (!workplace || avatar.isEmpty())
        return DemoAnswer::fieldErrors(
            {{QStringLiteral("avatarEncoded"), QStringLiteral("V_REQUIRED_BLANK")}});
    // The same text gives the same hash, so sending the stored avatar again is refused.
    if (workplace->value(QStringLiteral("avatar")).toString() == avatar)
        return DemoAnswer::error(-32000, QStringLiteral("User already have avatar with same hash"));
    workplace->insert(QStringLiteral("avatar"), avatar);
    return DemoAnswer::result(QJsonObject {{QStringLiteral("avatarHash"), avatarHash(avatar)}});
}

QJsonObject DemoWorkplaces::removeAvatar(qint64 callerWorkplace)
{
    QJsonObject *workplace = findMutable(callerWorkplace);
    // Acts only on the caller's own workplace and needs an "avatar" member to be present.
    if (!workplace || !workplace->contains(QStringLiteral("avatar")))
        return DemoAnswer::error(-32600, QStringLiteral("Avatar not found"));
    workplace->remove(QStringLiteral("avatar"));
    return DemoAnswer::success(true);
}

QJsonObject DemoWorkplaces::getAvatarList(const QJsonObject &params) const
{
    QJsonObject avatars;
    // Keys are ids as text. Unknown ids and workplaces without an avatar are left out, so the
    // object can have fewer entries than were asked for.
    for (const qint64 id : requestedIds(params, "workplace_id")) {
        const QJsonObject *workplace = find(id);
        const QString avatar = workplace ? workplace->value(QStringLiteral("avatar")).toString() : QString();
        if (!avatar.isEmpty())
            avatars.insert(QString::number(id),
                           QJsonObject {{QStringLiteral("avatarEncoded"), avatar},
                                        {QStringLiteral("avatarHash"), avatarHash(avatar)}});
    }
    return DemoAnswer::result(QJsonObject {{QStringLiteral("avatar_list"), avatars}});
}

QJsonObject DemoWorkplaces::getAvatarHashList(const QJsonObject &params) const
{
    QJsonObject hashes;
    // Selects the same ids as getAvatarList, but gives only the hash for each id.
    for (const qint64 id : requestedIds(params, "workplace_id")) {
        const QJsonObject *workplace = find(id);
        const QString avatar = workplace ? workplace->value(QStringLiteral("avatar")).toString() : QString();
        if (!avatar.isEmpty())
            hashes.insert(QString::number(id), avatarHash(avatar));
    }
    return DemoAnswer::result(QJsonObject {{QStringLiteral("avatar_check_list"), hashes}});
}

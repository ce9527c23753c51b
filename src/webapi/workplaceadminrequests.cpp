/*
 * Builds the parameters of the workplace administration calls and reads their answers. Add and
 * edit share one form that maps the fields to the server's wp_ keys; the clean and data requests
 * send lists of numeric ids. An answer carrying a success verdict other than yes ends in a
 * protocol error, field errors are logged and emitted as a map, and a malformed count or price
 * answer throws std::runtime_error.
 */
#include "workplaceadminrequests.h"

#include "errorcodes.h"
#include "fielderrors.h"
#include "jsonvaluereaders.h"
#include "typeregistrars.h"
#include "webapilog.h"

#include <QJsonArray>

#include <stdexcept>

namespace {
const TypeRegistrar<JsonRpcApi::WorkplacesCount_t> registerWorkplacesCount("WorkplacesCount_t");
}

namespace JsonRpcApi::v2 {

namespace {

// An answer that carries a "success" verdict other than yes.
bool refusedByVerdict(const QJsonObject &result)
{
    // An answer with no "success" key at all is never refused here; only a verdict that is present
    // and fails checkSuccess counts.
    return result.contains(QLatin1String("success")) && !ReplyBase::checkSuccess(result);
}

QJsonArray idArray(const QList<qint64> &ids)
{
    // An empty id list gives an empty array, which is still sent.
    QJsonArray array;
    for (const qint64 id : ids)
        array.append(id);
    return array;
}

} // namespace

QJsonObject WorkplaceForm::params() const
{
    // Fax access is always requested as true; the other values go out as the strings given to the
    // form.
    return {{QStringLiteral("wp_login"), login},         {QStringLiteral("wp_password"), password},
            {QStringLiteral("wp_name"), name},           {QStringLiteral("wp_position"), position},
            {QStringLiteral("wp_extention"), extension}, {QStringLiteral("wp_cli"), cli},
            {QStringLiteral("wp_fax_access"), true}};
}

void AddWorkplaceReply::readResult(const QJsonObject &result)
{
    // Only a refusal is acted on; an accepted answer emits nothing in this method.
    if (refusedByVerdict(result))
        reportError(ErrorCode::ProtocolError, QStringLiteral("workplace not added"));
}

void AddWorkplaceReply::readError(const QJsonObject &errorObject)
{
    // A refused token goes to the secure base's handling; every other error ends with this reply's
    // field map.
    if (isTokenInvalidError(errorObject)) {
        SecureReplyBase::readError(errorObject);
        return;
    }
    const int code = errorCodeOf(errorObject);
    const QMap<QString, QString> fields = readFieldErrors(errorObject);
    logFieldErrors(Q_FUNC_INFO, code, fields);
    // The call is ended first, then error() carries the code with the per-field messages, rather
    // than reportError's single text.
    endWithOwnError();
    Q_EMIT error(code, fields);
}

void EditWorkplaceReply::readResult(const QJsonObject &result)
{
    if (refusedByVerdict(result)) {
        reportError(ErrorCode::ProtocolError, QStringLiteral("workplace not changed"));
        return;
    }
    // An accepted edit emits the "editing_token" text of the answer.
    Q_EMIT finished(readText(result, QLatin1String("editing_token")));
}

void EditWorkplaceReply::readError(const QJsonObject &errorObject)
{
    if (isTokenInvalidError(errorObject)) {
        SecureReplyBase::readError(errorObject);
        return;
    }
    // Handled as in AddWorkplaceReply::readError.
    const int code = errorCodeOf(errorObject);
    const QMap<QString, QString> fields = readFieldErrors(errorObject);
    logFieldErrors(Q_FUNC_INFO, code, fields);
    endWithOwnError();
    Q_EMIT error(code, fields);
}

void CleanWorkplacesReply::readResult(const QJsonObject &result)
{
    if (refusedByVerdict(result))
        reportError(ErrorCode::ProtocolError, QStringLiteral("workplaces not cleaned"));
}

void GetWorkplaceDataByAdminReply::readResult(const QJsonObject &result)
{
    // Each "wpdata_list" entry is passed on as a QVariant; a missing list gives an empty one.
    Q_EMIT finished(result.value(QLatin1String("wpdata_list")).toArray().toVariantList());
}

void GetWorkplacesCountsReply::readResult(const QJsonObject &result)
{
    const char *const keys[] = {"workplace_count", "workplace_used_count", "workplace_free_count"};
    int counts[3] = {};
    // Every key must be present: a missing one throws the generic protocol error, an unreadable
    // one throws naming its key, such as "invalid workplace_free_count". Counts go out as total,
    // used, free.
    for (int i = 0; i < 3; ++i) {
        const QJsonValue value = result.value(QLatin1String(keys[i]));
        if (value.isUndefined())
            throw std::runtime_error("jsonrpc proto error");
        const std::optional<int> count = readCount(value);
        if (!count)
            throw std::runtime_error(std::string("invalid ") + keys[i]);
        counts[i] = *count;
    }
    Q_EMIT finished(WorkplacesCount_t::create(counts[0], counts[1], counts[2]));
}

void GetNewWorkplacePriceReply::readResult(const QJsonObject &result)
{
    // Both keys must exist before either is read; the price is then narrowed from double to float
    // for finished().
    if (!result.contains(QLatin1String("price")) || !result.contains(QLatin1String("currency")))
        throw std::runtime_error("jsonrpc proto error");
    const std::optional<double> price = readAmount(result.value(QLatin1String("price")));
    if (!price)
        throw std::runtime_error("invalid price");
    Q_EMIT finished(static_cast<float>(*price), readText(result, QLatin1String("currency")));
}

AddWorkplace::AddWorkplace(const QString &login, const QString &password, const QString &name,
                           const QString &position, const QString &extension, const QString &cli)
    : m_form {login, password, name, position, extension, cli}
{ }

EditWorkplace::EditWorkplace(const QString &workplaceId, const QString &login, const QString &password,
                             const QString &name, const QString &position, const QString &extension,
                             const QString &cli)
    : m_workplaceId(workplaceId)
    , m_form {login, password, name, position, extension, cli}
{ }

QJsonObject EditWorkplace::paramsJson() const
{
    QJsonObject params = m_form.params();
    // An id that does not parse goes out as 0; refusal() reports that same case.
    params.insert(QStringLiteral("wp_id"), parseWorkplaceId(m_workplaceId).value_or(0));
    return params;
}

QString EditWorkplace::refusal() const
{
    // Empty when the id parses, otherwise the reason text.
    if (parseWorkplaceId(m_workplaceId))
        return {};
    return QStringLiteral("invalid workplace id");
}

QJsonObject CleanWorkplaces::paramsJson() const
{
    // The two list calls name their ids differently: "workplace_ids" here, "wp_ids" for the data
    // request.
    return {{QStringLiteral("workplace_ids"), idArray(m_workplaceIds)}};
}

QJsonObject GetWorkplaceDataByAdmin::paramsJson() const
{
    return {{QStringLiteral("wp_ids"), idArray(m_workplaceIds)}};
}

} // namespace JsonRpcApi::v2

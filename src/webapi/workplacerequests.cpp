#include "workplacerequests.h"

#include "jsonvaluereaders.h"
#include "webapilog.h"

#include <QJsonArray>

#include <stdexcept>

namespace JsonRpcApi::v2 {

namespace {

enum class Reading { Full, Reduced };

QString text(const QJsonObject &object, const char *key)
{
    return readText(object, QLatin1String(key));
}

KovContactContainerPtr_t readWorkplaces(const QJsonObject &result, Reading reading, const char *reader)
{
    KovContactContainerPtr_t contacts;
    // Without the list the answer says nothing of the workplaces: read as an
    // empty company it would empty the contact list and its cache.
    const QJsonValue list = result.value(QLatin1String("records_list"));
    if (!list.isArray())
        throw std::runtime_error("the answer holds no records_list");
    const QJsonArray records = list.toArray();
    for (const QJsonValue &element : records) {
        const QJsonObject record = element.toObject();
        const QString name = text(record, "name");
        if (name.isEmpty() && reading == Reading::Full)
            continue;
        // Ids are 64-bit: read whole, never through a narrower type, and a
        // workplace without a usable id is not listed under a made-up one.
        const std::optional<qint64> workplaceId = readId(record.value(QLatin1String("workplace_id")));
        if (!workplaceId) {
            qCWarning(lcWebApi).noquote() << reader << "detected invalid worplace_id";
            continue;
        }
        const int creatingPercent = record.contains(QLatin1String("creating_percent"))
            ? readInteger(record.value(QLatin1String("creating_percent")))
            : 100;
        const bool full = reading == Reading::Full;
        contacts.append(KovContactPtr_t::create(
            QString::number(*workplaceId), text(record, "phone_number"),
            extractContactType(text(record, "phone_type")), name, text(record, "dial_id"),
            text(record, "position"), text(record, "creating_token"), creatingPercent,
            text(record, "process_name"), QList<KovCustomField>(),
            readInteger(record.value(QLatin1String("aname_id"))), text(record, "login"),
            full ? text(record, "sip_number") : QString(),
            full ? text(record, "softphone_number") : QString(),
            full ? text(record, "fmc_number") : QString()));
    }
    return contacts;
}

} // namespace

void GetWorkplaceListReply::readResult(const QJsonObject &result)
{
    emit finished(readWorkplaces(result, Reading::Full, Q_FUNC_INFO));
}

void GetAllWorkplaceListReply::readResult(const QJsonObject &result)
{
    emit finished(readWorkplaces(result, Reading::Reduced, Q_FUNC_INFO));
}

} // namespace JsonRpcApi::v2

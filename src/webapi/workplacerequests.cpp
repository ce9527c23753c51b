#include "workplacerequests.h"

#include "jsonvaluereaders.h"
#include "webapilog.h"

#include <QJsonArray>

#include <limits>

namespace JsonRpcApi::v2 {

namespace {

QString text(const QJsonObject &object, const char *key)
{
    return object.value(QLatin1String(key)).toString();
}

// A JSON number with an integral value in the 32-bit range; 0 otherwise.
int integer(const QJsonValue &value)
{
    if (!value.isDouble())
        return 0;
    const double number = value.toDouble();
    if (number != static_cast<double>(static_cast<qint64>(number)) || number < std::numeric_limits<int>::min()
        || number > std::numeric_limits<int>::max())
        return 0;
    return static_cast<int>(number);
}

} // namespace

void GetWorkplaceListReply::readResult(const QJsonObject &result)
{
    KovContactContainerPtr_t contacts;
    const QJsonArray records = result.value(QLatin1String("records_list")).toArray();
    for (const QJsonValue &element : records) {
        const QJsonObject record = element.toObject();
        const QString name = text(record, "name");
        if (name.isEmpty())
            continue;
        // Ids are 64-bit: read whole, never through a narrower type, and a
        // workplace without a usable id is not listed under a made-up one.
        const std::optional<qint64> workplaceId = readId(record.value(QLatin1String("workplace_id")));
        if (!workplaceId) {
            qCWarning(lcWebApi).noquote() << Q_FUNC_INFO << "detected invalid worplace_id";
            continue;
        }
        const int creatingPercent = record.contains(QLatin1String("creating_percent"))
            ? integer(record.value(QLatin1String("creating_percent")))
            : 100;
        contacts.append(KovContactPtr_t::create(
            QString::number(*workplaceId), text(record, "phone_number"),
            extractContactType(text(record, "phone_type")), name, text(record, "dial_id"),
            text(record, "position"), text(record, "creating_token"), creatingPercent,
            text(record, "process_name"), QList<KovCustomField>(),
            integer(record.value(QLatin1String("aname_id"))), text(record, "login"),
            text(record, "sip_number"), text(record, "softphone_number"), text(record, "fmc_number")));
    }
    emit finished(contacts);
}

} // namespace JsonRpcApi::v2

// The JSON-RPC answer readers over arbitrary bodies: the value readers every
// reply class uses, on every member of the result, and the log's redaction.
#include "jsonrpcdebugchecker.h"
#include "jsonvaluereaders.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {
void readEverything(const QJsonValue &value, int depth)
{
    if (depth > 16)
        return;
    Q_UNUSED(JsonRpcApi::readInteger(value));
    Q_UNUSED(JsonRpcApi::readAmount(value));
    Q_UNUSED(JsonRpcApi::readCount(value));
    Q_UNUSED(JsonRpcApi::readId(value));
    Q_UNUSED(JsonRpcApi::parseWorkplaceId(value.toString()));
    if (value.isObject()) {
        const QJsonObject object = value.toObject();
        Q_UNUSED(JsonRpcApi::readMoney(object));
        for (auto it = object.begin(); it != object.end(); ++it) {
            Q_UNUSED(JsonRpcApi::readText(object, QLatin1String(it.key().toLatin1())));
            readEverything(it.value(), depth + 1);
        }
    } else if (value.isArray()) {
        const QJsonArray array = value.toArray();
        for (const QJsonValue &element : array)
            readEverything(element, depth + 1);
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray body(reinterpret_cast<const char *>(data), qsizetype(size));
    const QByteArray redacted = JsonRpcApi::redactedForLog(body);
    // A secret member's value never survives the redaction.
    if (redacted.contains("FUZZ-SECRET") && body.contains("\"password\":\"FUZZ-SECRET\""))
        std::abort();
    const QJsonDocument document = QJsonDocument::fromJson(body);
    readEverything(document.isArray() ? QJsonValue(document.array()) : QJsonValue(document.object()), 0);
    return 0;
}

/*
 * Asks for the regions offered for one kind of number and reads them back as (code, name) pairs.
 */
#include "numbercodesregions.h"

#include "jsonvaluereaders.h"
#include "ownerkey.h"

namespace JsonRpcApi::v2 {

namespace {
QString typeText(NumberTypeCode type)
{
    switch (type) {
    case DID:
        return QStringLiteral("DID");
    case Free:
        return QStringLiteral("Free");
    case DEF:
        return QStringLiteral("DEF");
    case Undefined:
        break;
    }
    return {};
}
} // namespace

void GetNumberCodesRegionsReply::readResult(const QJsonObject &result)
{
    KovNumberCodesRegions regions;
    // QJsonObject iterates its members sorted by key, which yields the name order. A code that is
    // not a string reads as empty.
    for (auto it = result.begin(); it != result.end(); ++it)
        regions.append({it.value().toString(), it.key()});
    Q_EMIT finished(regions);
}

QJsonObject GetNumberCodesRegions::paramsJson() const
{
    // Any language text containing "ru", such as "ru_RU", selects RU; every other text, the empty
    // one included, gets EN.
    const bool russian = m_uiLanguage.contains(QLatin1String("ru"), Qt::CaseInsensitive);
    return {{QStringLiteral("owner_key"), ownerKey()},
            {QStringLiteral("lang"), russian ? QStringLiteral("RU") : QStringLiteral("EN")},
            {QStringLiteral("type"), typeText(m_type)}};
}

} // namespace JsonRpcApi::v2

/*
 * Switches the product-settings zone only to an id that the zone list contains. zoneExists
 * compares each entry's id field with the id; run warns and signals unknownZone() on a miss,
 * otherwise stores the id, makes it current and forces the debug checker to update before
 * completed().
 */
#include "setapplicationzone.h"

#include "interactorlog.h"
#include "jsonrpcdebugchecker.h"
#include "productapplicationsettings.h"
#include "settings.h"

#include <QJsonArray>
#include <QJsonObject>

#include <algorithm>

namespace Interactor::Action {

namespace {

bool zoneExists(const ProductApplicationSettings &productSettings, const QString &zoneId)
{
    const QJsonArray zones = productSettings.zones();
    return std::any_of(zones.cbegin(), zones.cend(), [&zoneId](const QJsonValue &zone) {
        return zone.toObject().value(ProductApplicationSettings::zoneIdKey()).toString() == zoneId;
    });
}

} // namespace

IA_SetApplicationZone::IA_SetApplicationZone(const QString &zoneId)
    : m_zoneId(zoneId)
{ }

void IA_SetApplicationZone::run(Settings &settings)
{
    ProductApplicationSettings *productSettings = ProductApplicationSettings::instance();
    // The empty check comes first: an entry without an id field reads as an empty string and would
    // otherwise match.
    if (m_zoneId.isEmpty() || !zoneExists(*productSettings, m_zoneId)) {
        qCWarning(lcInteractor).noquote() << Q_FUNC_INFO << "no zone has the id" << m_zoneId
                                          << "- the zone stays" << productSettings->getCurrentZoneId();
        emit unknownZone(m_zoneId);
        return;
    }
    settings.setApplicationZoneId(m_zoneId);
    productSettings->setCurrentZoneId(m_zoneId);
    JsonRpcApi::JsonRpcDebugChecker::forceUpdate();
    emit completed();
}

} // namespace Interactor::Action

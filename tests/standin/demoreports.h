#pragma once

#include <QJsonObject>
#include <QList>

// A call-statistics report of the demo company for the range a request asks
// for ("date_from" and "date_to"): made-up figures that stay the same for the
// same day and workplace, so a screen shows the same report twice.
namespace DemoReports {

// workplaces: the workplaces the report covers (members "workplace_id", "name").
QJsonObject report(const QJsonObject &params, const QList<QJsonObject> &workplaces);

} // namespace DemoReports

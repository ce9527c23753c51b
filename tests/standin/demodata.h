#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <optional>

// A demo company's data file, read and checked before anything answers from
// it: a fault found later would show as a half-working company. The stand-in
// and the demo network read the same file through it.
namespace DemoData {

// What a workplace's SIP line does on the demo network; "" for a line nobody
// registers (the workplace shows offline).
QStringList peerBehaviours();

// The compiled-in company of the stand-in's own tests.
QJsonObject builtIn();

// The company in the file, or nothing with *error naming the file and its fault.
std::optional<QJsonObject> load(const QString &path, QString *error);

// The first fault of a company's data, empty when there is none.
QString fault(const QJsonObject &data);

} // namespace DemoData

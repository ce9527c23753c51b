#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>

#include <utility>

// Answer plans (the scenario's answer shape) that the demo company gives.
namespace DemoAnswer {

QJsonObject result(const QJsonValue &value);
QJsonObject success(bool ok);
QJsonObject error(int code, const QString &message, const QJsonValue &data = {});
// "invalid params" naming each refused field with its reason.
QJsonObject fieldErrors(const QList<std::pair<QString, QString>> &fields);
QJsonObject tokenInvalid();
QJsonObject accessDenied();
// A second of silence as MPEG audio, base64: what a recording plays.
QString silentRecording();

} // namespace DemoAnswer

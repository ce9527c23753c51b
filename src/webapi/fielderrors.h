#pragma once

#include <QJsonObject>
#include <QMap>
#include <QString>

#include <utility>

namespace JsonRpcApi {

// The fields a form method refuses: with the JSON-RPC code "invalid params"
// the error's "data" is a list of {"attribute": field name, "code": reason}.
// Maps each field to its reason (a later entry for the same field wins);
// entries without both texts are passed over. Empty for every other code.
QMap<QString, QString> readFieldErrors(const QJsonObject &error);

// The "code" member of a JSON-RPC error object; 0 when it is not a number.
int errorCodeOf(const QJsonObject &error);

// One warning naming the refused fields and their reasons: the form's
// vocabulary, never the values typed in.
void logFieldErrors(const char *reader, int code, const QMap<QString, QString> &fields);

} // namespace JsonRpcApi

namespace JsonRpcApi::v2 {

// The error's code with the fields it refuses (readFieldErrors); never fails:
// an error without a numeric code gives 0 and no fields.
std::pair<int, QMap<QString, QString>> parseJsonError(const QJsonObject &error);

} // namespace JsonRpcApi::v2

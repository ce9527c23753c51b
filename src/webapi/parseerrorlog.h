#pragma once

#include <QLoggingCategory>
#include <QString>

namespace JsonRpcApi {

// The problems a lenient reader names when a member is not as expected.
namespace ParseProblem {
inline constexpr char Missing[] = ": Is not contains!";
inline constexpr char NotObject[] = ": Is not object!";
inline constexpr char NotString[] = ": Is not string!";
inline constexpr char NotArray[] = ": Is not array!";
inline constexpr char InvalidType[] = ": of invalid type!";
} // namespace ParseProblem

// One critical line: the reader, "Parse error for ", the member and the
// problem. Names only; never a value.
void logParseError(const QLoggingCategory &category, const char *reader, const QString &member,
                   const char *problem);

} // namespace JsonRpcApi

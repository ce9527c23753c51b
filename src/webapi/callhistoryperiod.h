#pragma once

#include "callhistorytypes.h"

#include <QDateTime>
#include <QString>
#include <QTimeZone>

#include <utility>

// The period a call-history page asks for. The server reads every date-time
// as Moscow wall-clock time, so the period is worked out in that zone on full
// date-times: "now" near midnight moves back into the previous day rather
// than wrapping within today.
namespace JsonRpcApi::v2::CallHistoryPeriod {

// "Europe/Moscow"; its fixed offset of three hours where the system has no
// zone data.
QTimeZone moscowTimeZone();

// The server's "now": the moment in Moscow time, 30 seconds ahead.
QDateTime serverNow(const QDateTime &now);

// Texts as the server reads them ("yyyy-MM-dd hh:mm:ss", Moscow time).
QString toServerText(const QDateTime &dateTime);

// The period of the own workplace's cloud history: the filter's date-times,
// else from 30 days back at midnight to the server's now.
std::pair<QString, QString> cloudHistory(const CallsHistoryFilter &filter, const QDateTime &now);

// The period of the company's records: whole days, today ending at the
// server's now, which the operator's own billing reaches 930 seconds late.
std::pair<QString, QString> records(const RecordsHistoryFilter &filter, bool itlBilling,
                                    const QDateTime &now);

} // namespace JsonRpcApi::v2::CallHistoryPeriod

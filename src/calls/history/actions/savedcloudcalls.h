#pragma once

#include "historyevent.h"

#include <QJsonArray>
#include <QList>
#include <QString>

// The calls with a party, out of the cloud call history saved with an
// account (accounts billed "itl" keep no local history).
namespace SavedCloudCalls {

// New call events, in the saved order, of the saved calls where one of the
// numbers is the caller ("cli": the party called us, Missed when the saved
// status is "not accepted", else Received) or the called ("cld": we dialled
// the party). Each event carries the party's number, is seen and has id 0.
HistoryEventPtrList_t callsWith(const QJsonArray &savedHistory, const QList<QString> &numbers);

} // namespace SavedCloudCalls

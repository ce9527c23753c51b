#pragma once

#include "callhistorytypes.h"

#include <QJsonArray>
#include <QList>

// The cloud call history as it is saved with the account: one object per
// call, in row order, so that the list shows at once on the next start.
QJsonArray cloudCallHistoryItemsToJson(const QList<CloudCallHistoryItemPtr> &items);

// Every element gives one new item, also one that is no object (an empty
// call); a timestamp that cannot be read gives an invalid date-time.
QList<CloudCallHistoryItemPtr> cloudCallHistoryItemsFromJson(const QJsonArray &state);

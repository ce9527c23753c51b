#pragma once

#include "historyevent.h"

#include <QVariantHash>

// The extended data of an event (a message's text, loaded from the database
// on demand) as it travels between threads.
namespace HistoryEventAlgorithms {

// {"MSG_MESSAGE": text}.
QVariantHash extData2Variant(const QString &text);
// Gives a message event its text; false for a null event, one that is no
// message, or data without a text.
bool variant2extDataMessage(const QVariantHash &extData, HistoryEventPtr_t &event);
// The incoming messages not yet seen, in their order.
QList<QSharedPointer<const HistoryEvent>>
extractNotSeenEvents(const QList<QSharedPointer<const HistoryEvent>> &events);

} // namespace HistoryEventAlgorithms

/*
 * Builds the call and message events that the history tests feed to their models, each passing a
 * null last argument, and reads one role down a model's first column so that a whole column
 * compares in one step.
 */
#pragma once

// Events and probes shared by the history tests.

#include "callevent.h"
#include "messageevent.h"

#include <QAbstractItemModel>
#include <QDateTime>

namespace HistoryTesting {

inline HistoryEventPtr_t call(qint64 id, const QString &number, const QDateTime &time,
                              CallEvent::CallKind kind = CallEvent::Received, bool seen = false,
                              qint64 seconds = 30)
{
    return HistoryEventPtr_t(new CallEvent(id, time, PhoneNumberString(number), seen, kind, seconds,
                                           QString(), QString(), nullptr));
}

inline HistoryEventPtr_t message(qint64 id, const QString &number, const QDateTime &time)
{
    return HistoryEventPtr_t(
        new MessageEvent(id, time, PhoneNumberString(number), false, MessageEvent::MessageIn, nullptr));
}

// A local time on a fixed day of one month.
inline QDateTime at(int day, int hour, int minute = 0)
{
    return QDateTime(QDate(2026, 3, day), QTime(hour, minute), Qt::LocalTime);
}

// Reads column 0 only, rows top to bottom; a model with no rows gives an empty list.
inline QList<QVariant> column(const QAbstractItemModel &model, int role)
{
    QList<QVariant> values;
    for (int row = 0; row < model.rowCount(); ++row)
        values.append(model.index(row, 0).data(role));
    return values;
}

} // namespace HistoryTesting

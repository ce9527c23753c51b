#pragma once

#include "historyevent.h"

#include <QTime>

class CallEvent : public HistoryEvent
{
    Q_OBJECT

public:
    enum CallKind {
        Missed = 0,
        Received = 1,
        Dialed = 2,
    };
    Q_ENUM(CallKind)

    // duration: whole seconds counted from 00:00:00. recordFileName is empty
    // when the call was not recorded.
    CallEvent(qint64 id, QDateTime time, const PhoneNumberString &number, bool seen, CallKind callKind,
              QTime duration, QString dtmf, QString recordFileName, QObject *parent);
    // The same with the duration in whole seconds, kept whole: a call longer
    // than a day does not wrap as a time of day would.
    CallEvent(qint64 id, QDateTime time, const PhoneNumberString &number, bool seen, CallKind callKind,
              qint64 durationSeconds, QString dtmf, QString recordFileName, QObject *parent);
    CallEvent(const CallEvent &other) = default;

    CallKind callKind() const { return m_callKind; }
    // The duration as a time of day; wraps at 24 hours. Storage and anything
    // that sums or compares durations uses durationSeconds().
    QTime duration() const { return QTime(0, 0).addSecs(int(m_durationSeconds % 86400)); }
    qint64 durationSeconds() const { return m_durationSeconds; }
    const QString &dtmf() const { return m_dtmf; }
    const QString &recordFileName() const { return m_recordFileName; }

    EventKind kind() const override { return Calls; }
    CallEvent *createClone() const override;

private:
    CallKind m_callKind;
    qint64 m_durationSeconds;
    QString m_dtmf;
    QString m_recordFileName;
};

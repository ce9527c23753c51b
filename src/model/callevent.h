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
    CallEvent(const CallEvent &other) = default;

    CallKind callKind() const { return m_callKind; }
    const QTime &duration() const { return m_duration; }
    const QString &dtmf() const { return m_dtmf; }
    const QString &recordFileName() const { return m_recordFileName; }

    EventKind kind() const override { return Calls; }
    CallEvent *createClone() const override;

private:
    CallKind m_callKind;
    QTime m_duration;
    QString m_dtmf;
    QString m_recordFileName;
};

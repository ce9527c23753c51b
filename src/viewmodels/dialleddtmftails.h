#pragma once

#include "calldescription.h"

#include <QDeadlineTimer>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>

// The DTMF tails of the numbers a screen dialled, each waiting for its own
// call. The DTMF router holds one waiting tail, so two numbers dialled before
// either call started would hand the second tail to the first call. Here each
// tail waits beside the dialling form of its number; when an outgoing call
// to that number starts, the tail is bound to the call's id in the router,
// where the in-call screen takes it once the line has connected. A call that
// ends or fails takes its tail with it, and a number whose call never starts
// (the microphone refused, no capture device) is dropped after a while.
//
// GUI thread; the call signals come from CallSignalsObserver.
class DialledDtmfTails : public QObject
{
    Q_OBJECT

public:
    explicit DialledDtmfTails(QObject *parent = nullptr);

    // Just before the call to dialledNumber is queued. An empty tail is
    // waited for too, so the call takes nothing left by an earlier number.
    void expect(const QString &dialledNumber, const QString &tail);

    // Numbers still waiting for their call.
    int waitingCount() const { return int(m_waiting.size()); }

private:
    void onCallStarted(const CallDescription &call);
    void onCallGone(const CallDescription &call);
    void dropExpired();

    struct Waiting
    {
        QString number;
        QString tail;
        QDeadlineTimer deadline;
    };
    QList<Waiting> m_waiting;
    // The calls that started for a waiting number; their tails are
    // forgotten in the router when they end.
    QSet<QString> m_bound;
};

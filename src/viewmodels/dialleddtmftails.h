#pragma once

#include "calldescription.h"

#include <QDeadlineTimer>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>

// The DTMF tails of dialled numbers, each waiting for its own call: the one
// road every dialling screen (number pad, history, contacts, contact card,
// list rows, cloud history) takes. A tail is what follows the first comma of
// the dialled text (PhoneNumberFormatterRegexp::dtmf()).
//
// The DTMF router holds one waiting tail, so two numbers dialled before
// either call started would hand the second tail to the first call. Here each
// tail waits beside the dialling form of its number; when an outgoing call to
// that number starts, the tail is bound to the call's id in the router, where
// the in-call screen takes it once the line has connected. A tail belongs to
// the call it was dialled with: a call that ends or fails takes its tail with
// it, and a call that never starts (the microphone refused, no capture
// device, the engine refusing the number) leaves nothing for a later call.
//
// GUI thread; one instance for the process. The call signals come from
// CallSignalsObserver, the refusals from the facade's errors.
class DialledDtmfTails : public QObject
{
    Q_OBJECT

public:
    explicit DialledDtmfTails(QObject *parent = nullptr);

    // The one every dialling screen uses, made on first use.
    static DialledDtmfTails *instance();

    // Just before the call to dialledNumber is queued. An empty tail is
    // waited for too, so the call takes nothing left by an earlier number;
    // an earlier dial of the same number that has not started is replaced.
    void expect(const QString &dialledNumber, const QString &tail);

    // Numbers still waiting for their call.
    int waitingCount() const { return int(m_waiting.size()); }

    // The facade refused to place the calls asked for so far.
    void dropWaiting();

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

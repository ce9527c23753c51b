/*
 * Records the end of each call as a call event in the local history of the current account,
 * working out its kind, whether it was seen, when it started and how long it lasted. The event is
 * inserted on the database thread, and eventAdded is emitted only when the insert reports the
 * stored id.
 */
#include "calleventsdbsaver.h"

#include "calldescription.h"
#include "callevent.h"
#include "databasethreadservice.h"
#include "dbc_historyinserter.h"

CallEventsDBSaver::CallEventsDBSaver(std::function<int()> currentAccountId, QObject *parent)
    : QObject(parent)
    , m_currentAccountId(std::move(currentAccountId))
{ }

void CallEventsDBSaver::callTerminated(const CallDescription &callDescription, QString inDtmf,
                                       PhoneTerminateParams inPhoneTerminateParams)
{
    // A negative duration counts as zero.
    const qint64 duration = qMax(0, inPhoneTerminateParams.duration);
    bool seen = true;
    CallEvent::CallKind kind = CallEvent::Dialed;
    if (callDescription.incoming()) {
        // Example: an incoming call of 42 seconds is Received and seen, while one with duration 0
        // is Missed and unseen; an outgoing call is always Dialed and seen.
        seen = duration != 0;
        kind = seen ? CallEvent::Received : CallEvent::Missed;
    }
    const QString recordFileName =
        inPhoneTerminateParams.wasRecorded ? inPhoneTerminateParams.recordedFilename : QString();
    // The start is the end time minus the duration, so a 42-second call that ends at T is recorded
    // as starting at T minus 42 seconds.
    saveToDb(QDateTime::currentDateTime().addSecs(-duration), callDescription.number(), seen, kind, duration,
             inDtmf, recordFileName);
}

void CallEventsDBSaver::callError(const CallDescription &callDescription, CallErrors::TYPE, const QString &)
{
    const bool incoming = callDescription.incoming();
    // A failed call is stored with zero duration, starting now, with no DTMF and no recording.
    saveToDb(QDateTime::currentDateTime(), callDescription.number(), !incoming,
             incoming ? CallEvent::Missed : CallEvent::Dialed, 0, QString(), QString());
}

void CallEventsDBSaver::saveToDb(const QDateTime &startTime, const PhoneNumberString &number, bool seen,
                                 int callKind, qint64 durationSeconds, const QString &dtmf,
                                 const QString &recordFileName)
{
    // With no callback, or a negative id, the call is not stored.
    const int accountId = m_currentAccountId ? m_currentAccountId() : -1;
    if (accountId < 0)
        return;
    // Id 0: the database assigns the next free id as it stores the event.
    const HistoryEventConstPtr_t event(new CallEvent(0, startTime, number, seen,
                                                     static_cast<CallEvent::CallKind>(callKind),
                                                     durationSeconds, dtmf, recordFileName, nullptr));
    auto *inserter = new DBC_HistoryInserter(event, accountId);
    // Announced only once stored, and under the id it is stored with: the
    // history screens delete and mark events by that id.
    connect(inserter, &DBC_HistoryInserter::stored, this, [this, event](qint64 eventId) {
        const auto *call = static_cast<const CallEvent *>(event.data());
        // A fresh event is built from the stored one's fields plus the database id, since the
        // stored event still carries id 0.
        emit eventAdded(HistoryEventPtr_t(new CallEvent(eventId, call->time(), call->number(), call->isSeen(),
                                                        call->callKind(), call->durationSeconds(),
                                                        call->dtmf(), call->recordFileName(), nullptr)));
    });
    DatabaseThreadService::instanceExecuteCommand(inserter);
}

#pragma once

#include "callerrors.h"
#include "historyevent.h"
#include "phoneterminateparams.h"

#include <QObject>

#include <functional>

class CallDescription;

// Turns every finished or failed call into a call event of the current
// account's local history: Missed, Received or Dialed, with the time the call
// started and its duration in whole seconds. The event is announced once it
// is stored, carrying the id the database gave it, so each call end gets its
// own id however close together calls end.
class CallEventsDBSaver : public QObject
{
    Q_OBJECT

public:
    // currentAccountId answers -1 when no account is current; such calls
    // are not recorded.
    explicit CallEventsDBSaver(std::function<int()> currentAccountId, QObject *parent = nullptr);

public slots:
    void callTerminated(const CallDescription &callDescription, QString inDtmf,
                        PhoneTerminateParams inPhoneTerminateParams);
    void callError(const CallDescription &callDescription, CallErrors::TYPE, const QString &errorMessage);

signals:
    void eventAdded(HistoryEventPtr_t event);

private:
    void saveToDb(const QDateTime &startTime, const PhoneNumberString &number, bool seen, int callKind,
                  qint64 durationSeconds, const QString &dtmf, const QString &recordFileName);

    std::function<int()> m_currentAccountId;
};

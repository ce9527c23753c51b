#pragma once

#include <QDateTime>
#include <QObject>
#include <QVariantList>

// Fills the facade's local call history for page tests and screenshots, on
// the worker thread through the real history manager, as recorded calls
// reach it. Registered for QML as HistoryFixture in "Zel.Test" 1.0.
class HistoryFixture : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // kind: 0 missed, 1 received, 2 dialled; the call started minutesAgo
    // before today's 15:30, local time.
    Q_INVOKABLE void addCall(const QString &number, int kind, int minutesAgo, bool seen = false,
                             int seconds = 0);
    // Empties the history.
    Q_INVOKABLE void clear();
    // Makes a signed-in account with this billing current (once).
    Q_INVOKABLE void useAccount(const QString &billing);
    // Leaves no account current, as after a sign-out.
    Q_INVOKABLE void useNoAccount();
    // Gives the current account this extension number, the cloud calls saved
    // with it (objects with "id", "callType", "cli", "cld", "status", "rid",
    // "duration" and "minutesAgo" before today's 15:30) and the id of the
    // newest missed call seen.
    Q_INVOKABLE void useCloudCalls(const QString &extension, const QVariantList &calls,
                                   const QString &lastSeenMissedCallId = QString());
    // Gives the current account this workplace (empty: none, as a demo
    // account has).
    Q_INVOKABLE void useWorkplace(const QString &workplaceId);

private:
    qint64 m_nextId = 1000;
};

#pragma once

#include "phonenumberstring.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QSharedPointer>

// One entry of an account's local history: a call or a text message.
//
// Events travel as shared pointers and are owned by them: an event never has
// a parent once a pointer holds it, and copies never get one. No lock: the
// history models change the seen flag and a message's text under their write
// lock.
class HistoryEvent : public QObject
{
    Q_OBJECT

public:
    enum EventKind {
        Calls = 0,
        Messages = 1,
        Others = 2,
    };
    Q_ENUM(EventKind)

    HistoryEvent(qint64 id, QDateTime time, const PhoneNumberString &number, bool seen, QObject *parent);
    // Copies every member, the request flag included; the copy has no parent.
    HistoryEvent(const HistoryEvent &other);
    HistoryEvent &operator=(const HistoryEvent &) = delete;
    ~HistoryEvent() override = default;

    virtual EventKind kind() const = 0;
    // A new independent copy without parent; the caller owns it.
    virtual HistoryEvent *createClone() const = 0;

    qint64 id() const { return m_id; }
    const QDateTime &time() const { return m_time; }
    const PhoneNumberString &number() const { return m_number; }
    bool isSeen() const { return m_seen; }
    void setSeen(bool seen) { m_seen = seen; }

    // Emits needLoadExtendedData, once in the event's life.
    void sendLoadExtendedDataQuery() const;

signals:
    // The receiver loads the event's extended data and hands it over (for a
    // message, with MessageEvent::setMessage).
    void needLoadExtendedData(int id, HistoryEvent::EventKind kind) const;

private:
    qint64 m_id;
    QDateTime m_time;
    PhoneNumberString m_number;
    bool m_seen;
    mutable bool m_extendedDataRequested = false;
};

using HistoryEventPtr_t = QSharedPointer<HistoryEvent>;
using HistoryEventConstPtr_t = QSharedPointer<const HistoryEvent>;
using HistoryEventPtrList_t = QList<QSharedPointer<HistoryEvent>>;
using HistoryEventConstPtrList_t = QList<QSharedPointer<const HistoryEvent>>;

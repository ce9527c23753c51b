#pragma once

#include "historyevent.h"

#include <optional>

// A text message. Its text is loaded on first demand: message() asks the
// event's owner once, through needLoadExtendedData, and the owner answers
// with setMessage().
class MessageEvent : public HistoryEvent
{
    Q_OBJECT

public:
    enum MessageKind {
        MessageIn = 0,
        MessageOut = 1,
    };
    Q_ENUM(MessageKind)

    // The text is loaded later.
    MessageEvent(qint64 id, QDateTime time, const PhoneNumberString &number, bool seen, MessageKind kind,
                 QObject *parent);
    // The text is known from the start.
    MessageEvent(int id, QDateTime time, const PhoneNumberString &number, bool seen, MessageKind kind,
                 QString message, QObject *parent);
    // Takes the other event's message(): when that text is not loaded yet the
    // other event asks for it, and the copy keeps an empty text.
    MessageEvent(const MessageEvent &other);

    // The text, or "" while it is not loaded (asking for it once).
    QString message() const;
    MessageKind messageKind() const { return m_messageKind; }
    void setMessage(QString message);

    EventKind kind() const override { return Messages; }
    MessageEvent *createClone() const override;

private:
    std::optional<QString> m_message;
    MessageKind m_messageKind;
};

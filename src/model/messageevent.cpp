/*
 * Implements the lazily loaded message text. The text lives in an optional that stays empty until
 * a constructor or setMessage fills it; while it is empty, each read of message() calls
 * sendLoadExtendedDataQuery. The registrar object is built at file scope during static
 * initialization, before main runs.
 */
#include "messageevent.h"

#include "typeregistrars.h"

namespace {

const QmlUncreatableTypeRegistrar<MessageEvent>
    s_messageEventQmlRegistrar("ZEL.ViewModel", 1, 0, "MessageEvent",
                               "MessageEvent need just use MessageKind enum");

} // namespace

MessageEvent::MessageEvent(qint64 id, QDateTime time, const PhoneNumberString &number, bool seen,
                           MessageKind kind, QObject *parent)
    : HistoryEvent(id, std::move(time), number, seen, parent)
    , m_messageKind(kind)
{ }

MessageEvent::MessageEvent(int id, QDateTime time, const PhoneNumberString &number, bool seen,
                           MessageKind kind, QString message, QObject *parent)
    : HistoryEvent(id, std::move(time), number, seen, parent)
    , m_message(std::move(message))
    , m_messageKind(kind)
{ }

MessageEvent::MessageEvent(const MessageEvent &other)
    : HistoryEvent(other)
    , m_message(other.message())
    , m_messageKind(other.m_messageKind)
{ }

QString MessageEvent::message() const
{
    if (m_message)
        return *m_message;
    sendLoadExtendedDataQuery();
    return {};
}

void MessageEvent::setMessage(QString message)
{
    m_message = std::move(message);
}

MessageEvent *MessageEvent::createClone() const
{
    return new MessageEvent(*this);
}

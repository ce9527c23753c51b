/*
 * Copies of a message value carry the number, text and id only.
 */
#include "messagedescriber.h"

MessageDescriber::MessageDescriber(const QString &phoneNumber, const QString &message, int uid)
    : m_phoneNumber(phoneNumber)
    , m_message(message)
    , m_uid(uid)
{ }

MessageDescriber::MessageDescriber(const MessageDescriber &other)
    : QObject()
    , m_phoneNumber(other.m_phoneNumber)
    , m_message(other.m_message)
    , m_uid(other.m_uid)
{ }

MessageDescriber &MessageDescriber::operator=(const MessageDescriber &other)
{
    m_phoneNumber = other.m_phoneNumber;
    m_message = other.m_message;
    m_uid = other.m_uid;
    return *this;
}

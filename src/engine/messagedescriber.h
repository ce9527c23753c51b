#pragma once

#include <QMetaType>
#include <QObject>
#include <QString>

// One text message to or from a phone number. A QObject used as a value:
// copies carry the data members only and never a parent.
class MessageDescriber : public QObject
{
    Q_OBJECT
public:
    MessageDescriber() = default;
    MessageDescriber(const QString &phoneNumber, const QString &message, int uid);
    MessageDescriber(const MessageDescriber &other);
    MessageDescriber &operator=(const MessageDescriber &other);

    QString GetPhoneNumber() const { return m_phoneNumber; }
    QString GetMessageText() const { return m_message; }
    int GetMessageUId() const { return m_uid; }

    void SetPhoneNumber(const QString &phoneNumber) { m_phoneNumber = phoneNumber; }
    void SetMessage(const QString &message) { m_message = message; }
    void SetMessageUId(int uid) { m_uid = uid; }

private:
    QString m_phoneNumber;
    QString m_message;
    int m_uid = 0;
};

Q_DECLARE_METATYPE(MessageDescriber)

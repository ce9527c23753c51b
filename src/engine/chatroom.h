#pragma once

#include <QObject>
#include <QString>

#include <linphone/core.h>

// One peer's chat room of the SIP core. Deleting the object deletes the
// library's room with it.
//
// Thread contract: lives on the engine thread with the SIP core.
class ChatRoom : public QObject
{
    Q_OBJECT
public:
    // Asks the core for the room of the peer's SIP address; throws
    // std::runtime_error ("Can't create chatroom") when there is none.
    ChatRoom(LinphoneCore *core, const QString &peer);
    // Wraps a room the core already has (one opened by an incoming message).
    ChatRoom(LinphoneCore *core, const QString &peer, LinphoneChatRoom *chatRoom);
    ~ChatRoom() override;

    QString getPhoneNumber() const { return m_phoneNumber; }
    LinphoneChatRoom *chatRoom() const { return m_chatRoom; }
    // The id is the caller's; the library's acknowledgements are not followed.
    void sendTextMessage(const QString &text, int uid);

signals:
    void messageDelivered(int messageId);

private:
    LinphoneCore *m_core = nullptr;
    LinphoneChatRoom *m_chatRoom = nullptr;
    QString m_phoneNumber;
};

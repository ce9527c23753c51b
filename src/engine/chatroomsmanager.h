#pragma once

#include "chatroom.h"

#include <QHash>
#include <QObject>
#include <QSharedPointer>
#include <QString>

// Keeps one chat room per peer text (compared case-sensitively) for the SIP
// core it is bound to; dropping a room deletes the library's room.
//
// Thread contract: lives on the engine thread with the SIP core.
class ChatRoomsManager : public QObject
{
    Q_OBJECT
public:
    explicit ChatRoomsManager(QObject *parent = nullptr);
    ~ChatRoomsManager() override;

    void Initialize(LinphoneCore *core);
    void Deinitialize();

    // Throws std::runtime_error when the core gives no room for the peer.
    void SendTextMessage(const QString &message, const QString &peer, int uid);
    QSharedPointer<ChatRoom> CreateChatRoom(const QString &peer);
    void AddExistChatRoom(LinphoneChatRoom *chatRoom, const QString &peer);
    void RemoveChatRoom(const QString &peer);
    void ClearRooms();
    int RoomCount() const { return int(m_rooms.size()); }
    QSharedPointer<ChatRoom> FindChatRoom(const QString &peer) const { return m_rooms.value(peer); }

signals:
    void MessageDelivered(int inMessageId);

protected:
    LinphoneCore *core() const { return m_core; }

private:
    void storeRoom(const QString &peer, const QSharedPointer<ChatRoom> &room);

    LinphoneCore *m_core = nullptr;
    QHash<QString, QSharedPointer<ChatRoom>> m_rooms;
};

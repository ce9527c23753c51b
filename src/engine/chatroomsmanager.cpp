/*
 * Keeps the chat rooms of one bound SIP core keyed by peer text. A stored room is reused before
 * the core is asked for a new one, and each stored room's delivery signal is forwarded as the
 * manager's own.
 */
#include "chatroomsmanager.h"

ChatRoomsManager::ChatRoomsManager(QObject *parent)
    : QObject(parent)
{ }

ChatRoomsManager::~ChatRoomsManager() = default;

void ChatRoomsManager::Initialize(LinphoneCore *core)
{
    m_core = core;
}

void ChatRoomsManager::Deinitialize()
{
    // Rooms go while the core is still bound, so a room whose last pointer was held here deletes
    // its library room now.
    ClearRooms();
    m_core = nullptr;
}

void ChatRoomsManager::SendTextMessage(const QString &message, const QString &peer, int uid)
{
    if (const QSharedPointer<ChatRoom> room = CreateChatRoom(peer))
        room->sendTextMessage(message, uid);
}

QSharedPointer<ChatRoom> ChatRoomsManager::CreateChatRoom(const QString &peer)
{
    if (const QSharedPointer<ChatRoom> room = m_rooms.value(peer))
        return room;
    // This may throw, and then nothing is stored.
    const auto room = QSharedPointer<ChatRoom>::create(m_core, peer);
    storeRoom(peer, room);
    return room;
}

void ChatRoomsManager::AddExistChatRoom(LinphoneChatRoom *chatRoom, const QString &peer)
{
    // A stored room wins over a duplicate.
    if (!chatRoom || m_rooms.contains(peer))
        return;
    storeRoom(peer, QSharedPointer<ChatRoom>::create(m_core, peer, chatRoom));
}

void ChatRoomsManager::RemoveChatRoom(const QString &peer)
{
    m_rooms.remove(peer);
}

void ChatRoomsManager::ClearRooms()
{
    m_rooms.clear();
}

void ChatRoomsManager::storeRoom(const QString &peer, const QSharedPointer<ChatRoom> &room)
{
    connect(room.data(), &ChatRoom::messageDelivered, this, &ChatRoomsManager::MessageDelivered);
    m_rooms.insert(peer, room);
}

/*
 * Wraps one of the SIP core's chat rooms and holds its own reference to it from construction until
 * destruction, when the room is also deleted from the core.
 */
#include "chatroom.h"

#include "enginelog.h"

#include <stdexcept>

namespace {

LinphoneChatRoom *basicRoomOf(LinphoneCore *core, const QString &peer)
{
    if (!core || peer.isEmpty())
        return nullptr;
        // The successor API needs chat-room parameters and participant lists for
        // what is, for a one-to-one basic room, the same lookup.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    return linphone_core_get_chat_room_from_uri(core, peer.toLatin1().constData());
#pragma GCC diagnostic pop
}

} // namespace

ChatRoom::ChatRoom(LinphoneCore *core, const QString &peer)
    : m_core(core)
    , m_chatRoom(basicRoomOf(core, peer))
    , m_phoneNumber(peer)
{
    // The reference is taken only after this check, so a throw leaves nothing to release; the
    // destructor does not run for a constructor that throws.
    if (!m_chatRoom)
        throw std::runtime_error("Can't create chatroom");
    linphone_chat_room_ref(m_chatRoom);
}

ChatRoom::ChatRoom(LinphoneCore *core, const QString &peer, LinphoneChatRoom *chatRoom)
    : m_core(core)
    , m_chatRoom(chatRoom)
    , m_phoneNumber(peer)
{
    // A null room is accepted and leaves the object inert: sending and destruction then do
    // nothing.
    if (m_chatRoom)
        linphone_chat_room_ref(m_chatRoom);
}

ChatRoom::~ChatRoom()
{
    if (!m_chatRoom)
        return;
    // Deleting needs the core; the object's own reference is dropped either way.
    if (m_core)
        linphone_core_delete_chat_room(m_core, m_chatRoom);
    linphone_chat_room_unref(m_chatRoom);
}

void ChatRoom::sendTextMessage(const QString &text, int)
{
    if (!m_chatRoom)
        return;
    LinphoneChatMessage *message =
        linphone_chat_room_create_message_from_utf8(m_chatRoom, text.toUtf8().constData());
    if (!message) {
        qCWarning(lcEngine).noquote() << Q_FUNC_INFO << "the SIP core made no message";
        return;
    }
    linphone_chat_message_send(message);
    linphone_chat_message_unref(message);
}

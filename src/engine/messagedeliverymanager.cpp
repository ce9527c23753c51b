/*
 * Adapts phone numbers to the chat-room layer. Outgoing numbers become addresses of the account's
 * domain before sending, and incoming senders are reduced to a peer address under which the room
 * is kept.
 */
#include "messagedeliverymanager.h"

#include "deliverystamp.h"
#include "sipaddressutils.h"

MessageDeliveryManager::MessageDeliveryManager(QObject *parent)
    : ChatRoomsManager(parent)
{ }

void MessageDeliveryManager::SendTextMessage(MessageDescriber message)
{
    // Text messages drop the check prefix, while SendAcceptMessage drops the check plus instead.
    const QString number = phoneRemoveCheckPrefix(message.GetPhoneNumber());
    message.SetPhoneNumber(phoneNumberByDomainFormatter(core(), number));
    ChatRoomsManager::SendTextMessage(message.GetMessageText(), message.GetPhoneNumber(),
                                      message.GetMessageUId());
}

void MessageDeliveryManager::ProcessIncomingMessage(LinphoneChatRoom *chatRoom, const char *fromAddress,
                                                    const char *fromUser, const char *text)
{
    const QString peer = phoneRemoveWrapper(QString::fromUtf8(fromAddress));
    // The library's room is recorded under the unwrapped peer address before the message is
    // announced.
    AddExistChatRoom(chatRoom, peer);
    const MessageDescriber message(QString::fromUtf8(fromUser), QString::fromUtf8(text), 0);
    emit IncomingMessageReceived(message.GetMessageText(), PhoneNumberString(message.GetPhoneNumber()));
}

void MessageDeliveryManager::SendAcceptMessage(MessageDescriber message)
{
    const QString number = phoneRemoveCheckPlus(message.GetPhoneNumber());
    message.SetPhoneNumber(phoneNumberByDomainFormatter(core(), number));
    const Delivery::Confirmer confirmer(message);
    // Acceptance stamps are sent with message id 0.
    ChatRoomsManager::SendTextMessage(confirmer.GetMessageText(), confirmer.GetPhoneNumber(), 0);
}

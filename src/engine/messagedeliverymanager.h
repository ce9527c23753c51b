#pragma once

#include "chatroomsmanager.h"
#include "messagedescriber.h"
#include "phonenumberstring.h"

// Text messages by phone number: numbers become SIP addresses of the account's
// domain for sending, and incoming messages are reported with the sender's number.
//
// Thread contract: lives on the engine thread with the SIP core; the core's
// message callback calls ProcessIncomingMessage from inside its iteration.
class MessageDeliveryManager : public ChatRoomsManager
{
    Q_OBJECT
public:
    explicit MessageDeliveryManager(QObject *parent = nullptr);

    // Throws std::runtime_error when the number gives no room (no account).
    void SendTextMessage(MessageDescriber message);
    void ProcessIncomingMessage(LinphoneChatRoom *chatRoom, const char *fromAddress, const char *fromUser,
                                const char *text);
    // Answers a received message with the acceptance stamp of its id.
    void SendAcceptMessage(MessageDescriber message);

signals:
    void IncomingMessageReceived(QString inMessage, PhoneNumberString inPhoneNumber);
};

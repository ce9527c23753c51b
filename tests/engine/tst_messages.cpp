/*
 * Tests stamp parsing and text forms, then real sends between two parties. A stamp is the prefix
 * MARKER:id=N: at the very start of the text, where N is an unsigned number. Each MessagingParty
 * initializes its manager on the core before adding its callbacks, and deinitializes it before
 * removing them. Its callback passes each incoming message's sender address, user name and text to
 * ProcessIncomingMessage. The exchange test enrols both parties at the rig's registrar, sends
 * through one manager, and waits for the other manager's IncomingMessageReceived signal.
 */
#include "deliverystamp.h"
#include "messagedeliverymanager.h"
#include "registeredrig.h"

#include <QSignalSpy>
#include <QTest>

#include <stdexcept>

namespace {

// One party of a message exchange: a rig core with its own message manager,
// fed by the core's message reports as the engine's callback sink feeds it.
class MessagingParty
{
public:
    explicit MessagingParty(const QString &name)
        : sip({name})
    {
        manager.Initialize(sip.core());
        m_callbacks = linphone_factory_create_core_cbs(linphone_factory_get());
        // The party itself is the user data, so the static handler can find its manager.
        linphone_core_cbs_set_user_data(m_callbacks, this);
        linphone_core_cbs_set_message_received(m_callbacks, &MessagingParty::onMessage);
        linphone_core_add_callbacks(sip.core(), m_callbacks);
    }

    ~MessagingParty()
    {
        manager.Deinitialize();
        linphone_core_remove_callbacks(sip.core(), m_callbacks);
        linphone_core_cbs_unref(m_callbacks);
    }

    SipTestCore sip;
    MessageDeliveryManager manager;

private:
    static void onMessage(LinphoneCore *core, LinphoneChatRoom *room, LinphoneChatMessage *message)
    {
        // The callbacks currently being dispatched are this party's m_callbacks, so their user
        // data is this party.
        auto *self = static_cast<MessagingParty *>(
            linphone_core_cbs_get_user_data(linphone_core_get_current_callbacks(core)));
        const LinphoneAddress *from = linphone_chat_message_get_from_address(message);
        // The address string is allocated by the library and freed with bctbx_free after the
        // manager has used it.
        char *fromText = linphone_address_as_string(from);
        self->manager.ProcessIncomingMessage(room, fromText, linphone_address_get_username(from),
                                             linphone_chat_message_get_utf8_text(message));
        bctbx_free(fromText);
    }

    // A reference owned by the party, released in the destructor only after it is removed from the
    // core.
    LinphoneCoreCbs *m_callbacks = nullptr;
};

} // namespace

// Delivery stamps, and text messages between two SIP cores registered at a
// kamailio registrar.
class TestMessages : public QObject
{
    Q_OBJECT

private slots:
    void stampIsParsedFromTheStartOfText_data();
    void stampIsParsedFromTheStartOfText();
    void stampTextForms();
    void messageAndItsAcceptanceReachThePeers();
    void sendingWithoutAccountFailsClearly();
};

void TestMessages::stampIsParsedFromTheStartOfText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("marker");
    QTest::addColumn<uint>("value");
    // The marker must start at index 0 and have digits after it; otherwise the marker is empty and
    // the value is 0. 99999999999 does not fit a uint, so it keeps the marker but gives 0, while
    // 4294967295 still parses.
    QTest::newRow("id with text") << u"DELIV_ID:id=123:hello"_qs << u"DELIV_ID"_qs << 123u;
    QTest::newRow("acceptance") << u"DELIV_OK:id=7:"_qs << u"DELIV_OK"_qs << 7u;
    QTest::newRow("no digits") << u"DELIV_ID:id=:hello"_qs << QString() << 0u;
    QTest::newRow("short marker") << u"DELIV:id=1:"_qs << QString() << 0u;
    QTest::newRow("leading blank") << u" DELIV_ID:id=5:"_qs << QString() << 0u;
    QTest::newRow("too large") << u"DELIV_OK:id=99999999999:"_qs << u"DELIV_OK"_qs << 0u;
    QTest::newRow("largest") << u"DELIV_ID:id=4294967295:"_qs << u"DELIV_ID"_qs << 4294967295u;
    QTest::newRow("empty") << QString() << QString() << 0u;
}

void TestMessages::stampIsParsedFromTheStartOfText()
{
    QFETCH(QString, text);
    QFETCH(QString, marker);
    QFETCH(uint, value);
    const Delivery::IncomingStamp stamp(text);
    QCOMPARE(stamp.marker(), marker);
    QCOMPARE(stamp.value(), value);
    // isMyType matches this stamp's marker against the marker of a default stamp of each kind.
    QCOMPARE(stamp.isMyType(Delivery::OutgoingStamp()), marker == u"DELIV_ID"_qs);
    QCOMPARE(stamp.isMyType(Delivery::AcceptStamp()), marker == u"DELIV_OK"_qs);
}

void TestMessages::stampTextForms()
{
    QCOMPARE(QString(Delivery::OutgoingStamp(42)), u"DELIV_ID:id=42:"_qs);
    QCOMPARE(QString(Delivery::AcceptStamp(42)), u"DELIV_OK:id=42:"_qs);
    // A stamp read back from its text form is the same stamp.
    const Delivery::AcceptStamp reread(QString(Delivery::AcceptStamp(4000000000u)) + u"rest"_qs);
    QCOMPARE(reread.value(), 4000000000u);
    QVERIFY(reread.isMyType(Delivery::AcceptStamp()));

    // A confirmer turns a message into its acceptance: the text becomes the accept stamp of the
    // message's uid, here 0, and the number is kept.
    const Delivery::Confirmer confirmer(MessageDescriber(u"+100"_qs, u"hello"_qs, 0));
    QCOMPARE(confirmer.GetMessageText(), u"DELIV_OK:id=0:"_qs);
    QCOMPARE(confirmer.GetPhoneNumber(), u"+100"_qs);
}

void TestMessages::messageAndItsAcceptanceReachThePeers()
{
    RegisteredRig rig;
    // Without a running registrar no other step could register, so the test stops here.
    QVERIFY(rig.start());
    MessagingParty alice(u"1001"_qs);
    MessagingParty bob(u"1002"_qs);
    rig.enrol(alice.sip, u"1001"_qs);
    rig.enrol(bob.sip, u"1002"_qs);
    QVERIFY(RegisteredRig::registered(alice.sip));
    QVERIFY(RegisteredRig::registered(bob.sip));
    // The spies are made before anything is sent, so no report can be missed.
    QSignalSpy bobReceived(&bob.manager, &MessageDeliveryManager::IncomingMessageReceived);
    QSignalSpy aliceReceived(&alice.manager, &MessageDeliveryManager::IncomingMessageReceived);

    // "+" and a leading "00" go; the number becomes the user of the account's domain.
    const QString stamped = QString(Delivery::OutgoingStamp(17)) + u"Grüße, bob"_qs;
    alice.manager.SendTextMessage(MessageDescriber(u"+001002"_qs, stamped, 17));
    QTRY_COMPARE_WITH_TIMEOUT(bobReceived.count(), 1, 10000);
    // Reported whole, with the sender's number; the stamp stays in the text.
    QCOMPARE(bobReceived.first().at(0).toString(), stamped);
    // The sender's number is the user part of alice's account, 1001.
    QCOMPARE(bobReceived.first().at(1).value<PhoneNumberString>(), PhoneNumberString(u"1001"_qs));
    const Delivery::IncomingStamp received(bobReceived.first().at(0).toString());
    QVERIFY(received.isMyType(Delivery::OutgoingStamp()));
    QCOMPARE(received.value(), 17u);
    // The room of the incoming message is kept under the sender's address.
    QCOMPARE(bob.manager.RoomCount(), 1);

    // A second message to the same number goes through the same room.
    alice.manager.SendTextMessage(MessageDescriber(u"1002"_qs, u"again"_qs, 18));
    QTRY_COMPARE_WITH_TIMEOUT(bobReceived.count(), 2, 10000);
    // "+001002" and "1002" lead to the same peer once "+" and "00" are removed, so alice still has
    // a single room.
    QCOMPARE(alice.manager.RoomCount(), 1);

    // Bob accepts the stamped message: alice receives the acceptance stamp of its id.
    bob.manager.SendAcceptMessage(MessageDescriber(u"+1001"_qs, stamped, int(received.value())));
    QTRY_COMPARE_WITH_TIMEOUT(aliceReceived.count(), 1, 10000);
    QCOMPARE(aliceReceived.first().at(0).toString(), u"DELIV_OK:id=17:"_qs);
    const Delivery::AcceptStamp accepted(aliceReceived.first().at(0).toString());
    QVERIFY(accepted.isMyType(Delivery::AcceptStamp()));
    QCOMPARE(accepted.value(), 17u);

    // ClearRooms drops every kept room, so the count goes back to 0.
    alice.manager.ClearRooms();
    QCOMPARE(alice.manager.RoomCount(), 0);
}

void TestMessages::sendingWithoutAccountFailsClearly()
{
    // Without a rig this core never registers an account, so a chat room cannot be created.
    MessagingParty alice(u"1001"_qs);
    try {
        // SendTextMessage throws std::runtime_error when the room cannot be made, and no room is
        // recorded.
        alice.manager.SendTextMessage(MessageDescriber(u"1002"_qs, u"hello"_qs, 1));
        QFAIL("a message without an account was accepted");
    } catch (const std::runtime_error &error) {
        QCOMPARE(QString::fromLatin1(error.what()), u"Can't create chatroom"_qs);
    }
    QCOMPARE(alice.manager.RoomCount(), 0);
}

QTEST_GUILESS_MAIN(TestMessages)
#include "tst_messages.moc"

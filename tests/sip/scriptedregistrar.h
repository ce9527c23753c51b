#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QUdpSocket>

// A registrar on 127.0.0.1 written in the test: it answers every REGISTER
// with 200 (or, when told, with a refusal), relays a colleague's call to the
// registered client as a proxy would, and sends any datagram from its own
// address, as a forger on the registrar's address could. It keeps no state
// beyond the last registration and the answers it received.
class ScriptedRegistrar : public QObject
{
    Q_OBJECT
public:
    explicit ScriptedRegistrar(QObject *parent = nullptr);

    bool start();
    quint16 port() const { return m_socket.localPort(); }
    // sip:user@127.0.0.1:port
    QString identityOf(const QString &user) const;

    // REGISTERs answered with 200, counting un-REGISTERs.
    int registrations() const { return m_registrations; }
    // The next `count` REGISTERs are answered with `code` (403, 500, ...).
    void refuseRegistrations(int count, int code);
    int refusedRegistrations() const { return m_refusedRegistrations; }
    // From now on REGISTERs get no answer at all, as from a registrar gone away.
    void stopAnsweringRegistrations() { m_answersRegistrations = false; }
    void answerRegistrationsAgain() { m_answersRegistrations = true; }
    // REGISTERs received since then, un-REGISTERs among them.
    int unansweredRegistrations() const { return m_unansweredRegistrations; }
    // Where the registered client sends from, once it registered.
    bool hasClient() const { return m_clientPort != 0; }

    // Sends `datagram` as it is to the registered client.
    void sendToClient(const QByteArray &datagram);

    // A colleague's call, relayed to the registered client: the INVITE goes
    // out and its Call-ID comes back. `ringing` then tells whether the client
    // answered 180, and `cancel` ends the call as the colleague hanging up.
    QByteArray invite();
    // The same from a caller named by a From header value of its own (without tag).
    QByteArray inviteFrom(const QByteArray &from);
    bool ringing(const QByteArray &callId) const;
    void cancel(const QByteArray &callId);
    // Status codes the client sent for that call, in order.
    QList<int> answersTo(const QByteArray &callId) const;

private:
    struct Answer
    {
        QByteArray callId;
        QByteArray method;
        int code = 0;
        QByteArray toTag;
    };
    struct Call
    {
        QByteArray callId;
        QByteArray branch;
        QByteArray from;
    };

    void readDatagrams();
    void answerRegister(const QByteArray &request);
    void sendAck(const Call &call, const QByteArray &toTag);
    QByteArray requestUri() const;

    QUdpSocket m_socket;
    QHostAddress m_clientAddress;
    quint16 m_clientPort = 0;
    int m_registrations = 0;
    int m_refusalsLeft = 0;
    int m_refusalCode = 403;
    int m_refusedRegistrations = 0;
    bool m_answersRegistrations = true;
    int m_unansweredRegistrations = 0;
    int m_sequence = 0;
    QList<Call> m_calls;
    QList<Answer> m_answers;
};

/*
 * Plays a registrar and proxy over one loopback UDP socket, building and parsing SIP text by hand.
 * Each datagram goes through readDatagrams. A REGISTER fixes the client's address and, unless
 * answering is switched off, gets its reply from answerRegister. A response from the client is
 * kept as an Answer and, when it finally refuses an INVITE, is acknowledged. invite, inviteFrom
 * and cancel build requests from the Call records they share, and every send goes to where the
 * latest REGISTER came from, so nothing reaches the client before it first registers.
 */
#include "scriptedregistrar.h"

#include <QNetworkDatagram>

namespace {

const QByteArray crlf = "\r\n";

QList<QByteArray> headerLines(const QByteArray &message)
{
    const qsizetype end = message.indexOf("\r\n\r\n");
    return (end < 0 ? message : message.left(end)).split('\n');
}

// The value of the first header called `name` (or its compact form).
QByteArray header(const QByteArray &message, const QByteArray &name, const QByteArray &compact = {})
{
    const QList<QByteArray> lines = headerLines(message);
    // Starts at 1 to pass over the request or status line; trimming removes the '\r' that the
    // split on '\n' leaves behind.
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines.at(i).trimmed();
        const qsizetype colon = line.indexOf(':');
        // A line with no colon, or one that starts with it, names no header.
        if (colon <= 0)
            continue;
        const QByteArray key = line.left(colon).trimmed().toLower();
        // `compact` is compared as given, so callers pass it in lower case ("i", "t", "f", "m").
        if (key == name.toLower() || (!compact.isEmpty() && key == compact))
            return line.mid(colon + 1).trimmed();
    }
    return {};
}

QList<QByteArray> headers(const QByteArray &message, const QByteArray &name)
{
    QList<QByteArray> values;
    const QList<QByteArray> lines = headerLines(message);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines.at(i).trimmed();
        // Matches only when the colon follows the name directly; every matching line is kept, in
        // order, which keeps all Via entries for the reply.
        if (line.toLower().startsWith(name.toLower() + ':'))
            values.append(line.mid(name.size() + 1).trimmed());
    }
    return values;
}

QByteArray tagOf(const QByteArray &value)
{
    const qsizetype at = value.indexOf(";tag=");
    if (at < 0)
        return {};
    const QByteArray rest = value.mid(at + 5);
    const qsizetype end = rest.indexOf(';');
    return end < 0 ? rest : rest.left(end);
}

QByteArray sdpOffer(quint16 port)
{
    // A minimal audio offer from bob on loopback, with payloads 0, 8 and 101, the last for
    // telephone-event.
    return "v=0\r\n"
           "o=bob 1 1 IN IP4 127.0.0.1\r\n"
           "s=Talk\r\n"
           "c=IN IP4 127.0.0.1\r\n"
           "t=0 0\r\n"
           "m=audio "
        + QByteArray::number(port)
        + " RTP/AVP 0 8 101\r\n"
          "a=rtpmap:101 telephone-event/8000\r\n";
}

} // namespace

ScriptedRegistrar::ScriptedRegistrar(QObject *parent)
    : QObject(parent)
{
    // Connected before binding, so no datagram that arrives after start goes unread.
    connect(&m_socket, &QUdpSocket::readyRead, this, &ScriptedRegistrar::readDatagrams);
}

bool ScriptedRegistrar::start()
{
    // Port 0 lets the system pick a free port; port() then reports it.
    return m_socket.bind(QHostAddress::LocalHost, 0);
}

QString ScriptedRegistrar::identityOf(const QString &user) const
{
    return QStringLiteral("sip:%1@127.0.0.1:%2").arg(user).arg(port());
}

void ScriptedRegistrar::refuseRegistrations(int count, int code)
{
    // Replaces any refusals still pending rather than adding to them.
    m_refusalsLeft = count;
    m_refusalCode = code;
}

void ScriptedRegistrar::sendToClient(const QByteArray &datagram)
{
    // Before the first REGISTER there is nowhere to send, and the datagram is dropped.
    if (hasClient())
        m_socket.writeDatagram(datagram, m_clientAddress, m_clientPort);
}

QByteArray ScriptedRegistrar::requestUri() const
{
    return "sip:alice@" + m_clientAddress.toString().toLatin1() + ':' + QByteArray::number(m_clientPort);
}

QByteArray ScriptedRegistrar::invite()
{
    return inviteFrom("\"Bob\" <sip:bob@127.0.0.1:" + QByteArray::number(port()) + '>');
}

QByteArray ScriptedRegistrar::inviteFrom(const QByteArray &from)
{
    // The sequence makes each call's Call-ID, branch and From tag distinct: the third call gets
    // "call-3@registrar", branch "z9hG4bK-invite-3" and tag "f3".
    const QByteArray number = QByteArray::number(++m_sequence);
    Call call;
    call.callId = "call-" + number + "@registrar";
    call.branch = "z9hG4bK-invite-" + number;
    call.from = from + ";tag=f" + number;
    // An even media port that changes per call: sequence 3 gives 20006, and the numbers repeat
    // after 1000 calls.
    const QByteArray body = sdpOffer(quint16(20000 + 2 * (m_sequence % 1000)));
    const QByteArray message = "INVITE " + requestUri() + " SIP/2.0\r\n" + "Via: SIP/2.0/UDP 127.0.0.1:"
        + QByteArray::number(port()) + ";branch=" + call.branch + ";rport\r\n" + "Max-Forwards: 70\r\n"
        + "From: " + call.from + crlf + "To: <sip:alice@127.0.0.1:" + QByteArray::number(port()) + ">\r\n"
        + "Call-ID: " + call.callId + crlf + "CSeq: 1 INVITE\r\n" + "Contact: <sip:caller@127.0.0.1:"
        + QByteArray::number(port()) + ">\r\n" + "Content-Type: application/sdp\r\n"
        + "Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body;
    // Recorded even when no client is known yet, so the Call-ID returned can still be looked up
    // and cancelled.
    m_calls.append(call);
    sendToClient(message);
    return call.callId;
}

bool ScriptedRegistrar::ringing(const QByteArray &callId) const
{
    // True once any 180 arrived for the call, whatever came after it.
    return answersTo(callId).contains(180);
}

QList<int> ScriptedRegistrar::answersTo(const QByteArray &callId) const
{
    QList<int> codes;
    for (const Answer &answer : m_answers) {
        // Only answers to the INVITE count; a retransmitted response is listed once per copy.
        if (answer.callId == callId && answer.method == "INVITE")
            codes.append(answer.code);
    }
    return codes;
}

void ScriptedRegistrar::cancel(const QByteArray &callId)
{
    for (const Call &call : std::as_const(m_calls)) {
        if (call.callId != callId)
            continue;
        // The CANCEL reuses the INVITE's branch, From and CSeq number, which name the transaction
        // it ends; a Call-ID never sent produces nothing.
        sendToClient("CANCEL " + requestUri() + " SIP/2.0\r\n"
                     + "Via: SIP/2.0/UDP 127.0.0.1:" + QByteArray::number(port()) + ";branch=" + call.branch
                     + ";rport\r\n" + "Max-Forwards: 70\r\n" + "From: " + call.from + crlf
                     + "To: <sip:alice@127.0.0.1:" + QByteArray::number(port()) + ">\r\n"
                     + "Call-ID: " + call.callId + crlf + "CSeq: 1 CANCEL\r\n" + "Content-Length: 0\r\n\r\n");
        return;
    }
}

void ScriptedRegistrar::sendAck(const Call &call, const QByteArray &toTag)
{
    // The ACK carries the INVITE's branch and the To tag the client put in its refusal.
    sendToClient("ACK " + requestUri() + " SIP/2.0\r\n"
                 + "Via: SIP/2.0/UDP 127.0.0.1:" + QByteArray::number(port()) + ";branch=" + call.branch
                 + ";rport\r\n" + "Max-Forwards: 70\r\n" + "From: " + call.from + crlf
                 + "To: <sip:alice@127.0.0.1:" + QByteArray::number(port()) + ">;tag=" + toTag + crlf
                 + "Call-ID: " + call.callId + crlf + "CSeq: 1 ACK\r\n" + "Content-Length: 0\r\n\r\n");
}

void ScriptedRegistrar::readDatagrams()
{
    while (m_socket.hasPendingDatagrams()) {
        const QNetworkDatagram datagram = m_socket.receiveDatagram();
        const QByteArray message = datagram.data();
        if (message.startsWith("REGISTER ")) {
            // The client's address is wherever the latest REGISTER came from, even one that will
            // go unanswered.
            m_clientAddress = datagram.senderAddress();
            m_clientPort = quint16(datagram.senderPort());
            if (m_answersRegistrations)
                answerRegister(message);
            else
                ++m_unansweredRegistrations;
            continue;
        }
        // Any other request from the client, a BYE for one, is dropped without an answer.
        if (!message.startsWith("SIP/2.0 "))
            continue;
        Answer answer;
        // The status code is the three bytes after "SIP/2.0 ": "SIP/2.0 486 Busy Here" gives 486.
        answer.code = message.mid(8, 3).toInt();
        answer.callId = header(message, "Call-ID", "i");
        const QByteArray cseq = header(message, "CSeq");
        // "1 INVITE" gives "INVITE"; a CSeq without a space is taken whole, since indexOf's -1
        // plus one is 0.
        answer.method = cseq.mid(cseq.indexOf(' ') + 1).trimmed();
        answer.toTag = tagOf(header(message, "To", "t"));
        m_answers.append(answer);
        // A final refusal of an INVITE is acknowledged, as the caller's proxy would.
        if (answer.method == "INVITE" && answer.code >= 300) {
            // Each final refusal is acknowledged, retransmissions included.
            for (const Call &call : std::as_const(m_calls)) {
                if (call.callId == answer.callId)
                    sendAck(call, answer.toTag);
            }
        }
    }
}

void ScriptedRegistrar::answerRegister(const QByteArray &request)
{
    int code = 200;
    QByteArray reason = "OK";
    // Refusals are used up first; a refused REGISTER is not counted among registrations.
    if (m_refusalsLeft > 0) {
        --m_refusalsLeft;
        ++m_refusedRegistrations;
        code = m_refusalCode;
        reason = "Refused";
    } else {
        ++m_registrations;
    }
    QByteArray response = "SIP/2.0 " + QByteArray::number(code) + ' ' + reason + crlf;
    const QList<QByteArray> vias = headers(request, "Via");
    for (qsizetype i = 0; i < vias.size(); ++i) {
        QByteArray via = vias.at(i);
        if (i == 0)
            via.replace(";rport", ";received=127.0.0.1;rport=" + QByteArray::number(m_clientPort));
        response += "Via: " + via + crlf;
    }
    response += "From: " + header(request, "From", "f") + crlf;
    QByteArray to = header(request, "To", "t");
    // A To without a tag gets a fixed one, so the reply always carries one.
    if (tagOf(to).isEmpty())
        to += ";tag=registrar";
    response += "To: " + to + crlf;
    response += "Call-ID: " + header(request, "Call-ID", "i") + crlf;
    response += "CSeq: " + header(request, "CSeq") + crlf;
    // Refusals carry no Contact.
    if (code == 200) {
        const QByteArray expires = header(request, "Expires");
        const QByteArray contact = header(request, "Contact", "m");
        // The binding is echoed with the Expires the client asked for, or 600 when it asked none;
        // an un-REGISTER sending Expires 0 thus gets expires=0 back.
        if (!contact.isEmpty())
            response += "Contact: " + contact + ";expires=" + (expires.isEmpty() ? "600" : expires) + crlf;
    }
    response += "Content-Length: 0\r\n\r\n";
    m_socket.writeDatagram(response, m_clientAddress, m_clientPort);
}

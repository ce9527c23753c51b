/*
 * Tests SipDatagramScreen::check, which gives a raw SIP datagram a verdict before the SIP library
 * reads it, and SipParserProbe, which reports whether the library's parser reads a header section
 * to its end. Helpers build a sound INVITE as a registrar would relay it and vary one part at a
 * time: extra headers, the body, From, the request URI, or one replaced line. Each row pairs a
 * datagram with its expected verdict. parametersPerAddress probes each header's parameter bound at
 * the limit and one past it, and the last slots check that whatever the screen accepts, the
 * library also reads whole.
 */
#include "sipdatagramscreen.h"
#include "sipparserprobe.h"

#include <QtTest>

using Verdict = SipDatagramScreen::Verdict;

namespace {

// A small audio SDP body; invite writes its byte count as the Content-Length unless told not to.
const QByteArray sdp = "v=0\r\n"
                       "o=bob 1 1 IN IP4 127.0.0.1\r\n"
                       "s=Talk\r\n"
                       "c=IN IP4 127.0.0.1\r\n"
                       "t=0 0\r\n"
                       "m=audio 40000 RTP/AVP 0 8 101\r\n"
                       "a=rtpmap:101 telephone-event/8000\r\n";

// An INVITE as a registrar relays it; `change` edits the header lines, the
// body and the Content-Length are filled in unless a test writes its own.
QByteArray invite(const QList<QByteArray> &extraHeaders = {}, const QByteArray &body = sdp,
                  const QByteArray &from = "\"Bob\" <sip:bob@127.0.0.1:5060>;tag=8f2a",
                  const QByteArray &requestUri = "sip:alice@127.0.0.1:40123", bool writeLength = true)
{
    // The lines are fixed except the request URI and From, and the last one is exactly
    // "Content-Type: application/sdp", which multipart finds and swaps.
    QByteArray message = "INVITE " + requestUri + " SIP/2.0\r\n"
        + "Record-Route: <sip:127.0.0.1:5060;lr>\r\n"
          "Via: SIP/2.0/UDP 127.0.0.1:5060;branch=z9hG4bK8f2a.1;rport\r\n"
          "Via: SIP/2.0/UDP 127.0.0.1:41000;received=127.0.0.1;rport=41000;branch=z9hG4bK.Vx7\r\n"
          "Max-Forwards: 69\r\n"
          "From: "
        + from
        + "\r\n"
          "To: <sip:alice@127.0.0.1:5060>\r\n"
          "Call-ID: 4Y2zV0b9Sx\r\n"
          "CSeq: 20 INVITE\r\n"
          "Contact: <sip:bob@127.0.0.1:41000;transport=udp>;+sip.instance=\"<urn:uuid:1c2f>\"\r\n"
          "Allow: INVITE, ACK, CANCEL, OPTIONS, BYE, REFER, NOTIFY, MESSAGE, SUBSCRIBE, INFO, UPDATE\r\n"
          "Content-Type: application/sdp\r\n";
    // Extra headers go after Content-Type and before the computed Content-Length, so a test can
    // put a second length line ahead of it.
    for (const QByteArray &header : extraHeaders)
        message += header + "\r\n";
    // Rows that write their own Content-Length pass false, so the datagram carries only theirs, or
    // none.
    if (writeLength)
        message += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
    // The empty line closes the header section; the body follows byte for byte.
    return message + "\r\n" + body;
}

// `count` parameters of `bytes` each (30: as a forged URI carries them).
QByteArray parameters(int count, int bytes = 30)
{
    QByteArray text;
    for (int i = 0; i < count; ++i) {
        // Names run ;x00=, ;x01= and so on; two digits keep each name five bytes for counts up to
        // 100, so each parameter is exactly `bytes` long: for 30, 25 v's follow the name, and for
        // 6, one v.
        const QByteArray name = ";x" + QByteArray::number(i).rightJustified(2, '0') + '=';
        text += name + QByteArray(bytes - name.size(), 'v');
    }
    return text;
}

QByteArray withLine(const QByteArray &message, const QByteArray &line, const QByteArray &replacement)
{
    QByteArray changed = message;
    // Only the first occurrence of `line` is replaced, and its CRLF stays in place after the
    // replacement.
    return changed.replace(changed.indexOf(line), line.size(), replacement);
}

QByteArray multipart(const QByteArray &contentType)
{
    // The body has a single part delimited by b1, so only a Content-Type naming boundary=b1
    // describes it.
    const QByteArray body = "--b1\r\nContent-Type: application/sdp\r\n\r\n" + sdp + "\r\n--b1--\r\n";
    QByteArray message = invite({}, body);
    const QByteArray header = "Content-Type: application/sdp\r\n";
    // Content-Length still counts the multipart body, as invite computed it, since only the type
    // line is swapped afterwards.
    return message.replace(message.indexOf(header), header.size(), "Content-Type: " + contentType + "\r\n");
}

} // namespace

// The screen in front of the SIP library: what a registrar sends passes, and
// every shape that hangs, crashes or silences the library is refused.
class TestSipDatagramScreen : public QObject
{
    Q_OBJECT
private slots:
    void verdicts_data();
    void verdicts();
    void parametersPerAddress_data();
    void parametersPerAddress();
    void acceptedMessagesAreReadWholeByTheLibrary_data();
    void acceptedMessagesAreReadWholeByTheLibrary();
    void truncatedHeaderSectionIsNotReadWhole();
};

void TestSipDatagramScreen::verdicts_data()
{
    QTest::addColumn<QByteArray>("datagram");
    QTest::addColumn<Verdict>("verdict");

    const QByteArray response =
        "SIP/2.0 200 OK\r\n"
        "Via: SIP/2.0/UDP 127.0.0.1:40123;received=127.0.0.1;rport=40123;branch=z9hG4bK.1\r\n"
        "From: <sip:alice@127.0.0.1:5060>;tag=a1\r\n"
        "To: <sip:alice@127.0.0.1:5060>;tag=b2\r\n"
        "Call-ID: reg1\r\n"
        "CSeq: 21 REGISTER\r\n"
        "Contact: <sip:alice@127.0.0.1:40123>;expires=600\r\n"
        "Content-Length: 0\r\n\r\n";
    QTest::newRow("INVITE relayed by the registrar") << invite() << Verdict::Accepted;
    QTest::newRow("200 to REGISTER") << response << Verdict::Accepted;
    // The compact header name l: counts as Content-Length.
    QTest::newRow("compact Content-Length")
        << QByteArray(response).replace("Content-Length: 0", "l: 0") << Verdict::Accepted;
    // A message without a body may omit Content-Length altogether.
    QTest::newRow("OPTIONS without body or length") << QByteArray(
        "OPTIONS sip:alice@127.0.0.1:40123 SIP/2.0\r\nVia: SIP/2.0/UDP 127.0.0.1:5060;branch=z9hG4bK2\r\n"
        "From: <sip:ping@127.0.0.1>;tag=1\r\nTo: <sip:alice@127.0.0.1>\r\nCall-ID: p\r\nCSeq: 1 "
        "OPTIONS\r\n\r\n") << Verdict::Accepted;
    QTest::newRow("multipart with boundary") << multipart("multipart/mixed;boundary=b1") << Verdict::Accepted;
    // A blank after the semicolon, before boundary, is still accepted.
    QTest::newRow("multipart with blank before boundary")
        << multipart("multipart/mixed; boundary=b1") << Verdict::Accepted;

    QTest::newRow("empty") << QByteArray() << Verdict::Empty;
    // CRLF CRLF alone is a keep-alive, told apart from empty input and from a single line feed,
    // which counts as headers with no end.
    QTest::newRow("keep-alive") << QByteArray("\r\n\r\n") << Verdict::KeepAlive;
    QTest::newRow("lone line feed") << QByteArray("\n") << Verdict::NoEndOfHeaders;
    QTest::newRow("multipart without boundary") << multipart("multipart/mixed") << Verdict::BadMultipart;
    QTest::newRow("multipart with empty boundary")
        << multipart("multipart/mixed;boundary=") << Verdict::BadMultipart;
    // The parameter name is matched with its case: Boundary is not taken for boundary.
    QTest::newRow("multipart with capitalised boundary")
        << multipart("multipart/mixed;Boundary=b1") << Verdict::BadMultipart;
    // A 2048-byte display name makes the From line too long; 900 bytes passes in a later slot, so
    // the line bound lies between the two.
    QTest::newRow("display name of 2 KB")
        << invite({}, sdp, "\"" + QByteArray(2048, 'A') + "\" <sip:bob@127.0.0.1>;tag=1")
        << Verdict::LineTooLong;
    // One hundred ;p=1 parameters on the request URI exceed the count allowed per URI.
    QTest::newRow("request URI with a hundred parameters") << invite(
        {}, sdp, "<sip:bob@127.0.0.1>;tag=1", "sip:alice@127.0.0.1:40123" + QByteArray(";p=1").repeated(100))
                                                           << Verdict::TooManyParameters;
    // Content-Length must match the body exactly: too large, too small, missing with a body,
    // repeated, or negative all give BadContentLength.
    QTest::newRow("Content-Length beyond the body") << invite(
        {"Content-Length: 99999999"}, sdp, "<sip:bob@127.0.0.1>;tag=1", "sip:alice@127.0.0.1", false)
                                                    << Verdict::BadContentLength;
    QTest::newRow("Content-Length short of the body")
        << invite({"Content-Length: 10"}, sdp, "<sip:bob@127.0.0.1>;tag=1", "sip:alice@127.0.0.1", false)
        << Verdict::BadContentLength;
    QTest::newRow("body without Content-Length")
        << invite({}, sdp, "<sip:bob@127.0.0.1>;tag=1", "sip:alice@127.0.0.1", false)
        << Verdict::BadContentLength;
    // The extra l: 0 stands before the computed Content-Length, so the message has two length
    // headers.
    QTest::newRow("two Content-Lengths") << invite({"l: 0"}) << Verdict::BadContentLength;
    QTest::newRow("negative Content-Length")
        << invite({"Content-Length: -1"}, {}, "<sip:b@h>;tag=1", "sip:a@h", false)
        << Verdict::BadContentLength;
    QTest::newRow("compressed body") << invite({"Content-Encoding: gzip"}) << Verdict::EncodedBody;
    // The first 200 bytes end inside the headers, before the empty line.
    QTest::newRow("no end of headers") << invite().left(200) << Verdict::NoEndOfHeaders;
    QTest::newRow("junk before the request line") << "xx " + invite() << Verdict::NoStartLine;
    // Two INVITEs back to back leave bytes after the first body that its Content-Length does not
    // cover.
    QTest::newRow("two messages in one datagram") << invite() + invite() << Verdict::BadContentLength;
    // A status line needs a reason phrase: "SIP/2.0 200" alone is not a start line.
    QTest::newRow("status line without reason")
        << QByteArray(response).replace("200 OK", "200") << Verdict::NoStartLine;
    QTest::newRow("HTTP request") << QByteArray("GET / HTTP/1.1\r\nHost: x\r\n\r\n") << Verdict::NoStartLine;
    // A NUL byte in the headers or in the body makes the datagram NotText, and so does a line
    // ending in LF without CR.
    QTest::newRow("NUL in a header") << QByteArray(invite()).replace("Bob", QByteArray("B\0b", 3))
                                     << Verdict::NotText;
    QTest::newRow("NUL in the body") << invite({}, QByteArray("v=0\r\n\0\r\n", 8)) << Verdict::NotText;
    QTest::newRow("bare line feed") << QByteArray(invite()).replace("Max-Forwards: 69\r\n",
                                                                    "Max-Forwards: 69\n")
                                    << Verdict::NotText;
    // A line starting with a blank continues the previous header; folding is refused.
    QTest::newRow("folded header") << invite({"Subject: one", " two"}) << Verdict::FoldedHeader;
    QTest::newRow("header without colon") << invite({"Subject one"}) << Verdict::MalformedHeader;
    // A hundred extra X-Pad lines exceed the header count.
    QTest::newRow("a hundred headers")
        << invite(QList<QByteArray>(100, "X-Pad: 1")) << Verdict::TooManyHeaders;
    // A 9000-byte body pushes the datagram past 8 KB.
    QTest::newRow("larger than 8 KB") << invite({}, QByteArray(9000, 'v')) << Verdict::TooLarge;
}

void TestSipDatagramScreen::verdicts()
{
    QFETCH(QByteArray, datagram);
    QFETCH(Verdict, verdict);
    QCOMPARE(SipDatagramScreen::check(datagram), verdict);
}

void TestSipDatagramScreen::parametersPerAddress_data()
{
    QTest::addColumn<QByteArray>("datagram");
    QTest::addColumn<Verdict>("verdict");
    // These four strings are lines exactly as invite writes them, so withLine can find and replace
    // them.
    const QByteArray from = "<sip:bob@127.0.0.1:5060>;tag=8f2a";
    const QByteArray to = "To: <sip:alice@127.0.0.1:5060>";
    const QByteArray contact =
        "Contact: <sip:bob@127.0.0.1:41000;transport=udp>;+sip.instance=\"<urn:uuid:1c2f>\"";
    const QByteArray via = "Via: SIP/2.0/UDP 127.0.0.1:5060;branch=z9hG4bK8f2a.1;rport";
    // The parameters an address of each header carries in all, with those
    // of the message's own lines.
    const auto place = [&](const char *where, int count) -> QByteArray {
        const QByteArray name = where;
        // Short ones: the request URI's parameter bytes have a bound of their own.
        if (name == "request URI")
            return invite({}, sdp, from, "sip:alice@127.0.0.1:40123" + parameters(count, 6));
        if (name == "From URI")
            return invite({}, sdp, "<sip:bob@127.0.0.1:5060" + parameters(count - 1) + ">;tag=8f2a");
        if (name == "From header")
            return invite({}, sdp, from + parameters(count - 1));
        if (name == "From without angle brackets")
            return invite({}, sdp, "sip:bob@127.0.0.1:5060;tag=8f2a" + parameters(count - 1));
        // The To line has no parameter of its own, so its URI takes the full count.
        if (name == "To URI")
            return withLine(invite(), to, "To: <sip:alice@127.0.0.1:5060" + parameters(count) + ">");
        // The Contact line already carries transport and +sip.instance, hence count - 2.
        if (name == "Contact URI")
            return withLine(invite(), contact,
                            "Contact: <sip:bob@127.0.0.1:41000;transport=udp" + parameters(count - 2)
                                + ">;+sip.instance=\"<urn:uuid:1c2f>\"");
        if (name == "Contact header")
            return withLine(invite(), contact, contact + parameters(count - 2));
        // The Via row: its line already carries branch and rport, hence count - 2.
        return withLine(invite(), via, via + parameters(count - 2));
    };
    // Each header is tried at the limit, which passes, and one past it, which is refused.
    const int limit = SipDatagramScreen::maxParametersPerUri;
    for (const char *where : {"request URI", "From URI", "From header", "From without angle brackets",
                              "To URI", "Contact URI", "Contact header", "Via"}) {
        QTest::addRow("%s, %d parameters", where, limit) << place(where, limit) << Verdict::Accepted;
        QTest::addRow("%s, %d parameters", where, limit + 1)
            << place(where, limit + 1) << Verdict::TooManyParameters;
    }
    // The bound is per address: a header that lists two has twice as many.
    QTest::newRow("two Contact addresses at the limit each")
        << withLine(invite(), contact,
                    "Contact: <sip:bob@127.0.0.1:41000" + parameters(limit - 1)
                        + ">;q=1, \"Bob, at home\" <sip:bob@127.0.0.2" + parameters(limit) + ">")
        << Verdict::Accepted;
    // The library's reading of a request URI grows with the square of its
    // parameter bytes.
    const qsizetype bytes = SipDatagramScreen::maxRequestUriParameterBytes;
    // A GRUU request URI of ordinary length must stay within the byte bound.
    const QByteArray gruu = ";transport=udp;ob;gr=urn:uuid:f81d4fae-7dec-11d0-a765-00a0c91e6bf6";
    QTest::newRow("request URI of a GRUU")
        << invite({}, sdp, from, "sip:alice@127.0.0.1:40123" + gruu) << Verdict::Accepted;
    // The filler is bytes - gruu.size() - 3 long because ;x= adds three bytes, so the parameter
    // text is exactly the bound; one more v, in the next row, goes a byte over.
    QTest::newRow("request URI parameters at the bound") << invite(
        {}, sdp, from, "sip:alice@127.0.0.1:40123" + gruu + ";x=" + QByteArray(bytes - gruu.size() - 3, 'v'))
                                                         << Verdict::Accepted;
    QTest::newRow("request URI parameters a byte over the bound") << invite(
        {}, sdp, from, "sip:alice@127.0.0.1:40123" + gruu + ";x=" + QByteArray(bytes - gruu.size() - 2, 'v'))
                                                                  << Verdict::LongRequestUriParameters;
    // A single parameter whose value alone is the bound goes over it once its ;x= is counted.
    QTest::newRow("one long request URI parameter")
        << invite({}, sdp, from, "sip:alice@127.0.0.1:40123;x=" + QByteArray(bytes, 'v'))
        << Verdict::LongRequestUriParameters;
    // Semicolons inside a quoted display name are not counted as parameters.
    QTest::newRow("semicolons of a quoted display name")
        << invite({}, sdp, "\"B;o;b;;;;;;;;;;;;;;;\" <sip:bob@127.0.0.1:5060>;tag=8f2a") << Verdict::Accepted;
}

// The SIP library's parser takes longer with every parameter of an address
// (seconds and hundreds of megabytes for twenty of 30 bytes): what passes
// is what an operator's requests carry.
void TestSipDatagramScreen::parametersPerAddress()
{
    QFETCH(QByteArray, datagram);
    QFETCH(Verdict, verdict);
    QCOMPARE(SipDatagramScreen::check(datagram), verdict);
}

void TestSipDatagramScreen::acceptedMessagesAreReadWholeByTheLibrary_data()
{
    QTest::addColumn<QByteArray>("datagram");
    QTest::newRow("INVITE") << invite();
    QTest::newRow("multipart") << multipart("multipart/mixed;boundary=b1");
    // 900 bytes of display name still fit the line bound, and the library reads the message whole.
    QTest::newRow("display name of 900 bytes")
        << invite({}, sdp, "\"" + QByteArray(900, 'A') + "\" <sip:b@h>;tag=1");
    QTest::newRow("request URI with parameters up to the limit")
        << invite({}, sdp, "<sip:b@h>;tag=1",
                  "sip:a@h" + QByteArray(";p=1").repeated(SipDatagramScreen::maxParametersPerUri));
}

void TestSipDatagramScreen::acceptedMessagesAreReadWholeByTheLibrary()
{
    QFETCH(QByteArray, datagram);
    QCOMPARE(SipDatagramScreen::check(datagram), Verdict::Accepted);
    // The probe confirms the library's parser reaches the end of the header section for every
    // accepted message.
    QVERIFY(SipParserProbe::readsWholeHeaderSection(datagram));
}

// A header section the library's parser stops inside is refused by the probe
// even when its lines look sound to the screen.
void TestSipDatagramScreen::truncatedHeaderSectionIsNotReadWhole()
{
    // The first lacks a reason phrase on its status line; the second ends without the empty line
    // that closes the headers.
    QVERIFY(!SipParserProbe::readsWholeHeaderSection("SIP/2.0 200\r\nCall-ID: x\r\n\r\n"));
    QVERIFY(!SipParserProbe::readsWholeHeaderSection("INVITE sip:a@h SIP/2.0\r\nCall-ID: x\r\n"));
}

QTEST_GUILESS_MAIN(TestSipDatagramScreen)
#include "tst_sipdatagramscreen.moc"

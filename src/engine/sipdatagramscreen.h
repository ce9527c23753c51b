#pragma once

#include <QByteArrayView>

// Whether one UDP datagram may reach the SIP library's parser.
//
// The library reads the datagrams of each peer into one byte stream: a
// datagram that is not exactly one complete message leaves a partial message
// behind (a Content-Length larger than the body, a header section without its
// end, a stray line feed) that swallows the peer's following datagrams, so one
// forged datagram from the registrar's address silences the line. Its parser
// also fails on odd but well-framed input: a multipart type without a
// "boundary" parameter (a null dereference), an address longer than about
// 1000 bytes (rebuilt through a fixed buffer, then dereferenced as null), a URI
// with a hundred parameters (backtracking that eats memory for minutes),
// compressed bodies (inflated without a bound). Its reading of a request URI
// costs time and memory that grow with the square of the URI's parameter
// bytes (six parameters of 30 bytes: a second and 38 MB; twenty: 1.7 s and
// 500 MB), where the same parameters in From, To, Contact or Via cost next
// to nothing.
//
// A datagram passes when it is one message within the bounds below, written as
// the operator's servers write SIP: a request or status line first, header
// lines ended by CRLF, a Content-Length equal to the body. Everything else is
// refused before the library sees it. The bounds sit far above what a
// registrar sends (an INVITE with its SDP is under 3 KB, a header line under
// 400 bytes) and below every failure found.
class SipDatagramScreen
{
public:
    enum class Verdict {
        Accepted,
        // A keep-alive of the registrar ("\r\n" or "\r\n\r\n"): nothing for the library to
        // read, and left in its stream after a half-read message it has it freed twice.
        KeepAlive,
        Empty,
        TooLarge,
        // A NUL or control byte, or a line not ended by CRLF.
        NotText,
        NoStartLine,
        NoEndOfHeaders,
        LineTooLong,
        TooManyHeaders,
        TooManyParameters,
        // A request URI whose parameters are longer than any an operator sends.
        LongRequestUriParameters,
        FoldedHeader,
        MalformedHeader,
        BadContentLength,
        EncodedBody,
        BadMultipart,
    };

    static constexpr qsizetype maxDatagramBytes = 8192;
    static constexpr qsizetype maxLineBytes = 1000;
    static constexpr int maxHeaderLines = 64;
    static constexpr int maxParametersPerLine = 32;
    // Of one address, URI or hop: transport, user, lr, ob, gr, maddr, tag,
    // branch, received, rport, expires, q, +sip.instance, reg-id and the
    // like, a handful at a time.
    static constexpr int maxParametersPerUri = 12;
    // The request URI's parameters from their first ";" on: a GRUU with
    // transport, "ob" and "user=phone" is 76 bytes, and 80 bytes of the
    // costliest parameters take the library's parser about 10 MB.
    static constexpr qsizetype maxRequestUriParameterBytes = 80;

    static Verdict check(QByteArrayView datagram);
    // A short English name of the verdict, for the log.
    static const char *name(Verdict verdict);
};

#include "sipdatagramscreen.h"

#include <QByteArray>
#include <QList>

#include <utility>

namespace {

using Verdict = SipDatagramScreen::Verdict;

constexpr QByteArrayView crlf("\r\n");
constexpr QByteArrayView endOfHeaders("\r\n\r\n");

bool isTokenChar(char c)
{
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
        return true;
    return QByteArrayView("-.!%*_+`'~").contains(c);
}

bool isToken(QByteArrayView text)
{
    if (text.isEmpty())
        return false;
    for (const char c : text) {
        if (!isTokenChar(c))
            return false;
    }
    return true;
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Header section: printable text and tabs, every CR followed by LF and every LF
// preceded by CR. A body may hold any byte but NUL: the library reads bodies as
// C strings in places (multipart parts, SDP), so a NUL hides what follows it.
bool isSipText(QByteArrayView headers, QByteArrayView body)
{
    for (qsizetype i = 0; i < headers.size(); ++i) {
        const auto c = static_cast<unsigned char>(headers[i]);
        if (c == '\r') {
            if (i + 1 >= headers.size() || headers[i + 1] != '\n')
                return false;
        } else if (c == '\n') {
            if (i == 0 || headers[i - 1] != '\r')
                return false;
        } else if ((c < 0x20 && c != '\t') || c == 0x7f) {
            return false;
        }
    }
    return !body.contains('\0');
}

// "INVITE sip:alice@example.org SIP/2.0" or "SIP/2.0 200 OK".
bool isStartLine(QByteArrayView line)
{
    constexpr QByteArrayView version("SIP/2.0");
    if (line.startsWith(version) && line.size() > version.size() && line[version.size()] == ' ') {
        const QByteArrayView code =
            line.sliced(version.size() + 1).first(qMin<qsizetype>(3, line.size() - version.size() - 1));
        if (code.size() != 3 || code[0] < '1' || code[0] > '6' || !isDigit(code[1]) || !isDigit(code[2]))
            return false;
        // The library's parser wants the blank before the reason even when the reason is empty.
        return line.size() > version.size() + 4 && line[version.size() + 4] == ' ';
    }
    const qsizetype methodEnd = line.indexOf(' ');
    if (methodEnd <= 0 || methodEnd > 32 || !isToken(line.first(methodEnd)))
        return false;
    const QByteArrayView rest = line.sliced(methodEnd + 1);
    const qsizetype uriEnd = rest.indexOf(' ');
    if (uriEnd <= 0)
        return false;
    const QByteArrayView uri = rest.first(uriEnd);
    const qsizetype colon = uri.indexOf(':');
    return colon > 0 && isToken(uri.first(colon)) && rest.sliced(uriEnd + 1) == version;
}

int parameterCount(QByteArrayView line)
{
    return int(line.count(';') + line.count('&'));
}

// The most parameters one value of a header has: a header may list several
// addresses or hops (Contact, Route, Via) split by commas, and an address
// counts the parameters of its URI and of the header after it. Quoted text
// (a display name, "+sip.instance") is no parameter; a comma inside angle
// brackets belongs to the URI.
int mostParametersPerValue(QByteArrayView value)
{
    int most = 0;
    int count = 0;
    bool quoted = false;
    int angles = 0;
    for (qsizetype i = 0; i < value.size(); ++i) {
        const char c = value[i];
        if (quoted) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                quoted = false;
            continue;
        }
        switch (c) {
        case '"':
            quoted = true;
            break;
        case '<':
            ++angles;
            break;
        case '>':
            angles = qMax(0, angles - 1);
            break;
        case ';':
        case '&':
            most = qMax(most, ++count);
            break;
        case ',':
            if (angles == 0)
                count = 0;
            break;
        default:
            break;
        }
    }
    return most;
}

// The request URI of a request line; nothing of a status line.
QByteArrayView requestUri(QByteArrayView startLine)
{
    if (startLine.startsWith("SIP/"))
        return {};
    const qsizetype methodEnd = startLine.indexOf(' ');
    const qsizetype uriEnd = startLine.lastIndexOf(' ');
    return startLine.sliced(methodEnd + 1, uriEnd - methodEnd - 1);
}

QByteArray lowered(QByteArrayView text)
{
    return text.trimmed().toByteArray().toLower();
}

// The header names the screen reads, in long and compact form.
enum class Header { Other, ContentLength, ContentType, ContentEncoding };

Header headerOf(QByteArrayView name)
{
    const QByteArray lower = lowered(name);
    if (lower == "content-length" || lower == "l")
        return Header::ContentLength;
    if (lower == "content-type" || lower == "c")
        return Header::ContentType;
    if (lower == "content-encoding" || lower == "e")
        return Header::ContentEncoding;
    return Header::Other;
}

// The library takes a multipart body's boundary from the text after
// ";boundary=" in its own rendering of the header, and dereferences null when
// there is none: the parameter must be there, named in lower case, with a value.
bool isSoundContentType(QByteArrayView value)
{
    const QList<QByteArray> parts = value.toByteArray().split(';');
    const QByteArray type = lowered(parts.first());
    if (!type.startsWith("multipart"))
        return true;
    for (qsizetype i = 1; i < parts.size(); ++i) {
        const QByteArray &parameter = parts.at(i);
        const qsizetype equals = parameter.indexOf('=');
        if (equals < 0)
            continue;
        if (parameter.first(equals).trimmed() == "boundary"
            && !parameter.sliced(equals + 1).trimmed().isEmpty())
            return true;
    }
    return false;
}

// A decimal without sign or blanks inside, as the library writes it.
bool readContentLength(QByteArrayView value, qsizetype *length)
{
    const QByteArrayView digits = value.trimmed();
    if (digits.isEmpty() || digits.size() > 5)
        return false;
    qsizetype result = 0;
    for (const char c : digits) {
        if (!isDigit(c))
            return false;
        result = result * 10 + (c - '0');
    }
    *length = result;
    return true;
}

} // namespace

SipDatagramScreen::Verdict SipDatagramScreen::check(QByteArrayView datagram)
{
    if (datagram.isEmpty())
        return Verdict::Empty;
    if (datagram == crlf || datagram == endOfHeaders)
        return Verdict::KeepAlive;
    if (datagram.size() > maxDatagramBytes)
        return Verdict::TooLarge;
    const qsizetype headersEnd = datagram.indexOf(endOfHeaders);
    if (headersEnd < 0)
        return datagram.contains('\0') ? Verdict::NotText : Verdict::NoEndOfHeaders;
    // The header section with the CRLF of its last line, and the body after the empty line.
    const QByteArrayView headers = datagram.first(headersEnd + crlf.size());
    const QByteArrayView body = datagram.sliced(headersEnd + endOfHeaders.size());
    if (!isSipText(headers, body))
        return Verdict::NotText;

    qsizetype declaredLength = -1;
    int headerLines = 0;
    qsizetype lineStart = 0;
    bool startLine = true;
    while (lineStart < headers.size()) {
        const qsizetype lineEnd = headers.indexOf(crlf, lineStart);
        const QByteArrayView line = headers.sliced(lineStart, lineEnd - lineStart);
        lineStart = lineEnd + crlf.size();
        if (line.size() > maxLineBytes)
            return Verdict::LineTooLong;
        if (parameterCount(line) > maxParametersPerLine)
            return Verdict::TooManyParameters;
        if (std::exchange(startLine, false)) {
            if (!isStartLine(line))
                return Verdict::NoStartLine;
            const QByteArrayView uri = requestUri(line);
            if (mostParametersPerValue(uri) > maxParametersPerUri)
                return Verdict::TooManyParameters;
            const qsizetype parametersStart = uri.indexOf(';');
            if (parametersStart >= 0 && uri.size() - parametersStart > maxRequestUriParameterBytes)
                return Verdict::LongRequestUriParameters;
            continue;
        }
        if (++headerLines > maxHeaderLines)
            return Verdict::TooManyHeaders;
        if (line.startsWith(' ') || line.startsWith('\t'))
            return Verdict::FoldedHeader;
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0 || !isToken(line.first(colon).trimmed()))
            return Verdict::MalformedHeader;
        const QByteArrayView value = line.sliced(colon + 1);
        if (mostParametersPerValue(value) > maxParametersPerUri)
            return Verdict::TooManyParameters;
        switch (headerOf(line.first(colon))) {
        case Header::ContentLength:
            if (declaredLength >= 0 || !readContentLength(value, &declaredLength))
                return Verdict::BadContentLength;
            break;
        case Header::ContentEncoding:
            return Verdict::EncodedBody;
        case Header::ContentType:
            if (!isSoundContentType(value))
                return Verdict::BadMultipart;
            break;
        case Header::Other:
            break;
        }
    }
    // Without a length the library reads no body and keeps the bytes for the
    // next datagram; a length that differs leaves a message half read.
    if (body.size() != qMax<qsizetype>(declaredLength, 0))
        return Verdict::BadContentLength;
    return Verdict::Accepted;
}

const char *SipDatagramScreen::name(Verdict verdict)
{
    switch (verdict) {
    case Verdict::Accepted:
        return "accepted";
    case Verdict::KeepAlive:
        return "keep-alive";
    case Verdict::Empty:
        return "empty";
    case Verdict::TooLarge:
        return "too large";
    case Verdict::NotText:
        return "not SIP text";
    case Verdict::NoStartLine:
        return "no request or status line";
    case Verdict::NoEndOfHeaders:
        return "no end of headers";
    case Verdict::LineTooLong:
        return "line too long";
    case Verdict::TooManyHeaders:
        return "too many headers";
    case Verdict::TooManyParameters:
        return "too many parameters";
    case Verdict::LongRequestUriParameters:
        return "request URI parameters too long";
    case Verdict::FoldedHeader:
        return "folded header";
    case Verdict::MalformedHeader:
        return "malformed header";
    case Verdict::BadContentLength:
        return "Content-Length does not match the body";
    case Verdict::EncodedBody:
        return "encoded body";
    case Verdict::BadMultipart:
        return "multipart body without boundary";
    }
    return "unknown";
}

// What the SIP library's parser costs for an INVITE as the number of URI and
// header parameters grows, one header at a time: the request URI, the
// From, To and Contact addresses (parameters of the URI in angle brackets,
// of the header after them, and of an address written without brackets),
// and Via. Each parameter is 30 bytes. Every parse runs in a child process
// of its own, so that its peak memory is its own and a parse that never
// ends is stopped; a series stops at the first parse over a second. The
// screen's verdict is printed beside each figure, and the costliest
// datagram the screen admits is the benchmark's figure.
#include "benchfigures.h"
#include "sipdatagramscreen.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>

#include <belle-sip/belle-sip.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int kMaxParameters = 24;
constexpr double kSeriesEndMs = 1000;
constexpr unsigned kChildLimitSeconds = 30;

// `count` parameters of `bytes` each (at least 5: ";x07"): ";x07=vvv".
QByteArray parameters(int count, int bytes = 30)
{
    QByteArray text;
    for (int i = 0; i < count; ++i) {
        QByteArray one = ";x" + QByteArray::number(i).rightJustified(2, '0');
        if (bytes > one.size())
            one += '=' + QByteArray(bytes - one.size() - 1, 'v');
        text += one;
    }
    return text;
}

struct Placement
{
    const char *name;
    // Where the parameters go in the message.
    QByteArray (*build)(const QByteArray &parameters);
    int parameterBytes = 30;
};

QByteArray invite(const QByteArray &requestUri, const QByteArray &from, const QByteArray &to,
                  const QByteArray &contact, const QByteArray &via)
{
    return "INVITE " + requestUri
        + " SIP/2.0\r\n"
          "Via: SIP/2.0/UDP 192.0.2.1:5060;branch=z9hG4bK776asdhds;rport"
        + via
        + "\r\n"
          "Max-Forwards: 70\r\n"
          "From: "
        + from
        + "\r\n"
          "To: "
        + to
        + "\r\n"
          "Call-ID: a84b4c76e66710@pc33.operator.test\r\n"
          "CSeq: 314159 INVITE\r\n"
          "Contact: "
        + contact + "\r\nContent-Length: 0\r\n\r\n";
}

const QByteArray plainUri = "sip:alice@192.0.2.7:5060";
const QByteArray plainFrom = "<sip:bob@operator.test>;tag=1928301774";
const QByteArray plainTo = "<sip:alice@operator.test>";
const QByteArray plainContact = "<sip:bob@192.0.2.1:5060;transport=udp>";

QByteArray inRequestUri(const QByteArray &p)
{
    return invite(plainUri + p, plainFrom, plainTo, plainContact, {});
}

const QList<Placement> placements {
    {"request-uri/5", inRequestUri, 5},
    {"request-uri/10", inRequestUri, 10},
    {"request-uri/20", inRequestUri, 20},
    {"request-uri/30", inRequestUri, 30},
    {"request-uri/46", inRequestUri, 46},
    // The same bytes in the user part, and as URI headers.
    {"request-user",
     [](const QByteArray &p) {
         return invite("sip:alice" + QByteArray(p).replace(';', 'u').replace('=', 'u') + "@192.0.2.7:5060",
                       plainFrom, plainTo, plainContact, {});
     }},
    {"request-headers",
     [](const QByteArray &p) {
         return invite(plainUri + "?" + QByteArray(p).mid(1).replace(';', '&'), plainFrom, plainTo,
                       plainContact, {});
     }},
    {"from-uri",
     [](const QByteArray &p) {
         return invite(plainUri, "<sip:bob@operator.test" + p + ">;tag=1928301774", plainTo, plainContact,
                       {});
     }},
    {"from-header",
     [](const QByteArray &p) {
         return invite(plainUri, plainFrom + p, plainTo, plainContact, {});
     }},
    {"from-bare",
     [](const QByteArray &p) {
         return invite(plainUri, "sip:bob@operator.test;tag=1928301774" + p, plainTo, plainContact, {});
     }},
    {"to-uri",
     [](const QByteArray &p) {
         return invite(plainUri, plainFrom, "<sip:alice@operator.test" + p + ">", plainContact, {});
     }},
    {"to-header",
     [](const QByteArray &p) {
         return invite(plainUri, plainFrom, plainTo + p, plainContact, {});
     }},
    {"to-bare",
     [](const QByteArray &p) {
         return invite(plainUri, plainFrom, "sip:alice@operator.test" + p, plainContact, {});
     }},
    {"contact-uri",
     [](const QByteArray &p) {
         return invite(plainUri, plainFrom, plainTo, "<sip:bob@192.0.2.1:5060;transport=udp" + p + ">", {});
     }},
    {"contact-header",
     [](const QByteArray &p) {
         return invite(plainUri, plainFrom, plainTo, plainContact + p, {});
     }},
    {"contact-bare",
     [](const QByteArray &p) {
         return invite(plainUri, plainFrom, plainTo, "sip:bob@192.0.2.1:5060" + p, {});
     }},
    {"via",
     [](const QByteArray &p) {
         return invite(plainUri, plainFrom, plainTo, plainContact, p);
     }},
};

struct Cost
{
    bool finished = false;
    double milliseconds = 0;
    double peakMegabytes = 0;
};

// One parse in a child: its time through a pipe, its peak memory from wait4.
Cost parseInChild(const QByteArray &message)
{
    int channel[2];
    if (pipe(channel) != 0)
        return {};
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        alarm(kChildLimitSeconds);
        belle_sip_object_pool_t *pool = belle_sip_object_pool_push();
        // The parser's first use sets it up: not part of the figure.
        static const QByteArray warmUp = invite(plainUri, plainFrom, plainTo, plainContact, {});
        size_t warmParsed = 0;
        belle_sip_message_parse_raw(warmUp.constData(), size_t(warmUp.size()), &warmParsed);
        QElapsedTimer timer;
        timer.start();
        size_t parsed = 0;
        belle_sip_message_parse_raw(message.constData(), size_t(message.size()), &parsed);
        const double elapsed = double(timer.nsecsElapsed()) / 1e6;
        belle_sip_object_unref(pool);
        const ssize_t written = write(channel[1], &elapsed, sizeof elapsed);
        _exit(written == sizeof elapsed ? 0 : 1);
    }
    close(channel[1]);
    Cost cost;
    double elapsed = 0;
    cost.finished = read(channel[0], &elapsed, sizeof elapsed) == sizeof elapsed;
    close(channel[0]);
    int status = 0;
    rusage usage {};
    wait4(child, &status, 0, &usage);
    cost.finished = cost.finished && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    cost.milliseconds = elapsed;
    cost.peakMegabytes = double(usage.ru_maxrss) / 1024;
    return cost;
}

} // namespace

// Request URIs as operators' requests carry them, and values of other
// characters than the series' letters.
const QList<QPair<QByteArray, QByteArray>> requestUris {
    {"plain", "sip:alice@192.0.2.7:5060"},
    {"transport", "sip:alice@192.0.2.7:5060;transport=udp"},
    {"phone", "sip:+74951234567@operator.test;user=phone"},
    {"phone-transport-ob", "sip:+74951234567@192.0.2.7:5060;user=phone;transport=udp;ob"},
    {"gruu", "sip:alice@operator.test;gr=urn:uuid:f81d4fae-7dec-11d0-a765-00a0c91e6bf6"},
    {"gruu-transport",
     "sip:alice@192.0.2.7:5060;transport=udp;gr=urn:uuid:f81d4fae-7dec-11d0-a765-00a0c91e6bf6"},
    {"linphone-contact", "sip:alice@192.0.2.7:5060;transport=udp;pn-prid=abc;pn-provider=fcm;pn-param=xyz"},
    {"4x30 digits",
     "sip:alice@192.0.2.7:5060;x0=1234567890123456789012345;x1=1234567890123456789012345"
     ";x2=1234567890123456789012345;x3=1234567890123456789012345"},
    {"4x30 hex-dashes",
     "sip:alice@192.0.2.7:5060;x0=f81d4fae-7dec-11d0-a765-00a;x1=f81d4fae-7dec-11d0-a765-00a"
     ";x2=f81d4fae-7dec-11d0-a765-00a;x3=f81d4fae-7dec-11d0-a765-00a"},
    {"4x30 no values",
     "sip:alice@192.0.2.7:5060;x0vvvvvvvvvvvvvvvvvvvvvvvvvv;x1vvvvvvvvvvvvvvvvvvvvvvvvvv"
     ";x2vvvvvvvvvvvvvvvvvvvvvvvvvv;x3vvvvvvvvvvvvvvvvvvvvvvvvvv"},
};

// The screen's bound on the request URI's parameter bytes filled, split
// in several ways, with letters only (the costliest) and as name=value; and
// one byte over it.
QList<QPair<QByteArray, QByteArray>> requestUrisAtTheBound()
{
    const int bytes = int(SipDatagramScreen::maxRequestUriParameterBytes);
    QList<QPair<QByteArray, QByteArray>> uris;
    for (const int parts : {1, 2, 4, 8, 10}) {
        const int each = bytes / parts;
        const QByteArray split = QByteArray::number(parts) + 'x' + QByteArray::number(each);
        uris.append(
            {split + " letters", plainUri + QByteArray(';' + QByteArray(each - 1, 'v')).repeated(parts)});
        uris.append({split + " with values",
                     plainUri + QByteArray(";vv=" + QByteArray(each - 4, 'v')).repeated(parts)});
    }
    uris.append({"1 byte over", plainUri + ';' + QByteArray(bytes, 'v')});
    return uris;
}

int main()
{
    const double baseMegabytes =
        parseInChild(invite(plainUri, plainFrom, plainTo, plainContact, {})).peakMegabytes;
    std::printf("peak memory of a child parsing a plain INVITE: %.1f MB\n", baseMegabytes);
    double worstAdmittedMs = 0;
    double worstAdmittedGrowth = 0;
    const auto noteAdmitted = [&](SipDatagramScreen::Verdict verdict, const Cost &cost) {
        if (verdict != SipDatagramScreen::Verdict::Accepted)
            return;
        worstAdmittedMs = std::max(worstAdmittedMs, cost.finished ? cost.milliseconds : 1e9);
        worstAdmittedGrowth = std::max(worstAdmittedGrowth, cost.peakMegabytes - baseMegabytes);
    };
    for (const auto &[name, uri] : requestUris + requestUrisAtTheBound()) {
        const QByteArray message = invite(uri, plainFrom, plainTo, plainContact, {});
        const Cost cost = parseInChild(message);
        const SipDatagramScreen::Verdict verdict = SipDatagramScreen::check(message);
        std::printf("request URI %-18s %3lld bytes: %s %9.2f ms, peak +%7.1f MB, screen: %s\n",
                    name.constData(), static_cast<long long>(uri.size()),
                    cost.finished ? "parsed in" : "STOPPED after", cost.finished ? cost.milliseconds : 0.0,
                    cost.peakMegabytes - baseMegabytes, SipDatagramScreen::name(verdict));
        std::fflush(stdout);
        noteAdmitted(verdict, cost);
    }
    for (const Placement &placement : placements) {
        for (int count = 0; count <= kMaxParameters; count += 2) {
            const QByteArray message = placement.build(parameters(count, placement.parameterBytes));
            const SipDatagramScreen::Verdict verdict = SipDatagramScreen::check(message);
            const Cost cost = parseInChild(message);
            std::printf("%-16s %2d parameters %5lld bytes: %s %9.2f ms, peak +%7.1f MB, screen: %s\n",
                        placement.name, count, static_cast<long long>(message.size()),
                        cost.finished ? "parsed in" : "STOPPED after",
                        cost.finished ? cost.milliseconds : 0.0, cost.peakMegabytes - baseMegabytes,
                        SipDatagramScreen::name(verdict));
            std::fflush(stdout);
            noteAdmitted(verdict, cost);
            if (!cost.finished || cost.milliseconds > kSeriesEndMs)
                break;
        }
    }
    // Time on a loaded machine varies severalfold; memory does not.
    printFigure("sip_parse_worst_admitted_ms", worstAdmittedMs, "ms", "<", 250);
    printFigure("sip_parse_worst_admitted_peak_growth_mb", worstAdmittedGrowth, "MB", "<", 12);
    return 0;
}

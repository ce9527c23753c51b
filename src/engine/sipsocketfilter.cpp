#include "sipsocketfilter.h"

#include <QDir>

#ifdef Q_OS_LINUX
#include <linux/filter.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#endif

#include <vector>

#ifdef Q_OS_LINUX
namespace {

// Classic BPF over a UDP socket: the packet starts at the UDP header (source
// port at offset 0), the IP header is reached through SKF_NET_OFF, and the
// length counts the 8 bytes of the UDP header.
constexpr quint32 udpHeaderBytes = 8;
constexpr quint32 acceptAll = 0xffffffffu;

sock_filter statement(quint16 code, quint32 k)
{
    return sock_filter {code, 0, 0, k};
}

sock_filter jumpIfEqual(quint32 k, quint8 whenTrue, quint8 whenFalse)
{
    return sock_filter {BPF_JMP | BPF_JEQ | BPF_K, whenTrue, whenFalse, k};
}

sock_filter loadNetworkWord(qint32 offset)
{
    return statement(BPF_LD | BPF_W | BPF_ABS, quint32(SKF_NET_OFF + offset));
}

// One address: its words compared in turn; a mismatch skips to the next
// block, a match accepts the datagram, from whichever port it came.
void appendAddressBlock(std::vector<sock_filter> &program, const QList<quint32> &addressWords,
                        int firstWordOffset)
{
    const int blockLength = int(addressWords.size()) * 2 + 1;
    const int blockStart = int(program.size());
    for (qsizetype i = 0; i < addressWords.size(); ++i) {
        program.push_back(loadNetworkWord(firstWordOffset + int(i) * 4));
        program.push_back(jumpIfEqual(addressWords.at(i), 0, 0));
        program.back().jf = quint8(blockStart + blockLength - int(program.size()));
    }
    program.push_back(statement(BPF_RET | BPF_K, acceptAll));
}

std::vector<sock_filter> addressProgram(const QList<QHostAddress> &addresses, qsizetype maxPayload)
{
    std::vector<sock_filter> v4;
    std::vector<sock_filter> v6;
    for (const QHostAddress &address : addresses) {
        bool isV4 = false;
        const quint32 v4Address = address.toIPv4Address(&isV4);
        if (isV4) {
            appendAddressBlock(v4, {v4Address}, 12);
            continue;
        }
        const Q_IPV6ADDR bytes = address.toIPv6Address();
        QList<quint32> words;
        for (int i = 0; i < 16; i += 4)
            words.append(quint32(bytes[i]) << 24 | quint32(bytes[i + 1]) << 16 | quint32(bytes[i + 2]) << 8
                         | quint32(bytes[i + 3]));
        appendAddressBlock(v6, words, 8);
    }
    v4.push_back(statement(BPF_RET | BPF_K, 0));
    v6.push_back(statement(BPF_RET | BPF_K, 0));

    std::vector<sock_filter> program;
    program.push_back(statement(BPF_LD | BPF_W | BPF_LEN, 0));
    program.push_back(sock_filter {BPF_JMP | BPF_JGT | BPF_K, 0, 1, quint32(maxPayload) + udpHeaderBytes});
    program.push_back(statement(BPF_RET | BPF_K, 0));
    // The IP version, from the high half of the first byte of the IP header.
    program.push_back(statement(BPF_LD | BPF_B | BPF_ABS, quint32(SKF_NET_OFF)));
    program.push_back(statement(BPF_ALU | BPF_AND | BPF_K, 0xf0));
    // IPv4 to the first section; IPv6 to the second; anything else to the
    // refusal that ends the first section.
    program.push_back(jumpIfEqual(0x40, 1, 0));
    program.push_back(jumpIfEqual(0x60, quint8(v4.size()), quint8(v4.size() - 1)));
    program.insert(program.end(), v4.begin(), v4.end());
    program.insert(program.end(), v6.begin(), v6.end());
    return program;
}

bool attach(int socket, std::vector<sock_filter> program)
{
    if (program.size() > BPF_MAXINSNS)
        return false;
    const sock_fprog filter {static_cast<unsigned short>(program.size()), program.data()};
    return setsockopt(socket, SOL_SOCKET, SO_ATTACH_FILTER, &filter, sizeof filter) == 0;
}

} // namespace
#endif

namespace SipSocketFilter {

QList<int> udpSocketsOnPort(quint16 port)
{
    QList<int> sockets;
#ifdef Q_OS_LINUX
    const QStringList entries = QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::Files | QDir::System);
    for (const QString &entry : entries) {
        bool numeric = false;
        const int descriptor = entry.toInt(&numeric);
        if (!numeric)
            continue;
        int protocol = 0;
        socklen_t length = sizeof protocol;
        if (getsockopt(descriptor, SOL_SOCKET, SO_PROTOCOL, &protocol, &length) != 0
            || protocol != IPPROTO_UDP)
            continue;
        sockaddr_storage address {};
        length = sizeof address;
        if (getsockname(descriptor, reinterpret_cast<sockaddr *>(&address), &length) != 0)
            continue;
        quint16 bound = 0;
        if (address.ss_family == AF_INET)
            bound = ntohs(reinterpret_cast<const sockaddr_in &>(address).sin_port);
        else if (address.ss_family == AF_INET6)
            bound = ntohs(reinterpret_cast<const sockaddr_in6 &>(address).sin6_port);
        if (bound == port)
            sockets.append(descriptor);
    }
#else
    Q_UNUSED(port);
#endif
    return sockets;
}

bool admitOnly(int socket, const QList<QHostAddress> &addresses, qsizetype maxPayload)
{
#ifdef Q_OS_LINUX
    // The program holds a few instructions per address; an operator has a handful of hosts.
    return attach(socket, addressProgram(addresses.mid(0, maxAddresses), maxPayload));
#else
    Q_UNUSED(socket);
    Q_UNUSED(addresses);
    Q_UNUSED(maxPayload);
    return false;
#endif
}

bool admitNothing(int socket)
{
#ifdef Q_OS_LINUX
    return attach(socket, {statement(BPF_RET | BPF_K, 0)});
#else
    Q_UNUSED(socket);
    return false;
#endif
}

quint64 identity(int socket)
{
#ifdef Q_OS_LINUX
    struct stat status
    {
    };
    if (fstat(socket, &status) != 0 || !S_ISSOCK(status.st_mode))
        return 0;
    return quint64(status.st_ino);
#else
    Q_UNUSED(socket);
    return 0;
#endif
}

} // namespace SipSocketFilter

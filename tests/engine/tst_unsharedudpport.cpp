#include "unsharedudpport.h"

#include <QtTest>

#include <fcntl.h>
#include <netinet/in.h>
#include <sched.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

// The SIP socket's port against another program's SIP socket that holds a
// port with SO_REUSEADDR, as the SIP library binds its own: in a network of
// the test's own whose ports to draw from are two, one of them so held.
class TestUnsharedUdpPort : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void drawnPortsAreNeverHeld_data();
    void drawnPortsAreNeverHeld();
    void aSetPortStays();
};

namespace {

constexpr int kHeldPort = 50000;
constexpr int kFreePort = 50001;
constexpr int kDraws = 40;

bool writeFile(const char *path, const char *text)
{
    const int file = ::open(path, O_WRONLY | O_CLOEXEC);
    if (file < 0)
        return false;
    const auto length = ssize_t(::strlen(text));
    const bool written = ::write(file, text, size_t(length)) == length;
    ::close(file);
    return written;
}

// A socket as the SIP library makes its own: both families, SO_REUSEADDR,
// bound to every address and `port` (0: the kernel's draw). Its port, or -1.
int sharedSocket(int port, int *socket)
{
    *socket = ::socket(AF_INET6, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    const int on = 1;
    const int off = 0;
    ::setsockopt(*socket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    ::setsockopt(*socket, IPPROTO_IPV6, IPV6_V6ONLY, &off, sizeof off);
    sockaddr_in6 address {};
    address.sin6_family = AF_INET6;
    address.sin6_addr = in6addr_any;
    address.sin6_port = htons(quint16(port));
    socklen_t length = sizeof address;
    if (::bind(*socket, reinterpret_cast<sockaddr *>(&address), length) != 0
        || ::getsockname(*socket, reinterpret_cast<sockaddr *>(&address), &length) != 0)
        return -1;
    return ntohs(address.sin6_port);
}

enum Outcome { NeverHeld = 0, LandedOnHeld = 1, NoNamespace = 2, NoHeldSocket = 3, DrawFailed = 4 };

// In a child process (a network namespace needs a process of one thread):
// `kDraws` draws, by `drawOne`, beside a socket holding kHeldPort.
int drawsInANetworkOfTheirOwn(int (*drawOne)())
{
    const uid_t uid = ::getuid();
    const gid_t gid = ::getgid();
    if (::unshare(CLONE_NEWUSER | CLONE_NEWNET) != 0)
        return NoNamespace;
    char map[64];
    ::snprintf(map, sizeof map, "0 %u 1", unsigned(uid));
    writeFile("/proc/self/setgroups", "deny");
    if (!writeFile("/proc/self/uid_map", map))
        return NoNamespace;
    ::snprintf(map, sizeof map, "0 %u 1", unsigned(gid));
    if (!writeFile("/proc/self/gid_map", map)
        || !writeFile("/proc/sys/net/ipv4/ip_local_port_range", "50000 50001"))
        return NoNamespace;
    int held = -1;
    if (sharedSocket(kHeldPort, &held) != kHeldPort)
        return NoHeldSocket;
    bool landedOnHeld = false;
    for (int draw = 0; draw < kDraws; ++draw) {
        const int port = drawOne();
        if (port == kHeldPort)
            landedOnHeld = true;
        else if (port != kFreePort)
            return DrawFailed;
    }
    return landedOnHeld ? LandedOnHeld : NeverHeld;
}

int runInChild(int (*drawOne)())
{
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(drawsInANetworkOfTheirOwn(drawOne));
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

// What the SIP library's own "random" port is: a shared socket's draw.
int libraryDraw()
{
    int socket = -1;
    const int port = sharedSocket(0, &socket);
    ::close(socket);
    return port;
}

int unsharedDraw()
{
    // Taken by a shared socket at once, as the library takes it.
    int socket = -1;
    const int port = sharedSocket(UnsharedUdpPort::pick(), &socket);
    ::close(socket);
    return port;
}

} // namespace

void TestUnsharedUdpPort::drawnPortsAreNeverHeld_data()
{
    QTest::addColumn<void *>("draw");
    QTest::addColumn<int>("expected");
    // The fault the unshared port mends, shown by the kernel itself: of two
    // ports, a shared socket's draw lands on the held one about every other time.
    QTest::newRow("the library's own random port")
        << reinterpret_cast<void *>(&libraryDraw) << int(LandedOnHeld);
    QTest::newRow("the unshared port") << reinterpret_cast<void *>(&unsharedDraw) << int(NeverHeld);
}

void TestUnsharedUdpPort::drawnPortsAreNeverHeld()
{
    QFETCH(void *, draw);
    QFETCH(int, expected);
    const int outcome = runInChild(reinterpret_cast<int (*)()>(draw));
    QVERIFY2(outcome != NoNamespace,
             "no network namespace of the test's own could be made (unshare, id maps, port range)");
    QVERIFY2(outcome != NoHeldSocket, "the held port could not be bound");
    QVERIFY2(outcome != DrawFailed, "a draw gave no port of the range");
    QCOMPARE(outcome, expected);
}

void TestUnsharedUdpPort::aSetPortStays()
{
    QCOMPARE(UnsharedUdpPort::forSipSocket(5060), 5060);
    QCOMPARE(UnsharedUdpPort::forSipSocket(0), 0);
    const int drawn = UnsharedUdpPort::forSipSocket(-1);
    QVERIFY2(drawn > 0 && drawn < 65536, qPrintable(QString::number(drawn)));
}

QTEST_MAIN(TestUnsharedUdpPort)
#include "tst_unsharedudpport.moc"

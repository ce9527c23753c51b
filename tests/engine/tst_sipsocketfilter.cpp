/*
 * Checks SipSocketFilter's static calls on real loopback sockets. udpSocketsOnPort finds
 * descriptors by port; admitOnly and admitNothing attach the filter to a descriptor; identity
 * tells one socket from another. Every check reads the receiver through firstDatagram, which gives
 * an empty array after five seconds with nothing, so a missing marker fails the comparison rather
 * than hanging the test.
 */
#include "sipsocketfilter.h"

#include <QUdpSocket>
#include <QtTest>

// The kernel filter on a UDP socket of the process: only datagrams from the
// admitted addresses (from any of their ports) within the size bound are
// queued. Each check sends the datagram under test and then a marker from an
// admitted address: the first datagram read shows whether the one under test
// was queued, with no waiting for an absence.
class TestSipSocketFilter : public QObject
{
    Q_OBJECT
private slots:
    void findsTheSocketsOfAPort();
    void admitsOnlyAddressesWithinTheBound_data();
    void admitsOnlyAddressesWithinTheBound();
    void admitNothingQueuesNothing();
    void identityFollowsTheSocket();

private:
    static QByteArray firstDatagram(QUdpSocket &receiver);
};

QByteArray TestSipSocketFilter::firstDatagram(QUdpSocket &receiver)
{
    // Reads at once when a datagram is already queued; otherwise waits up to 5000 ms.
    if (!receiver.hasPendingDatagrams() && !receiver.waitForReadyRead(5000))
        return {};
    // The buffer is sized to the pending datagram, so it is read whole.
    QByteArray datagram(int(receiver.pendingDatagramSize()), '\0');
    receiver.readDatagram(datagram.data(), datagram.size());
    return datagram;
}

void TestSipSocketFilter::findsTheSocketsOfAPort()
{
    QUdpSocket receiver;
    QVERIFY(receiver.bind(QHostAddress::LocalHost, 0));
    QUdpSocket other;
    QVERIFY(other.bind(QHostAddress::LocalHost, 0));
    // The other socket is on a different port, so the receiver's descriptor is the only one
    // expected.
    const QList<int> found = SipSocketFilter::udpSocketsOnPort(receiver.localPort());
    QCOMPARE(found, QList<int> {int(receiver.socketDescriptor())});
}

void TestSipSocketFilter::admitsOnlyAddressesWithinTheBound_data()
{
    QTest::addColumn<QHostAddress>("bindAddress");
    QTest::addColumn<QHostAddress>("admitted");
    QTest::addColumn<QHostAddress>("senderAddress");
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("queued");

    // The SIP library binds one socket to every address of both families.
    const QHostAddress any(QHostAddress::Any);
    const QHostAddress v4(QHostAddress::LocalHost);
    const QHostAddress otherV4(QStringLiteral("127.0.0.2"));
    const QHostAddress v6(QHostAddress::LocalHostIPv6);
    // 512 is the bound passed to admitOnly below; 513 is the first size over it.
    QTest::newRow("admitted over IPv4") << any << v4 << v4 << 100 << true;
    QTest::newRow("admitted at the bound") << any << v4 << v4 << 512 << true;
    QTest::newRow("admitted beyond the bound") << any << v4 << v4 << 513 << false;
    QTest::newRow("stranger over IPv4") << any << v4 << otherV4 << 100 << false;
    QTest::newRow("admitted over IPv6") << any << v6 << v6 << 100 << true;
    QTest::newRow("stranger over IPv6") << any << v4 << v6 << 100 << false;
    QTest::newRow("IPv4-only socket, admitted") << v4 << v4 << v4 << 100 << true;
    QTest::newRow("IPv4-only socket, stranger") << v4 << v4 << otherV4 << 100 << false;
}

void TestSipSocketFilter::admitsOnlyAddressesWithinTheBound()
{
    QFETCH(QHostAddress, bindAddress);
    QFETCH(QHostAddress, admitted);
    QFETCH(QHostAddress, senderAddress);
    QFETCH(int, size);
    QFETCH(bool, queued);

    QUdpSocket receiver;
    QVERIFY(receiver.bind(bindAddress, 0));
    // The marker comes from one port of the admitted address, the datagram
    // under test from another port of its sender.
    QUdpSocket marker;
    // The marker's port differs from the sender's, which shows that any port of an admitted
    // address passes.
    QVERIFY(marker.bind(admitted, 0));
    QUdpSocket sender;
    QVERIFY(sender.bind(senderAddress, 0));
    QVERIFY(SipSocketFilter::admitOnly(int(receiver.socketDescriptor()), {admitted}, 512));

    const auto targetFor = [](const QHostAddress &from) {
        return from.protocol() == QAbstractSocket::IPv6Protocol ? QHostAddress(QHostAddress::LocalHostIPv6)
                                                                : QHostAddress(QHostAddress::LocalHost);
    };
    const QByteArray underTest(size, 'x');
    QCOMPARE(sender.writeDatagram(underTest, targetFor(senderAddress), receiver.localPort()), qint64(size));
    QCOMPARE(marker.writeDatagram("marker", targetFor(admitted), receiver.localPort()), qint64(6));
    // The datagram under test is sent before the marker, so if it was queued it is the one read
    // first.
    QCOMPARE(firstDatagram(receiver), queued ? underTest : QByteArray("marker"));
}

void TestSipSocketFilter::admitNothingQueuesNothing()
{
    QUdpSocket receiver;
    QVERIFY(receiver.bind(QHostAddress::LocalHost, 0));
    QUdpSocket peer;
    QVERIFY(peer.bind(QHostAddress::LocalHost, 0));
    QVERIFY(SipSocketFilter::admitNothing(int(receiver.socketDescriptor())));
    // Sent while nothing is admitted, so it must never reach the queue.
    peer.writeDatagram("closed", QHostAddress::LocalHost, receiver.localPort());
    QVERIFY(SipSocketFilter::admitOnly(int(receiver.socketDescriptor()),
                                       {QHostAddress(QHostAddress::LocalHost)}, 512));
    peer.writeDatagram("open", QHostAddress::LocalHost, receiver.localPort());
    // "open" comes first, which shows that "closed" was dropped rather than held back.
    QCOMPARE(firstDatagram(receiver), QByteArray("open"));
}

void TestSipSocketFilter::identityFollowsTheSocket()
{
    auto first = std::make_unique<QUdpSocket>();
    QVERIFY(first->bind(QHostAddress::LocalHost, 0));
    const int descriptor = int(first->socketDescriptor());
    const quint64 identity = SipSocketFilter::identity(descriptor);
    // Zero is no identity.
    QVERIFY(identity != 0);
    // Asking twice for the same open socket gives the same value.
    QCOMPARE(SipSocketFilter::identity(descriptor), identity);
    first.reset();
    QUdpSocket second;
    // The second socket may be given the same descriptor number as the first; its identity must
    // still differ.
    QVERIFY(second.bind(QHostAddress::LocalHost, 0));
    QVERIFY(SipSocketFilter::identity(int(second.socketDescriptor())) != identity);
}

QTEST_GUILESS_MAIN(TestSipSocketFilter)
#include "tst_sipsocketfilter.moc"

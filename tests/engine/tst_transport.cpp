/*
 * Checks Transport's text form, an array holding the UDP, TCP and TLS ports and then the
 * IPv6-disabled flag, in both directions, along with portsValid and how the setters treat bad
 * input. Text that is not an array of at least three numbers parses to the defaults. Otherwise
 * each element is read on its own: a negative port becomes -1, a port that is not a whole number
 * in range reads as 0, a flag that is not a boolean reads as false, and elements past the fourth
 * are ignored.
 */
#include "transport.h"

#include <QTest>

class TestTransport : public QObject
{
    Q_OBJECT

private slots:
    void parse_data();
    void parse();
    void textRoundTrip_data();
    void textRoundTrip();
    void portsValid_data();
    void portsValid();
    void unknownProtocolChangesNothing();
};

void TestTransport::parse_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<Transport>("expected");
    // Transport() is [0,0,0,false], as the round trip's default row shows.
    const Transport defaults;
    QTest::newRow("empty") << QString() << defaults;
    QTest::newRow("object") << QStringLiteral("{\"udp\":5060}") << defaults;
    QTest::newRow("two numbers") << QStringLiteral("[5060,5061]") << defaults;
    QTest::newRow("not json") << QStringLiteral("udp=5060") << defaults;
    // Any negative port stands for a random one and is stored as -1.
    QTest::newRow("negative becomes random")
        << QStringLiteral("[5060,-7,0]") << Transport(5060, -1, 0, false);
    QTest::newRow("extra elements ignored")
        << QStringLiteral("[5060,0,0,true,99]") << Transport(5060, 0, 0, true);
    QTest::newRow("quoted port") << QStringLiteral("[\"5060\",0,0]") << Transport(0, 0, 0, false);
    QTest::newRow("fraction") << QStringLiteral("[5060.5,0,0]") << Transport(0, 0, 0, false);
    QTest::newRow("too large") << QStringLiteral("[1e12,0,0]") << Transport(0, 0, 0, false);
    QTest::newRow("flag not boolean") << QStringLiteral("[1,2,3,1]") << Transport(1, 2, 3, false);
}

void TestTransport::parse()
{
    QFETCH(QString, text);
    QFETCH(Transport, expected);
    // Compared field by field, so a failure names the field that differs.
    const Transport parsed = Transport::fromString(text);
    QCOMPARE(parsed.port(Transport::UDP), expected.port(Transport::UDP));
    QCOMPARE(parsed.port(Transport::TCP), expected.port(Transport::TCP));
    QCOMPARE(parsed.port(Transport::TLS), expected.port(Transport::TLS));
    QCOMPARE(parsed.ipv6Disabled(), expected.ipv6Disabled());
}

void TestTransport::textRoundTrip_data()
{
    QTest::addColumn<Transport>("transport");
    QTest::addColumn<QString>("text");
    QTest::newRow("default") << Transport() << QStringLiteral("[0,0,0,false]");
    QTest::newRow("udp 5060 no ipv6") << Transport(5060, 0, 0, true) << QStringLiteral("[5060,0,0,true]");
    // The two-argument constructor sets one protocol's port and leaves the others at 0.
    QTest::newRow("random udp") << Transport(Transport::UDP, -1) << QStringLiteral("[-1,0,0,false]");
    QTest::newRow("all three") << Transport(5060, 5061, 5062, false)
                               << QStringLiteral("[5060,5061,5062,false]");
}

void TestTransport::textRoundTrip()
{
    QFETCH(Transport, transport);
    QFETCH(QString, text);
    QCOMPARE(transport.toString(), text);
    // Parsing the written text must give back an equal Transport.
    QCOMPARE(Transport::fromString(text), transport);
}

void TestTransport::portsValid_data()
{
    QTest::addColumn<Transport>("transport");
    QTest::addColumn<bool>("valid");
    // Valid once any port is non-zero; a random port (negative) counts.
    QTest::newRow("all off") << Transport(0, 0, 0, false) << false;
    QTest::newRow("random tcp") << Transport(0, -5, 0, false) << true;
    QTest::newRow("tls port") << Transport(0, 0, 5061, false) << true;
}

void TestTransport::portsValid()
{
    QFETCH(Transport, transport);
    QFETCH(bool, valid);
    QCOMPARE(transport.portsValid(), valid);
}

void TestTransport::unknownProtocolChangesNothing()
{
    Transport transport(5060, 0, 0, false);
    // Proto(3) lies past the three known protocols: setting it is ignored and reading it gives 0.
    transport.setPort(Transport::Proto(3), 7000);
    QCOMPARE(transport, Transport(5060, 0, 0, false));
    QCOMPARE(transport.port(Transport::Proto(3)), 0);
    // A negative port is kept as -1, the value that stands for random.
    transport.setPort(Transport::TLS, -20);
    QCOMPARE(transport.port(Transport::TLS), -1);
}

QTEST_GUILESS_MAIN(TestTransport)
#include "tst_transport.moc"

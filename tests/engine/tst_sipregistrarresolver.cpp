#include "sipregistrarresolver.h"

#include <QtTest>

#include <functional>

// The operator's hosts as the resolver finds them: a literal address as it
// is, a name by its own addresses and its SIP service records' targets. A
// look again keeps what is admitted until all its answers are in. The
// lookups answer when the test says so.
class TestSipRegistrarResolver : public QObject
{
    Q_OBJECT
private slots:
    void literalHostsStandForThemselves();
    void namesGrowTheListAsAnswersCome();
    void lookingAgainReplacesTheListOnceAllAnswered();
    void lookingAgainThatFindsNothingKeepsTheList();
    void aNewResolveDropsLateAnswers();
};

namespace {

using Addresses = SipRegistrarResolver::Addresses;

QHostAddress ip(const char *text)
{
    return QHostAddress(QLatin1String(text));
}

// Lookups held until answered: by name, the latest question waits for its answer.
struct HeldLookups
{
    QMap<QString, std::function<void(const QStringList &)>> services;
    QMap<QString, std::function<void(const Addresses &)>> addresses;

    SipRegistrarResolver::Lookups lookups()
    {
        SipRegistrarResolver::Lookups lookups;
        lookups.services = [this](const QString &name, QObject *,
                                  std::function<void(const QStringList &)> answer) {
            services.insert(name, std::move(answer));
        };
        lookups.addresses = [this](const QString &host, QObject *,
                                   std::function<void(const Addresses &)> answer) {
            addresses.insert(host, std::move(answer));
        };
        return lookups;
    }
    void answerServices(const QString &name, const QStringList &targets) { services.take(name)(targets); }
    void answerAddresses(const QString &host, const Addresses &found) { addresses.take(host)(found); }
    // The domain of the tests: one own address, one service target.
    void answerAll(const Addresses &own, const Addresses &target)
    {
        answerServices(QStringLiteral("_sip._udp.operator.test"), {QStringLiteral("sbc.operator.test")});
        answerServices(QStringLiteral("_sip._tcp.operator.test"), {});
        answerAddresses(QStringLiteral("operator.test"), own);
        answerAddresses(QStringLiteral("sbc.operator.test"), target);
    }
};

struct Published
{
    QList<Addresses> lists;
    SipRegistrarResolver::Callback callback()
    {
        return [this](const Addresses &addresses) {
            lists.append(addresses);
        };
    }
};

} // namespace

void TestSipRegistrarResolver::literalHostsStandForThemselves()
{
    Published published;
    HeldLookups held;
    SipRegistrarResolver resolver(published.callback());
    resolver.setLookups(held.lookups());
    resolver.resolve({QStringLiteral("192.0.2.10"), QStringLiteral("[2001:db8::5]")});
    QVERIFY(held.services.isEmpty() && held.addresses.isEmpty());
    QVERIFY(!resolver.resolving());
    QCOMPARE(published.lists, QList<Addresses>({{ip("192.0.2.10"), ip("2001:db8::5")}}));
}

void TestSipRegistrarResolver::namesGrowTheListAsAnswersCome()
{
    Published published;
    HeldLookups held;
    SipRegistrarResolver resolver(published.callback());
    resolver.setLookups(held.lookups());
    resolver.resolve({QStringLiteral("operator.test")});
    // Service records are asked whatever port the account names.
    QCOMPARE(
        held.services.keys(),
        QStringList({QStringLiteral("_sip._tcp.operator.test"), QStringLiteral("_sip._udp.operator.test")}));
    held.answerAddresses(QStringLiteral("operator.test"), {ip("192.0.2.1")});
    QCOMPARE(published.lists.last(), Addresses({ip("192.0.2.1")}));
    held.answerServices(QStringLiteral("_sip._udp.operator.test"), {QStringLiteral("sbc.operator.test")});
    held.answerServices(QStringLiteral("_sip._tcp.operator.test"), {});
    QVERIFY(resolver.resolving());
    held.answerAddresses(QStringLiteral("sbc.operator.test"), {ip("192.0.2.2"), ip("2001:db8::2")});
    QCOMPARE(published.lists.last(), Addresses({ip("192.0.2.1"), ip("192.0.2.2"), ip("2001:db8::2")}));
    QVERIFY(!resolver.resolving());
}

void TestSipRegistrarResolver::lookingAgainReplacesTheListOnceAllAnswered()
{
    Published published;
    HeldLookups held;
    SipRegistrarResolver resolver(published.callback());
    resolver.setLookups(held.lookups());
    resolver.resolve({QStringLiteral("operator.test")});
    held.answerAll({ip("192.0.2.1")}, {ip("192.0.2.2")});
    const qsizetype before = published.lists.size();

    resolver.refresh();
    held.answerAddresses(QStringLiteral("operator.test"), {ip("192.0.2.1")});
    held.answerServices(QStringLiteral("_sip._udp.operator.test"), {QStringLiteral("sbc.operator.test")});
    held.answerServices(QStringLiteral("_sip._tcp.operator.test"), {});
    // Half answered: the list is as it was.
    QCOMPARE(published.lists.size(), before);
    held.answerAddresses(QStringLiteral("sbc.operator.test"), {ip("192.0.2.3")});
    QCOMPARE(published.lists.size(), before + 1);
    QCOMPARE(published.lists.last(), Addresses({ip("192.0.2.1"), ip("192.0.2.3")}));
}

void TestSipRegistrarResolver::lookingAgainThatFindsNothingKeepsTheList()
{
    Published published;
    HeldLookups held;
    SipRegistrarResolver resolver(published.callback());
    resolver.setLookups(held.lookups());
    resolver.resolve({QStringLiteral("operator.test")});
    held.answerAll({ip("192.0.2.1")}, {ip("192.0.2.2")});
    const qsizetype before = published.lists.size();
    resolver.refresh();
    held.answerServices(QStringLiteral("_sip._udp.operator.test"), {});
    held.answerServices(QStringLiteral("_sip._tcp.operator.test"), {});
    held.answerAddresses(QStringLiteral("operator.test"), {});
    QVERIFY(!resolver.resolving());
    QCOMPARE(published.lists.size(), before);
}

void TestSipRegistrarResolver::aNewResolveDropsLateAnswers()
{
    Published published;
    HeldLookups held;
    SipRegistrarResolver resolver(published.callback());
    resolver.setLookups(held.lookups());
    resolver.resolve({QStringLiteral("operator.test")});
    const auto late = held.addresses.take(QStringLiteral("operator.test"));
    resolver.resolve({QStringLiteral("198.51.100.7")});
    late({ip("192.0.2.1")});
    QCOMPARE(published.lists, QList<Addresses>({{ip("198.51.100.7")}}));
}

QTEST_GUILESS_MAIN(TestSipRegistrarResolver)
#include "tst_sipregistrarresolver.moc"

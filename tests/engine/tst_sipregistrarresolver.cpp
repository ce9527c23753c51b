/*
 * Tests the resolver that turns the account's hosts into the address list it hands to its
 * callback. HeldLookups takes the place of the real lookups: it keeps each service and address
 * question by name until the test answers or fails it, so the order of answers is the test's own.
 * Published records every list the callback receives. ResolvedDomain starts from a first resolve
 * of operator.test that is fully answered, and the refresh() tests go on from there. setLookups
 * comes before resolve, because resolve puts its questions at once, as the keys checked right
 * after it show.
 */
#include "sipregistrarresolver.h"

#include <QtTest>

#include <functional>

// The operator's hosts as the resolver finds them: a literal address as it
// is, a name by its own addresses and its SIP service records' targets. A
// look again keeps what is admitted until all its answers are in, and a
// lookup that fails keeps its last answer. The lookups answer when the test
// says so.
class TestSipRegistrarResolver : public QObject
{
    Q_OBJECT
private slots:
    void literalHostsStandForThemselves();
    void namesGrowTheListAsAnswersCome();
    void lookingAgainReplacesTheListOnceAllAnswered();
    void lookingAgainThatFindsNothingKeepsTheList();
    void aNewResolveDropsLateAnswers();
    void aFailedLookupKeepsItsLastAnswer_data();
    void aFailedLookupKeepsItsLastAnswer();
    void anAnswerOfNoRecordsDropsThem();
    void systemResolverOutcomes_data();
    void systemResolverOutcomes();
};

namespace {

using Addresses = SipRegistrarResolver::Addresses;

QHostAddress ip(const char *text)
{
    // A text that does not parse gives a null QHostAddress, so every literal passed here must be a
    // valid address.
    return QHostAddress(QLatin1String(text));
}

// Lookups held until answered: by name, the latest question waits for its answer.
struct HeldLookups
{
    // Keyed by name, so a second question for the same name replaces the first one's callback.
    // QMap keeps its keys sorted, which is why the service keys compare as tcp before udp.
    QMap<QString, std::function<void(const SipRegistrarResolver::ServiceAnswer &)>> services;
    QMap<QString, std::function<void(const SipRegistrarResolver::AddressAnswer &)>> addresses;

    SipRegistrarResolver::Lookups lookups()
    {
        SipRegistrarResolver::Lookups lookups;
        // The context object is ignored; only the callback is kept, to be called when the test
        // decides.
        lookups.services = [this](const QString &name, QObject *,
                                  std::function<void(const SipRegistrarResolver::ServiceAnswer &)> answer) {
            // A pending question shows up as a key in the map until an answer or failure takes it
            // out.
            services.insert(name, std::move(answer));
        };
        lookups.addresses = [this](const QString &host, QObject *,
                                   std::function<void(const SipRegistrarResolver::AddressAnswer &)> answer) {
            addresses.insert(host, std::move(answer));
        };
        return lookups;
    }
    // take() removes the question, so the maps show what is still open. The name must be pending:
    // take() on an absent key gives an empty std::function, and calling that throws
    // std::bad_function_call. The QStringList converts to a ServiceAnswer here.
    void answerServices(const QString &name, const QStringList &targets) { services.take(name)(targets); }
    void answerAddresses(const QString &host, const Addresses &found) { addresses.take(host)(found); }
    void failServices(const QString &name)
    {
        // failure() is the answer that counts as a failed lookup, as opposed to an answer of no
        // records.
        services.take(name)(SipRegistrarResolver::ServiceAnswer::failure());
    }
    void failAddresses(const QString &host)
    {
        addresses.take(host)(SipRegistrarResolver::AddressAnswer::failure());
    }
    // The domain of the tests: one own address, one service target.
    void answerAll(const Addresses &own, const Addresses &target)
    {
        // Services come first: the udp answer names sbc.operator.test, and only then is there an
        // address question for it to answer below.
        answerServices(QStringLiteral("_sip._udp.operator.test"), {QStringLiteral("sbc.operator.test")});
        // The tcp service is asked too and is answered empty throughout these tests.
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
        // Captures this, so the Published must outlive the resolver that holds the callback.
        return [this](const Addresses &addresses) {
            lists.append(addresses);
        };
    }
};

// A resolver whose first look at the tests' domain is answered: the domain
// at 192.0.2.1, its service record's target at 192.0.2.2.
struct ResolvedDomain
{
    // Declared before the resolver, so it is built first and destroyed last; the resolver's
    // callback points into it.
    Published published;
    HeldLookups held;
    // Members are initialised in the order they are declared, so published and held already exist
    // here.
    SipRegistrarResolver resolver {published.callback()};

    ResolvedDomain()
    {
        // The lookups are set before the first resolve so that no question goes to the system's
        // resolver.
        resolver.setLookups(held.lookups());
        resolver.resolve({QStringLiteral("operator.test")});
        held.answerAll({ip("192.0.2.1")}, {ip("192.0.2.2")});
    }
};

} // namespace

void TestSipRegistrarResolver::literalHostsStandForThemselves()
{
    Published published;
    HeldLookups held;
    SipRegistrarResolver resolver(published.callback());
    resolver.setLookups(held.lookups());
    // The bracketed IPv6 literal comes out as the bare address 2001:db8::5.
    resolver.resolve({QStringLiteral("192.0.2.10"), QStringLiteral("[2001:db8::5]")});
    // Literals put no questions at all, so resolving ends within resolve() itself.
    QVERIFY(held.services.isEmpty() && held.addresses.isEmpty());
    QVERIFY(!resolver.resolving());
    // Exactly one list, published at once and in the order the hosts were given.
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
    // Answered before any service record: the list is published at once with just this address.
    held.answerAddresses(QStringLiteral("operator.test"), {ip("192.0.2.1")});
    QCOMPARE(published.lists.last(), Addresses({ip("192.0.2.1")}));
    held.answerServices(QStringLiteral("_sip._udp.operator.test"), {QStringLiteral("sbc.operator.test")});
    held.answerServices(QStringLiteral("_sip._tcp.operator.test"), {});
    // Still resolving: the udp answer has just opened an address question for sbc.operator.test.
    QVERIFY(resolver.resolving());
    held.answerAddresses(QStringLiteral("sbc.operator.test"), {ip("192.0.2.2"), ip("2001:db8::2")});
    // The domain's own addresses come first, then the target's, in the order each answer gave
    // them.
    QCOMPARE(published.lists.last(), Addresses({ip("192.0.2.1"), ip("192.0.2.2"), ip("2001:db8::2")}));
    QVERIFY(!resolver.resolving());
}

void TestSipRegistrarResolver::lookingAgainReplacesTheListOnceAllAnswered()
{
    ResolvedDomain fixture;
    auto &[published, held, resolver] = fixture;
    const qsizetype before = published.lists.size();

    // Refresh asks the same questions again for the hosts of the last resolve.
    resolver.refresh();
    held.answerAddresses(QStringLiteral("operator.test"), {ip("192.0.2.1")});
    held.answerServices(QStringLiteral("_sip._udp.operator.test"), {QStringLiteral("sbc.operator.test")});
    held.answerServices(QStringLiteral("_sip._tcp.operator.test"), {});
    // Half answered: the list is as it was.
    QCOMPARE(published.lists.size(), before);
    held.answerAddresses(QStringLiteral("sbc.operator.test"), {ip("192.0.2.3")});
    // One publication once the last open question is answered, not one per answer.
    QCOMPARE(published.lists.size(), before + 1);
    QCOMPARE(published.lists.last(), Addresses({ip("192.0.2.1"), ip("192.0.2.3")}));
}

void TestSipRegistrarResolver::lookingAgainThatFindsNothingKeepsTheList()
{
    ResolvedDomain fixture;
    auto &[published, held, resolver] = fixture;
    const qsizetype before = published.lists.size();
    resolver.refresh();
    held.answerServices(QStringLiteral("_sip._udp.operator.test"), {});
    held.answerServices(QStringLiteral("_sip._tcp.operator.test"), {});
    // No question for sbc.operator.test is opened, since the udp answer named no target; these
    // three answers end the refresh.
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
    // The pending callback is taken out and kept, so it can still be called after the new resolve.
    const auto late = held.addresses.take(QStringLiteral("operator.test"));
    resolver.resolve({QStringLiteral("198.51.100.7")});
    late(Addresses {ip("192.0.2.1")});
    QCOMPARE(published.lists, QList<Addresses>({{ip("198.51.100.7")}}));
}

void TestSipRegistrarResolver::aFailedLookupKeepsItsLastAnswer_data()
{
    QTest::addColumn<QString>("failing");
    QTest::addColumn<Addresses>("admitted");
    // The look again finds the domain at 192.0.2.9 and the border
    // controller at 192.0.2.8, but for the lookup that fails.
    QTest::newRow("the service records")
        << QStringLiteral("_sip._udp.operator.test") << Addresses({ip("192.0.2.9"), ip("192.0.2.8")});
    // The domain's failed lookup keeps its last answer, 192.0.2.1.
    QTest::newRow("the domain's addresses")
        << QStringLiteral("operator.test") << Addresses({ip("192.0.2.1"), ip("192.0.2.8")});
    // The target's failed lookup keeps its last answer, 192.0.2.2.
    QTest::newRow("the border controller's addresses")
        << QStringLiteral("sbc.operator.test") << Addresses({ip("192.0.2.9"), ip("192.0.2.2")});
}

void TestSipRegistrarResolver::aFailedLookupKeepsItsLastAnswer()
{
    QFETCH(QString, failing);
    QFETCH(Addresses, admitted);
    ResolvedDomain fixture;
    auto &[published, held, resolver] = fixture;
    // The starting point that every row's admitted list is measured against.
    QCOMPARE(published.lists.last(), Addresses({ip("192.0.2.1"), ip("192.0.2.2")}));

    resolver.refresh();
    const QString services = QStringLiteral("_sip._udp.operator.test");
    const QString domain = QStringLiteral("operator.test");
    const QString target = QStringLiteral("sbc.operator.test");
    // Only the udp service may fail; tcp is always answered empty.
    if (failing == services)
        held.failServices(services);
    else
        held.answerServices(services, {target});
    held.answerServices(QStringLiteral("_sip._tcp.operator.test"), {});
    if (failing == domain)
        held.failAddresses(domain);
    else
        held.answerAddresses(domain, {ip("192.0.2.9")});
    // The border controller named before is asked again even when the
    // service lookup failed.
    QVERIFY(held.addresses.contains(target));
    if (failing == target)
        held.failAddresses(target);
    else
        held.answerAddresses(target, {ip("192.0.2.8")});
    // A failure still counts as the lookup being done, so the refresh ends.
    QVERIFY(!resolver.resolving());
    QCOMPARE(published.lists.last(), admitted);
}

// An answer that the records are gone is no failure: what they named is no
// longer admitted.
void TestSipRegistrarResolver::anAnswerOfNoRecordsDropsThem()
{
    ResolvedDomain fixture;
    auto &[published, held, resolver] = fixture;

    resolver.refresh();
    held.answerServices(QStringLiteral("_sip._udp.operator.test"), {});
    held.answerServices(QStringLiteral("_sip._tcp.operator.test"), {});
    held.answerAddresses(QStringLiteral("operator.test"), {ip("192.0.2.1")});
    // The empty udp answer dropped the target, so no address question for it was opened.
    QVERIFY(held.addresses.isEmpty());
    QVERIFY(!resolver.resolving());
    QCOMPARE(published.lists.last(), Addresses({ip("192.0.2.1")}));

    // Nor is a failure after it brought back: the last answer was none.
    resolver.refresh();
    // The last service answer was none, so this failure keeps none, and no target comes back.
    held.failServices(QStringLiteral("_sip._udp.operator.test"));
    held.answerServices(QStringLiteral("_sip._tcp.operator.test"), {});
    held.answerAddresses(QStringLiteral("operator.test"), {ip("192.0.2.1")});
    // Again no question for sbc.operator.test.
    QVERIFY(held.addresses.isEmpty());
    QCOMPARE(published.lists.last(), Addresses({ip("192.0.2.1")}));
}

void TestSipRegistrarResolver::systemResolverOutcomes_data()
{
    QTest::addColumn<int>("dnsError");
    QTest::addColumn<int>("hostError");
    QTest::addColumn<bool>("failed");
    // Both kinds of "not found" count as answers of no records, so failed() is false for them; the
    // other rows are failures.
    QTest::newRow("records") << int(QDnsLookup::NoError) << int(QHostInfo::NoError) << false;
    QTest::newRow("no such name") << int(QDnsLookup::NotFoundError) << int(QHostInfo::HostNotFound) << false;
    QTest::newRow("server failure") << int(QDnsLookup::ServerFailureError) << int(QHostInfo::UnknownError)
                                    << true;
    QTest::newRow("timeout or no data")
        << int(QDnsLookup::InvalidReplyError) << int(QHostInfo::UnknownError) << true;
    QTest::newRow("refused") << int(QDnsLookup::ServerRefusedError) << int(QHostInfo::UnknownError) << true;
    QTest::newRow("no resolver") << int(QDnsLookup::ResolverError) << int(QHostInfo::UnknownError) << true;
}

// The system's lookups tell a failure from an answer of no records.
void TestSipRegistrarResolver::systemResolverOutcomes()
{
    QFETCH(int, dnsError);
    QFETCH(int, hostError);
    QFETCH(bool, failed);
    // failed() has one static overload for each error type, and both must agree for every row.
    QCOMPARE(SipRegistrarResolver::failed(QDnsLookup::Error(dnsError)), failed);
    QCOMPARE(SipRegistrarResolver::failed(QHostInfo::HostInfoError(hostError)), failed);
}

QTEST_GUILESS_MAIN(TestSipRegistrarResolver)
#include "tst_sipregistrarresolver.moc"

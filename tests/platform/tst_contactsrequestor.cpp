// The address-book queries: empty without an address book, passed through to
// the in-memory book otherwise.
#include "contactsrequestor.h"
#include "memoryaddressbook.h"

#include <QTest>

namespace {

// Builds a book entry with a single phone labelled mobile, so each test contact can be found by
// id, by either name or by that one number.
Platform::AddressBookEntry entry(const QString &id, const QString &first, const QString &last,
                                 const QString &number)
{
    Platform::AddressBookEntry contact;
    contact.id = id;
    contact.firstName = first;
    contact.lastName = last;
    contact.phones = {{number, QStringLiteral("mobile")}};
    return contact;
}

// Keeps the ids in the order the requestor returned them, so comparisons check order as well as
// membership.
QStringList idsOf(const Platform::ContactsConstSptr &contacts)
{
    QStringList ids;
    for (const Platform::ContactConstSptr &contact : contacts)
        ids.append(contact->id());
    return ids;
}

// Pulls contacts until next() gives null. The guard stops after 100, so an enumeration that never
// ends fails the comparison instead of hanging the test.
QStringList drain(Platform::ContactEnumerator &enumerator)
{
    QStringList ids;
    for (int guard = 0; guard < 100; ++guard) {
        const Platform::ContactConstSptr contact = enumerator.next();
        if (!contact)
            break;
        ids.append(contact->id());
    }
    return ids;
}

} // namespace

class tst_ContactsRequestor : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup();
    void withoutAnAddressBookEveryQueryIsEmpty_data();
    void withoutAnAddressBookEveryQueryIsEmpty();
    void queriesReachTheBookWithTheirFieldMask();
    void enumerationsWalkTheirResultSet();
    void entryAnswersAbsentTexts();
};

void tst_ContactsRequestor::cleanup()
{
    // Clearing the factory means a book installed by one test does not give the next test's
    // default-built requestor an implementation.
    Platform::setAddressBookFactory({});
}

// The rows vary both the text and the field mask, a null text among them, to show that no
// combination reaches a book when none is installed.
void tst_ContactsRequestor::withoutAnAddressBookEveryQueryIsEmpty_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<unsigned int>("fields");
    QTest::newRow("number, all fields") << QStringLiteral("+79161234567") << 255u;
    QTest::newRow("name, some fields") << QStringLiteral("Ann") << 23u;
    QTest::newRow("empty text") << QString() << 127u;
}

void tst_ContactsRequestor::withoutAnAddressBookEveryQueryIsEmpty()
{
    QFETCH(QString, text);
    QFETCH(unsigned int, fields);
    Platform::ContactsRequestor requestor;
    QVERIFY(!requestor.hasImplementation());
    QVERIFY(!requestor.requestContactById(text, fields));
    QVERIFY(!requestor.requestFirstContactByNumber(text, fields));
    QVERIFY(requestor.requestContactsByNumber(text, fields).isEmpty());
    QVERIFY(requestor.requestContactsByName(text, fields).isEmpty());
    QVERIFY(!requestor.enumerateByNumber(text, fields));
    QVERIFY(!requestor.enumerateByName(text, fields));
}

// The two numbers differ only in formatting, and the last names are Lee and Annan, so number and
// name queries can each match both entries.
void tst_ContactsRequestor::queriesReachTheBookWithTheirFieldMask()
{
    auto book = QSharedPointer<Platform::MemoryAddressBook>::create();
    book->insert(entry(QStringLiteral("a"), QStringLiteral("Ann"), QStringLiteral("Lee"),
                       QStringLiteral("+7 916 123-45-67")));
    book->insert(entry(QStringLiteral("b"), QStringLiteral("Bob"), QStringLiteral("Annan"),
                       QStringLiteral("79161234567")));
    Platform::setAddressBookFactory([book] { return book; });
    Platform::ContactsRequestor requestor;
    QVERIFY(requestor.hasImplementation());

    // The mask is checked right after each call, because lastFieldMask holds only the most recent
    // query's mask.
    QCOMPARE(requestor.requestContactById(QStringLiteral("b"), 255)->id(), QStringLiteral("b"));
    QCOMPARE(book->lastFieldMask(), 255u);
    QVERIFY(!requestor.requestContactById(QStringLiteral("c"), 255));
    // Both entries match this number once formatting is set aside; the first one answered is a,
    // the entry inserted first.
    QCOMPARE(requestor.requestFirstContactByNumber(QStringLiteral("79161234567"), 127)->id(),
             QStringLiteral("a"));
    QCOMPARE(book->lastFieldMask(), 127u);
    QCOMPARE(idsOf(requestor.requestContactsByNumber(QStringLiteral("+79161234567"), 255)),
             QStringList({QStringLiteral("a"), QStringLiteral("b")}));
    // 'ann' matches Ann's first name and Annan's last name whatever their case; adding 'lee'
    // narrows the result to a.
    QCOMPARE(idsOf(requestor.requestContactsByName(QStringLiteral("ann"), 23)),
             QStringList({QStringLiteral("a"), QStringLiteral("b")}));
    QCOMPARE(book->lastFieldMask(), 23u);
    QCOMPARE(idsOf(requestor.requestContactsByName(QStringLiteral("ann lee"), 23)),
             QStringList({QStringLiteral("a")}));
    // Each of the six calls above, the miss for id c included, counts as one query.
    QCOMPARE(book->queryCount(), 6);
}

void tst_ContactsRequestor::enumerationsWalkTheirResultSet()
{
    auto book = QSharedPointer<Platform::MemoryAddressBook>::create();
    book->insert(entry(QStringLiteral("a"), QStringLiteral("Ann"), QString(), QStringLiteral("111")));
    book->insert(entry(QStringLiteral("b"), QStringLiteral("Bob"), QString(), QStringLiteral("222")));
    // Built straight from the book's own implementation, so the factory takes no part.
    Platform::ContactsRequestor requestor(book->createRequestorImpl(), nullptr);

    // An empty name with every field enumerates all entries.
    std::unique_ptr<Platform::ContactEnumerator> all = requestor.enumerateByName(QString(), 255);
    QVERIFY(all);
    // A change made while enumerating leaves the running enumeration alone.
    book->insert(entry(QStringLiteral("c"), QStringLiteral("Cid"), QString(), QStringLiteral("333")));
    QCOMPARE(drain(*all), QStringList({QStringLiteral("a"), QStringLiteral("b")}));
    // Once exhausted, the enumerator keeps answering null.
    QVERIFY(!all->next());

    std::unique_ptr<Platform::ContactEnumerator> byNumber =
        requestor.enumerateByNumber(QStringLiteral("222"), 255);
    QCOMPARE(drain(*byNumber), QStringList({QStringLiteral("b")}));
}

void tst_ContactsRequestor::entryAnswersAbsentTexts()
{
    auto book = QSharedPointer<Platform::MemoryAddressBook>::create();
    Platform::AddressBookEntry full =
        entry(QStringLiteral("a"), QStringLiteral("Ann"), QString(), QStringLiteral("111"));
    full.emails = {QString(), QStringLiteral("ann@example.org")};
    // The thumbnail is what the contact answers as its second picture; with no other picture set,
    // the first stays absent.
    full.thumbnailPicture = QStringLiteral("dGh1bWI=");
    book->insert(full);
    Platform::ContactsRequestor requestor(book->createRequestorImpl(), nullptr);
    const Platform::ContactConstSptr contact = requestor.requestContactById(QStringLiteral("a"), 255);
    QVERIFY(contact);
    QCOMPARE(contact->firstName(), std::optional<QString>(QStringLiteral("Ann")));
    // An empty last name is answered as absent, not as an empty text.
    QVERIFY(!contact->lastName());
    QCOMPARE(contact->phonesCount(), 1);
    QCOMPARE(contact->phoneAt(0),
             Platform::AbstractContact::Phone(QStringLiteral("111"), QStringLiteral("mobile")));
    // The null email still keeps its slot: the count stays 2, and index 0 answers absent.
    QCOMPARE(contact->emailsCount(), 2);
    QVERIFY(!contact->emailAt(0));
    QCOMPARE(contact->emailAt(1), std::optional<QString>(QStringLiteral("ann@example.org")));
    QVERIFY(!contact->firstPicture());
    QCOMPARE(contact->secondPicture(), std::optional<QString>(QStringLiteral("dGh1bWI=")));
}

QTEST_GUILESS_MAIN(tst_ContactsRequestor)
#include "tst_contactsrequestor.moc"

// The address-book cache over the in-memory address book.
#include "contactbase.h"
#include "memoryaddressbook.h"
#include "platformcontactsstorage.h"

#include <QSignalSpy>
#include <QTest>

using Utility::PlatformContactsStorage;

namespace {
// The shared fixture entry: two phones written with spaces, brackets and dashes, an email list
// with an empty string between two addresses, and a thumbnail but no full picture, so the mapping
// test can check number normalisation, dropping of empty emails and the icon fallback.
Platform::AddressBookEntry ann()
{
    Platform::AddressBookEntry entry;
    entry.id = QStringLiteral("ab-1");
    entry.firstName = QStringLiteral("Ann");
    entry.lastName = QStringLiteral("Lee");
    entry.patronymic = QStringLiteral("M.");
    entry.company = QStringLiteral("Acme");
    entry.jobTitle = QStringLiteral("Buyer");
    entry.phones = {{QStringLiteral("+7 (916) 123-45-67"), QStringLiteral("mobile")},
                    {QStringLiteral("+7 495 765-43-21"), QStringLiteral("work")}};
    entry.emails = {QStringLiteral("ann@example.org"), QString(), QStringLiteral("lee@example.org")};
    entry.thumbnailPicture = QStringLiteral("aWNvbg==");
    return entry;
}

// Filler entry with id "p<n>"; with withNumber it gets one mobile number built from 1000 + n, so n
// = 5 gives "+79160001005", the number the enumeration test looks up. Without a number the entry
// has no phones at all, which the paged fetches skip.
Platform::AddressBookEntry person(int n, bool withNumber)
{
    Platform::AddressBookEntry entry;
    entry.id = u"p"_qs + QString::number(n);
    entry.firstName = u"Person"_qs;
    entry.lastName = QString::number(n);
    if (withNumber)
        entry.phones = {{u"+7916000"_qs + QString::number(1000 + n), u"mobile"_qs}};
    return entry;
}

// An entry as the address book hands it out.
Platform::ContactConstSptr asBookContact(const Platform::AddressBookEntry &entry)
{
    // A separate book per call, so the entry goes through the book's own conversion to a contact
    // without touching m_book or its query count.
    auto book = QSharedPointer<Platform::MemoryAddressBook>::create();
    book->insert(entry);
    return book->contactById(entry.id);
}

// Keeps the list's order, so comparing against a QStringList also checks the order in which
// contacts come back.
QStringList idsOf(const Model::Contacts::ContactConstPtrList_t &contacts)
{
    QStringList ids;
    for (const Model::Contacts::ContactConstPtr_t &contact : contacts)
        ids.append(contact->id());
    return ids;
}
} // namespace

// Qt Test runs init() before each test slot, so every test starts from a book holding only the
// ann() entry; the book's queryCount() and lastFieldMask() are what the tests read to see whether
// and how the storage asked it.
class tst_PlatformContactsStorage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void numberLookupsAskTheBookOnce_data();
    void numberLookupsAskTheBookOnce();
    void lookupWithoutCacheRefreshesIt();
    void onlyRegularIdentitiesAreTheBooks_data();
    void onlyRegularIdentitiesAreTheBooks();
    void resetDropsAnswersAndTellsUnlessSilent();
    void addressBookEntryBecomesARegularRecord();
    void rawQueriesCarryTheirFieldMasks();
    void numberWithoutContactIsFoundOnceAnEnumerationMeetsIt();
    void pagesHoldContactsWithNumbers();
    void fetchingAgainAnswersWhatWasLoaded();
    void silentResetOfEmptyCachesStillRestartsTheEnumeration();
    void withoutAnAddressBookEverythingIsEmpty();

private:
    QSharedPointer<Platform::MemoryAddressBook> m_book;
};

void tst_PlatformContactsStorage::init()
{
    // Inserting does not count as a query: the lookup tests expect a count of 1 after their first
    // question.
    m_book = QSharedPointer<Platform::MemoryAddressBook>::create();
    m_book->insert(ann());
}

// Each row looks a number up twice, the second time possibly in another writing; the "8" national
// prefix and the spaced form must land on the same cache entry as the "+7" form, whether found or
// not.
void tst_PlatformContactsStorage::numberLookupsAskTheBookOnce_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<bool>("found");
    QTest::newRow("found, same writing") << u"+79161234567"_qs << u"+79161234567"_qs << true;
    QTest::newRow("found, other writing") << u"+79161234567"_qs << u"89161234567"_qs << true;
    QTest::newRow("not found") << u"+79990000000"_qs << u"+79990000000"_qs << false;
    QTest::newRow("not found, other writing") << u"+79990000000"_qs << u"8 999 000-00-00"_qs << false;
}

void tst_PlatformContactsStorage::numberLookupsAskTheBookOnce()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(bool, found);
    PlatformContactsStorage storage(m_book, nullptr);
    const Model::Contacts::ContactConstPtr_t one = storage.getModelContactByNumber(first, true);
    const Model::Contacts::ContactConstPtr_t two = storage.getModelContactByNumber(second, true);
    QCOMPARE(bool(one), found);
    // Pointer comparison: the second answer is the very shared object of the first, or null both
    // times.
    QCOMPARE(two, one);
    // One query for two lookups: a miss is remembered just as a hit is.
    QCOMPARE(m_book->queryCount(), 1);
    if (found) // the number's answer fills the id cache too
        QCOMPARE(storage.getModelContactById(u"ab-1"_qs, true), one);
    QCOMPARE(m_book->queryCount(), 1);
}

// With useCache true a lookup returns the stored answer even after the book changed; with false it
// asks the book again and replaces the stored answer, which later cached lookups then return.
void tst_PlatformContactsStorage::lookupWithoutCacheRefreshesIt()
{
    PlatformContactsStorage storage(m_book, nullptr);
    const QString number = u"+79161234567"_qs;
    const Model::Contacts::ContactConstPtr_t before = storage.getModelContactByNumber(number, true);
    Platform::AddressBookEntry renamed = ann();
    renamed.firstName = u"Anna"_qs;
    // Same id, so the book's entry is replaced rather than a second one added.
    m_book->insert(renamed);
    QCOMPARE(storage.getModelContactByNumber(number, true), before);
    QCOMPARE(storage.getModelContactByNumber(number, false)->name(), u"Anna"_qs);
    QCOMPARE(storage.getModelContactByNumber(number, true)->name(), u"Anna"_qs);

    // A number first without contact is found once the book has it.
    QVERIFY(!storage.getModelContactByNumber(u"+79990000000"_qs, true));
    Platform::AddressBookEntry bob;
    bob.id = u"ab-2"_qs;
    bob.phones = {{u"+79990000000"_qs, QString()}};
    m_book->insert(bob);
    // The earlier miss is still remembered, so the new entry is not seen yet.
    QVERIFY(!storage.getModelContactByNumber(u"+79990000000"_qs, true));
    QVERIFY(storage.getModelContactByNumber(u"+79990000000"_qs, false));
    // The uncached lookup just before overwrote the remembered miss, so the cached lookup now
    // finds the entry.
    QVERIFY(storage.getModelContactByNumber(u"+79990000000"_qs, true));
}

// Only the Regular kind is served by the address book; for the other kinds the storage answers
// null without asking the book at all, as queryCount shows.
void tst_PlatformContactsStorage::onlyRegularIdentitiesAreTheBooks_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("asked");
    QTest::newRow("regular") << int(Model::Contacts::Kinds::Regular) << true;
    QTest::newRow("workplace") << int(Model::Contacts::Kinds::Workplace) << false;
    QTest::newRow("service") << int(Model::Contacts::Kinds::Service) << false;
    QTest::newRow("unknown") << int(Model::Contacts::Kinds::Unknown) << false;
}

void tst_PlatformContactsStorage::onlyRegularIdentitiesAreTheBooks()
{
    QFETCH(int, kind);
    QFETCH(bool, asked);
    PlatformContactsStorage storage(m_book, nullptr);
    const Model::Contacts::ContactConstPtr_t contact =
        storage.getModelContactByIdentity({quint8(kind), u"ab-1"_qs}, true);
    QCOMPARE(bool(contact), asked);
    QCOMPARE(m_book->queryCount(), asked ? 1 : 0);
}

// A reset drops cached hits and remembered misses alike; cacheReseted is emitted only by a
// non-silent reset that had something to drop.
void tst_PlatformContactsStorage::resetDropsAnswersAndTellsUnlessSilent()
{
    PlatformContactsStorage storage(m_book, nullptr);
    QSignalSpy reseted(&storage, &PlatformContactsStorage::cacheReseted);
    storage.resetCache(false);
    QCOMPARE(reseted.size(), 0); // nothing to drop

    // First query: a miss, which gets remembered.
    storage.getModelContactByNumber(u"+79990000000"_qs, true);
    storage.resetCache(true);
    QCOMPARE(reseted.size(), 0);
    storage.getModelContactByNumber(u"+79990000000"_qs, true);
    // The silent reset forgot the miss, so the repeated lookup was the second query.
    QCOMPARE(m_book->queryCount(), 2);

    storage.getModelContactById(u"ab-1"_qs, true);
    storage.resetCache(false);
    // The id cache now held ab-1, so the non-silent reset signals once.
    QCOMPARE(reseted.size(), 1);
    storage.getModelContactById(u"ab-1"_qs, true);
    // Queries three and four are the by-id lookups before and after the reset.
    QCOMPARE(m_book->queryCount(), 4);
}

// toModelContact is static and needs no storage instance; firstName, lastName and jobTitle become
// name, surname and position.
void tst_PlatformContactsStorage::addressBookEntryBecomesARegularRecord()
{
    const Model::Contacts::ContactConstPtr_t record =
        PlatformContactsStorage::toModelContact(asBookContact(ann()));
    QCOMPARE(record->kind(), Model::Contacts::Kinds::Regular);
    QCOMPARE(record->identity(),
             Model::Contacts::Identity(quint8(Model::Contacts::Kinds::Regular), u"ab-1"_qs));
    QCOMPARE(record->name(), u"Ann"_qs);
    QCOMPARE(record->surname(), u"Lee"_qs);
    QCOMPARE(record->patronymic(), u"M."_qs);
    QCOMPARE(record->company(), u"Acme"_qs);
    QCOMPARE(record->position(), u"Buyer"_qs);
    // Dialable, without "+".
    QCOMPARE(record->numbers(), QStringList({u"79161234567"_qs, u"74957654321"_qs}));
    // Labels stay with their numbers: the first phone's "mobile" label becomes its description.
    QCOMPARE(record->numbersContainer().first()->description(), u"mobile"_qs);
    // The empty address between the two is dropped.
    QCOMPARE(record->emailTexts(), QStringList({u"ann@example.org"_qs, u"lee@example.org"_qs}));
    // No full picture: the thumbnail.
    QCOMPARE(record->icon(), QByteArrayLiteral("aWNvbg=="));

    Platform::AddressBookEntry withPicture = ann();
    // When a full picture is set it wins over the thumbnail.
    withPicture.picture = u"ZnVsbA=="_qs;
    QCOMPARE(PlatformContactsStorage::toModelContact(asBookContact(withPicture))->icon(),
             QByteArrayLiteral("ZnVsbA=="));
    // A default entry has neither picture nor thumbnail, so the icon is empty.
    QVERIFY(PlatformContactsStorage::toModelContact(asBookContact(Platform::AddressBookEntry()))
                ->icon()
                .isEmpty());
    // A null book contact maps to a null record.
    QVERIFY(!PlatformContactsStorage::toModelContact({}));
}

// Each raw query hands the book a field mask: getContactByNumber passes the caller's, the other
// methods their own value, which the test pins by reading lastFieldMask() after every call.
void tst_PlatformContactsStorage::rawQueriesCarryTheirFieldMasks()
{
    PlatformContactsStorage storage(m_book, nullptr);
    const Platform::ContactConstSptr byNumber = storage.getContactByNumber(u"+79161234567"_qs, 7);
    QVERIFY(byNumber);
    QCOMPARE(byNumber->id(), u"ab-1"_qs);
    QCOMPARE(m_book->lastFieldMask(), 7u);
    QCOMPARE(storage.getContactById(u"ab-1"_qs)->id(), u"ab-1"_qs);
    QCOMPARE(m_book->lastFieldMask(), 255u);
    // Lowercase queries still match the capitalised first and last names of the ann() entry.
    QCOMPARE(storage.getContactsByName(u"ann"_qs).size(), 1);
    QCOMPARE(m_book->lastFieldMask(), 23u);
    QCOMPARE(idsOf(storage.getModelContactsByName(u"lee"_qs)), QStringList({u"ab-1"_qs}));
    QCOMPARE(m_book->lastFieldMask(), 127u);
    QVERIFY(storage.enumerateByNumber(u"+74957654321"_qs));
    QCOMPARE(m_book->lastFieldMask(), 255u);
    // A search with no match still yields an enumerator; its first nextContact() is null.
    const Platform::ContactEnumeratorPtr byName = storage.enumerateByName(u"zz"_qs);
    QVERIFY(byName);
    QVERIFY(!storage.nextContact(byName));
    // No cache on the raw queries.
    const int asked = m_book->queryCount();
    storage.getContactById(u"ab-1"_qs);
    // Each raw getContactById asks the book again.
    QCOMPARE(m_book->queryCount(), asked + 1);
}

// The number cache is filled from two sides: direct lookups, which also remember misses, and the
// paged enumeration, which records each contact it passes.
void tst_PlatformContactsStorage::numberWithoutContactIsFoundOnceAnEnumerationMeetsIt()
{
    PlatformContactsStorage storage(m_book, nullptr);
    const QString number = u"+79160001005"_qs;
    QVERIFY(!storage.getModelContactByNumber(number, true));
    // person(5, true) carries exactly this number.
    m_book->insert(person(5, true));
    // Remembered as having no contact: not asked again.
    const int asked = m_book->queryCount();
    QVERIFY(!storage.getModelContactByNumber(number, true));
    QCOMPARE(m_book->queryCount(), asked);

    // The enumeration follows the book's insertion order: ab-1 from init(), then p5.
    QCOMPARE(idsOf(storage.fetchContacts(20)), QStringList({u"ab-1"_qs, u"p5"_qs}));
    const int afterEnumeration = m_book->queryCount();
    // Written with the "8" prefix and answered from what the enumeration stored, by number and
    // then by id, without a new query.
    const Model::Contacts::ContactConstPtr_t found = storage.getModelContactByNumber(u"89160001005"_qs, true);
    QVERIFY(found);
    QCOMPARE(found->id(), u"p5"_qs);
    QCOMPARE(storage.getModelContactById(u"p5"_qs, true), found);
    QCOMPARE(m_book->queryCount(), afterEnumeration);
}

// Pages count only contacts that have numbers.
void tst_PlatformContactsStorage::pagesHoldContactsWithNumbers()
{
    // n % 3 == 0 holds for 15 of the 45 values (0, 3, ..., 42), so 30 get a number; with the ann()
    // entry 31 contacts qualify.
    for (int n = 0; n < 45; ++n)
        m_book->insert(person(n, n % 3 != 0));
    PlatformContactsStorage storage(m_book, nullptr);
    // ann, then 30 of the 45 with numbers.
    const Model::Contacts::ContactConstPtrList_t first = storage.fetchContacts(20);
    QCOMPARE(first.size(), 20);
    for (const Model::Contacts::ContactConstPtr_t &contact : first)
        QVERIFY(!contact->numbers().isEmpty());
    // 31 - 20 = 11 remain for the second page, then nothing.
    QCOMPARE(storage.fetchMoreContacts(20).size(), 11);
    QVERIFY(storage.fetchMoreContacts(20).isEmpty());

    // Even a silent reset restarts the enumeration from the beginning.
    storage.resetCache(true);
    QVERIFY(storage.fetchContacts(5).size() == 5);
    // A count of 0 returns all remaining contacts: 31 - 5 = 26.
    QCOMPARE(storage.fetchMoreContacts(0).size(), 26);
}

// fetchContacts on an enumeration already under way returns everything loaded so far instead of a
// new first page; only a reset starts it over.
void tst_PlatformContactsStorage::fetchingAgainAnswersWhatWasLoaded()
{
    // Six contacts in all with the ann() entry, each with a number.
    for (int n = 0; n < 5; ++n)
        m_book->insert(person(n, true));
    PlatformContactsStorage storage(m_book, nullptr);
    QSignalSpy reseted(&storage, &PlatformContactsStorage::cacheReseted);
    QCOMPARE(idsOf(storage.fetchContacts(2)), QStringList({u"ab-1"_qs, u"p0"_qs}));
    QCOMPARE(idsOf(storage.fetchMoreContacts(2)), QStringList({u"p1"_qs, u"p2"_qs}));
    // The four already loaded, in order, rather than two.
    QCOMPARE(idsOf(storage.fetchContacts(2)), QStringList({u"ab-1"_qs, u"p0"_qs, u"p1"_qs, u"p2"_qs}));

    storage.resetCache(false);
    // Loaded contacts count as something to drop, so the non-silent reset signals.
    QCOMPARE(reseted.size(), 1);
    QCOMPARE(idsOf(storage.fetchContacts(2)), QStringList({u"ab-1"_qs, u"p0"_qs}));
}

// Builds its own book instead of m_book, so no ann() entry is present.
void tst_PlatformContactsStorage::silentResetOfEmptyCachesStillRestartsTheEnumeration()
{
    Platform::AddressBookEntry noNumber = person(1, false);
    auto book = QSharedPointer<Platform::MemoryAddressBook>::create();
    book->insert(noNumber);
    PlatformContactsStorage storage(book, nullptr);
    QSignalSpy reseted(&storage, &PlatformContactsStorage::cacheReseted);
    // Nothing cached: the only contact has no number.
    QVERIFY(storage.fetchContacts(20).isEmpty());
    // Added after the enumeration has already run to its end.
    book->insert(person(2, true));
    QVERIFY(storage.fetchContacts(20).isEmpty()); // the running enumeration is answered
    storage.resetCache(false);
    // Nothing was cached, so no signal, yet the next fetch sees p2: restarting the enumeration
    // does not depend on there being something to drop.
    QCOMPARE(reseted.size(), 0);
    QCOMPARE(idsOf(storage.fetchContacts(20)), QStringList({u"p2"_qs}));
}

// Constructed with a null book, every query answers null or empty.
void tst_PlatformContactsStorage::withoutAnAddressBookEverythingIsEmpty()
{
    PlatformContactsStorage storage(nullptr);
    QVERIFY(!storage.getModelContactByNumber(u"+79161234567"_qs, true));
    QVERIFY(!storage.getModelContactById(u"ab-1"_qs, true));
    QVERIFY(storage.getModelContactsByName(u"ann"_qs).isEmpty());
    QVERIFY(!storage.enumerateByName(QString()));
    QVERIFY(storage.fetchContacts(20).isEmpty());
    QVERIFY(storage.fetchMoreContacts(20).isEmpty());
    // A null enumerator yields no contact.
    QVERIFY(!storage.nextContact({}));
}

// QTEST_GUILESS_MAIN runs the tests under a QCoreApplication, so no GUI is needed.
QTEST_GUILESS_MAIN(tst_PlatformContactsStorage)
#include "tst_platformcontactsstorage.moc"

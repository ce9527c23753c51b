// The address-book cache over the in-memory address book.
#include "addressbook.h"
#include "contactbase.h"
#include "platformcontactsstorage.h"

#include <QSignalSpy>
#include <QTest>

using Utility::PlatformContactsStorage;

namespace {
Platform::AbstractContact ann()
{
    Platform::AbstractContact entry;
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
} // namespace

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

private:
    QSharedPointer<Platform::MemoryAddressBook> m_book;
};

void tst_PlatformContactsStorage::init()
{
    m_book = QSharedPointer<Platform::MemoryAddressBook>::create();
    m_book->insert(ann());
}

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
    QCOMPARE(two, one);
    QCOMPARE(m_book->queryCount(), 1);
    if (found) // the number's answer fills the id cache too
        QCOMPARE(storage.getModelContactById(u"ab-1"_qs, true), one);
    QCOMPARE(m_book->queryCount(), 1);
}

void tst_PlatformContactsStorage::lookupWithoutCacheRefreshesIt()
{
    PlatformContactsStorage storage(m_book, nullptr);
    const QString number = u"+79161234567"_qs;
    const Model::Contacts::ContactConstPtr_t before = storage.getModelContactByNumber(number, true);
    Platform::AbstractContact renamed = ann();
    renamed.firstName = u"Anna"_qs;
    m_book->insert(renamed);
    QCOMPARE(storage.getModelContactByNumber(number, true), before);
    QCOMPARE(storage.getModelContactByNumber(number, false)->name(), u"Anna"_qs);
    QCOMPARE(storage.getModelContactByNumber(number, true)->name(), u"Anna"_qs);

    // A number first without contact is found once the book has it.
    QVERIFY(!storage.getModelContactByNumber(u"+79990000000"_qs, true));
    Platform::AbstractContact bob;
    bob.id = u"ab-2"_qs;
    bob.phones = {{u"+79990000000"_qs, QString()}};
    m_book->insert(bob);
    QVERIFY(!storage.getModelContactByNumber(u"+79990000000"_qs, true));
    QVERIFY(storage.getModelContactByNumber(u"+79990000000"_qs, false));
    QVERIFY(storage.getModelContactByNumber(u"+79990000000"_qs, true));
}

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

void tst_PlatformContactsStorage::resetDropsAnswersAndTellsUnlessSilent()
{
    PlatformContactsStorage storage(m_book, nullptr);
    QSignalSpy reseted(&storage, &PlatformContactsStorage::cacheReseted);
    storage.resetCache(false);
    QCOMPARE(reseted.size(), 0); // nothing to drop

    storage.getModelContactByNumber(u"+79990000000"_qs, true);
    storage.resetCache(true);
    QCOMPARE(reseted.size(), 0);
    storage.getModelContactByNumber(u"+79990000000"_qs, true);
    QCOMPARE(m_book->queryCount(), 2);

    storage.getModelContactById(u"ab-1"_qs, true);
    storage.resetCache(false);
    QCOMPARE(reseted.size(), 1);
    storage.getModelContactById(u"ab-1"_qs, true);
    QCOMPARE(m_book->queryCount(), 4);
}

void tst_PlatformContactsStorage::addressBookEntryBecomesARegularRecord()
{
    const Model::Contacts::ContactConstPtr_t record = PlatformContactsStorage::toModelContact(ann());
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
    QCOMPARE(record->numbersContainer().first()->description(), u"mobile"_qs);
    QCOMPARE(record->emailTexts(), QStringList({u"ann@example.org"_qs, u"lee@example.org"_qs}));
    // No full picture: the thumbnail.
    QCOMPARE(record->icon(), QByteArrayLiteral("aWNvbg=="));

    Platform::AbstractContact withPicture = ann();
    withPicture.picture = u"ZnVsbA=="_qs;
    QCOMPARE(PlatformContactsStorage::toModelContact(withPicture)->icon(), QByteArrayLiteral("ZnVsbA=="));
    QVERIFY(PlatformContactsStorage::toModelContact(Platform::AbstractContact())->icon().isEmpty());
}

QTEST_GUILESS_MAIN(tst_PlatformContactsStorage)
#include "tst_platformcontactsstorage.moc"

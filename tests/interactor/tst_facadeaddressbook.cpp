// The facade's contact lookups over the company list and the in-memory
// address book, and how its address-book cache follows the book and the
// contacts permission.
#include "../database/databasethreadtestsupport.h"
#include "memoryaddressbook.h"
#include "callevent.h"
#include "contactbase.h"
#include "contactfactory.h"
#include "contactschangedhook.h"
#include "contactsmodel_ref_union.h"
#include "databasethreadservice.h"
#include "interactor.h"
#include "permissions.h"
#include "permissionsimplbase.h"
#include "platformcontactsstorage.h"
#include "thumbscontainer.h"

#include <QSignalSpy>
#include <QTest>

using Model::Contacts::ContactPtr_t;
using Model::Contacts::Kinds;
using Platform::PermissionKind;
using Platform::PermissionState;

namespace {
// This number is also in the address book, as "Private colleague", and the company list must win.
// Ann's number is only in the book.
const QString kColleagueNumber = u"+74950001122"_qs;
const QString kAnnNumber = u"+79161234567"_qs;

// Builds a book entry with one phone whose second field is empty.
Platform::AddressBookEntry bookEntry(const QString &id, const QString &name, const QString &number)
{
    Platform::AddressBookEntry entry;
    entry.id = id;
    entry.firstName = name;
    entry.phones = {{number, QString()}};
    return entry;
}

ContactPtr_t listed(Kinds kind, const QString &id, const QString &name, const QString &number)
{
    ContactPtr_t contact = Model::Contacts::Factory::create(kind);
    contact->setId(id);
    contact->setName(name);
    contact->addNumber(PhoneNumber(number, QString(), QString(), 1));
    return contact;
}

// Contacts access undecided until the test answers.
class ContactsDecidedLater : public Platform::Private::PermissionsImplBase
{
public:
    // Contacts stay NotDetermined no matter what is asked. Every other kind is Granted.
    PermissionState kindState(PermissionKind kind) const override
    {
        return kind == PermissionKind::Contacts ? PermissionState::NotDetermined : PermissionState::Granted;
    }
    // Keeps the answer callback instead of calling it, so the test decides when and how to answer.
    // A later request replaces the stored callback.
    void requestKindState(PermissionKind, Answer answer) override { pending = std::move(answer); }
    Answer pending;
};
} // namespace

class tst_FacadeAddressBook : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();
    void lookups_data();
    void lookups();
    void historyEventLookups();
    void bookChangeDropsTheCacheAndThumbnails();
    void hookWaitsForContactsAccess();

private:
    void fillList(Interactor::Interactor &facade);
    // Replaced with a fresh book in init. The factory returns whatever m_book holds when it is
    // called, so each test's facade sees that test's book and its own queryCount starting from
    // zero.
    QSharedPointer<Platform::MemoryAddressBook> m_book;
};

void tst_FacadeAddressBook::initTestCase()
{
    // The lambda captures this, not the pointer, so it picks up the book that init sets for each
    // test.
    Platform::setAddressBookFactory([this] { return m_book; });
}

void tst_FacadeAddressBook::init()
{
    m_book = QSharedPointer<Platform::MemoryAddressBook>::create();
    m_book->insert(bookEntry(u"ab-1"_qs, u"Ann"_qs, kAnnNumber));
    // Also in the company list: the list answers first.
    m_book->insert(bookEntry(u"ab-2"_qs, u"Private colleague"_qs, kColleagueNumber));
}

void tst_FacadeAddressBook::cleanup()
{
    // Drops the undecided-permissions stub that hookWaitsForContactsAccess installs, so later
    // tests get the default permissions.
    Platform::Permissions::setImplFactory({});
}

// The contact list loads its service contacts from the database.
void tst_FacadeAddressBook::cleanupTestCase()
{
    Platform::setAddressBookFactory({});
    DatabaseThreadService::release();
}

void tst_FacadeAddressBook::fillList(Interactor::Interactor &facade)
{
    ContactsModel_ref_union &list = facade.contactsModel();
    QVERIFY(list.add(listed(Kinds::Workplace, u"11"_qs, u"Colleague"_qs, kColleagueNumber),
                     ContactsModel_ref::Workplaces));
    // A personal contact in the list under the book's ids: never what a
    // personal identity finds.
    QVERIFY(list.add(listed(Kinds::Regular, u"ab-1"_qs, u"Listed Ann"_qs, u"+70000000001"_qs),
                     ContactsModel_ref::Workplaces));
    // A personal contact with a personal id that only the list knows.
    QVERIFY(list.add(listed(Kinds::Regular, u"zz"_qs, u"Listed only"_qs, u"+70000000002"_qs),
                     ContactsModel_ref::Workplaces));
}

void tst_FacadeAddressBook::lookups_data()
{
    QTest::addColumn<bool>("byNumber");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("foundName");
    // How many times the lookup must have asked the address book.
    QTest::addColumn<int>("bookQueries");

    const int regular = int(Kinds::Regular);
    const int workplace = int(Kinds::Workplace);
    // A personal identity always goes to the book, even when the list holds the same id, so "zz"
    // is not found. A workplace identity never asks the book. A number asks the book only when the
    // list has no match.
    QTest::newRow("personal identity: the book's") << false << regular << u"ab-1"_qs << u"Ann"_qs << 1;
    QTest::newRow("personal identity only listed") << false << regular << u"zz"_qs << QString() << 1;
    QTest::newRow("workplace identity: the list's") << false << workplace << u"11"_qs << u"Colleague"_qs << 0;
    QTest::newRow("workplace identity unknown") << false << workplace << u"ab-1"_qs << QString() << 0;
    QTest::newRow("listed number: the list's") << true << 0 << kColleagueNumber << u"Colleague"_qs << 0;
    QTest::newRow("number only in the book") << true << 0 << kAnnNumber << u"Ann"_qs << 1;
    QTest::newRow("number nowhere") << true << 0 << u"+79990000000"_qs << QString() << 1;
}

void tst_FacadeAddressBook::lookups()
{
    QFETCH(bool, byNumber);
    QFETCH(int, kind);
    QFETCH(QString, key);
    QFETCH(QString, foundName);
    QFETCH(int, bookQueries);
    Interactor::Interactor facade;
    fillList(facade);
    const QSharedPointer<const Model::Contacts::Base> found = byNumber
        ? facade.contactByNumber(PhoneNumberString(key))
        : facade.contactByIdentity({quint8(kind), key});
    QCOMPARE(found ? found->name() : QString(), foundName);
    // The query count tells whether the book was consulted, not only what was found.
    QCOMPARE(m_book->queryCount(), bookQueries);
}

void tst_FacadeAddressBook::historyEventLookups()
{
    Interactor::Interactor facade;
    fillList(facade);
    const auto event = [](const QString &number) {
        return QSharedPointer<const HistoryEvent>(
            new CallEvent(1, QDateTime::currentDateTimeUtc(), PhoneNumberString(number), true,
                          CallEvent::Dialed, 0, QString(), QString(), nullptr));
    };
    // A null event and an event with an empty number find nothing, and neither one reaches the
    // book.
    QVERIFY(!facade.getContactByHistoryEvent(nullptr));
    QVERIFY(!facade.getContactByHistoryEvent(event(QString())));
    QCOMPARE(m_book->queryCount(), 0);
    // The colleague's number is answered from the list, and Ann's falls through to the book.
    QCOMPARE(facade.getContactByHistoryEvent(event(kColleagueNumber))->name(), u"Colleague"_qs);
    QCOMPARE(facade.getContactByHistoryEvent(event(kAnnNumber))->name(), u"Ann"_qs);
}

void tst_FacadeAddressBook::bookChangeDropsTheCacheAndThumbnails()
{
    Interactor::Interactor facade;
    Utility::PlatformContactsStorage &storage = facade.contactsStorage();
    // Repeated calls return the same storage object, so the cache filled below belongs to the
    // facade.
    QCOMPARE(&facade.contactsStorage(), &storage);
    auto *hook = facade.findChild<Platform::ContactsChangedHook *>();
    QVERIFY(hook);
    QVERIFY(hook->isStarted());
    QCOMPARE(facade.findChildren<Platform::ContactsChangedHook *>().size(), 1);

    // The first lookup queries the book (count 1) and fills the cache.
    QVERIFY(storage.getModelContactByNumber(kAnnNumber, true));
    const Model::Contacts::Identity someone {quint8(Kinds::Regular), u"ab-1"_qs};
    // A thumbnail for Ann's book identity, so the test can see that a book change drops it.
    ThumbsContainer::instance()->insertThumb(someone, QImage(4, 4, QImage::Format_ARGB32), "hash");
    QSignalSpy reseted(&storage, &Utility::PlatformContactsStorage::cacheReseted);
    // Emitting the hook's signal by hand stands for a change in the book. The cache is reset once,
    // the thumbnail goes, and the next lookup queries the book again (count 2).
    emit hook->contactsChanged();
    QCOMPARE(reseted.size(), 1);
    QVERIFY(!ThumbsContainer::instance()->thumbForIdPresented(someone));
    QVERIFY(storage.getModelContactByNumber(kAnnNumber, true));
    QCOMPARE(m_book->queryCount(), 2);
}

void tst_FacadeAddressBook::hookWaitsForContactsAccess()
{
    ContactsDecidedLater *platform = nullptr;
    // Records the stub that the facade creates, so the test can answer its stored request later.
    Platform::Permissions::setImplFactory([&platform] {
        auto impl = std::make_unique<ContactsDecidedLater>();
        platform = impl.get();
        return impl;
    });
    Interactor::Interactor facade;
    Utility::PlatformContactsStorage &storage = facade.contactsStorage();
    auto *hook = facade.findChild<Platform::ContactsChangedHook *>();
    QVERIFY(hook);
    // Contacts access is still undecided, so the hook waits instead of starting.
    QVERIFY(!hook->isStarted());
    QVERIFY(platform);

    QVERIFY(storage.getModelContactByNumber(kAnnNumber, true));
    QSignalSpy reseted(&storage, &Utility::PlatformContactsStorage::cacheReseted);
    // Taken now, so the test can later see that the wait's context object has gone from the
    // facade's children.
    const QObjectList waitingBefore = facade.children();

    // A refusal keeps the wait.
    facade.permissions().requestKindState(PermissionKind::Contacts);
    // A refusal leaves the hook unstarted and the cache as it was: still one book query.
    platform->pending(PermissionState::Refused);
    QVERIFY(!hook->isStarted());
    QCOMPARE(m_book->queryCount(), 1);

    // The grant starts the hook and drops the cache without a word.
    facade.permissions().requestKindState(PermissionKind::Contacts);
    platform->pending(PermissionState::Granted);
    QVERIFY(hook->isStarted());
    // No cacheReseted is emitted, yet the cache is gone: the next lookup queries the book again,
    // raising the count to 2.
    QCOMPARE(reseted.size(), 0);
    QVERIFY(storage.getModelContactByNumber(kAnnNumber, true));
    QCOMPARE(m_book->queryCount(), 2);

    // The wait is over: its context object goes, and a later answer changes nothing.
    QTRY_COMPARE(facade.children().size(), waitingBefore.size() - 1);
    // Calling the stored callback again after the wait ended neither starts anything nor drops the
    // cache: the count stays at 2, and the next lookup is answered from the cache.
    platform->pending(PermissionState::Granted);
    QCOMPARE(m_book->queryCount(), 2);
    QVERIFY(storage.getModelContactByNumber(kAnnNumber, true));
    QCOMPARE(m_book->queryCount(), 2);
}

QTEST_GUILESS_MAIN(tst_FacadeAddressBook)
#include "tst_facadeaddressbook.moc"

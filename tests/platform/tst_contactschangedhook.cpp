// The address-book change hook over the in-memory address book.
#include "addressbook.h"
#include "contactschangedhook.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>

namespace {
Platform::AbstractContact contact(const QString &id, const QString &number)
{
    Platform::AbstractContact entry;
    entry.id = id;
    entry.phones = {{number, QStringLiteral("mobile")}};
    return entry;
}

} // namespace

class tst_ContactsChangedHook : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup();
    void aBurstOfChangesIsAnnouncedOnce();
    void nothingIsAnnouncedBeforeStart();
    void theDesktopBookIsEmpty();
};

void tst_ContactsChangedHook::cleanup()
{
    Platform::setAddressBookFactory({});
}

void tst_ContactsChangedHook::aBurstOfChangesIsAnnouncedOnce()
{
    auto book = QSharedPointer<Platform::MemoryAddressBook>::create();
    Platform::setAddressBookFactory([book] { return book; });
    Platform::ContactsChangedHook hook;
    hook.start();
    hook.start();
    QSignalSpy changed(&hook, &Platform::ContactsChangedHook::contactsChanged);
    QElapsedTimer quiet;
    book->insert(contact(QStringLiteral("1"), QStringLiteral("+79161234567")));
    QTest::qWait(500);
    quiet.start();
    book->insert(contact(QStringLiteral("2"), QStringLiteral("+79161234568")));
    book->remove(QStringLiteral("1"));
    QVERIFY(changed.wait(Platform::ContactsChangedHook::kDebounceMs + 2000));
    // Coarse timers may fire up to 5 % early.
    QVERIFY(quiet.elapsed() >= Platform::ContactsChangedHook::kDebounceMs * 9 / 10);
    QTest::qWait(300);
    QCOMPARE(changed.size(), 1);
}

void tst_ContactsChangedHook::nothingIsAnnouncedBeforeStart()
{
    auto book = QSharedPointer<Platform::MemoryAddressBook>::create();
    Platform::setAddressBookFactory([book] { return book; });
    Platform::ContactsChangedHook hook;
    QSignalSpy changed(&hook, &Platform::ContactsChangedHook::contactsChanged);
    book->insert(contact(QStringLiteral("1"), QStringLiteral("+79161234567")));
    book->remove(QStringLiteral("unknown")); // removes nothing, says nothing
    QVERIFY(!hook.isStarted());
    QVERIFY(!changed.wait(Platform::ContactsChangedHook::kDebounceMs + 300));
}

void tst_ContactsChangedHook::theDesktopBookIsEmpty()
{
    const QSharedPointer<Platform::AddressBookBackend> book = Platform::createAddressBook();
    QVERIFY(qobject_cast<Platform::EmptyAddressBook *>(book.data()));
    QVERIFY(!book->contactByNumber(QStringLiteral("+79161234567"), 255));
    QVERIFY(!book->contactById(QStringLiteral("1"), 255));
}

QTEST_GUILESS_MAIN(tst_ContactsChangedHook)
#include "tst_contactschangedhook.moc"

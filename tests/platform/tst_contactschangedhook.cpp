// The address-book change hook: announced at once after a quiet period, the
// rest of a burst gathered into one more announcement once the book is quiet.
#include "contactschangedhook.h"
#include "memoryaddressbook.h"

#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include <memory>

namespace {

// A change source the test drives: it hands out the hook's callable, which
// outlives the hook so that late reports can be made.
struct DrivenSource
{
    std::function<void()> onChange;
    int starts = 0;
    int stops = 0;
};

class DrivenHookImpl : public Platform::ContactsChangedHookImpl
{
public:
    explicit DrivenHookImpl(std::shared_ptr<DrivenSource> source)
        : m_source(std::move(source))
    { }

    void start(std::function<void()> onChange) override
    {
        ++m_source->starts;
        m_source->onChange = std::move(onChange);
    }
    void stop() override { ++m_source->stops; }

private:
    std::shared_ptr<DrivenSource> m_source;
};

struct DrivenHook
{
    DrivenHook()
        : source(std::make_shared<DrivenSource>())
        , hook(new Platform::ContactsChangedHook(std::make_unique<DrivenHookImpl>(source), nullptr))
        , changed(hook.get(), &Platform::ContactsChangedHook::contactsChanged)
    {
        hook->start();
    }

    void change() const { source->onChange(); }

    std::shared_ptr<DrivenSource> source;
    std::unique_ptr<Platform::ContactsChangedHook> hook;
    QSignalSpy changed;
};

constexpr int kBeyondQuietMs = Platform::ContactsChangedHook::kDebounceMs + 2000;

} // namespace

class tst_ContactsChangedHook : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup();
    void withoutAnAddressBookNothingHappens();
    void firstChangeIsAnnouncedAtOnceAndTheBurstOnceMore();
    void changesThatKeepComingAreGathered();
    void aChangeAfterTheQuietPeriodIsAnnouncedAtOnce();
    void changeReportedOnAnotherThreadIsAnnouncedInTheHooksThread();
    void changeAfterTheHookIsGoneIsDropped();
    void startAndStopReachTheImplementation();
    void followsTheMemoryBook();
};

void tst_ContactsChangedHook::cleanup()
{
    Platform::setAddressBookFactory({});
}

void tst_ContactsChangedHook::withoutAnAddressBookNothingHappens()
{
    Platform::ContactsChangedHook hook;
    QVERIFY(!hook.hasImplementation());
    QSignalSpy changed(&hook, &Platform::ContactsChangedHook::contactsChanged);
    hook.start();
    hook.stop();
    hook.start();
    QVERIFY(!hook.isStarted());
    // A fixed wait: proves that a hook without implementation announces nothing.
    QTest::qWait(50);
    QCOMPARE(changed.count(), 0);
}

void tst_ContactsChangedHook::firstChangeIsAnnouncedAtOnceAndTheBurstOnceMore()
{
    DrivenHook driven;
    driven.change();
    QCOMPARE(driven.changed.count(), 1);
    driven.change();
    driven.change();
    QCOMPARE(driven.changed.count(), 1);
    // The last change of the burst is not lost.
    QTRY_COMPARE_WITH_TIMEOUT(driven.changed.count(), 2, kBeyondQuietMs);
    // A fixed wait: proves that no further announcement follows the burst's last.
    QTest::qWait(200);
    QCOMPARE(driven.changed.count(), 2);
}

void tst_ContactsChangedHook::changesThatKeepComingAreGathered()
{
    DrivenHook driven;
    driven.change();
    for (int n = 0; n < 3; ++n) {
        // A fixed pace: the changes come inside the quiet period; nothing is awaited.
        QTest::qWait(Platform::ContactsChangedHook::kDebounceMs * 2 / 3);
        driven.change();
        QCOMPARE(driven.changed.count(), 1);
    }
    QTRY_COMPARE_WITH_TIMEOUT(driven.changed.count(), 2, kBeyondQuietMs);
}

void tst_ContactsChangedHook::aChangeAfterTheQuietPeriodIsAnnouncedAtOnce()
{
    DrivenHook driven;
    driven.change();
    // A fixed wait: the quiet period passes, so that the next change is announced at once.
    QTest::qWait(Platform::ContactsChangedHook::kDebounceMs + 200);
    QCOMPARE(driven.changed.count(), 1);
    driven.change();
    QCOMPARE(driven.changed.count(), 2);
}

void tst_ContactsChangedHook::changeReportedOnAnotherThreadIsAnnouncedInTheHooksThread()
{
    DrivenHook driven;
    QThread *announcedIn = nullptr;
    connect(
        driven.hook.get(), &Platform::ContactsChangedHook::contactsChanged, this,
        [&announcedIn] { announcedIn = QThread::currentThread(); }, Qt::DirectConnection);
    std::unique_ptr<QThread> reporter(QThread::create([&driven] { driven.change(); }));
    reporter->start();
    QVERIFY(reporter->wait(5000));
    QTRY_COMPARE(driven.changed.count(), 1);
    QCOMPARE(announcedIn, QThread::currentThread());
}

void tst_ContactsChangedHook::changeAfterTheHookIsGoneIsDropped()
{
    DrivenHook driven;
    driven.hook.reset();
    driven.change();
    QCOMPARE(driven.source->starts, 1);
}

void tst_ContactsChangedHook::startAndStopReachTheImplementation()
{
    DrivenHook driven;
    QVERIFY(driven.hook->isStarted());
    driven.hook->stop();
    QVERIFY(!driven.hook->isStarted());
    driven.hook->start();
    QCOMPARE(driven.source->starts, 2);
    QCOMPARE(driven.source->stops, 1);
    // The debounce window spans a restart.
    driven.change();
    driven.hook->stop();
    driven.hook->start();
    driven.change();
    QCOMPARE(driven.changed.count(), 1);
}

void tst_ContactsChangedHook::followsTheMemoryBook()
{
    auto book = QSharedPointer<Platform::MemoryAddressBook>::create();
    Platform::setAddressBookFactory([book] { return book; });
    Platform::ContactsChangedHook hook;
    QVERIFY(hook.hasImplementation());
    QSignalSpy changed(&hook, &Platform::ContactsChangedHook::contactsChanged);
    Platform::AddressBookEntry entry;
    entry.id = QStringLiteral("1");
    book->insert(entry);
    // A fixed wait: proves that a hook not started announces nothing.
    QTest::qWait(50);
    QCOMPARE(changed.count(), 0); // not started

    hook.start();
    std::unique_ptr<QThread> writer(QThread::create([book, entry] { book->insert(entry); }));
    writer->start();
    QVERIFY(writer->wait(5000));
    QTRY_COMPARE(changed.count(), 1);
    hook.stop();
    book->remove(entry.id);
    // A fixed wait: proves that a stopped hook announces nothing.
    QTest::qWait(Platform::ContactsChangedHook::kDebounceMs + 300);
    QCOMPARE(changed.count(), 1);
}

QTEST_GUILESS_MAIN(tst_ContactsChangedHook)
#include "tst_contactschangedhook.moc"

// The address-book change hook: announced at once after a quiet period, the
// rest of a burst gathered into one more announcement once the book is quiet.
#include "contactschangedhook.h"
#include "manualtimer.h"
#include "memoryaddressbook.h"

#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <QTimer>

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

// A clock the test moves by hand.
struct ManualClock
{
    std::chrono::milliseconds now {100000};
    Platform::ContactsChangedHook::Clock clock()
    {
        return [this] {
            return now;
        };
    }
};

constexpr std::chrono::milliseconds kQuiet {Platform::ContactsChangedHook::kDebounceMs};

// The hook over a driven source, its time and its quiet period in the test's
// hands: nothing here waits for the clock.
struct DrivenHook
{
    DrivenHook()
        : source(std::make_shared<DrivenSource>())
        , hook(new Platform::ContactsChangedHook(std::make_unique<DrivenHookImpl>(source), nullptr))
        , changed(hook.get(), &Platform::ContactsChangedHook::contactsChanged)
    {
        hook->setClock(time.clock());
        hook->setTimer(quiet.timer());
        hook->start();
    }

    void change() const { source->onChange(); }

    ManualClock time;
    ManualTimer quiet;
    std::shared_ptr<DrivenSource> source;
    std::unique_ptr<Platform::ContactsChangedHook> hook;
    QSignalSpy changed;
};

// What is posted to this thread has been delivered.
void deliverPosted()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

} // namespace

class tst_ContactsChangedHook : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup();
    void withoutAnAddressBookNothingHappens();
    void firstChangeIsAnnouncedAtOnceAndTheBurstOnceMore();
    void quietPeriodDecidesBetweenAtOnceAndGathered_data();
    void quietPeriodDecidesBetweenAtOnceAndGathered();
    void changesThatKeepComingAreGathered();
    void earlierWaitEndingLateAnnouncesNothing();
    void productWaitsThreeSecondsOfAPreciseTimer();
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
    deliverPosted();
    QCOMPARE(changed.count(), 0);
    QVERIFY(hook.findChildren<QObject *>().isEmpty());
}

void tst_ContactsChangedHook::firstChangeIsAnnouncedAtOnceAndTheBurstOnceMore()
{
    DrivenHook driven;
    driven.change();
    QCOMPARE(driven.changed.count(), 1);
    QCOMPARE(driven.quiet.waiting(), 0);
    driven.change();
    driven.change();
    QCOMPARE(driven.changed.count(), 1);
    // Each change of the burst starts the quiet period again: one wait is left.
    QCOMPARE(driven.quiet.pauses(), QList<std::chrono::milliseconds>({kQuiet, kQuiet}));
    QCOMPARE(driven.quiet.waiting(), 1);
    // The last change of the burst is not lost.
    driven.time.now += kQuiet;
    QVERIFY(driven.quiet.runNext());
    QCOMPARE(driven.changed.count(), 2);
    // Nothing more waits to be announced.
    QCOMPARE(driven.quiet.waiting(), 0);
    deliverPosted();
    QCOMPARE(driven.changed.count(), 2);
}

void tst_ContactsChangedHook::quietPeriodDecidesBetweenAtOnceAndGathered_data()
{
    QTest::addColumn<int>("gapMs");
    QTest::addColumn<int>("announcedAtOnce");
    QTest::newRow("within the period") << 1000 << 1;
    QTest::newRow("a moment before its end") << Platform::ContactsChangedHook::kDebounceMs - 1 << 1;
    QTest::newRow("at its end") << Platform::ContactsChangedHook::kDebounceMs << 2;
    QTest::newRow("long after") << 60000 << 2;
}

// Whether a change is announced at once depends on the time since the last
// change alone.
void tst_ContactsChangedHook::quietPeriodDecidesBetweenAtOnceAndGathered()
{
    QFETCH(int, gapMs);
    QFETCH(int, announcedAtOnce);
    DrivenHook driven;
    driven.change();
    driven.time.now += std::chrono::milliseconds(gapMs);
    driven.change();
    QCOMPARE(driven.changed.count(), announcedAtOnce);
    // A gathered change waits for the quiet period; one announced leaves nothing waiting.
    QCOMPARE(driven.quiet.waiting(), announcedAtOnce == 1 ? 1 : 0);
}

void tst_ContactsChangedHook::changesThatKeepComingAreGathered()
{
    DrivenHook driven;
    driven.change();
    // Each change comes within the quiet period of the one before, though the
    // burst lasts far longer than the period.
    for (int n = 0; n < 5; ++n) {
        driven.time.now += kQuiet * 2 / 3;
        driven.change();
        QCOMPARE(driven.changed.count(), 1);
    }
    // Only the last change's wait is still running; the earlier ones end nothing.
    QCOMPARE(driven.quiet.waiting(), 1);
    driven.time.now += kQuiet;
    while (driven.quiet.runNext()) { }
    QCOMPARE(driven.changed.count(), 2);
}

// Each change of a burst lets the wait of the change before go. Should that
// wait end before it is deleted, it ends nothing: the burst is announced once,
// when the book has been quiet since its last change.
void tst_ContactsChangedHook::earlierWaitEndingLateAnnouncesNothing()
{
    DrivenHook driven;
    driven.change();
    driven.change();
    driven.change();
    QCOMPARE(driven.changed.count(), 1);
    QVERIFY(driven.quiet.runNextBeforeDeletions());
    QCOMPARE(driven.changed.count(), 1);
    // The last change's wait is still the one that counts.
    QCOMPARE(driven.quiet.waiting(), 1);
    driven.time.now += kQuiet;
    QVERIFY(driven.quiet.runNext());
    QCOMPARE(driven.changed.count(), 2);
    QCOMPARE(driven.quiet.waiting(), 0);
}

// The product's own clock and timer: the one case that keeps them, and it
// does not wait for them.
void tst_ContactsChangedHook::productWaitsThreeSecondsOfAPreciseTimer()
{
    auto source = std::make_shared<DrivenSource>();
    Platform::ContactsChangedHook hook(std::make_unique<DrivenHookImpl>(source), nullptr);
    QSignalSpy changed(&hook, &Platform::ContactsChangedHook::contactsChanged);
    hook.start();
    source->onChange();
    source->onChange();
    QCOMPARE(changed.count(), 1);
    const QList<QTimer *> timers = hook.findChildren<QTimer *>();
    QCOMPARE(timers.size(), 1);
    QCOMPARE(timers.first()->interval(), 3000);
    QVERIFY(timers.first()->isSingleShot());
    QVERIFY(timers.first()->isActive());
    QCOMPARE(timers.first()->timerType(), Qt::PreciseTimer);
    // The quiet period ends: the burst is announced once more.
    QVERIFY(QMetaObject::invokeMethod(timers.first(), "timeout", Qt::DirectConnection));
    QCOMPARE(changed.count(), 2);
    QTRY_VERIFY(hook.findChildren<QTimer *>().isEmpty());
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

// The platform may report after the hook has gone, even while the hook was
// gathering a burst: nothing of the hook is touched then (an address
// sanitizer turns any touch into a failure), and the burst's wait went with it.
void tst_ContactsChangedHook::changeAfterTheHookIsGoneIsDropped()
{
    DrivenHook driven;
    driven.change();
    driven.change();
    QCOMPARE(driven.quiet.waiting(), 1);
    driven.hook.reset();
    QCOMPARE(driven.quiet.waiting(), 0);
    QVERIFY(!driven.quiet.runNext());

    driven.change();
    std::unique_ptr<QThread> reporter(QThread::create([&driven] { driven.change(); }));
    reporter->start();
    QVERIFY(reporter->wait(5000));
    deliverPosted();
    QVERIFY(!driven.quiet.runNext());
    QCOMPARE(driven.quiet.pauses().size(), 1);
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
    ManualTimer quiet;
    hook.setTimer(quiet.timer());
    QSignalSpy changed(&hook, &Platform::ContactsChangedHook::contactsChanged);
    Platform::AddressBookEntry entry;
    entry.id = QStringLiteral("1");
    // Changed in this thread: a hook that listened would hear it at once.
    book->insert(entry);
    deliverPosted();
    QCOMPARE(changed.count(), 0); // not started

    hook.start();
    std::unique_ptr<QThread> writer(QThread::create([book, entry] { book->insert(entry); }));
    writer->start();
    QVERIFY(writer->wait(5000));
    QTRY_COMPARE(changed.count(), 1);
    hook.stop();
    book->remove(entry.id);
    deliverPosted();
    QCOMPARE(changed.count(), 1);
    QCOMPARE(quiet.waiting(), 0);
}

QTEST_GUILESS_MAIN(tst_ContactsChangedHook)
#include "tst_contactschangedhook.moc"

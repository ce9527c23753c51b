/*
 * Checks that FreedMemoryReturn gives freed heap pages back to the system after a burst, and that
 * several schedules made close together share one return. The first test leaves many freed blocks
 * on a worker thread's heap and reads resident memory from /proc before and after the return. The
 * second test swaps the real pause for a ManualTimer, then counts the pauses, the waits still
 * running and the returned signals by hand.
 */
#include "freedmemoryreturn.h"
#include "manualtimer.h"

#include <QFile>
#include <QSignalSpy>
#include <QTest>

#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

using namespace std::chrono_literals;

namespace {

// The second field of /proc/self/statm is resident pages; multiplying by 4096 takes 4 KiB pages,
// so 25600 pages give 100 MiB. The result is -1 when the file cannot be opened or has too few
// fields.
double residentMiB()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields.at(1).toDouble() * 4096 / (1024 * 1024) : -1;
}

// What a call's thread leaves: many small blocks freed behind one that stays,
// so the allocator cannot give the space back by itself.
void *leaveFreedBlocksBehind(int mebibytes)
{
    // With 64 MiB this makes 64*1024*1024 / 32768 = 2048 blocks, each filled so that its pages are
    // really resident.
    constexpr size_t kBlock = 32 * 1024;
    void *kept = nullptr;
    std::thread worker([&] {
        std::vector<char *> blocks;
        for (size_t i = 0; i < mebibytes * 1024 * 1024 / kBlock; ++i) {
            auto *block = static_cast<char *>(std::malloc(kBlock));
            std::memset(block, 1, kBlock);
            blocks.push_back(block);
        }
        // Allocated after every block and handed back to the caller, so it is still held while the
        // blocks are freed; the caller frees it only after measuring.
        kept = std::malloc(kBlock);
        for (char *block : blocks)
            std::free(block);
    });
    // Joining before returning makes sure kept has been set and all frees have happened.
    worker.join();
    return kept;
}

} // namespace

class tst_FreedMemoryReturn : public QObject
{
    Q_OBJECT

private slots:
    void freedPagesGoBackAfterTheBurst();
    void burstsCloseTogetherShareOneReturn();
};

void tst_FreedMemoryReturn::freedPagesGoBackAfterTheBurst()
{
#if !defined(__GLIBC__)
    QSKIP("only glibc's allocator keeps freed pages this way");
#elif defined(__SANITIZE_ADDRESS__)
    QSKIP("AddressSanitizer replaces glibc's allocator: freed blocks wait in its quarantine, and "
          "malloc_trim() cannot give back what glibc does not hold");
#endif
    void *kept = leaveFreedBlocksBehind(64);
    // Measured after the blocks are freed but before any return, so the drop that follows is what
    // the return gave back.
    const double held = residentMiB();
    // A 10 ms pause keeps the real timer short; the wait below allows up to five seconds for
    // returned.
    FreedMemoryReturn memory(10ms);
    QSignalSpy returned(&memory, &FreedMemoryReturn::returned);
    memory.schedule();
    QVERIFY(returned.wait(5000));
    const double after = residentMiB();
    std::free(kept);
    // Of the 64 MiB freed, at least 48 must have left resident memory; the message shows both
    // readings when it fails.
    QVERIFY2(held - after > 48, qPrintable(QStringLiteral("%1 MiB before, %2 after").arg(held).arg(after)));
}

void tst_FreedMemoryReturn::burstsCloseTogetherShareOneReturn()
{
    FreedMemoryReturn memory(200ms);
    ManualTimer pause;
    memory.setPause(pause.timer());
    QSignalSpy returned(&memory, &FreedMemoryReturn::returned);
    // Each schedule starts a fresh 200 ms pause, which makes three pauses in all.
    for (int burst = 0; burst < 3; ++burst)
        memory.schedule();
    QVERIFY(memory.isScheduled());
    QCOMPARE(pause.pauses(), QList<std::chrono::milliseconds>(3, 200ms));
    // Only the last burst's pause still runs.
    QCOMPARE(pause.waiting(), 1);
    // Ending that one pause emits returned once and clears the scheduled flag.
    QVERIFY(pause.runNext());
    QCOMPARE(returned.count(), 1);
    QVERIFY(!memory.isScheduled());
    // The earlier pauses are gone, so nothing is left to run and no second return follows.
    QVERIFY(!pause.runNext());
    QCOMPARE(returned.count(), 1);

    // A burst after the return schedules another.
    memory.schedule();
    // The new schedule's own pause ends in the second return.
    QVERIFY(pause.runNext());
    QCOMPARE(returned.count(), 2);
}

QTEST_GUILESS_MAIN(tst_FreedMemoryReturn)
#include "tst_freedmemoryreturn.moc"

#pragma once

#include <QList>
#include <QString>

#include <cstdint>

// What this process costs, read from /proc and getrusage.
namespace ProcessFigures {

// Resident memory now, in MiB.
double residentMiB();
// What the C library's allocator has handed out and not had back, in MiB: a
// leak grows it, a fragmented heap grows the resident memory alone.
double allocatedMiB();
// Whether a shared library whose file name starts with `name` is mapped into
// this process.
bool mapsLibrary(const QString &name);
// CPU time of every thread so far (user and system), in seconds.
double cpuSeconds();
// The machine's load average over the last minute, as /proc/loadavg gives it:
// other work on the machine changes every figure taken meanwhile.
QString loadAverage();
// The steady clock in nanoseconds; the same clock in every process of the
// machine, so a parent's and a child's readings compare.
std::int64_t steadyNanoseconds();

// One thread's count of wake-ups (context switches) and CPU time.
struct ThreadSample
{
    int tid = 0;
    QString name;
    std::int64_t switches = 0;
    double cpuSeconds = 0;
};
QList<ThreadSample> threads();

// What each thread did between two samples, the busiest first: "name (tid):
// n wake-ups/s, cpu ms".
QList<QString> threadActivity(const QList<ThreadSample> &before, const QList<ThreadSample> &after,
                              double seconds);

} // namespace ProcessFigures

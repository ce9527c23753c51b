/*
 * Reads figures about the running process from Linux /proc files, getrusage, mallinfo2 and the
 * monotonic clock. Per-thread samples come from /proc/self/task; threadActivity compares two such
 * lists and turns the difference into wake-ups per second and milliseconds of CPU. A file that
 * cannot be read gives an empty array, which the parsers turn into zero or an empty string. No
 * state is kept between calls.
 */
#include "processfigures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <ctime>

#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

namespace ProcessFigures {

namespace {

QByteArray readProc(const QString &path)
{
    QFile file(path);
    // An unreadable file gives an empty array, so callers only need to handle empty input.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A field of a /proc "status" file, as a number ("VmRSS:  1234 kB" gives 1234).
std::int64_t statusField(const QByteArray &status, const QByteArray &name)
{
    for (const QByteArray &line : status.split('\n')) {
        // The colon after the name is required, so a name that is only the start of a longer field
        // name does not match it. Without any match the result is 0.
        if (line.startsWith(name + ':'))
            return line.mid(name.size() + 1).trimmed().split(' ').value(0).toLongLong();
    }
    return 0;
}

// utime and stime of a /proc "stat" line, in seconds; the fields after the
// name, which may hold blanks and brackets itself.
double statCpuSeconds(const QByteArray &stat)
{
    // The last ')' is used because the thread name inside the brackets may hold ')' itself; the +2
    // skips the ")" and the blank after it.
    const QList<QByteArray> fields = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
    // Fields 14 and 15 of the line are the 12th and 13th after the name.
    const double ticks = fields.value(11).toDouble() + fields.value(12).toDouble();
    // Ticks are divided by the clock rate; for example, 250 ticks at 100 per second give 2.5 s.
    return ticks / double(sysconf(_SC_CLK_TCK));
}

} // namespace

double residentMiB()
{
    // VmRSS is in kB, so 204800 kB gives 200.0 MiB; a missing field gives 0.
    return double(statusField(readProc(QStringLiteral("/proc/self/status")), "VmRSS")) / 1024.0;
}

double allocatedMiB()
{
    const struct mallinfo2 info = mallinfo2();
    // Bytes in use from ordinary heap blocks plus bytes in blocks mapped on their own.
    return double(info.uordblks + info.hblkhd) / (1024.0 * 1024.0);
}

bool mapsLibrary(const QString &name)
{
    const QList<QByteArray> lines = readProc(QStringLiteral("/proc/self/maps")).split('\n');
    for (const QByteArray &line : lines) {
        // The path of a mapping starts at its first '/'; lines without a path, such as anonymous
        // memory, are skipped.
        const qsizetype path = line.indexOf('/');
        // Only the file name is compared, as a prefix, so a versioned file such as "libX.so.6"
        // matches "libX".
        if (path >= 0 && QFileInfo(QString::fromUtf8(line.mid(path))).fileName().startsWith(name))
            return true;
    }
    return false;
}

double cpuSeconds()
{
    rusage usage {};
    // RUSAGE_SELF sums every thread of the process, including those that have already ended.
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval &time) {
        return double(time.tv_sec) + double(time.tv_usec) / 1e6;
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

QString loadAverage()
{
    // The first field of /proc/loadavg is the one-minute average; an unreadable file gives an
    // empty string.
    return QString::fromLatin1(readProc(QStringLiteral("/proc/loadavg")).split(' ').value(0));
}

std::int64_t steadyNanoseconds()
{
    timespec now {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    // Whole seconds are scaled to nanoseconds in 64 bits before the fraction is added.
    return std::int64_t(now.tv_sec) * 1000000000 + now.tv_nsec;
}

QList<ThreadSample> threads()
{
    QList<ThreadSample> samples;
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString &tid : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString base = tasks.filePath(tid);
        const QByteArray status = readProc(base + QStringLiteral("/status"));
        // A thread can end between the directory listing and this read; an empty status skips it.
        if (status.isEmpty())
            continue;
        ThreadSample sample;
        sample.tid = tid.toInt();
        sample.name = QString::fromUtf8(readProc(base + QStringLiteral("/comm")).trimmed());
        // Voluntary and forced switches together count as wake-ups.
        sample.switches = statusField(status, "voluntary_ctxt_switches")
            + statusField(status, "nonvoluntary_ctxt_switches");
        sample.cpuSeconds = statCpuSeconds(readProc(base + QStringLiteral("/stat")));
        samples.append(sample);
    }
    return samples;
}

QList<QString> threadActivity(const QList<ThreadSample> &before, const QList<ThreadSample> &after,
                              double seconds)
{
    struct Row
    {
        ThreadSample sample;
        double wakeups;
        double cpuMs;
    };
    QList<Row> rows;
    for (const ThreadSample &now : after) {
        // Threads are matched by tid; a thread new since before counts from zero, and one that has
        // ended since is left out.
        const auto earlier = std::find_if(before.begin(), before.end(),
                                          [&now](const ThreadSample &then) { return then.tid == now.tid; });
        const std::int64_t switches = now.switches - (earlier != before.end() ? earlier->switches : 0);
        const double cpu = now.cpuSeconds - (earlier != before.end() ? earlier->cpuSeconds : 0);
        // Threads that neither switched nor used CPU are dropped. Example: 600 switches over 60 s
        // give 10.0 wake-ups/s.
        if (switches > 0 || cpu > 0)
            rows.append({now, double(switches) / seconds, cpu * 1000});
    }
    // Highest wake-up rate first.
    std::sort(rows.begin(), rows.end(), [](const Row &a, const Row &b) { return a.wakeups > b.wakeups; });
    QList<QString> lines;
    for (const Row &row : rows)
        lines.append(QStringLiteral("%1 (%2): %3 wake-ups/s, %4 ms of CPU")
                         .arg(row.sample.name)
                         .arg(row.sample.tid)
                         .arg(row.wakeups, 0, 'f', 1)
                         .arg(row.cpuMs, 0, 'f', 0));
    return lines;
}

} // namespace ProcessFigures

// Figures of the local database: a burst of settings writes through the store,
// end to end (posted, stored on the database thread, answered), on a real file
// in the isolated home folder.
#include "databasecommandbasic.h"
#include "databasethreadservice.h"
#include "settings.h"
#include "typeregistratorprocessor.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QSignalSpy>
#include <QTest>
#include <QTextStream>

#include <algorithm>

namespace {
constexpr int kWritesPerBurst = 100;
constexpr int kBursts = 5;
constexpr int kTimeoutMs = 60000;

bool waitForAll(QSignalSpy &spy, int count)
{
    return QTest::qWaitFor([&spy, count] { return spy.count() >= count; }, kTimeoutMs);
}

// Milliseconds from the first write to the last answer, or -1.
qint64 settingsBurst(int round)
{
    Settings &settings = Settings::instance();
    QSignalSpy saved(&settings, &Settings::settingsSaved);
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < kWritesPerBurst; ++i)
        settings.setMainTabIndex(round * kWritesPerBurst + i + 1);
    return waitForAll(saved, kWritesPerBurst) ? timer.elapsed() : -1;
}
} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    TypeRegistratorProcessor::instance()->RegisterAllTypes();
    QLoggingCategory::setFilterRules(QStringLiteral("zel.database.debug=false\nzel.database.warning=false"));
    QTextStream out(stdout);

    Settings &settings = Settings::instance();
    QSignalSpy loaded(&settings, &Settings::settingsLoaded);
    if (!QTest::qWaitFor([&loaded] { return !loaded.isEmpty(); }, kTimeoutMs)) {
        out << "settings did not load\n";
        return 1;
    }

    QList<qint64> bursts;
    for (int round = 0; round < kBursts; ++round)
        bursts.append(settingsBurst(round));
    std::sort(bursts.begin(), bursts.end());
    out << "settings: " << kWritesPerBurst << " writes in a burst, stored and answered: median "
        << bursts.at(kBursts / 2) << " ms, best " << bursts.first() << " ms, worst " << bursts.last()
        << " ms (" << kBursts << " bursts)\n";

    DatabaseThreadService::release();
    return 0;
}

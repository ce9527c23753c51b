// Figures of the local call history at 100,000 stored calls of one account:
// reading them from a real database file with the full schema and the
// history's indexes, filling the flat list, grouping them by party and day,
// and the filters the calls tab puts over both (missed groups, unseen missed
// calls, one party's calls). The tab is ready once the calls of its first
// screen are read and shown, as the history manager does it; the older calls
// follow in parts.
#include "aggregatecallsmodel.h"
#include "benchfigures.h"
#include "callevent.h"
#include "callshistorymodelfilteredbynumber.h"
#include "databasequeries.h"
#include "databaseutility.h"
#include "historyindexes.h"
#include "historymanager.h"
#include "historymodel.h"
#include "missedcallsmodel.h"
#include "sortfilterproxymodelbycondition.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLoggingCategory>
#include <QSqlQuery>
#include <QTextStream>

#include <algorithm>
#include <functional>
#include <optional>

namespace {
// Builds a temporary database file with the full schema and 100,000 call rows of one account, then
// adds the history's indexes once and times that step. Each of five rounds then uses fresh models:
// the first screen's page is read and given to the flat and the grouped model, and the
// missed-group and unseen-missed filters are put over them. The sum of those steps is the
// tab-ready figure. The same read position then drives the paged read of the older calls into both
// models while the filters stay attached, after which one party's filter and one new call are
// timed. Sorted figures are printed, three of them go through printFigure, and the file is closed
// and deleted.
constexpr int kCalls = 100000;
constexpr int kParties = 400;
constexpr int kRounds = 5;

QString partyNumber(int n)
{
    // Wraps the index into 0..399 and pads it to seven digits, so 7 and 407 both give
    // "+74950000007".
    return QStringLiteral("+7495%1").arg(n % kParties, 7, 10, QLatin1Char('0'));
}

// Set-up only, in one transaction: a call every 5 minutes over about a year,
// parties taking turns in short runs, so that runs, days and parties all vary.
bool fill()
{
    // Keeps all 100,000 pairs of inserts in one transaction, committed once at the end.
    QSqlDatabase database = DatabaseQueries::getDatabase();
    QSqlQuery query = DatabaseQueries::getQuery();
    if (!database.transaction()
        || !query.exec(QStringLiteral("insert into accounts (account_id, account_login) values (1, 'a')")))
        return false;
    // Both statements are prepared once and rebound for each call; each events_history row and its
    // calls_history row share the id n.
    QSqlQuery event = DatabaseQueries::getQuery();
    event.prepare(
        QStringLiteral("insert into events_history (event_id, event_time, event_kind, contact_phone, "
                       "event_seen, account_id) values (?, ?, 0, ?, ?, 1)"));
    QSqlQuery call = DatabaseQueries::getQuery();
    call.prepare(QStringLiteral("insert into calls_history (event_id, event_kind, duration, dtmf, "
                                "record_filename) values (?, ?, ?, '', '')"));
    // Call n lies n*300 seconds after start, so the last call falls on the current second and the
    // first about 347 days earlier.
    const qint64 start = QDateTime::currentSecsSinceEpoch() - qint64(kCalls) * 300;
    for (int n = 1; n <= kCalls; ++n) {
        event.addBindValue(n);
        event.addBindValue(start + qint64(n) * 300);
        // (n / 3) * 7 keeps one party for three calls in a row (n = 3, 4, 5 give party 7; n = 6,
        // 7, 8 give party 14). Since 7 and 400 share no factor, the runs pass through all 400
        // parties before one repeats, every 1,200 calls.
        event.addBindValue(partyNumber((n / 3) * 7));
        // Every fifth call, where n is divisible by 5, is stored as unseen.
        event.addBindValue(n % 5 != 0);
        call.addBindValue(n);
        // The kind cycles 1, 2, 0 over consecutive calls, and the duration runs from 0 to 899.
        call.addBindValue(n % 3);
        call.addBindValue(n % 900);
        // The first failed insert stops the fill, and main then reports that the database could
        // not be created.
        if (!event.exec() || !call.exec())
            return false;
    }
    return database.commit();
}

// Sorts its own copy of the list and takes the element at size/2 as the median, which is the third
// of five rounds; the list must not be empty.
QString summary(QList<double> figures)
{
    std::sort(figures.begin(), figures.end());
    return QStringLiteral("median %1 ms, best %2 ms, worst %3 ms")
        .arg(figures.at(figures.size() / 2), 0, 'f', 1)
        .arg(figures.first(), 0, 'f', 1)
        .arg(figures.last(), 0, 'f', 1);
}

// Wall time of one run of work in milliseconds, with the nanoseconds kept as fractions.
double timed(const std::function<void()> &work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return timer.nsecsElapsed() / 1e6;
}
} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    // Keeps the database category's debug messages out of the output.
    QLoggingCategory::setFilterRules(QStringLiteral("zel.database.debug=false"));
    QTextStream out(stdout);

    const QString path = QDir::temp().filePath(QStringLiteral("bench_historygrouping.dat"));
    // A file left from an earlier run is removed, so the schema and the fill always start from
    // nothing.
    QFile::remove(path);
    // Short-circuits: a failed connect skips the schema, and a failed schema skips the fill.
    if (!DatabaseUtility::connect(path, true) || !DatabaseUtility::applyInitialScheme() || !fill()) {
        out << "cannot create the database\n";
        return 1;
    }
    // The file as an earlier release left it: the indexes come at the next
    // open, once.
    const double indexing = timed([] { HistoryIndexes::ensure(DatabaseQueries::getDatabase()); });
    const DatabaseQueries queries;
    QList<double> whole, loads, flats, groups, missed, unseen, party, added, total, older;
    int groupCount = 0;
    int missedGroups = 0;
    int unseenMissed = 0;
    int partyCalls = 0;
    // Every model is built anew each round, so each fill starts from empty models.
    for (int round = 0; round < kRounds; ++round) {
        whole.append(timed([&] {
            // A wrong count is only printed; the round goes on and is still timed.
            if (queries.getHistory(1, 0).size() != kCalls)
                out << "the whole history is not " << kCalls << " calls\n";
        }));
        HistoryEventPtrList_t events;
        // The first-page read fills this position, and the older-calls loop continues from where
        // that page stopped.
        HistoryReadPosition position;
        HistoryModel flat;
        AggregateCallsModel grouped;
        // The flat model is tied to the grouped model's locker before either model gets items.
        flat.shareEventsWith(grouped.locker());
        MissedCallsModel missedModel;
        double roundTotal = 0;
        // emplace_back hands back the stored figure, so each step is recorded and added to the
        // round's total in one expression; the whole-history read above stays out of that total.
        roundTotal += loads.emplace_back(
            timed([&] { events = queries.getHistoryPage(1, HistoryManager::firstScreenCalls, position); }));
        roundTotal += flats.emplace_back(timed([&] { flat.setItems(events); }));
        roundTotal += groups.emplace_back(timed([&] { grouped.setItems(events); }));
        roundTotal += missed.emplace_back(timed([&] {
            // Setting the source is timed together with the row count it then reports.
            missedModel.setSourceModel(&grouped);
            missedGroups = missedModel.rowCount();
        }));
        // Held in an optional so that it is built inside the timed lambda yet outlives it, because
        // the older-calls step reads its count again.
        std::optional<SortFilterProxyModelByCondition> unseenMissedModel;
        roundTotal += unseen.emplace_back(timed([&] {
            unseenMissedModel.emplace(
                &flat,
                [](const QModelIndex &row) {
                    return row.data(HistoryModel::CallEventKindRole).toInt() == CallEvent::Missed
                        && !row.data(HistoryModel::SeenFlagRole).toBool();
                },
                nullptr);
            unseenMissed = unseenMissedModel->rowCount();
        }));
        total.append(roundTotal);
        // The rest, part by part, while the filters follow.
        older.append(timed([&] {
            // Each part is appended to both models before reachedEnd is checked, so the last part
            // is never dropped.
            for (;;) {
                const HistoryEventPtrList_t part =
                    queries.getHistoryPage(1, HistoryManager::olderCallsPart, position);
                flat.appendOlderItems(part);
                grouped.appendOlderItems(part);
                if (position.reachedEnd)
                    break;
            }
            // Both counts are read again after the loop, so the printed counts cover the whole
            // history and not only the first screen.
            missedGroups = missedModel.rowCount();
            unseenMissed = unseenMissedModel->rowCount();
        }));
        // A short list would make every later figure meaningless, so the run stops with exit code
        // 1.
        if (flat.rowCount() != kCalls) {
            out << "listed " << flat.rowCount() << " calls instead of " << kCalls << "\n";
            return 1;
        }
        party.append(timed([&] {
            // In this fill, index 7 belongs to runs 1, 401, 801 and so on up to 33201. That is 84
            // runs of three, so 252 stored calls carry this number.
            CallsHistoryModelFilteredByNumber ofOneParty(&flat, partyNumber(7), nullptr);
            partyCalls = ofOneParty.rowCount();
        }));
        added.append(timed([&] {
            // Id kCalls + 1 is one past the stored ids, and the number is that of the party
            // filtered above.
            const HistoryEventPtr_t call(new CallEvent(kCalls + 1, QDateTime::currentDateTime(),
                                                       PhoneNumberString(partyNumber(7)), false,
                                                       CallEvent::Missed, 0, QString(), QString(), nullptr));
            flat.addNewItem(call);
            grouped.addNewItemIfPossible(call);
        }));
        // Read after the new call was offered, so the printed count includes it if the grouped
        // model took it.
        groupCount = grouped.rowCount();
    }
    out << kCalls << " stored calls of one account, " << kParties << " parties, " << kRounds << " rounds:\n"
        << "  adding the history's indexes to the file, once: " << QString::number(indexing, 'f', 1)
        << " ms\n"
        << "  reading all of them from the database: " << summary(whole) << "\n"
        << "  reading the first screen's " << HistoryManager::firstScreenCalls << " calls: " << summary(loads)
        << "\n"
        << "  filling the flat history: " << summary(flats) << "\n"
        << "  grouping by party and day: " << summary(groups) << "\n"
        << "  missed groups filter: " << summary(missed) << "\n"
        << "  unseen missed calls for the badge: " << summary(unseen) << "\n"
        << "  the calls tab ready (all of the above but the whole read): " << summary(total) << "\n"
        << "  the older calls read and added, filters followed (" << groupCount << " groups, " << missedGroups
        << " missed groups, " << unseenMissed << " unseen missed): " << summary(older) << "\n"
        << "  one party's calls (" << partyCalls << " rows): " << summary(party) << "\n"
        << "  a new call into both models: " << summary(added) << "\n";
    out.flush();
    // Only the tab-ready median gets a bound, at most 250 ms; the other two figures are reported
    // without one.
    printFigure("history of 100k calls: the calls tab ready (median)", median(total), "ms", "<=", 250);
    printFigure("history of 100k calls: the older calls added after (median)", median(older), "ms");
    printFigure("history of 100k calls: reading all of them (median)", median(whole), "ms");
    // The connection is closed before the file is deleted.
    DatabaseUtility::close();
    QFile::remove(path);
    return 0;
}

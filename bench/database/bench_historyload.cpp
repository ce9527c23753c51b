// Figures of the call history: loading 10,000 call events of one account
// (the whole history read at start-up) from a real database file with the
// full schema, with another account's events alongside.
#include "callevent.h"
#include "databasequeries.h"
#include "databaseutility.h"
#include "historyindexes.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLoggingCategory>
#include <QSqlQuery>
#include <QTextStream>

#include <algorithm>

namespace {
// Fills a temporary database file, which holds the full schema and the history's indexes, with
// 20,000 call events split evenly between two accounts. It then times two steps over five rounds
// each. First, one new call event is stored for the second account with addHistoryEvent. Second,
// the first account's whole history is read with getHistory, which must return exactly 10,000
// events. Median, best and worst of both are printed before the file is closed and deleted.
constexpr int kEvents = 10000;
constexpr int kRounds = 5;

// Set-up only, in one transaction: what is measured is the load.
bool fill()
{
    QSqlDatabase database = DatabaseQueries::getDatabase();
    QSqlQuery query = DatabaseQueries::getQuery();
    // Two accounts, so the load has another account's rows beside its own.
    if (!database.transaction()
        || !query.exec(
            QStringLiteral("insert into accounts (account_id, account_login) values (1, 'a'), (2, 'b')")))
        return false;
    QSqlQuery event = DatabaseQueries::getQuery();
    event.prepare(
        QStringLiteral("insert into events_history (event_id, event_time, event_kind, contact_phone, "
                       "event_seen, account_id) values (?, ?, 0, ?, ?, ?)"));
    QSqlQuery call = DatabaseQueries::getQuery();
    call.prepare(QStringLiteral("insert into calls_history (event_id, event_kind, duration, dtmf, "
                                "record_filename) values (?, ?, ?, '', '')"));
    // Starts a year back with one event a minute, so the 20,000 events span about 14 days.
    const qint64 start = QDateTime::currentSecsSinceEpoch() - 365 * 86400;
    // Account 1 + n % 2 sends odd n to account 2 and even n to account 1, so each gets exactly
    // 10,000 events.
    for (int n = 1; n <= 2 * kEvents; ++n) {
        event.addBindValue(n);
        event.addBindValue(start + n * 60);
        event.addBindValue(QStringLiteral("+7495%1").arg(n, 7, 10, QLatin1Char('0')));
        // Every third event, where n is divisible by 3, is stored as unseen.
        event.addBindValue(n % 3 != 0);
        event.addBindValue(1 + n % 2);
        call.addBindValue(n);
        call.addBindValue(n % 3);
        call.addBindValue(n % 600);
        if (!event.exec() || !call.exec())
            return false;
    }
    return database.commit();
}

QString summary(QList<double> figures)
{
    std::sort(figures.begin(), figures.end());
    // The median is the element at size/2, the third of five sorted figures; the list must not be
    // empty.
    return QStringLiteral("median %1 ms, best %2 ms, worst %3 ms")
        .arg(figures.at(figures.size() / 2), 0, 'f', 1)
        .arg(figures.first(), 0, 'f', 1)
        .arg(figures.last(), 0, 'f', 1);
}
} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("zel.database.debug=false"));
    QTextStream out(stdout);

    const QString path = QDir::temp().filePath(QStringLiteral("bench_historyload.dat"));
    QFile::remove(path);
    // Opened as the program opens it: with the history's indexes.
    if (!DatabaseUtility::connect(path, true) || !DatabaseUtility::applyInitialScheme()
        || !HistoryIndexes::ensure(DatabaseQueries::getDatabase())) {
        out << "cannot create the database\n";
        return 1;
    }
    const DatabaseQueries queries;
    if (!fill()) {
        out << "storing the history failed\n";
        return 1;
    }
    QElapsedTimer timer;

    // One event stored the way the call recorder stores it.
    QList<double> stores;
    for (int round = 0; round < kRounds; ++round) {
        // Stored under account 2, so account 1 keeps exactly 10,000 events for the load check
        // below.
        const HistoryEventConstPtr_t event(
            new CallEvent(0, QDateTime::currentDateTime(), PhoneNumberString(QStringLiteral("+74950000000")),
                          true, CallEvent::Dialed, 42, QString(), QString(), nullptr));
        timer.start();
        // A result of zero or less counts as a failure and ends the run.
        if (queries.addHistoryEvent(event, 2) <= 0) {
            out << "storing one event failed\n";
            return 1;
        }
        stores.append(timer.nsecsElapsed() / 1e6);
    }
    out << "storing one call event (both rows, one transaction), " << kRounds
        << " rounds: " << summary(stores) << "\n";

    QList<double> loads;
    for (int round = 0; round < kRounds; ++round) {
        timer.start();
        const HistoryEventPtrList_t events = queries.getHistory(1, 0);
        loads.append(timer.nsecsElapsed() / 1e6);
        // Any other count stops the run, since the timing would not be of the full history.
        if (events.size() != kEvents) {
            out << "loaded " << events.size() << " events instead of " << kEvents << "\n";
            return 1;
        }
    }
    out << "loading " << kEvents << " call events of one account, " << kRounds
        << " rounds: " << summary(loads) << "\n";

    DatabaseUtility::close();
    QFile::remove(path);
    return 0;
}

// Figures of the account storage: storing one account with every extension
// field (a new account, then a rewrite of it), each in its own transaction, on
// a real database file with the full schema.
#include "accountrecord.h"
#include "databasequeries.h"
#include "databaseutility.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QLoggingCategory>
#include <QTextStream>

#include <algorithm>

namespace {
// Stores one fully filled account per round in a fresh temporary database file with the full
// schema. addAccount writes it, one field changes, and editAccount rewrites it, with each call
// timed on its own. Fifty rounds give the sorted median, best and worst of both, printed with two
// decimals, before the file is closed and deleted.
constexpr int kRounds = 50;

// Every setter gets a value, and the round number goes into the name, login, SIP login and best
// calls count, so each round's account differs; the icon is 4,096 bytes.
Model::Accounts::AccountPtr_t fullAccount(int round)
{
    Model::Accounts::AccountPtr_t account(new Model::Accounts::Base);
    account->setName(QStringLiteral("Account %1").arg(round));
    account->setLogin(QStringLiteral("user%1@example.invalid").arg(round));
    account->setPassword(QStringLiteral("password"));
    account->setIcon(QByteArray(4096, 'i'));
    account->setSipLogin(QStringLiteral("sip%1").arg(round));
    account->setSipPassword(QStringLiteral("sip password"));
    account->setSipDomain(QStringLiteral("sip.example.invalid"));
    account->setClientNumber(QStringLiteral("+74950000001"));
    account->setExtensionNumber(QStringLiteral("101"));
    account->setWorkplaceId(QStringLiteral("123456"));
    account->setHintsShown(QJsonObject {{QStringLiteral("calls"), true}});
    account->setCallsHistoryModelState(QJsonArray {1, 2, 3});
    account->setLastRateShown(QDate(2026, 1, 1));
    account->setPollOptions(QJsonObject {{QStringLiteral("poll"), 1}});
    account->setBilling(QStringLiteral("itl"));
    account->setBestCallsCount(round);
    return account;
}

// The median is the element at size/2, the 26th of 50 sorted rounds; the list must not be empty.
QString summary(QList<double> figures)
{
    std::sort(figures.begin(), figures.end());
    return QStringLiteral("median %1 ms, best %2 ms, worst %3 ms")
        .arg(figures.at(figures.size() / 2), 0, 'f', 2)
        .arg(figures.first(), 0, 'f', 2)
        .arg(figures.last(), 0, 'f', 2);
}
} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("zel.database.debug=false"));
    QTextStream out(stdout);

    const QString path = QDir::temp().filePath(QStringLiteral("bench_accountstore.dat"));
    // Removes a file from an earlier run, so the schema goes onto an empty file.
    QFile::remove(path);
    if (!DatabaseUtility::connect(path, true) || !DatabaseUtility::applyInitialScheme()) {
        out << "cannot create the database\n";
        return 1;
    }

    DatabaseQueries queries;
    QList<double> adds;
    QList<double> edits;
    QElapsedTimer timer;
    for (int round = 0; round < kRounds; ++round) {
        // Built before the timer starts, so only the store is measured.
        const Model::Accounts::AccountPtr_t account = fullAccount(round);
        timer.start();
        // A result of zero or less counts as a failed add and ends the run.
        if (queries.addAccount(account) <= 0) {
            out << "add failed\n";
            return 1;
        }
        adds.append(timer.nsecsElapsed() / 1e6);
        // Only the SIP password changes before the rewrite.
        account->setSipPassword(QStringLiteral("changed"));
        timer.start();
        if (!queries.editAccount(account)) {
            out << "edit failed\n";
            return 1;
        }
        edits.append(timer.nsecsElapsed() / 1e6);
    }
    out << "account with all 28 extension fields, " << kRounds << " rounds: add " << summary(adds)
        << "; edit " << summary(edits) << "\n";

    DatabaseUtility::close();
    QFile::remove(path);
    return 0;
}

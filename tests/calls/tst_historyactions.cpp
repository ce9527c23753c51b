// The history actions through the real queue and facade: one party's calls
// for each billing, read from the local history or from the cloud history
// saved with the account, and the saved calls turned into call events.
#include "accountsmodel.h"
#include "actionqueuetesting.h"
#include "callevent.h"
#include "callhistorymodelsavelastseenmissedcall.h"
#include "contactcallshistorymodelrequester.h"
#include "contactinforequester.h"
#include "historymanager.h"
#include "historymodel.h"
#include "historytesting.h"
#include "savedcloudcalls.h"
#include "testenvironment.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

using namespace ActionQueueTesting;
using HistoryTesting::at;
using HistoryTesting::call;

namespace {

// Builds one saved cloud-history entry from caller (cli), called (cld), status and duration in
// seconds; every entry gets the same timestamp, at(2, 10) written as Qt::TextDate text.
QJsonObject saved(const QString &cli, const QString &cld, const QString &status, int duration)
{
    return {{QStringLiteral("cli"), cli},
            {QStringLiteral("cld"), cld},
            {QStringLiteral("status"), status},
            {QStringLiteral("duration"), duration},
            {QStringLiteral("timestamp"), at(2, 10).toString(Qt::TextDate)}};
}

// "number kind seconds" per row.
QStringList rows(const QAbstractItemModel &model)
{
    // One string per row from column 0 only; the duration role is a QTime read as seconds since
    // midnight, so a duration of 00:01:05 prints as 65.
    QStringList result;
    for (int row = 0; row < model.rowCount(); ++row) {
        const QModelIndex index = model.index(row, 0);
        result << QStringLiteral("%1 %2 %3")
                      .arg(index.data(HistoryModel::ContactNumberRole).toString())
                      .arg(index.data(HistoryModel::CallEventKindRole).toInt())
                      .arg(QTime(0, 0).secsTo(index.data(HistoryModel::CallEventDurationRole).toTime()));
    }
    return result;
}

} // namespace

// Each slot runs one behaviour through the shared queue owner and the facade, and the expected
// rows use the "number kind seconds" form produced by rows().
class tst_HistoryActions : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void lastSeenMissedCallIsStoredWithTheAccount();
    void savedCloudCallsWithAParty_data();
    void savedCloudCallsWithAParty();
    void partysCallsByBilling_data();
    void partysCallsByBilling();
    void contactRequesterHandsOutThePartysCalls();

private:
    bool useAccount(const QString &billing, const QJsonArray &savedHistory);
};

void tst_HistoryActions::initTestCase()
{
    // Every later test is skipped unless TestEnvironment reports the home directory as isolated,
    // since the tests add an account and rewrite the history.
    QVERIFY(TestEnvironment::homeIsIsolated());
}

void tst_HistoryActions::cleanupTestCase()
{
    // The worker thread is stopped only if an owner was created, and a stop that takes longer than
    // ten seconds fails the run.
    if (Interactor::Owner::exists())
        QVERIFY(owner()->stopWorkerThread(std::chrono::seconds(10)));
}

void tst_HistoryActions::lastSeenMissedCallIsStoredWithTheAccount()
{
    using Interactor::Action::IA_CallHistoryModelSaveLastSeenMissedCall;
    // Counts the action's completion callbacks; it is read only after drainQueue() has returned.
    std::atomic<int> completions {0};
    const auto save = [&completions](const QString &id) {
        owner()->inqueueAction(static_cast<Interactor::Action::InteractorBase *>(
            new IA_CallHistoryModelSaveLastSeenMissedCall(id, [&completions] { ++completions; })));
        // save() reports drainQueue()'s result, so a queue that does not drain fails the QVERIFY
        // around each call.
        return drainQueue();
    };
    // No account yet: nothing stored, no completion.
    QVERIFY(save(QStringLiteral("call-1")));
    QCOMPARE(completions.load(), 0);

    // The "itl" account with an empty saved history is created here, so the second save finds a
    // current account to store the ID on.
    QVERIFY(useAccount(QStringLiteral("itl"), {}));
    QVERIFY(save(QStringLiteral("call-2")));
    QCOMPARE(completions.load(), 1);
    QString stored;
    QVERIFY(onFacade([&stored](Interactor::Interactor &facade) {
        stored = facade.accountsModel().currentItemCopy()->lastSeenMissedCallID();
    }));
    QCOMPARE(stored, QStringLiteral("call-2"));
}

// The party called us when it is the caller (cli), we called it when it is
// the called (cld); the event carries the party's number either way.
void tst_HistoryActions::savedCloudCallsWithAParty_data()
{
    QTest::addColumn<QJsonArray>("history");
    QTest::addColumn<QStringList>("calls");
    const QString party = QStringLiteral("74951234567");
    const QString own = QStringLiteral("74959990000");
    // Kind 2 in the expected row: the entry's cld is the party, so we called it; 65 s is carried
    // through unchanged.
    QTest::newRow("we called the party") << QJsonArray {saved(own, party, QStringLiteral("accepted"), 65)}
                                         << QStringList {party + QStringLiteral(" 2 65")};
    QTest::newRow("the party called, answered")
        << QJsonArray {saved(party, own, QStringLiteral("accepted"), 30)}
        << QStringList {party + QStringLiteral(" 1 30")};
    // Only the status "not accepted" gives kind 0 here; the row below shows that an empty status
    // on an incoming entry gives kind 1.
    QTest::newRow("the party called, not answered")
        << QJsonArray {saved(party, own, QStringLiteral("not accepted"), 0)}
        << QStringList {party + QStringLiteral(" 0 0")};
    // The number in the event keeps the + exactly as the entry wrote it.
    QTest::newRow("the party written with +")
        << QJsonArray {saved(QStringLiteral("+74951234567"), own, QStringLiteral("not accepted"), 0)}
        << QStringList {QStringLiteral("+74951234567 0 0")};
    // The entry with 101 matches neither party number and is dropped, and the other two keep their
    // saved order: the outgoing 5 s call comes first, then the incoming 9 s call.
    QTest::newRow("another party, in saved order")
        << QJsonArray {saved(own, party, QString(), 5), saved(QStringLiteral("101"), own, QString(), 7),
                       saved(party, own, QString(), 9)}
        << QStringList {party + QStringLiteral(" 2 5"), party + QStringLiteral(" 1 9")};
    // An array element that is not an object yields no calls rather than an error.
    QTest::newRow("not an object") << QJsonArray {QJsonValue(3)} << QStringList {};
}

void tst_HistoryActions::savedCloudCallsWithAParty()
{
    QFETCH(QJsonArray, history);
    HistoryModel model;
    // The party is passed as "+74951234567" plus an empty second number, yet entries written as
    // 74951234567 are expected to match too.
    model.setItems(SavedCloudCalls::callsWith(history, {QStringLiteral("+74951234567"), QString()}));
    QTEST(rows(model), "calls");
    // Every call built from the saved cloud history must come out already marked as seen.
    for (int row = 0; row < model.rowCount(); ++row)
        QVERIFY(model.index(row, 0).data(HistoryModel::SeenFlagRole).toBool());
}

bool tst_HistoryActions::useAccount(const QString &billing, const QJsonArray &savedHistory)
{
    // Runs on the facade and returns onFacade's result; account 1 is created only when there is no
    // current account, so repeated calls reuse it.
    return onFacade([billing, savedHistory](Interactor::Interactor &facade) {
        AccountsModel &accounts = facade.accountsModel();
        if (!accounts.currentItemCopy()) {
            auto account = Model::Accounts::AccountPtr_t::create();
            account->setId(1);
            account->setLogin(QStringLiteral("anna@company.test"));
            accounts.add(account);
            accounts.setCurrentIndex(0);
        }
        const Model::Accounts::AccountPtr_t copy = accounts.currentItemCopy();
        copy->setBilling(billing);
        copy->setCallsHistoryModelState(savedHistory);
        // Billing and saved history are set on the copy and handed back through edit(), so the
        // accounts model receives both changes.
        accounts.edit(copy);
        HistoryManager &history = facade.historyManager();
        // Clearing first gives every test the same three local events: dialed 74951234567, missed
        // 102 and missed +74951234567.
        history.clear();
        history.addHistoryEvent(call(1, QStringLiteral("74951234567"), at(2, 9), CallEvent::Dialed));
        history.addHistoryEvent(call(2, QStringLiteral("102"), at(2, 10), CallEvent::Missed));
        history.addHistoryEvent(call(3, QStringLiteral("+74951234567"), at(2, 11), CallEvent::Missed));
    });
}

void tst_HistoryActions::partysCallsByBilling_data()
{
    QTest::addColumn<QString>("billing");
    QTest::addColumn<QStringList>("calls");
    // From the local history only the two party events remain, with the later missed call on
    // +74951234567 listed before the earlier dialed one; 102 is left out.
    const QStringList local {QStringLiteral("+74951234567 0 30"), QStringLiteral("74951234567 2 30")};
    QTest::newRow("zel: the local history") << "zel" << local;
    QTest::newRow("Zel in other letters") << "ZEL" << local;
    QTest::newRow("billing not yet known: the local history") << "" << local;
    // With "itl" the single saved entry is used, where the party is cli, so the expected result is
    // one incoming call of 30 s; billing is matched without regard to case.
    QTest::newRow("itl: the saved cloud history")
        << "itl" << QStringList {QStringLiteral("74951234567 1 30")};
    QTest::newRow("ITL in other letters") << "ITL" << QStringList {QStringLiteral("74951234567 1 30")};
}

void tst_HistoryActions::partysCallsByBilling()
{
    QFETCH(QString, billing);
    QVERIFY(
        useAccount(billing, {saved(QStringLiteral("74951234567"), QStringLiteral("200"), QString(), 30)}));
    auto *request =
        new Interactor::Action::IA_ContactCallsHistoryModelRequester(QStringLiteral("74951234567"), nullptr);
    QSignalSpy delivered(request, &Interactor::Action::IA_ContactCallsHistoryModelRequester::resultModel);
    owner()->inqueueAction(static_cast<Interactor::Action::InteractorBase *>(request));
    // Waits up to kTimeoutMs for exactly one resultModel emission.
    QTRY_COMPARE_WITH_TIMEOUT(delivered.size(), 1, kTimeoutMs);
    std::unique_ptr<QAbstractItemModel> model(
        delivered.constFirst().constFirst().value<QAbstractItemModel *>());
    QVERIFY(model);
    // The delivered model must already belong to the test's thread.
    QCOMPARE(model->thread(), QThread::currentThread());
    QTEST(rows(*model), "calls");
}

// What a contact card or history page binds to: the requester of a number
// nobody in the company has gets the local calls with that number.
void tst_HistoryActions::contactRequesterHandsOutThePartysCalls()
{
    QVERIFY(useAccount(QStringLiteral("zel"), {}));
    ContactInfoRequester requester;
    requester.setRequestPolicy(ContactInfoRequester::RequestCallsModel);
    requester.setIdentity(QStringLiteral("74951234567"));
    // The calls model appears asynchronously after the identity is set, so it is polled for up to
    // kTimeoutMs.
    QTRY_VERIFY_WITH_TIMEOUT(requester.callsModel(), kTimeoutMs);
    const auto *model = qobject_cast<QAbstractItemModel *>(requester.callsModel());
    QVERIFY(model);
    // The requester parents the model, so it is not deleted here.
    QCOMPARE(model->parent(), &requester);
    QCOMPARE(rows(*model),
             QStringList({QStringLiteral("+74951234567 0 30"), QStringLiteral("74951234567 2 30")}));
}

// Runs the test without a GUI application object.
QTEST_GUILESS_MAIN(tst_HistoryActions)
#include "tst_historyactions.moc"

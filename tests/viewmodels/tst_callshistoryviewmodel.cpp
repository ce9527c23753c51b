// The cloud calls tab's view model over the real queue and worker thread,
// with the operator stand-in serving the history: the first fetch, its
// failures, the search pause, the missed calls and their unseen count, calls
// from the list and saving a recording's copy.
#include "../interactor/actionqueuetesting.h"
#include "../webapi/webapitestsupport.h"
#include "accountsmodel.h"
#include "callshistorymodel.h"
#include "callshistoryproxymodel.h"
#include "callshistoryviewmodel.h"
#include "contactsscreentesting.h"
#include "mainthreadlog.h"
#include "makecall.h"
#include "manualtimer.h"
#include "wireframemain.h"

#include <QAbstractItemModelTester>
#include <QJsonArray>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimeZone>
#include <optional>

using namespace WebApiTest;
using namespace ActionQueueTesting;
using namespace Qt::StringLiterals;
using ViewModel::CallsHistory;

namespace {

// The history method's name keys both the scenario that answer() hands to m_standIn and the
// request bodies counted through bodiesOf(), so the test counts the same requests it answers.
const QString kMethod = u"getCallHistoryListWp"_s;
// The account's SIP login, extension and client number are the own numbers: ownNumbersAreNotCalled
// expects a call to any of them to be refused, and kExtension also decides which calls count as
// missed.
const QString kSipLogin = u"1099"_s;
const QString kExtension = u"501"_s;
const QString kClientNumber = u"+79161112233"_s;

// One call as the server lists it, a minute apart from the next by index.
QJsonObject serverCall(const QString &id, int minutesAgo, const QString &cli, const QString &cld,
                       const QString &status)
{
    // The start time is shifted into the Moscow zone and formatted without an offset, minutesAgo +
    // 1 minutes back: minutesAgo 0 gives 60 seconds ago and minutesAgo 2 gives 180 seconds ago, so
    // a lower index is always the newer call.
    const QDateTime start = QDateTime::currentDateTime()
                                .toTimeZone(QTimeZone(QByteArrayLiteral("Europe/Moscow")))
                                .addSecs(-60 * qint64(minutesAgo + 1));
    // Every call is incoming with a used_quantity of 30; only the id, the two numbers and the
    // status differ, and the status together with cld decides whether a call is a missed one.
    return {{u"call_session_id"_s, id},
            {u"start_time"_s, start.toString(u"yyyy-MM-dd hh:mm:ss"_s)},
            {u"direction"_s, u"incoming"_s},
            {u"cli"_s, cli},
            {u"cld"_s, cld},
            {u"used_quantity"_s, 30},
            {u"status"_s, status}};
}

// Wraps the calls in the result envelope under serviceHistoryRecords; page({}) is an empty history
// and is used wherever a test needs a screen but no calls.
QJsonObject page(const QJsonArray &calls)
{
    return result({{u"serviceHistoryRecords"_s, calls}});
}

// Newest first: two missed calls to the own extension ("m10" and "m1", one
// id the beginning of the other), one missed call to a colleague, one taken.
QJsonArray mixedCalls()
{
    // With kExtension at "501", only m10 and m1 are untaken calls to the own extension; x1 went to
    // "502", the extension that missedCallsAreTheOwnNumbersUntaken switches to.
    return {serverCall(u"m10"_s, 0, u"74950001111"_s, kExtension, u"not accepted"_s),
            serverCall(u"a1"_s, 1, u"74950002222"_s, kExtension, u"accepted"_s),
            serverCall(u"m1"_s, 2, u"74950003333"_s, kExtension, u"not accepted"_s),
            serverCall(u"x1"_s, 3, u"74950004444"_s, u"502"_s, u"not accepted"_s)};
}

// Reads CallIdRole from column 0 in row order, so a comparison checks order as well as membership;
// it works on the source model, the search proxy and the missed model alike.
QStringList ids(const QAbstractItemModel *model)
{
    QStringList found;
    for (int row = 0; row < model->rowCount(); ++row)
        found << model->index(row, 0).data(CallsHistoryModel::CallIdRole).toString();
    return found;
}

// Used as the ActionTap predicate in ownNumbersAreNotCalled to tell the posted IA_MakeCall actions
// apart from all others.
bool isCall(Interactor::Action::Base *action)
{
    return qobject_cast<Interactor::Action::IA_MakeCall *>(action) != nullptr;
}

} // namespace

// Every test shares one worker thread and one signed-in account, set up once in initTestCase; init
// resets the account's per-screen state before each test.
class tst_CallsHistoryViewModel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void constructionFetchesOnceWithADefaultFilter();
    void emptyResultNeedsAChosenPeriod();
    void fetchFailures_data();
    void fetchFailures();
    void searchWaitsForThePause();
    void missedCallsAreTheOwnNumbersUntaken();
    void unseenMissedCalls_data();
    void unseenMissedCalls();
    void missedTabMarksTheNewestSeen();
    void ownNumbersAreNotCalled_data();
    void ownNumbersAreNotCalled();
    void saveCopiesWhereTheUserChose_data();
    void saveCopiesWhereTheUserChose();
    void backKeyClosesThePage();
    void recordingServiceStatus_data();
    void recordingServiceStatus();
    void recordingArrivesAsALocalFile_data();
    void recordingArrivesAsALocalFile();

private:
    // Held in an optional so the log is created in initTestCase, once the test run has started,
    // rather than when the object is constructed.
    std::optional<MainThreadLog> m_log;
    // moreMethods adds answers for further methods; paths gives bodies for plain URL paths, as
    // recordingArrivesAsALocalFile needs for the recording download.
    bool answer(const QJsonValue &pages, const QJsonObject &moreMethods = {}, const QJsonObject &paths = {});
    bool setLastSeen(const QString &callId);
    QString lastSeen();
    // A screen that has shown the first fetch's calls; its search pauses
    // are the test's to end.
    std::unique_ptr<CallsHistory> loadedScreen();

    // Handed to each screen as its search timer, so a search only reaches the list when the test
    // runs the pending pause.
    ManualTimer m_searchPauses;

    QTemporaryDir m_work;
    StandInProcess m_standIn;
    Platform::FakeNetworkPath m_path;
};

void tst_CallsHistoryViewModel::initTestCase()
{
    // Creates the main thread log before anything else in the run can log.
    m_log.emplace();
    QVERIFY(m_work.isValid());
    // Starts the server process in the temporary folder with the fake network path; on failure its
    // error text is printed with the verification.
    QVERIFY2(startStandIn(m_standIn, m_work.path(), m_path), qPrintable(m_standIn.errorText()));
    // A scenario is in place before sign-in, answering getToken with "T1" and the history method
    // with an empty page.
    QVERIFY(answer(page({})));
    QVERIFY(signInFacadeClient(u"alice"_s, u"s3cret-pass"_s));
    // Adds one account with id 1 and makes it current; every screen in the tests reads this
    // account's numbers and saved state.
    QVERIFY(onFacade([](Interactor::Interactor &facade) {
        auto account = Model::Accounts::AccountPtr_t::create();
        account->setId(1);
        account->setLogin(u"alice@company.test"_s);
        account->setSipLogin(kSipLogin);
        account->setExtensionNumber(kExtension);
        account->setClientNumber(kClientNumber);
        account->setType(Model::Accounts::Base::Type(2));
        account->setBilling(u"itl"_s);
        facade.accountsModel().add(account);
        facade.accountsModel().setCurrent(account);
    }));
}

void tst_CallsHistoryViewModel::cleanupTestCase()
{
    // The worker thread is stopped only when the owner exists, with a ten second limit, and then
    // the network accessibility factory is cleared.
    if (Interactor::Owner::exists())
        QVERIFY(owner()->stopWorkerThread(std::chrono::seconds(10)));
    Platform::NetworkAccessibility::setImplFactory({});
}

void tst_CallsHistoryViewModel::init()
{
    // Every screen starts without saved calls and with nothing seen.
    QVERIFY(drainQueue());
    // The account is changed through a copy written back with edit(); the extension is restored
    // because missedCallsAreTheOwnNumbersUntaken changes it.
    QVERIFY(onFacade([](Interactor::Interactor &facade) {
        const Model::Accounts::AccountPtr_t copy = facade.accountsModel().currentItemCopy();
        copy->setCallsHistoryModelState({});
        copy->setLastSeenMissedCallID(QString());
        copy->setExtensionNumber(kExtension);
        facade.accountsModel().edit(copy);
    }));
}

bool tst_CallsHistoryViewModel::answer(const QJsonValue &pages, const QJsonObject &moreMethods,
                                       const QJsonObject &paths)
{
    // getToken and the history method are inserted after moreMethods, so they replace any entries
    // of the same name in it; pages goes in as is, either one page or, as in fetchFailures, an
    // array of answers.
    QJsonObject methods = moreMethods;
    methods.insert(u"getToken"_s, tokenAnswer(u"T1"_s));
    methods.insert(kMethod, pages);
    return m_standIn.setScenario({{u"methods"_s, methods}, {u"paths"_s, paths}});
}

// The queue is drained before the write so the id is stored after any earlier queued action; a
// failed drain skips the write and returns false.
bool tst_CallsHistoryViewModel::setLastSeen(const QString &callId)
{
    return drainQueue() && onFacade([callId](Interactor::Interactor &facade) {
               const Model::Accounts::AccountPtr_t copy = facade.accountsModel().currentItemCopy();
               copy->setLastSeenMissedCallID(callId);
               facade.accountsModel().edit(copy);
           });
}

QString tst_CallsHistoryViewModel::lastSeen()
{
    // The "not read" default is returned when draining fails, so a check against a real id or an
    // empty one fails instead of matching by chance.
    QString id = u"not read"_s;
    if (drainQueue())
        onFacade([&id](Interactor::Interactor &facade) {
            id = facade.accountsModel().currentItemCopy()->lastSeenMissedCallID();
        });
    return id;
}

std::unique_ptr<CallsHistory> tst_CallsHistoryViewModel::loadedScreen()
{
    // A fresh ManualTimer per screen, so pauses() and waiting() count only this screen's search
    // pauses.
    m_searchPauses = ManualTimer();
    auto screen = std::make_unique<CallsHistory>(nullptr, m_searchPauses.timer());
    // The spy is made before any event loop runs, so the first fetchCompleted cannot be missed;
    // any failed step below returns an empty pointer and the caller's QVERIFY(screen) fails.
    QSignalSpy completed(screen.get(), &CallsHistory::fetchCompleted);
    if (!completed.wait(kTimeoutMs))
        return {};
    // The search model takes its first (empty) text after the pause.
    if (!m_searchPauses.runNext())
        return {};
    // Draining lets the work started by the first search text finish before the test acts.
    if (!drainQueue())
        return {};
    return screen;
}

void tst_CallsHistoryViewModel::constructionFetchesOnceWithADefaultFilter()
{
    QVERIFY(answer(page(mixedCalls())));
    // Earlier tests also fetched the history, so the count is taken here and the check against
    // before + 1 proves this screen fetched exactly once.
    const int before = m_standIn.bodiesOf(kMethod).size();
    CallsHistory screen;
    // The tester watches the model through the whole first fetch and fails the test on any
    // inconsistent change.
    QAbstractItemModelTester tester(screen.allCallsHistoryModel(),
                                    QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy waiting(&screen, &CallsHistory::waitingChanged);
    QSignalSpy canFetchMore(&screen, &CallsHistory::canFetchMoreChanged);
    // Right after construction the screen is already waiting and has a filter whose dateFrom is
    // unset, which is the default period.
    QVERIFY(screen.waiting());
    QVERIFY(screen.filter());
    QVERIFY(!screen.filter()->dateFrom.isValid());
    QSignalSpy completed(&screen, &CallsHistory::fetchCompleted);
    QVERIFY(completed.wait(kTimeoutMs));
    // waitingChanged fires once, with false, when the fetch ends.
    QCOMPARE(waiting.size(), 1);
    QCOMPARE(waiting.constFirst().constFirst().toBool(), false);
    // The default period walks back further: more may come.
    QCOMPARE(canFetchMore.size(), 1);
    // The value carried by canFetchMoreChanged must match what the getter reports afterwards.
    QCOMPARE(canFetchMore.constFirst().constFirst().toBool(), screen.canFetchMore());
    QCOMPARE(screen.modelSize(), 4);
    QCOMPARE(ids(screen.model()), QStringList({u"m10"_s, u"a1"_s, u"m1"_s, u"x1"_s}));
    QCOMPARE(m_standIn.bodiesOf(kMethod).size(), before + 1);
    QVERIFY(!screen.resultEmpty());
    // The account's type came: an employee.
    QTRY_COMPARE_WITH_TIMEOUT(screen.isAdmin(), false, kTimeoutMs);
}

// An empty default period says nothing (older calls may exist); an empty
// chosen period is an empty result.
void tst_CallsHistoryViewModel::emptyResultNeedsAChosenPeriod()
{
    QVERIFY(answer(page({})));
    CallsHistory screen;
    QSignalSpy completed(&screen, &CallsHistory::fetchCompleted);
    QVERIFY(completed.wait(kTimeoutMs));
    QCOMPARE(screen.modelSize(), 0);
    QVERIFY(!screen.resultEmpty());

    auto chosen = CallsHistoryFilterPtr::create();
    // A filter with its own start three days back counts as a chosen period.
    chosen->dateFrom = QDateTime::currentDateTime().addDays(-3);
    QSignalSpy empty(&screen, &CallsHistory::resultEmptyChanged);
    screen.getRecordHistory(chosen, false);
    // The screen keeps the exact filter object it was given, and is waiting again before the
    // answer comes.
    QCOMPARE(screen.filter(), chosen);
    QVERIFY(screen.waiting());
    QVERIFY(completed.wait(kTimeoutMs));
    QVERIFY(screen.resultEmpty());
    // resultEmptyChanged fires exactly once for the empty chosen period.
    QCOMPARE(empty.size(), 1);
    QVERIFY(!screen.waiting());
}

void tst_CallsHistoryViewModel::fetchFailures_data()
{
    QTest::addColumn<QJsonObject>("failure");
    QTest::addColumn<bool>("noNetwork");
    // A server error must surface as historyError and not as connectionError.
    QTest::newRow("server error") << rpcError(-32000, u"Internal"_s) << false;
    // The dropped connection must surface as connectionError instead.
    QTest::newRow("connection dropped") << QJsonObject {{u"drop"_s, true}, {u"repeat"_s, 2}} << true;
}

void tst_CallsHistoryViewModel::fetchFailures()
{
    QFETCH(QJsonObject, failure);
    QFETCH(bool, noNetwork);
    // The first history request gets the failure and the retry gets the four calls.
    QVERIFY(answer(QJsonArray {failure, page(mixedCalls())}));
    CallsHistory screen;
    QSignalSpy history(&screen, &CallsHistory::historyError);
    QSignalSpy connection(&screen, &CallsHistory::connectionError);
    // Exactly one error signal of either kind, after which the screen stops waiting and shows no
    // calls.
    QTRY_COMPARE_WITH_TIMEOUT(history.size() + connection.size(), 1, kTimeoutMs);
    QCOMPARE(connection.size(), noNetwork ? 1 : 0);
    QVERIFY(!screen.waiting());
    QCOMPARE(screen.modelSize(), 0);
    // The alert's "Retry".
    QSignalSpy completed(&screen, &CallsHistory::fetchCompleted);
    // getRecordHistory without arguments fetches again, and this time the page arrives.
    screen.getRecordHistory();
    QVERIFY(completed.wait(kTimeoutMs));
    QCOMPARE(screen.modelSize(), 4);
}

void tst_CallsHistoryViewModel::searchWaitsForThePause()
{
    QVERIFY(answer(page(mixedCalls())));
    auto screen = loadedScreen();
    QVERIFY(screen);
    auto *search = qobject_cast<CallsHistoryProxyModel *>(screen->allCallsHistoryModel());
    QVERIFY(search);
    QSignalSpy sizes(screen.get(), &CallsHistory::modelSizeChanged);
    QStringList handed;
    // Records the proxy's text at each layoutChanged, so the check below shows the first, shorter
    // text never reached the list.
    connect(search, &QSortFilterProxyModel::layoutChanged, this, [&] { handed << search->text(); });
    screen->setSearchText(u"7495000"_s);
    screen->setSearchText(u"74950003"_s);
    // The third call repeats the second's text; modelSizeChanged counts two emissions while the
    // pauses below still count three starts.
    screen->setSearchText(u"74950003"_s);
    QCOMPARE(sizes.size(), 2);
    // Nothing reaches the list while the user types: each key started the
    // pause again.
    QCOMPARE(search->text(), QString());
    // Three pauses were started, each of kSearchDelayMs, and only one is still pending.
    QCOMPARE(m_searchPauses.pauses().size(), 3);
    QCOMPARE(m_searchPauses.pauses().constLast(), std::chrono::milliseconds(CallsHistory::kSearchDelayMs));
    QCOMPARE(m_searchPauses.waiting(), 1);
    QVERIFY(m_searchPauses.runNext());
    QTRY_COMPARE_WITH_TIMEOUT(search->text(), u"74950003"_s, kTimeoutMs);
    // "74950003" is a prefix of m1's cli "74950003333" only, so the search leaves just m1.
    QTRY_COMPARE_WITH_TIMEOUT(ids(search), QStringList({u"m1"_s}), kTimeoutMs);
    QVERIFY(!handed.contains(u"7495000"_s));
    // The missed calls follow the search.
    QCOMPARE(ids(screen->missedCallsHistoryModel()), QStringList({u"m1"_s}));
}

void tst_CallsHistoryViewModel::missedCallsAreTheOwnNumbersUntaken()
{
    QVERIFY(answer(page(mixedCalls())));
    auto screen = loadedScreen();
    QVERIFY(screen);
    QAbstractItemModelTester tester(screen->missedCallsHistoryModel(),
                                    QAbstractItemModelTester::FailureReportingMode::QtTest);
    // a1 was taken and x1 went to "502", so only m10 and m1 remain, newest first.
    QCOMPARE(ids(screen->missedCallsHistoryModel()), QStringList({u"m10"_s, u"m1"_s}));
    // Another extension makes other calls the own ones.
    QSignalSpy missedSize(screen.get(), &CallsHistory::missedModelSizeChanged);
    QVERIFY(onFacade([](Interactor::Interactor &facade) {
        const Model::Accounts::AccountPtr_t copy = facade.accountsModel().currentItemCopy();
        copy->setExtensionNumber(u"502"_s);
        facade.accountsModel().edit(copy);
    }));
    // The edit reaches the screen through the account model's signals, so the check retries; with
    // "502" as the extension only x1 is missed.
    QTRY_COMPARE_WITH_TIMEOUT(ids(screen->missedCallsHistoryModel()), QStringList({u"x1"_s}), kTimeoutMs);
    QVERIFY(missedSize.size() > 0);
    QVERIFY(onFacade([](Interactor::Interactor &facade) {
        const Model::Accounts::AccountPtr_t copy = facade.accountsModel().currentItemCopy();
        copy->setExtensionNumber(kExtension);
        facade.accountsModel().edit(copy);
    }));
    // Restoring the extension brings back the first missed list in the same order.
    QTRY_COMPARE_WITH_TIMEOUT(ids(screen->missedCallsHistoryModel()), QStringList({u"m10"_s, u"m1"_s}),
                              kTimeoutMs);
}

void tst_CallsHistoryViewModel::unseenMissedCalls_data()
{
    QTest::addColumn<QString>("lastSeenId");
    QTest::addColumn<int>("count");
    // With nothing seen, both missed calls (m10 and m1) count as unseen.
    QTest::newRow("nothing seen yet: every missed call") << QString() << 2;
    // m10 is the newest missed call, so nothing after it is unseen.
    QTest::newRow("the newest seen") << u"m10"_s << 0;
    // "m1" begins "m10", but they are different calls: the ids match whole.
    QTest::newRow("an older one seen") << u"m1"_s << 1;
    // "m" is no id in the list; a count of -1 in this table means no badge signal is expected at
    // all.
    QTest::newRow("gone from the list: no count") << u"m"_s << -1;
}

void tst_CallsHistoryViewModel::unseenMissedCalls()
{
    QFETCH(QString, lastSeenId);
    QFETCH(int, count);
    // The last seen id is stored before the screen loads so the screen reads it with its first
    // fetch.
    QVERIFY(setLastSeen(lastSeenId));
    QVERIFY(answer(page(mixedCalls())));
    auto *main = WireFrame::Main::instance();
    // The badge count is watched on the main WireFrame, not on the screen.
    QSignalSpy badge(main, &WireFrame::Main::sendMissedUnreadCallsCountChanged);
    auto screen = loadedScreen();
    QVERIFY(screen);
    QVERIFY(drainQueue());
    // The short wait gives queued signals a chance to arrive, since the -1 row checks for their
    // absence.
    QTest::qWait(50);
    if (count < 0) {
        QCOMPARE(badge.size(), 0);
        return;
    }
    QVERIFY(badge.size() > 0);
    // The last emission carries the final count.
    QCOMPARE(badge.constLast().constFirst().toInt(), count);
}

void tst_CallsHistoryViewModel::missedTabMarksTheNewestSeen()
{
    QVERIFY(answer(page(mixedCalls())));
    auto screen = loadedScreen();
    QVERIFY(screen);
    QSignalSpy badge(screen.get(), &CallsHistory::sendMissedUnreadCallsCountChanged);
    // Showing the missed tab stores the newest missed id, m10, as the account's last seen one and
    // sends a count of 0.
    screen->missedTabVisible(true);
    QTRY_COMPARE_WITH_TIMEOUT(lastSeen(), u"m10"_s, kTimeoutMs);
    QTRY_VERIFY_WITH_TIMEOUT(badge.size() > 0, kTimeoutMs);
    QCOMPARE(badge.constLast().constFirst().toInt(), 0);
    // Leaving the tab: the count is of the calls after the newest seen one.
    screen->missedTabVisible(false);
    badge.clear();
    // The slot is invoked by name because no rows change here; the count is then worked out again
    // with the tab hidden and m10 still the newest seen.
    QMetaObject::invokeMethod(screen.get(), "onMissedCallsModelRowsNumberChanged");
    QTRY_VERIFY_WITH_TIMEOUT(badge.size() > 0, kTimeoutMs);
    QCOMPARE(badge.constLast().constFirst().toInt(), 0);
}

void tst_CallsHistoryViewModel::ownNumbersAreNotCalled_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<bool>("called");
    QTest::newRow("SIP login") << kSipLogin << false;
    QTest::newRow("extension") << kExtension << false;
    // The same digits as kClientNumber, written with spaces, brackets and dashes and with 8 in
    // place of +7.
    QTest::newRow("client number written otherwise") << u"8 (916) 111-22-33"_s << false;
    QTest::newRow("a colleague") << u"502"_s << true;
    QTest::newRow("a customer") << u"+74950001111"_s << true;
}

void tst_CallsHistoryViewModel::ownNumbersAreNotCalled()
{
    QFETCH(QString, number);
    QFETCH(bool, called);
    QVERIFY(answer(page({})));
    auto screen = loadedScreen();
    QVERIFY(screen);
    ContactsScreenTesting::ActionTap tap(screen.get(),
                                         [](Interactor::Action::Base *action) { return !isCall(action); });
    QSignalSpy alerts(screen.get(), &CallsHistory::attention2);
    // The tag list is passed along with the number; the result must not depend on it.
    screen->callToNumber(number, QStringList({u"long_tap"_s, u"history_all"_s}));
    // The account's answer has come once the queue has run dry.
    QVERIFY(drainQueue());
    QCOMPARE(tap.count<Interactor::Action::IA_MakeCall>(), called ? 1 : 0);
    // A refusal is silent on this screen.
    QCOMPARE(alerts.size(), 0);
}

void tst_CallsHistoryViewModel::saveCopiesWhereTheUserChose_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("targetExists");
    QTest::addColumn<bool>("sourceExists");
    QTest::addColumn<bool>("saved");
    QTest::addColumn<bool>("error");
    // An empty answer makes the asker return an empty target, which counts as cancelling: nothing
    // is copied and no error is sent.
    QTest::newRow("cancelled") << QString() << false << true << false << false;
    QTest::newRow("a new file") << u"copy.wav"_s << false << true << true << false;
    // The dialog asked before replacing: the user said yes.
    QTest::newRow("replacing a file") << u"copy.wav"_s << true << true << true << false;
    // The target exists but the source does not, so the save fails and the older target must keep
    // its contents.
    QTest::newRow("recording gone") << u"copy.wav"_s << true << false << false << true;
    // The missing subfolder is never created, so writing there fails with one saveError.
    QTest::newRow("folder not writable") << u"missing/copy.wav"_s << false << true << false << true;
}

void tst_CallsHistoryViewModel::saveCopiesWhereTheUserChose()
{
    QFETCH(QString, answer);
    QFETCH(bool, targetExists);
    QFETCH(bool, sourceExists);
    QFETCH(bool, saved);
    QFETCH(bool, error);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    // "RIFF recording " is 15 bytes, so the recording is 15 × 5000 = 75000 bytes.
    const QByteArray recording = QByteArray("RIFF recording ").repeated(5000);
    const QString source = folder.filePath(u"r-42.wav"_s);
    if (sourceExists) {
        QFile file(source);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(recording);
    }
    // An empty answer gives an empty target path, which the asker returns as the user's choice.
    const QString target = answer.isEmpty() ? QString() : folder.filePath(answer);
    if (targetExists) {
        QFile file(target);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("older");
    }
    // this-> is needed because the fetched QString named answer hides the member function.
    QVERIFY(this->answer(page({})));
    auto screen = loadedScreen();
    QVERIFY(screen);
    QStringList asked;
    // The asker records each proposal and returns the target the row chose.
    screen->setSaveLocationAsker([&](const QString &proposal) {
        asked << proposal;
        return target;
    });
    QSignalSpy errors(screen.get(), &CallsHistory::saveError);
    screen->save(QUrl::fromLocalFile(source));
    // The proposal is the recording's file name in the home folder, not in the recording's own
    // folder.
    QCOMPARE(asked, QStringList({QDir::home().filePath(u"r-42.wav"_s)}));
    QCOMPARE(errors.size(), error ? 1 : 0);
    if (saved) {
        QFile file(target);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), recording);
    } else if (targetExists) {
        QFile file(target);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("older"));
    }
    if (answer.isEmpty())
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList({u"r-42.wav"_s}));
}

void tst_CallsHistoryViewModel::backKeyClosesThePage()
{
    QVERIFY(answer(page({})));
    auto screen = loadedScreen();
    QVERIFY(screen);
    QStringList order;
    connect(screen.get(), &CallsHistory::backKey, this, [&] { order << u"backKey"_s; });
    connect(screen.get(), &CallsHistory::hideMe, this, [&] { order << u"hideMe"_s; });
    QSignalSpy pops(WireFrame::Main::instance(), &WireFrame::Main::popFromStack);
    QVERIFY(screen->backKeyPressed());
    // backKey comes before hideMe, and the main WireFrame pops one page from its stack.
    QCOMPARE(order, QStringList({u"backKey"_s, u"hideMe"_s}));
    QCOMPARE(pops.size(), 1);
}

void tst_CallsHistoryViewModel::recordingServiceStatus_data()
{
    const auto status = [](bool isActive, bool isBlocked) {
        // Builds the status result with the two flags; enabled is expected only when the service
        // is active and not blocked.
        return result({{u"status"_s, QJsonObject {{u"isActive"_s, isActive}, {u"isBlocked"_s, isBlocked}}}});
    };
    QTest::addColumn<QJsonObject>("answer");
    QTest::addColumn<bool>("answered");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("active") << status(true, false) << true << true;
    QTest::newRow("active but blocked") << status(true, true) << true << false;
    QTest::newRow("off") << status(false, false) << true << false;
    QTest::newRow("server error") << rpcError(-32000, u"Internal"_s) << false << false;
}

// The page asks before it plays: the row and whether it is the current one
// come back with the answer.
void tst_CallsHistoryViewModel::recordingServiceStatus()
{
    QFETCH(QJsonObject, answer);
    QFETCH(bool, answered);
    QFETCH(bool, enabled);
    // The history answers an empty page while the status method answers with the row's object.
    QVERIFY(this->answer(page({}), {{u"getVoiceRecordServiceStatus"_s, answer}}));
    auto screen = loadedScreen();
    QVERIFY(screen);
    QVERIFY(!screen->statusReceived());
    QSignalSpy status(screen.get(), &CallsHistory::serviceStatusRecieved);
    QSignalSpy failed(screen.get(), &CallsHistory::statusError);
    // Row 3 and true are passed in and must come back unchanged in serviceStatusRecieved.
    screen->getServiceStatus(3, true);
    QVERIFY(screen->waiting());
    QTRY_COMPARE_WITH_TIMEOUT(status.size() + failed.size(), 1, kTimeoutMs);
    QVERIFY(!screen->waiting());
    QCOMPARE(status.size(), answered ? 1 : 0);
    QCOMPARE(screen->statusReceived(), answered);
    QCOMPARE(screen->recordsEnabled(), enabled);
    // After a failed request no status is received and recordings stay disabled.
    if (!answered)
        return;
    QCOMPARE(status.constFirst(), QVariantList({3, true}));
    // Without arguments: no row.
    screen->getServiceStatus();
    QTRY_COMPARE_WITH_TIMEOUT(status.size(), 2, kTimeoutMs);
    // The defaults come back as row -1 and false.
    QCOMPARE(status.constLast(), QVariantList({-1, false}));
    QSignalSpy enabledChanges(screen.get(), &CallsHistory::recordsEnabledChanged);
    screen->resetStatus();
    QVERIFY(!screen->statusReceived());
    QVERIFY(!screen->recordsEnabled());
    // resetStatus emits recordsEnabledChanged once in every answered row, including those where
    // recordsEnabled was already false.
    QCOMPARE(enabledChanges.size(), 1);
}

void tst_CallsHistoryViewModel::recordingArrivesAsALocalFile_data()
{
    QTest::addColumn<bool>("served");
    QTest::newRow("served") << true;
    QTest::newRow("refused") << false;
}

void tst_CallsHistoryViewModel::recordingArrivesAsALocalFile()
{
    QFETCH(bool, served);
    // "ID3 recording " is 14 bytes, so the recording is 14 × 2000 = 28000 bytes.
    const QByteArray bytes = QByteArray("ID3 recording ").repeated(2000);
    const QString recordId = served ? u"r-served"_s : u"r-refused"_s;
    // The URI points back at the same server process, which serves the base64 body under
    // /records/r.mp3 from the paths map.
    const QString address = m_standIn.baseUrl().resolved(QUrl(u"/records/r.mp3"_s)).toString();
    const QJsonObject item =
        served ? result({{u"uri"_s, QJsonArray {address}}}) : rpcError(-32000, u"Internal"_s);
    QVERIFY(answer(page({}), {{u"getVoiceRecordItem"_s, item}},
                   {{u"/records/r.mp3"_s,
                     QJsonObject {{u"bodyBase64"_s, QString::fromLatin1(bytes.toBase64())},
                                  {u"contentType"_s, u"audio/mpeg"_s}}}}));
    auto screen = loadedScreen();
    QVERIFY(screen);
    QSignalSpy received(screen.get(), &CallsHistory::voiceRecordReceived);
    QSignalSpy failed(screen.get(), &CallsHistory::recordError);
    screen->getVoiceRecord(recordId);
    QVERIFY(screen->waiting());
    // Exactly one of the two signals ends the request, after which the screen stops waiting.
    QTRY_COMPARE_WITH_TIMEOUT(received.size() + failed.size(), 1, kTimeoutMs);
    QVERIFY(!screen->waiting());
    QCOMPARE(received.size(), served ? 1 : 0);
    if (!served)
        return;
    // The received URL names a local file whose bytes must equal what the server sent.
    QFile file(received.constFirst().constFirst().toUrl().toLocalFile());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), bytes);
}

QTEST_MAIN(tst_CallsHistoryViewModel)
#include "tst_callshistoryviewmodel.moc"

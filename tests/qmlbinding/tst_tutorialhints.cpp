// The tutorial hints: which hints the current account still needs, the queue
// that shows them one at a time after the user has been idle while the
// application is active, twins that share a name, and the record loaded
// from and saved into the account through the facade. The quiet time is the
// test's to end: each test ends it where a clock would.
#include "../interactor/actionqueuetesting.h"
#include "accountsmodel.h"
#include "databasethreadservice.h"
#include "manualtimer.h"
#include "tutorialhint.h"
#include "tutorialhintssettings.h"
#include "tutorialmanager.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>

#include <algorithm>
#include <memory>

using namespace ActionQueueTesting;
using Utility::Tutorial::Hint;
using Utility::Tutorial::Manager;

namespace {

std::unique_ptr<Hint> availableHint(const QString &name)
{
    auto hint = std::make_unique<Hint>();
    hint->setHintName(name);
    hint->setAvailableForDisplay(true);
    return hint;
}

void press(Manager *manager, QEvent::Type type)
{
    QKeyEvent key(type, Qt::Key_A, Qt::NoModifier);
    QEvent other(type);
    manager->appEvent(nullptr, type == QEvent::KeyPress || type == QEvent::KeyRelease ? &key : &other);
}

} // namespace

class tst_TutorialHints : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void theRecordDecidesWhatIsShown_data();
    void theRecordDecidesWhatIsShown();
    void nothingBeforeTheRecordIsLoaded();
    void aHintIsShownOnceAfterTheQuietTime();
    void typingPostponesAHintMovingDoesNot();
    void aHintThatComesIntoViewGetsTheWholeQuietTime();
    void aPopUpThatCannotOpenLeavesNothingOnShow();
    void aHintThatLeavesTheScreenLeavesTheQueue();
    void aHintCheckedAgainWaitsOnce();
    void twinsShareWhetherTheyCanBeShown();
    void aHintGoneWhileShownFreesTheWindow();
    void closingOnRequestReachesShownHints();
    void theRecordComesFromAndGoesToTheAccount();
    void eachAccountSeesTheHintsOnce();
    void theQuietTimeIsTwoSeconds();

private:
    void activate();
    // A fresh manager whose quiet time this test ends.
    Manager *freshManager();
    // The quiet time that runs has passed; false when none runs.
    bool endQuietTime() { return m_quiet->runNext(); }

    std::unique_ptr<QWindow> m_window;
    std::unique_ptr<ManualTimer> m_quiet;
};

void tst_TutorialHints::initTestCase()
{
    m_window = std::make_unique<QWindow>();
    m_window->resize(100, 100);
}

void tst_TutorialHints::cleanupTestCase()
{
    if (Interactor::Owner::exists())
        QVERIFY(owner()->stopWorkerThread(std::chrono::seconds(10)));
    // The saved record went to the database thread too.
    DatabaseThreadService::release();
}

Manager *tst_TutorialHints::freshManager()
{
    delete Manager::instance();
    m_quiet = std::make_unique<ManualTimer>();
    Manager *manager = Manager::instance();
    manager->setPauseSeam(m_quiet->timer());
    return manager;
}

void tst_TutorialHints::init()
{
    activate();
    // A fresh manager whose record is loaded empty: every hint still needed.
    // Its own first load (no account is current) is answered before.
    Manager *manager = freshManager();
    QVERIFY(drainQueue());
    manager->settings()->setData({});
}

void tst_TutorialHints::cleanup()
{
    delete Manager::instance();
}

// The application is active while a window of it is. (The offscreen
// platform never leaves the active state again, so the wait for an active
// application is not driven here.)
void tst_TutorialHints::activate()
{
    m_window->show();
    m_window->requestActivate();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    QTRY_COMPARE(QGuiApplication::applicationState(), Qt::ApplicationActive);
}

void tst_TutorialHints::theRecordDecidesWhatIsShown_data()
{
    QTest::addColumn<QJsonObject>("record");
    QTest::addColumn<bool>("needed");
    QTest::newRow("never shown") << QJsonObject {{u"other"_qs, true}} << true;
    QTest::newRow("shown") << QJsonObject {{u"pullToRefresh"_qs, true}} << false;
    QTest::newRow("marked not shown") << QJsonObject {{u"pullToRefresh"_qs, false}} << true;
    QTest::newRow("not a boolean") << QJsonObject {{u"pullToRefresh"_qs, u"yes"_qs}} << false;
}

void tst_TutorialHints::theRecordDecidesWhatIsShown()
{
    QFETCH(QJsonObject, record);
    QFETCH(bool, needed);
    Manager *manager = Manager::instance();
    manager->settings()->setData(record);
    QCOMPARE(manager->settings()->needToShow(u"pullToRefresh"_qs), needed);
    const auto hint = availableHint(u"pullToRefresh"_qs);
    QCOMPARE(hint->canBeShown(), needed);
}

void tst_TutorialHints::nothingBeforeTheRecordIsLoaded()
{
    Manager *manager = freshManager();
    // No account is current in this test's facade: the record stays unloaded.
    QVERIFY(drainQueue());
    QVERIFY(!manager->settings()->isLoaded());
    const auto hint = availableHint(u"pullToRefresh"_qs);
    QVERIFY(!hint->canBeShown());

    // Once it arrives, every available hint not yet shown is queued.
    QSignalSpy shown(hint.get(), &Hint::show);
    manager->settings()->setData({});
    QVERIFY(hint->canBeShown());
    QVERIFY(manager->timerStarted());
    QCOMPARE(shown.size(), 0);
    QVERIFY(endQuietTime());
    QCOMPARE(shown.size(), 1);
}

void tst_TutorialHints::aHintIsShownOnceAfterTheQuietTime()
{
    Manager *manager = Manager::instance();
    const auto first = availableHint(u"pullToRefresh"_qs);
    const auto second = availableHint(u"addContactHint"_qs);
    QSignalSpy firstShown(first.get(), &Hint::show);
    QSignalSpy secondShown(second.get(), &Hint::show);
    QCOMPARE(firstShown.size(), 0);
    QVERIFY(endQuietTime());
    QCOMPARE(firstShown.size(), 1);
    QVERIFY(manager->tutorialOnShow());
    QCOMPARE(manager->settings()->data().value(u"pullToRefresh"_qs), QJsonValue(true));
    // One at a time: while the first is on show nothing counts down to the
    // second; its closing starts the quiet time for the second.
    QVERIFY(!manager->timerStarted());
    QCOMPARE(secondShown.size(), 0);
    Q_EMIT first->closed();
    QVERIFY(!manager->tutorialOnShow());
    QVERIFY(manager->timerStarted());
    QCOMPARE(secondShown.size(), 0);
    QVERIFY(endQuietTime());
    QCOMPARE(secondShown.size(), 1);
    // Each was shown once: the quiet time after the second ends with nothing.
    Q_EMIT second->closed();
    QVERIFY(endQuietTime());
    QVERIFY(!manager->timerStarted());
    QCOMPARE(firstShown.size(), 1);
    QCOMPARE(secondShown.size(), 1);
}

void tst_TutorialHints::typingPostponesAHintMovingDoesNot()
{
    Manager *manager = Manager::instance();
    const auto hint = availableHint(u"pullToRefresh"_qs);
    QSignalSpy shown(hint.get(), &Hint::show);
    const QList<QEvent::Type> activity {QEvent::KeyPress, QEvent::KeyRelease, QEvent::MouseButtonPress,
                                        QEvent::MouseButtonRelease};
    QCOMPARE(m_quiet->waiting(), 1);
    // Each press or release begins the whole quiet time again.
    for (const QEvent::Type type : activity) {
        const qsizetype begun = m_quiet->pauses().size();
        press(manager, type);
        QCOMPARE(m_quiet->pauses().size(), begun + 1);
        QCOMPARE(m_quiet->pauses().constLast(), Manager::defaultShowDelay);
        QCOMPARE(m_quiet->waiting(), 1);
    }
    // Moving the mouse is no activity.
    const qsizetype begun = m_quiet->pauses().size();
    press(manager, QEvent::MouseMove);
    QCOMPARE(m_quiet->pauses().size(), begun);
    QCOMPARE(shown.size(), 0);
    QVERIFY(endQuietTime());
    QCOMPARE(shown.size(), 1);
    // With the hint on show nothing counts down: a press begins nothing.
    press(manager, QEvent::MouseButtonPress);
    QCOMPARE(m_quiet->pauses().size(), begun);
}

// A hint whose target has only just come into view (a page opened, an
// overlay gone from over it) waits the whole quiet time from then, whatever
// was counting down before.
void tst_TutorialHints::aHintThatComesIntoViewGetsTheWholeQuietTime()
{
    const auto first = availableHint(u"pullToRefresh"_qs);
    const qsizetype begun = m_quiet->pauses().size();
    QCOMPARE(m_quiet->waiting(), 1);
    const auto second = availableHint(u"addContactHint"_qs);
    QCOMPARE(m_quiet->pauses().size(), begun + 1);
    QCOMPARE(m_quiet->waiting(), 1);
    // Covered, then uncovered again.
    first->setAvailableForDisplay(false);
    first->setAvailableForDisplay(true);
    QCOMPARE(m_quiet->pauses().size(), begun + 2);
    QCOMPARE(m_quiet->waiting(), 1);
    // Checked again while it waits, a hint keeps its place and the time.
    Manager::instance()->settings()->setData({});
    QCOMPARE(m_quiet->pauses().size(), begun + 2);
    QSignalSpy secondShown(second.get(), &Hint::show);
    QVERIFY(endQuietTime());
    QCOMPARE(secondShown.size(), 1);
}

// The pop-up answers show() with closed() at once when its target has gone
// from view meanwhile: nothing is on show then, and no guard may stay up.
void tst_TutorialHints::aPopUpThatCannotOpenLeavesNothingOnShow()
{
    Manager *manager = Manager::instance();
    const auto hint = availableHint(u"pullToRefresh"_qs);
    connect(hint.get(), &Hint::show, hint.get(), [&hint] { Q_EMIT hint->closed(); });
    QSignalSpy shown(hint.get(), &Hint::show);
    QVERIFY(endQuietTime());
    QCOMPARE(shown.size(), 1);
    QVERIFY(!manager->tutorialOnShow());
    // The next hint gets its quiet time.
    QVERIFY(manager->timerStarted());
}

void tst_TutorialHints::aHintThatLeavesTheScreenLeavesTheQueue()
{
    const auto hint = availableHint(u"pullToRefresh"_qs);
    const auto other = availableHint(u"addContactHint"_qs);
    QSignalSpy shown(hint.get(), &Hint::show);
    QSignalSpy otherShown(other.get(), &Hint::show);
    hint->setAvailableForDisplay(false);
    QVERIFY(endQuietTime());
    QCOMPARE(otherShown.size(), 1);
    QCOMPARE(shown.size(), 0);
    // Back on screen: it queues again, at the end.
    hint->setAvailableForDisplay(true);
    Q_EMIT other->closed();
    QVERIFY(endQuietTime());
    QCOMPARE(shown.size(), 1);
}

// A record taken over again while a hint waits: the hint still shows once.
void tst_TutorialHints::aHintCheckedAgainWaitsOnce()
{
    Manager *manager = Manager::instance();
    const auto hint = availableHint(u"pullToRefresh"_qs);
    manager->settings()->setData({});
    QSignalSpy shown(hint.get(), &Hint::show);
    QVERIFY(endQuietTime());
    QCOMPARE(shown.size(), 1);
    Q_EMIT hint->closed();
    QVERIFY(endQuietTime());
    QVERIFY(!manager->timerStarted());
    QVERIFY(!manager->tutorialOnShow());
    QCOMPARE(shown.size(), 1);
}

void tst_TutorialHints::twinsShareWhetherTheyCanBeShown()
{
    const auto one = availableHint(u"swipeListDelegate"_qs);
    const auto twin = availableHint(u"swipeListDelegate"_qs);
    const auto stranger = availableHint(u"pullToRefresh"_qs);
    QVERIFY(one->canBeShown());
    QVERIFY(twin->canBeShown());
    one->setCanBeShown(false);
    QVERIFY(!twin->canBeShown());
    QVERIFY(stranger->canBeShown());
    one->setCanBeShown(true);
    QVERIFY(twin->canBeShown());
    // Both queued: the twin is still shown after the first was marked shown.
    QSignalSpy oneShown(one.get(), &Hint::show);
    QSignalSpy twinShown(twin.get(), &Hint::show);
    QVERIFY(endQuietTime());
    QCOMPARE(oneShown.size(), 1);
    Q_EMIT one->closed();
    QVERIFY(endQuietTime());
    QCOMPARE(twinShown.size(), 1);
}

// The pop-up went without telling it closed: the window must not stay blocked.
void tst_TutorialHints::aHintGoneWhileShownFreesTheWindow()
{
    Manager *manager = Manager::instance();
    auto hint = availableHint(u"pullToRefresh"_qs);
    const auto next = availableHint(u"addContactHint"_qs);
    QSignalSpy shown(hint.get(), &Hint::show);
    QSignalSpy nextShown(next.get(), &Hint::show);
    QVERIFY(endQuietTime());
    QCOMPARE(shown.size(), 1);
    QVERIFY(manager->tutorialOnShow());
    hint.reset();
    QVERIFY(!manager->tutorialOnShow());
    QVERIFY(endQuietTime());
    QCOMPARE(nextShown.size(), 1);
}

void tst_TutorialHints::closingOnRequestReachesShownHints()
{
    Manager *manager = Manager::instance();
    const auto hint = availableHint(u"pullToRefresh"_qs);
    const auto waiting = availableHint(u"addContactHint"_qs);
    QSignalSpy shown(hint.get(), &Hint::show);
    QSignalSpy closeRequested(hint.get(), &Hint::closeRequested);
    QSignalSpy waitingCloseRequested(waiting.get(), &Hint::closeRequested);
    QVERIFY(endQuietTime());
    QCOMPARE(shown.size(), 1);
    manager->requestCloseHint();
    QCOMPARE(closeRequested.size(), 1);
    QCOMPARE(waitingCloseRequested.size(), 0);
    // Closed already: a later request still reaches it.
    Q_EMIT hint->closed();
    manager->requestCloseHint();
    QCOMPARE(closeRequested.size(), 2);
}

void tst_TutorialHints::theRecordComesFromAndGoesToTheAccount()
{
    QVERIFY(onFacade([](Interactor::Interactor &facade) {
        AccountsModel &accounts = facade.accountsModel();
        auto account = Model::Accounts::AccountPtr_t::create();
        account->setId(7);
        account->setLogin(u"anna@company.test"_qs);
        account->setHintsShown({{u"pullToRefresh"_qs, true}});
        accounts.add(account);
        accounts.setCurrentIndex(accounts.rowCount() - 1);
    }));
    Manager *manager = freshManager();
    QTRY_VERIFY_WITH_TIMEOUT(manager->settings()->isLoaded(), kTimeoutMs);
    QCOMPARE(manager->settings()->accountId(), 7);
    QVERIFY(!manager->settings()->needToShow(u"pullToRefresh"_qs));
    QVERIFY(manager->settings()->needToShow(u"addContactHint"_qs));

    manager->settings()->setWasShown(u"addContactHint"_qs);
    QJsonObject stored;
    QTRY_VERIFY_WITH_TIMEOUT(onFacade([&stored](Interactor::Interactor &facade) {
                                 stored = facade.accountsModel().currentItemCopy()->hintsShown();
                             }) && stored.value(u"addContactHint"_qs) == QJsonValue(true),
                             kTimeoutMs);
    QCOMPARE(stored.value(u"pullToRefresh"_qs), QJsonValue(true));
    // A change of the same account keeps the record held in memory.
    manager->settings()->setData({{u"monthlyFeeHint"_qs, true}});
    manager->settings()->initialize();
    // Its answer has arrived once the queue has drained.
    QVERIFY(drainQueue());
    QCOMPARE(manager->settings()->data(), QJsonObject({{u"monthlyFeeHint"_qs, true}}));
}

// Hints seen under one account are seen again under another; back on the
// first, they stay seen.
void tst_TutorialHints::eachAccountSeesTheHintsOnce()
{
    const auto addAccount = [](int id, const QString &login) {
        return onFacade([id, login](Interactor::Interactor &facade) {
            AccountsModel &accounts = facade.accountsModel();
            auto account = Model::Accounts::AccountPtr_t::create();
            account->setId(id);
            account->setLogin(login);
            accounts.add(account);
            // As a sign-in does: the account made current, then its record
            // brought up to date.
            accounts.setCurrent(account);
            accounts.updateCurrentAccount(accounts.copyOf(account));
        });
    };
    const auto makeCurrent = [](int id) {
        return onFacade([id](Interactor::Interactor &facade) {
            AccountsModel &accounts = facade.accountsModel();
            const Model::Accounts::AccountPtr_t listed = accounts.accountById(id);
            accounts.setCurrent(listed);
            accounts.updateCurrentAccount(accounts.copyOf(listed));
        });
    };
    QVERIFY(addAccount(21, u"first@company.test"_qs));
    Manager *manager = freshManager();
    QTRY_COMPARE_WITH_TIMEOUT(manager->settings()->accountId(), 21, kTimeoutMs);

    const auto hint = availableHint(u"notificationIcon"_qs);
    QSignalSpy shown(hint.get(), &Hint::show);
    QVERIFY(endQuietTime());
    QCOMPARE(shown.size(), 1);
    Q_EMIT hint->closed();

    // Another account: its own record, where the hint was never seen.
    QVERIFY(addAccount(22, u"second@company.test"_qs));
    QTRY_COMPARE_WITH_TIMEOUT(manager->settings()->accountId(), 22, kTimeoutMs);
    QVERIFY(hint->canBeShown());
    QVERIFY(endQuietTime());
    QCOMPARE(shown.size(), 2);
    Q_EMIT hint->closed();

    // The first account again: its record, saved with it, says seen.
    QVERIFY(makeCurrent(21));
    QTRY_COMPARE_WITH_TIMEOUT(manager->settings()->accountId(), 21, kTimeoutMs);
    QVERIFY(!hint->canBeShown());
    // The quiet time after the second showing ends with nothing.
    QVERIFY(endQuietTime());
    QVERIFY(!manager->timerStarted());
    QCOMPARE(shown.size(), 2);
}

// The product's quiet time, which every other test here ends itself.
void tst_TutorialHints::theQuietTimeIsTwoSeconds()
{
    QCOMPARE(Manager::instance()->showDelay(), std::chrono::milliseconds(2000));
    const auto hint = availableHint(u"pullToRefresh"_qs);
    const QList<std::chrono::milliseconds> pauses = m_quiet->pauses();
    QVERIFY(!pauses.isEmpty());
    QVERIFY(std::all_of(pauses.cbegin(), pauses.cend(),
                        [](std::chrono::milliseconds pause) { return pause == std::chrono::seconds(2); }));
}

QTEST_MAIN(tst_TutorialHints)
#include "tst_tutorialhints.moc"

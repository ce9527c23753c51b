// The tutorial hints: which hints the current account still needs, the queue
// that shows them one at a time after the user has been idle while the
// application is active, twins that share a name, and the record loaded
// from and saved into the account through the facade.
#include "../interactor/actionqueuetesting.h"
#include "accountsmodel.h"
#include "databasethreadservice.h"
#include "tutorialhint.h"
#include "tutorialhintssettings.h"
#include "tutorialmanager.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>

#include <memory>

using namespace ActionQueueTesting;
using Utility::Tutorial::Hint;
using Utility::Tutorial::Manager;

namespace {

using namespace std::chrono_literals;

// The quiet time of these tests: short, and still long enough against the
// steps between a user's presses below on a loaded machine.
constexpr std::chrono::milliseconds kQuietTime = 400ms;
constexpr int kQuietTimeMs = int(kQuietTime.count());
// Waits for a hint end well past the quiet time.
constexpr int kPastQuietTimeMs = kTimeoutMs;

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

    std::unique_ptr<QWindow> m_window;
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

void tst_TutorialHints::init()
{
    activate();
    // A fresh manager whose record is loaded empty: every hint still needed.
    // Its own first load (no account is current) is answered before.
    Manager *manager = Manager::instance();
    manager->setShowDelay(kQuietTime);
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
    delete Manager::instance();
    Manager *manager = Manager::instance();
    manager->setShowDelay(kQuietTime);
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
    QTRY_COMPARE_WITH_TIMEOUT(shown.size(), 1, kPastQuietTimeMs);
}

void tst_TutorialHints::aHintIsShownOnceAfterTheQuietTime()
{
    Manager *manager = Manager::instance();
    const auto first = availableHint(u"pullToRefresh"_qs);
    const auto second = availableHint(u"addContactHint"_qs);
    QSignalSpy firstShown(first.get(), &Hint::show);
    QSignalSpy secondShown(second.get(), &Hint::show);
    QTRY_COMPARE_WITH_TIMEOUT(firstShown.size(), 1, kPastQuietTimeMs);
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
    QTRY_COMPARE_WITH_TIMEOUT(secondShown.size(), 1, kPastQuietTimeMs);
    // Each was shown once: the quiet time after the second ends with nothing.
    Q_EMIT second->closed();
    QTRY_VERIFY_WITH_TIMEOUT(!manager->timerStarted(), kPastQuietTimeMs);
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
    // Presses a quarter of the quiet time apart, for longer than the quiet time.
    for (int round = 0; round < 2; ++round) {
        for (const QEvent::Type type : activity) {
            QTest::qWait(kQuietTimeMs / 4);
            press(manager, type);
        }
    }
    QCOMPARE(shown.size(), 0);
    // Moving the mouse is no activity.
    QTest::qWait(kQuietTimeMs / 4);
    press(manager, QEvent::MouseMove);
    QTRY_COMPARE_WITH_TIMEOUT(shown.size(), 1, kPastQuietTimeMs);
}

void tst_TutorialHints::aHintThatLeavesTheScreenLeavesTheQueue()
{
    const auto hint = availableHint(u"pullToRefresh"_qs);
    const auto other = availableHint(u"addContactHint"_qs);
    QSignalSpy shown(hint.get(), &Hint::show);
    QSignalSpy otherShown(other.get(), &Hint::show);
    hint->setAvailableForDisplay(false);
    QTRY_COMPARE_WITH_TIMEOUT(otherShown.size(), 1, kPastQuietTimeMs);
    QCOMPARE(shown.size(), 0);
    // Back on screen: it queues again, at the end.
    hint->setAvailableForDisplay(true);
    Q_EMIT other->closed();
    QTRY_COMPARE_WITH_TIMEOUT(shown.size(), 1, kPastQuietTimeMs);
}

// A record taken over again while a hint waits: the hint still shows once.
void tst_TutorialHints::aHintCheckedAgainWaitsOnce()
{
    Manager *manager = Manager::instance();
    const auto hint = availableHint(u"pullToRefresh"_qs);
    manager->settings()->setData({});
    QSignalSpy shown(hint.get(), &Hint::show);
    QTRY_COMPARE_WITH_TIMEOUT(shown.size(), 1, kPastQuietTimeMs);
    Q_EMIT hint->closed();
    QTRY_VERIFY_WITH_TIMEOUT(!manager->timerStarted(), kPastQuietTimeMs);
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
    QTRY_COMPARE_WITH_TIMEOUT(oneShown.size(), 1, kPastQuietTimeMs);
    Q_EMIT one->closed();
    QTRY_COMPARE_WITH_TIMEOUT(twinShown.size(), 1, kPastQuietTimeMs);
}

// The pop-up went without telling it closed: the window must not stay blocked.
void tst_TutorialHints::aHintGoneWhileShownFreesTheWindow()
{
    Manager *manager = Manager::instance();
    auto hint = availableHint(u"pullToRefresh"_qs);
    const auto next = availableHint(u"addContactHint"_qs);
    QSignalSpy shown(hint.get(), &Hint::show);
    QSignalSpy nextShown(next.get(), &Hint::show);
    QTRY_COMPARE_WITH_TIMEOUT(shown.size(), 1, kPastQuietTimeMs);
    QVERIFY(manager->tutorialOnShow());
    hint.reset();
    QVERIFY(!manager->tutorialOnShow());
    QTRY_COMPARE_WITH_TIMEOUT(nextShown.size(), 1, kPastQuietTimeMs);
}

void tst_TutorialHints::closingOnRequestReachesShownHints()
{
    Manager *manager = Manager::instance();
    const auto hint = availableHint(u"pullToRefresh"_qs);
    const auto waiting = availableHint(u"addContactHint"_qs);
    QSignalSpy shown(hint.get(), &Hint::show);
    QSignalSpy closeRequested(hint.get(), &Hint::closeRequested);
    QSignalSpy waitingCloseRequested(waiting.get(), &Hint::closeRequested);
    QTRY_COMPARE_WITH_TIMEOUT(shown.size(), 1, kPastQuietTimeMs);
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
    delete Manager::instance();
    Manager *manager = Manager::instance();
    manager->setShowDelay(kQuietTime);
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
    QVERIFY(drainQueue());
    QTest::qWait(100);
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
    delete Manager::instance();
    Manager *manager = Manager::instance();
    manager->setShowDelay(kQuietTime);
    QTRY_COMPARE_WITH_TIMEOUT(manager->settings()->accountId(), 21, kTimeoutMs);

    const auto hint = availableHint(u"notificationIcon"_qs);
    QSignalSpy shown(hint.get(), &Hint::show);
    QTRY_COMPARE_WITH_TIMEOUT(shown.size(), 1, kPastQuietTimeMs);
    Q_EMIT hint->closed();

    // Another account: its own record, where the hint was never seen.
    QVERIFY(addAccount(22, u"second@company.test"_qs));
    QTRY_COMPARE_WITH_TIMEOUT(manager->settings()->accountId(), 22, kTimeoutMs);
    QVERIFY(hint->canBeShown());
    QTRY_COMPARE_WITH_TIMEOUT(shown.size(), 2, kPastQuietTimeMs);
    Q_EMIT hint->closed();

    // The first account again: its record, saved with it, says seen.
    QVERIFY(makeCurrent(21));
    QTRY_COMPARE_WITH_TIMEOUT(manager->settings()->accountId(), 21, kTimeoutMs);
    QVERIFY(!hint->canBeShown());
    QTRY_VERIFY_WITH_TIMEOUT(!manager->timerStarted(), kPastQuietTimeMs);
    QCOMPARE(shown.size(), 2);
}

// The product's quiet time, which every other test here shortens.
void tst_TutorialHints::theQuietTimeIsTwoSeconds()
{
    delete Manager::instance();
    QCOMPARE(Manager::instance()->showDelay(), std::chrono::milliseconds(2000));
}

QTEST_MAIN(tst_TutorialHints)
#include "tst_tutorialhints.moc"

/*
 * Tests the object the pages get as their root context. initTestCase builds it once, against an
 * isolated home, and every test shares it. cleanupTestCase drops it and then stops the worker
 * thread. Most tests call a getter or setter directly, then read the same value back through the
 * Qt property system. The effects test drives the action queue and the worker thread through
 * ActionQueueTesting, so its steps depend on that queue having run.
 */
#include "actionqueuetesting.h"
#include "settings.h"
#include "testenvironment.h"
#include "viewcontext.h"
#include "webenginesandbox.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QProcessEnvironment>
#include <QSignalSpy>
#include <QTest>

using namespace ActionQueueTesting;

// The root-context object of the pages: the clipboard's number, the
// simplified-UI switch that follows the stored setting, the permission flag,
// whether web pages can open in the window.
class tst_ViewContext : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void clipboardGivesTheDialableNumber_data();
    void clipboardGivesTheDialableNumber();
    void trimmedEmptiness_data();
    void trimmedEmptiness();
    void permissionStageSignalsOnce();
    void buildFacts();
    void effectsFollowTheSimplifiedUiSetting();
    void webPagesNeedARunnableSandbox_data();
    void webPagesNeedARunnableSandbox();

private:
    std::unique_ptr<ViewContext> m_context;
};

void tst_ViewContext::initTestCase()
{
    // The test stops here unless the home is isolated, and it does so before any ViewContext is
    // made.
    QVERIFY(TestEnvironment::homeIsIsolated());
    m_context = std::make_unique<ViewContext>();
}

void tst_ViewContext::cleanupTestCase()
{
    // The context is destroyed while the worker thread still runs. Cleanup fails if that thread
    // does not end within ten seconds.
    m_context.reset();
    QVERIFY(owner()->stopWorkerThread(std::chrono::seconds(10)));
}

void tst_ViewContext::clipboardGivesTheDialableNumber_data()
{
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("number");
    // Spaces, brackets and dashes are dropped, and so is everything from the comma on: "+7 (495)
    // 123-45-67,89" gives "+74951234567".
    QTest::newRow("written number with a tail") << "+7 (495) 123-45-67,89"
                                                << "+74951234567";
    // Star and hash are kept as they stand.
    QTest::newRow("keys") << "*100#"
                          << "*100#";
    // Text with no digits gives an empty number, as an empty clipboard does.
    QTest::newRow("plain words") << "see you tomorrow"
                                 << "";
    QTest::newRow("empty") << ""
                           << "";
}

void tst_ViewContext::clipboardGivesTheDialableNumber()
{
    QFETCH(QString, clipboard);
    QGuiApplication::clipboard()->setText(clipboard);
    QTEST(m_context->getClipboardPhoneNumber(), "number");
    // The property must give the same value as the getter.
    QTEST(m_context->property("clipboardPhoneNumber").toString(), "number");
}

void tst_ViewContext::trimmedEmptiness_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("empty");
    // Tabs and line breaks count as blanks, so they trim away to nothing.
    QTest::newRow("blanks, tabs, line breaks") << " \t\n  " << true;
    QTest::newRow("empty") << "" << true;
    QTest::newRow("a letter between blanks") << "  a  " << false;
}

void tst_ViewContext::trimmedEmptiness()
{
    QFETCH(QString, text);
    QTEST(m_context->isTrimmedTextEmpty(text), "empty");
}

void tst_ViewContext::permissionStageSignalsOnce()
{
    QSignalSpy spy(m_context.get(), &ViewContext::userAccessPermissionStagePassedChanged);
    QVERIFY(!m_context->userAccessPermissionStagePassed());
    // The flag is first set through the property system. The direct set that follows passes the
    // same value, so it must not signal again: two sets, one signal.
    QVERIFY(m_context->setProperty("userAccessPermissionStagePassed", true));
    m_context->setUserAccessPermissionStagePassed(true);
    QCOMPARE(spy.count(), 1);
    QVERIFY(m_context->userAccessPermissionStagePassed());
}

void tst_ViewContext::buildFacts()
{
    // Each of these facts is fixed for the build the tests run on.
    QCOMPARE(m_context->buildForStore(), QStringLiteral("zel"));
    QVERIFY(!m_context->developerUiMode());
    QVERIFY(!m_context->hasPayServices());
    QVERIFY(!m_context->hasPushNotificationServices());
    QVERIFY(!m_context->keyboardVisible());
    QCOMPARE(m_context->keyboardHeight(), 0);
    QVERIFY(m_context->formatter());
    // The formatter is a QObject child of the context.
    QCOMPARE(m_context->formatter()->parent(), m_context.get());
}

void tst_ViewContext::effectsFollowTheSimplifiedUiSetting()
{
    QSignalSpy spy(m_context.get(), &ViewContext::allEffectsEnabledChanged);
    // Effects stay on until the back end has started and the settings load.
    QVERIFY(drainQueue());
    QVERIFY(m_context->allEffectsEnabled());
    // The facade is marked as initialized, which the effects state waits for.
    QVERIFY(onFacade([](Interactor::Interactor &facade) { facade.setInitialized(); }));
    // No stored choice: effects stay on, nothing is announced.
    QVERIFY(drainQueue());
    // The queue is drained a second time, so anything queued during the first pass has also run
    // before the checks.
    QVERIFY(drainQueue());
    QVERIFY(m_context->allEffectsEnabled());
    QCOMPARE(spy.count(), 0);

    // The setting changes on the worker thread, and the signal reaches this thread later, so the
    // check polls for up to 5 s. Setting true turns effects off.
    QVERIFY(onWorkerThread([] { Settings::instance().setUseSimplifiedUi(true); }));
    QTRY_COMPARE_WITH_TIMEOUT(spy.count(), 1, 5000);
    QVERIFY(!m_context->allEffectsEnabled());

    // Setting false brings a second signal and turns effects on again.
    QVERIFY(onWorkerThread([] { Settings::instance().setUseSimplifiedUi(false); }));
    QTRY_COMPARE_WITH_TIMEOUT(spy.count(), 2, 5000);
    QVERIFY(m_context->allEffectsEnabled());
}

// The web engine ends the program when its sandbox meets root; the pages
// then go to the browser. The program itself never turns the sandbox off.
void tst_ViewContext::webPagesNeedARunnableSandbox_data()
{
    QTest::addColumn<bool>("root");
    QTest::addColumn<QString>("variable");
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("allowed");
    // A user who is not root may open pages with no sandbox variables set.
    QTest::newRow("a user") << false << QString() << QString() << true;
    QTest::newRow("root") << true << QString() << QString() << false;
    // Root is allowed when QTWEBENGINE_DISABLE_SANDBOX is set, or when --no-sandbox appears among
    // the engine flags.
    QTest::newRow("root, sandbox off") << true << "QTWEBENGINE_DISABLE_SANDBOX"
                                       << "1" << true;
    QTest::newRow("root, engine flag") << true << "QTWEBENGINE_CHROMIUM_FLAGS"
                                       << "--disable-gpu --no-sandbox" << true;
    // "--no-sandboxing" does not count: a flag that only starts with --no-sandbox leaves root
    // refused.
    QTest::newRow("root, other flags") << true << "QTWEBENGINE_CHROMIUM_FLAGS"
                                       << "--no-sandboxing" << false;
}

void tst_ViewContext::webPagesNeedARunnableSandbox()
{
    QFETCH(bool, root);
    QFETCH(QString, variable);
    QFETCH(QString, value);
    QFETCH(bool, allowed);
    // The environment starts empty and holds only the row's variable, so nothing from the real
    // environment decides the answer.
    QProcessEnvironment environment;
    if (!variable.isEmpty())
        environment.insert(variable, value);
    QCOMPARE(WebEngineSandbox::allowsWebPages(root, environment), allowed);
    // The pages read the answer for this process.
    QCOMPARE(m_context->property("webPagesUsable").toBool(), WebEngineSandbox::allowsWebPages());
}

QTEST_MAIN(tst_ViewContext)
#include "tst_viewcontext.moc"

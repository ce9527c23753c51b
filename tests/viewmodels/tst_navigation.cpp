/*
 * Qt Test suite that checks where view-model navigation signals arrive, through the process-wide
 * main and application routers. It also covers back-key hand-off, queued interactor actions, the
 * locale property, the delayed rate prompt, the DTMF tail store and the registration redirect. In
 * the data-driven test, each Route pairs a trigger with a receiver, an expected signal signature
 * and expected arguments. The receiver is either a member of a fresh Screens set or a router
 * singleton. signalsReachTheirWindow spies on that receiver, fires the trigger and compares one
 * emission. The router, Dtmf and BackKeyProcessor singletons and the interactor worker thread are
 * shared by all tests, and cleanupTestCase stops that worker thread.
 */
#include "actionbase.h"
#include "applicationviewmodel.h"
#include "backkeyinterceptor.h"
#include "backkeyprocessor.h"
#include "interactorowner.h"
#include "mainviewmodel.h"
#include "notimplementedviewmodel.h"
#include "productapplicationsettings.h"
#include "simpleviewmodel.h"
#include "useraccesspermissionsviewmodel.h"
#include "wireframeapplication.h"
#include "wireframedtmf.h"
#include "wireframemain.h"

#include <QDesktopServices>
#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include <functional>
#include <memory>

namespace {

// Stands in for the desktop's browser.
class UrlCatcher : public QObject
{
    Q_OBJECT
public:
    // URLs in the order the handler received them; the registration test expects exactly two
    // entries.
    QList<QUrl> opened;
public Q_SLOTS:
    // The slot is found by the name "open" given to QDesktopServices::setUrlHandler, so renaming
    // it stops the handler from being called.
    void open(const QUrl &url) { opened << url; }
};

// The two windows' view models and two screens that feed the routers.
struct Screens
{
    // All four are built together for each row, and the routes expect each to be wired to the
    // routers as soon as it exists.
    ViewModel::Application application;
    ViewModel::Main main;
    ViewModel::Simple simple;
    ViewModel::NotImplemented notImplemented;
};

using Trigger = std::function<void(Screens &)>;
using Receiver = std::function<QObject *(Screens &)>;

// One row of signalsReachTheirWindow: fire the trigger, then expect exactly one emission of signal
// on the receiver with these arguments.
struct Route
{
    // Used as the QTest row tag, so it names the row in the test output.
    const char *name;
    Trigger trigger;
    // Picks the spied object, either from the Screens set or a router singleton that ignores it.
    Receiver receiver;
    const char *signal; // as SIGNAL() writes it, without the leading code
    // Compared one by one against the spy's record; a QObject* entry is compared as a pointer.
    QVariantList arguments;
};

QObject *application(Screens &s)
{
    return &s.application;
}
QObject *mainWindow(Screens &s)
{
    return &s.main;
}
// The routers are singletons, so the Screens argument is not needed.
QObject *mainRouter(Screens &)
{
    return WireFrame::Main::instance();
}
QObject *applicationRouter(Screens &)
{
    return WireFrame::Application::instance();
}

const QString kUrl = QStringLiteral("qrc:/qml/views/AboutView.qml");
const QString kTitle = QStringLiteral("title");
const QString kText = QStringLiteral("text");
const QString kImage = QStringLiteral("qrc:/images/error.png");

// Called both by the _data function and by each test run, so the list must come out in the same
// order every time for a row index to name the same route.
QList<Route> routes()
{
    // Captured by value in the lambdas below; since these are singletons, each call captures the
    // same objects.
    auto *mainR = WireFrame::Main::instance();
    auto *appR = WireFrame::Application::instance();
    // A one-element list wrapped in a QVariant, passed where the alert signals take their actions
    // argument.
    const QVariant actions = QVariantList {QStringLiteral("OK")};
    // A trigger's signal need not keep its name on the way. For example, pushPageToStack on a page
    // arrives as pushPageToMainStack on the main window, with an omitted properties argument
    // arriving as an invalid QVariant. Likewise, showGeoLocationAccess arrives as
    // showGeoLocationDisabled.
    return {
        // Every screen's base connections, through the main router to the main page.
        {"push: URL alone",
         [](Screens &s) { Q_EMIT s.simple.pushPageToStack(kUrl); },
         mainWindow,
         "pushPageToMainStack(QString,QVariant)",
         {kUrl, QVariant()}},
        {"push with properties",
         [](Screens &s) {
             // The map must arrive unchanged; QVariant equality on maps compares their contents,
             // so {a: 1} matches.
             Q_EMIT s.simple.pushPageToStack(kUrl, QVariantMap {{QStringLiteral("a"), 1}});
         },
         mainWindow,
         "pushPageToMainStack(QString,QVariant)",
         {kUrl, QVariantMap {{QStringLiteral("a"), 1}}}},
        {"push once: URL alone",
         [](Screens &s) { Q_EMIT s.simple.pushPageToStackOnce(kUrl); },
         mainWindow,
         "pushPageToMainStackOnce(QString,QVariant,QString)",
         {kUrl, QVariant(), QString()}},
        {"push once: named",
         [](Screens &s) {
             // The third argument is passed through as given.
             Q_EMIT s.simple.pushPageToStackOnce(kUrl, QVariant(), QStringLiteral("PaymentsView"));
         },
         mainWindow,
         "pushPageToMainStackOnce(QString,QVariant,QString)",
         {kUrl, QVariant(), QStringLiteral("PaymentsView")}},
        {"pop", [](Screens &s) { Q_EMIT s.simple.popFromStack(); }, mainWindow, "popFromMainStack()", {}},
        {"pop all",
         [](Screens &s) { Q_EMIT s.simple.popAllFromStack(); },
         mainWindow,
         "popAllFromMainStack()",
         {}},
        {"registration from any screen",
         [](Screens &s) { Q_EMIT s.simple.ViewModel::Base::startRegistration(); },
         mainWindow,
         "startRegistration()",
         {}},
        {"not implemented",
         [](Screens &s) { Q_EMIT s.simple.notImplemented(kText); },
         application,
         "notImplementedProcessing(QString)",
         {kText}},
        // Screens' own connections.
        {"small page closes itself",
         [](Screens &s) { Q_EMIT s.simple.hideMe(); },
         mainWindow,
         "popFromMainStack()",
         {}},
        {"small page alert in a parent",
         [actions](Screens &s) { Q_EMIT s.simple.attention2(kTitle, kText, kImage, actions, nullptr); },
         application,
         "attention2parent(QString,QString,QString,QVariant,QObject*)",
         {kTitle, kText, kImage, actions, QVariant::fromValue<QObject *>(nullptr)}},
        {"small page light alert",
         [actions](Screens &s) { Q_EMIT s.simple.attention3(kTitle, kText, kImage, actions); },
         application,
         "attention3(QString,QString,QString,QVariant)",
         {kTitle, kText, kImage, actions}},
        {"rate the app",
         [](Screens &s) { Q_EMIT s.simple.showRateAppScreen(); },
         mainWindow,
         "showRateAppScreen()",
         {}},
        {"placeholder alert",
         [actions](Screens &s) { Q_EMIT s.notImplemented.attention(kTitle, kText, kImage, actions); },
         application,
         "attention(QString,QString,QString,QVariant)",
         {kTitle, kText, kImage, actions}},
        {"main page alert",
         [actions](Screens &s) { Q_EMIT s.main.attention(kTitle, kText, kImage, actions); },
         application,
         "attention(QString,QString,QString,QVariant)",
         {kTitle, kText, kImage, actions}},
        {"main page centred alert",
         [actions](Screens &s) { Q_EMIT s.main.attention2(kTitle, kText, kImage, actions); },
         application,
         "attention2(QString,QString,QString,QVariant)",
         {kTitle, kText, kImage, actions}},
        {"return to the call",
         [](Screens &s) { Q_EMIT s.main.showCurrentCallsView(); },
         application,
         "showCurrentCallsView()",
         {}},
        {"geolocation refused",
         [](Screens &s) { Q_EMIT s.main.showGeoLocationAccess(); },
         application,
         "showGeoLocationDisabled()",
         {}},
        {"calls tab selected",
         [](Screens &s) { Q_EMIT s.main.callsHistoryTabSelected(); },
         mainRouter,
         "callsHistoryTabSelected()",
         {}},
        {"deep link",
         [](Screens &s) { Q_EMIT s.application.deeplinkReceived(QStringLiteral("zelbusiness://x")); },
         applicationRouter,
         "deeplinkReceived(QString)",
         {QStringLiteral("zelbusiness://x")}},
        // Router deliveries to the main window.
        {"payment done",
         [mainR](Screens &) { Q_EMIT mainR->paymentsToProfile(); },
         mainWindow,
         "paymentsToProfile()",
         {}},
        {"immediate pop",
         [mainR](Screens &) { Q_EMIT mainR->popFromStackImmediate(); },
         mainWindow,
         "popFromStackImmediate()",
         {}},
        {"call frame shown",
         [mainR](Screens &) { Q_EMIT mainR->showReturnToCallFrame(); },
         mainWindow,
         "showReturnToCallFrame()",
         {}},
        {"call frame hidden",
         [mainR](Screens &) { Q_EMIT mainR->hideReturnToCallFrame(); },
         mainWindow,
         "hideReturnToCallFrame()",
         {}},
        {"missed calls",
         [mainR](Screens &) { Q_EMIT mainR->sendMissedUnreadCallsCountChanged(3); },
         mainWindow,
         "missedUnreadCallsCountChanged(int)",
         {3}},
        {"contacts tab",
         [mainR](Screens &) { Q_EMIT mainR->showContactsTab(); },
         mainWindow,
         "showContactsTab()",
         {}},
        {"success page",
         [mainR](Screens &) {
             // The three strings must keep their order through the router.
             Q_EMIT mainR->pushSuccessPage(kTitle, QStringLiteral("1"), QStringLiteral("2"));
         },
         mainWindow,
         "pushSuccessPage(QString,QString,QString)",
         {kTitle, QStringLiteral("1"), QStringLiteral("2")}},
        {"microphone access",
         [mainR](Screens &) { Q_EMIT mainR->showMicrophoneAccess(); },
         mainWindow,
         "showMicrophoneAccess()",
         {}},
        {"no microphone",
         [mainR](Screens &) { Q_EMIT mainR->showNoMicrophoneAlert(); },
         mainWindow,
         "showNoMicrophoneAlert()",
         {}},
        {"geolocation via the main window",
         [mainR](Screens &) { Q_EMIT mainR->showGeoLocationAccess(); },
         application,
         "showGeoLocationDisabled()",
         {}},
        {"account creation prompt",
         [mainR](Screens &) { Q_EMIT mainR->showAccountCreationPrompt(kText); },
         mainWindow,
         "showAccountCreationPrompt(QString)",
         {kText}},
        // Router deliveries to the application window.
        {"onboarding",
         [appR](Screens &) { Q_EMIT appR->startOnboarding(); },
         application,
         "startOnboarding()",
         {}},
        {"top spacer",
         [appR](Screens &) { Q_EMIT appR->enableTopKeyboardSpacer(true); },
         application,
         "enableTopKeyboardSpacer(bool)",
         {true}},
        {"bottom spacer",
         [appR](Screens &) { Q_EMIT appR->enableBottomKeyboardSpacer(false); },
         application,
         "enableBottomKeyboardSpacer(bool)",
         {false}},
        {"zone changed",
         [appR](Screens &) { Q_EMIT appR->applicationZoneUpdated(); },
         application,
         "applicationZoneUpdated()",
         {}},
        {"registration aborted: sign-in page",
         [appR](Screens &) { Q_EMIT appR->abortRegistration(); },
         application,
         "stateChanged(ViewModel::Application::State)",
         {QVariant::fromValue(ViewModel::Application::StateNeedActivation)}},
    };
}

// Counts the runs of an action on the worker thread.
class ProbeAction : public Interactor::Action::Base
{
public:
    // Keeps a non-owning pointer; the atomic must outlive the run, which the test ensures by
    // waiting for it before returning.
    explicit ProbeAction(std::atomic<QThread *> *ranOn)
        : m_ranOn(ranOn)
    { }
    // Records the thread that ran it; atomic because the worker writes it while the test thread
    // polls it.
    void run() override { m_ranOn->store(QThread::currentThread()); }

private:
    std::atomic<QThread *> *m_ranOn;
};

// Does nothing; only exists so that an action is pending while its view model is destroyed.
class DisposedAction : public Interactor::Action::Base
{
    void run() override { }
};

} // namespace

// The routers and every screen's connector: a view model's navigation
// signal reaches the window that acts on it, and nothing else.
class tst_Navigation : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanupTestCase();
    void signalsReachTheirWindow_data();
    void signalsReachTheirWindow();
    void routersAreOnePerProcessOwnedByTheApplication();
    void everyLiveMainWindowReceivesAndDeadOnesNone();
    void permissionsScreenReachesNoRouter();
    void backKeyGoesToTheNewestTakerFirst();
    void smallPageClosesOnTheBackKey();
    void openPopUpTakesTheBackKeyFromThePage();
    void actionsAreQueuedWhenTheEmitReturns();
    void localeNameChangesOnlyOnDifference();
    void rateScreenAskedOnceAfterTheLastRequest();
    void dtmfTailWaitsForItsOwnCall();
    void dtmfStoreSignalsRealChangesOnly();
    void registrationRequestOpensTheOperatorsPage();
};

void tst_Navigation::cleanupTestCase()
{
    // Checking exists() first avoids creating the owner just to stop it; a thread that does not
    // stop within ten seconds fails the run.
    if (Interactor::Owner::exists())
        QVERIFY(Interactor::Owner::instance()->stopWorkerThread(std::chrono::seconds(10)));
}

void tst_Navigation::signalsReachTheirWindow_data()
{
    // Rows carry only an index into routes(), so Route needs no metatype registration.
    QTest::addColumn<int>("row");
    const QList<Route> table = routes();
    for (int i = 0; i < table.size(); ++i)
        QTest::newRow(table.at(i).name) << i;
}

void tst_Navigation::signalsReachTheirWindow()
{
    QFETCH(int, row);
    // Rebuilt here rather than passed in; the index matches because routes() keeps its order.
    const Route route = routes().at(row);
    // A fresh set per row, so connections and emissions from earlier rows cannot add to this row's
    // count.
    Screens screens;
    QObject *receiver = route.receiver(screens);
    // "2" is the code that SIGNAL() puts before a signal signature, and the string constructor of
    // QSignalSpy expects it.
    const QByteArray signature = QByteArray("2") + route.signal;
    QSignalSpy spy(receiver, signature.constData());
    // The spy is invalid when the receiver has no signal with this exact signature; the message
    // names it.
    QVERIFY2(spy.isValid(), route.signal);

    route.trigger(screens);

    // Exactly one: a connection made twice would record two.
    QCOMPARE(spy.count(), 1);
    const QList<QVariant> arguments = spy.takeFirst();
    QCOMPARE(arguments.size(), route.arguments.size());
    for (int i = 0; i < arguments.size(); ++i) {
        // QObject* arguments are extracted and compared as pointers; everything else uses QVariant
        // equality.
        if (route.arguments.at(i).metaType() == QMetaType::fromType<QObject *>())
            QCOMPARE(arguments.at(i).value<QObject *>(), route.arguments.at(i).value<QObject *>());
        else
            QCOMPARE(arguments.at(i), route.arguments.at(i));
    }
}

void tst_Navigation::routersAreOnePerProcessOwnedByTheApplication()
{
    // Two calls must give the same object.
    QCOMPARE(WireFrame::Main::instance(), WireFrame::Main::instance());
    // Each router is a child of the application object, so it is destroyed with it.
    QCOMPARE(WireFrame::Main::instance()->parent(), QCoreApplication::instance());
    QCOMPARE(WireFrame::Application::instance()->parent(), QCoreApplication::instance());
    QCOMPARE(WireFrame::Dtmf::instance()->parent(), QCoreApplication::instance());
    // inherits() matches the class name anywhere in the meta-object chain.
    QVERIFY(WireFrame::Main::instance()->inherits("WireFrame::Base"));
}

void tst_Navigation::everyLiveMainWindowReceivesAndDeadOnesNone()
{
    // On the heap so it can be destroyed halfway through the test.
    auto first = std::make_unique<ViewModel::Main>();
    ViewModel::Main second;
    QSignalSpy firstSpy(first.get(), &ViewModel::Main::popFromMainStack);
    QSignalSpy secondSpy(&second, &ViewModel::Main::popFromMainStack);
    ViewModel::Simple page;
    // One hideMe from one page reaches both live main windows.
    Q_EMIT page.hideMe();
    QCOMPARE(firstSpy.count(), 1);
    QCOMPARE(secondSpy.count(), 1);

    // After the first window is gone, the same signal still reaches the second, and only it.
    first.reset();
    Q_EMIT page.hideMe();
    QCOMPARE(secondSpy.count(), 2);

    // A view model without a connector reaches nothing.
    ViewModel::Base unconnected;
    // A plain Base has no connector, so the second window's count stays at 2.
    Q_EMIT unconnected.pushPageToStack(kUrl);
    Q_EMIT unconnected.popFromStack();
    QCOMPARE(secondSpy.count(), 2);
}

// The permission states are read by pages that navigate through view models
// of their own: what this one's inherited navigation signals say goes nowhere.
void tst_Navigation::permissionsScreenReachesNoRouter()
{
    ViewModel::Main window;
    QSignalSpy pushes(&window, &ViewModel::Main::pushPageToMainStack);
    QSignalSpy pops(&window, &ViewModel::Main::popFromMainStack);
    QSignalSpy notImplemented(WireFrame::Application::instance(), &WireFrame::Application::notImplemented);
    // Constructed while the window and router spies are live, yet none of its three signals reach
    // them.
    ViewModel::UserAccessPermissions permissions;
    Q_EMIT permissions.pushPageToStack(kUrl);
    Q_EMIT permissions.popFromStack();
    Q_EMIT permissions.notImplemented(kText);
    QCOMPARE(pushes.count(), 0);
    QCOMPARE(pops.count(), 0);
    QCOMPARE(notImplemented.count(), 0);

    // A screen with the shared connections, for contrast.
    ViewModel::Simple page;
    // A Simple page's push and notImplemented each add one, which shows the spies are working.
    Q_EMIT page.pushPageToStack(kUrl);
    Q_EMIT page.notImplemented(kText);
    QCOMPARE(pushes.count(), 1);
    QCOMPARE(notImplemented.count(), 1);
}

void tst_Navigation::backKeyGoesToTheNewestTakerFirst()
{
    ViewModel::Application window;
    QSignalSpy windowState(&window, &ViewModel::Application::stateChanged);
    auto page = std::make_unique<ViewModel::Simple>();
    QSignalSpy pageBack(page.get(), &ViewModel::Simple::backKey);
    // Created last, so it is asked first; the order of construction decides the order of takers.
    auto newest = std::make_unique<ViewModel::Main>();

    // The main view model lets it pass; the page takes it.
    BackKeyProcessor::instance()->backKeyPressed();
    QCOMPARE(pageBack.count(), 1);

    // Without the page the key ends at the application window, which takes
    // it and does nothing.
    page.reset();
    // True means the window takes the key, so the processor stops there.
    QVERIFY(window.backKeyPressed());
    BackKeyProcessor::instance()->backKeyPressed();
    // The key stopped at the window and did not change its state.
    QCOMPARE(windowState.count(), 0);
    newest.reset();
    // A bare Base returns false, meaning it passes the key on.
    QVERIFY(!ViewModel::Base().backKeyPressed());
}

void tst_Navigation::smallPageClosesOnTheBackKey()
{
    ViewModel::Main window;
    QSignalSpy pops(&window, &ViewModel::Main::popFromMainStack);
    ViewModel::Simple page;
    QSignalSpy back(&page, &ViewModel::Simple::backKey);
    QSignalSpy hide(&page, &ViewModel::Simple::hideMe);
    // One call sets off a chain: backKey and hideMe on the page, then hideMe reaches the window as
    // popFromMainStack, one each.
    QVERIFY(page.backKeyPressed());
    QCOMPARE(back.count(), 1);
    QCOMPARE(hide.count(), 1);
    QCOMPARE(pops.count(), 1);
}

void tst_Navigation::openPopUpTakesTheBackKeyFromThePage()
{
    ViewModel::Main window;
    QSignalSpy pops(&window, &ViewModel::Main::popFromMainStack);
    ViewModel::Simple page;
    // Created after the page, so it is the newer taker and is asked first while enabled.
    BackKeyInterceptor popUp;
    QSignalSpy closes(&popUp, &BackKeyInterceptor::backKeyPressed);

    // Open: the key closes the pop-up and leaves the page where it is.
    popUp.setEnabled(true);
    BackKeyProcessor::instance()->backKeyPressed();
    // The pop-up takes the key, and the page's window records no pop.
    QCOMPARE(closes.count(), 1);
    QCOMPARE(pops.count(), 0);

    // Closed: the key reaches the page again.
    popUp.setEnabled(false);
    BackKeyProcessor::instance()->backKeyPressed();
    // Disabled, the pop-up is skipped: its count stays at 1 while the page pops once.
    QCOMPARE(closes.count(), 1);
    QCOMPARE(pops.count(), 1);
}

void tst_Navigation::actionsAreQueuedWhenTheEmitReturns()
{
    ViewModel::Base viewModel;
    std::atomic<QThread *> ranOn {nullptr};
    // The action is allocated here and not deleted by the test; the emit hands it over.
    Q_EMIT viewModel.inqueueAction(new ProbeAction(&ranOn));
    // Polls for up to 10000 ms while processing events, as the action runs later on another
    // thread.
    QTRY_VERIFY_WITH_TIMEOUT(ranOn.load() != nullptr, 10000);
    // Proves the action did not run inside the emit on the test thread.
    QVERIFY(ranOn.load() != QThread::currentThread());

    // A view model that goes while its action waits loses nothing else.
    auto shortLived = std::make_unique<ViewModel::Base>();
    Q_EMIT shortLived->inqueueAction(new DisposedAction);
    // Destroyed while its DisposedAction may still be waiting in the queue.
    shortLived.reset();
    std::atomic<QThread *> after {nullptr};
    Q_EMIT viewModel.inqueueAction(new ProbeAction(&after));
    // A later action from another view model still runs.
    QTRY_VERIFY_WITH_TIMEOUT(after.load() != nullptr, 10000);
}

void tst_Navigation::localeNameChangesOnlyOnDifference()
{
    ViewModel::Base viewModel;
    QSignalSpy spy(&viewModel, &ViewModel::Base::currentLocaleNameChanged);
    // Starts empty before any set.
    QVERIFY(viewModel.currentLocaleName().isEmpty());
    const auto set = [&viewModel](const QString &name) {
        // Called by name through the meta-object, so setCurrentLocaleName must stay invokable with
        // a QString argument.
        QVERIFY(QMetaObject::invokeMethod(&viewModel, "setCurrentLocaleName", Q_ARG(QString, name)));
    };
    set(QStringLiteral("ru_RU"));
    set(QStringLiteral("ru_RU"));
    // Setting "ru_RU" twice gives one signal.
    QCOMPARE(spy.count(), 1);
    set(QStringLiteral("RU_ru"));
    // The comparison is case-sensitive: "RU_ru" differs from "ru_RU" and gives a second signal.
    QCOMPARE(spy.count(), 2);
    QCOMPARE(viewModel.currentLocaleName(), QStringLiteral("RU_ru"));
    // The same value is readable as the Qt property currentLocaleName.
    QCOMPARE(viewModel.property("currentLocaleName").toString(), QStringLiteral("RU_ru"));
}

void tst_Navigation::rateScreenAskedOnceAfterTheLastRequest()
{
    ViewModel::Simple page;
    QSignalSpy spy(&page, &ViewModel::Simple::showRateAppScreen);
    page.showRateAppScreenDelayed();
    page.showRateAppScreenDelayed();
    // Two requests made back to back; one emission must come within five seconds.
    QVERIFY(spy.wait(5000));
    // Waits a further 1.7 s so that a late second emission would be caught.
    QTest::qWait(1700);
    QCOMPARE(spy.count(), 1);
}

void tst_Navigation::dtmfTailWaitsForItsOwnCall()
{
    // A local store rather than the singleton, so its state does not leak into other tests.
    WireFrame::Dtmf store;
    // A call refused before it started: its tail is dropped with it and does
    // not reach the next call, which was dialled without a tail.
    store.setDtmf(QStringLiteral("123"));
    // Clearing before any bind drops "123", so call-1 is bound with nothing to send.
    store.setDtmf(QString());
    store.bindToCall(QStringLiteral("call-1"));
    QCOMPARE(store.takeForCall(QStringLiteral("call-1")), QString());

    // Two numbers dialled before any call started: the second one's tail wins.
    store.setDtmf(QStringLiteral("11"));
    // "22" replaces "11" while no call holds the tail.
    store.setDtmf(QStringLiteral("22"));
    store.bindToCall(QStringLiteral("call-2"));
    // Binding moves the tail to call-2 and empties the waiting store.
    QCOMPARE(store.dtmf(), QString());
    // A later incoming or outgoing call gets nothing of it.
    store.bindToCall(QStringLiteral("call-3"));
    // call-3 was bound after the tail moved, so it gets nothing, and asking does not disturb
    // call-2.
    QCOMPARE(store.takeForCall(QStringLiteral("call-3")), QString());
    // The tail is handed out once: "22" first, then empty.
    QCOMPARE(store.takeForCall(QStringLiteral("call-2")), QStringLiteral("22"));
    // Sent once.
    QCOMPARE(store.takeForCall(QStringLiteral("call-2")), QString());

    // A second screen binding the same call once the tail was taken over
    // leaves the call its tail.
    store.setDtmf(QStringLiteral("5#"));
    store.bindToCall(QStringLiteral("call-5"));
    // Binding call-5 again after it already took the tail does not clear it.
    store.bindToCall(QStringLiteral("call-5"));
    QCOMPARE(store.takeForCall(QStringLiteral("call-5")), QStringLiteral("5#"));

    // A call that ends before it connected never sends its digits.
    store.setDtmf(QStringLiteral("9#"));
    store.bindToCall(QStringLiteral("call-4"));
    // Forgetting the call drops "9#", so nothing is returned for it.
    store.forgetCall(QStringLiteral("call-4"));
    QCOMPARE(store.takeForCall(QStringLiteral("call-4")), QString());
}

void tst_Navigation::dtmfStoreSignalsRealChangesOnly()
{
    WireFrame::Dtmf store;
    QSignalSpy spy(&store, &WireFrame::Dtmf::dtmfChanged);
    // Empty over empty is no change, so no signal.
    store.setDtmf(QString());
    QCOMPARE(spy.count(), 0);
    store.setDtmf(QStringLiteral("a"));
    // The repeated "a" does not signal; the count stays at 1.
    store.setDtmf(QStringLiteral("a"));
    QCOMPARE(spy.count(), 1);
    // Case counts: "A" differs from "a", and the signal carries the new value.
    store.setDtmf(QStringLiteral("A"));
    QCOMPARE(spy.count(), 2);
    QCOMPARE(spy.last().constFirst().toString(), QStringLiteral("A"));
    // Taking the tail over empties the waiting store, once.
    store.bindToCall(QStringLiteral("c"));
    QCOMPARE(spy.count(), 3);
    QCOMPARE(spy.last().constFirst().toString(), QString());
}

// The sign-in page's "Don't have an account?" and the first launch's new
// account open the operator's page for users without an account; the window
// stays where it was, and no request makes the registration its page.
void tst_Navigation::registrationRequestOpensTheOperatorsPage()
{
    UrlCatcher browser;
    // Diverts https links opened through QDesktopServices to the catcher; it is removed again
    // before the results are checked.
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &browser, "open");
    ViewModel::Application window;
    auto *router = WireFrame::Application::instance();
    // Leaves the window at StateNeedActivation, which every later step must keep.
    window.proceedToActivation();
    QCOMPARE(window.state(), ViewModel::Application::StateNeedActivation);
    // The router's registration request opens the page but leaves the state alone.
    Q_EMIT router->startRegistration();
    QCOMPARE(window.state(), ViewModel::Application::StateNeedActivation);
    window.proceedToRegistration();
    QCOMPARE(window.state(), ViewModel::Application::StateNeedActivation);
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    // The expected link comes from product settings; it must be a valid, non-empty URL.
    const QUrl signUp(ProductApplicationSettings::instance()
                          ->pValueP(ProductApplicationSettings::DontHaveAccountLink)
                          .toString());
    QVERIFY(signUp.isValid() && !signUp.isEmpty());
    // Two openings, one from the router's request and one from proceedToRegistration;
    // proceedToActivation opened none.
    QCOMPARE(browser.opened, (QList<QUrl> {signUp, signUp}));
    // Aborting keeps the sign-in state; the route table also expects it to emit stateChanged with
    // StateNeedActivation.
    Q_EMIT router->abortRegistration();
    QCOMPARE(window.state(), ViewModel::Application::StateNeedActivation);
}

// Creates the application object that the routers' parent checks compare against, then runs every
// private slot in declaration order.
QTEST_MAIN(tst_Navigation)
#include "tst_navigation.moc"

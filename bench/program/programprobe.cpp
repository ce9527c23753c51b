/*
 * Watches the program from inside its own event loop and reports on standard output. It installs
 * itself as an application-wide event filter, adopts the first QQuickWindow that receives an
 * event, and hooks that window's frame swaps. Each swap is timed on the thread that swaps it and
 * then handled on the GUI thread in frameShown. In startup mode, frameShown reports the first
 * frame and the first frame that shows the sign-in page, then quits. In the other modes, the first
 * frame starts runSession or runSpinner; these drive the UI through view models found in the item
 * tree, wait with QTest::qWaitFor, and print NOTE, PROBE and FIGURE lines. m_countingEvents links
 * idleMinute to eventFilter, and every path ends in finish().
 */
#include "programprobe.h"

#include "activationviewmodel.h"
#include "applicationviewmodel.h"
#include "benchfigures.h"
#include "connectionstates.h"
#include "currentcallsviewmodel.h"
#include "liveobjects.h"
#include "mainviewmodel.h"
#include "numberpadviewmodel.h"
#include "processfigures.h"
#include "voiceline.h"
#include "voicelinemodel.h"
#include "voicelinesmodels.h"

#include <QAbstractItemModel>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QJSValue>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSet>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

// The limit for each wait on the UI; a wait that runs out counts as a failed step.
constexpr int kStepTimeoutMs = 30000;
constexpr int kSettleMs = 10000;
constexpr int kCallSettleMs = 3000;
// Each call gets up to five dials, so at most four redials, each after a pause of kRedialPauseMs.
constexpr int kCallAttempts = 5;
constexpr int kRedialPauseMs = 2000;

// The first object of type T in the window: among the QObject children and
// the visual children of every item, since pages and loaders parent their
// items either way.
template<typename T> T *findIn(QObject *root)
{
    // Breadth-first: takeFirst makes shallower objects come out first. seen stops an object
    // reachable both as a QObject child and as a child item from being visited twice.
    QList<QObject *> pending {root};
    QSet<QObject *> seen;
    while (!pending.isEmpty()) {
        QObject *object = pending.takeFirst();
        if (!object || seen.contains(object))
            continue;
        seen.insert(object);
        if (auto *found = qobject_cast<T *>(object))
            return found;
        pending.append(object->children());
        if (auto *item = qobject_cast<QQuickItem *>(object)) {
            for (QQuickItem *child : item->childItems())
                pending.append(child);
        }
    }
    return nullptr;
}

// Runs the event loop without polling until the time is up.
void idleFor(int milliseconds)
{
    // A local event loop keeps timers, sockets and rendering going while waiting, where a sleep
    // would block them; the loop is the timer's context, so quit reaches it.
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

// The SIP library writes its own log to standard output too: the parent
// passes on only the lines marked as the probe's.
void say(const QString &text)
{
    // The flush makes each line reach the parent's pipe at once and in order with the probe's
    // other output.
    std::printf("NOTE\t%s\n", qPrintable(text));
    std::fflush(stdout);
}

// A reading for the parent: "PROBE<TAB>name<TAB>value".
void report(const char *name, std::int64_t value)
{
    // Cast to long long so the value matches %lld whatever type std::int64_t is.
    std::printf("PROBE\t%s\t%lld\n", name, static_cast<long long>(value));
    std::fflush(stdout);
}

} // namespace

ProgramProbe::ProgramProbe(const Options &options, QObject *parent)
    : QObject(parent)
    , m_options(options)
{
    // In startup mode the time is taken at construction; in session mode the hooks are installed
    // early, so objects made from sign-in onwards are tracked.
    if (m_options.mode == StartUp)
        report("applicationCreated", ProcessFigures::steadyNanoseconds());
    else if (m_options.mode == Session)
        LiveObjects::install();
    // An event filter on the application sees the events of every object that lives in the main
    // thread.
    QCoreApplication::instance()->installEventFilter(this);
}

bool ProgramProbe::eventFilter(QObject *watched, QEvent *event)
{
    if (m_countingEvents) {
        // The key joins the event type number and the receiver's class, so events of one kind to
        // one class share a count.
        const QString key = QStringLiteral("%1 to %2")
                                .arg(int(event->type()))
                                .arg(QString::fromLatin1(watched->metaObject()->className()));
        ++m_events[key];
    }
    // Only the first QQuickWindow that receives an event is adopted; later windows are ignored.
    if (!m_window) {
        if (auto *window = qobject_cast<QQuickWindow *>(watched)) {
            if (m_options.mode == StartUp)
                report("windowCreated", ProcessFigures::steadyNanoseconds());
            watchWindow(window);
        }
    }
    // Returning false lets every event go on to its receiver.
    return false;
}

void ProgramProbe::watchWindow(QQuickWindow *window)
{
    m_window = window;
    // Swapped on the render thread where there is one: the time is taken
    // there, the rest is looked at in this thread.
    connect(
        window, &QQuickWindow::frameSwapped, this,
        [this] {
            // The time is read here, on the thread that swapped, so the queued handling below does
            // not delay it.
            const std::int64_t at = ProcessFigures::steadyNanoseconds();
            std::int64_t none = 0;
            // Stores this time only while the value is still 0, so it keeps the first swap; the
            // atomic is written here and read on the GUI thread.
            m_firstFrame.compare_exchange_strong(none, at);
            // Queued to this object, so frameShown runs on the thread this object lives in.
            QMetaObject::invokeMethod(
                this, [this, at] { frameShown(at); }, Qt::QueuedConnection);
        },
        Qt::DirectConnection);
}

void ProgramProbe::frameShown(std::int64_t at)
{
    if (m_options.mode != StartUp) {
        // Only the first frame starts the run; the zero-delay timer starts it from the event loop
        // rather than inside this call.
        if (!m_sessionStarted) {
            m_sessionStarted = true;
            if (m_options.mode == Session)
                QTimer::singleShot(0, this, &ProgramProbe::runSession);
            else
                QTimer::singleShot(0, this, &ProgramProbe::runSpinner);
        }
        return;
    }
    // Frames already queued when the report was made are ignored.
    if (m_reported)
        return;
    // Each swap carries its own time, so only the call made for the first frame matches the stored
    // value.
    if (at == m_firstFrame) {
        const auto *application = findIn<ViewModel::Application>(m_window->contentItem());
        report("firstFrame", m_firstFrame);
        report("splashAtFirstFrame",
               application && application->state() == ViewModel::Application::StateSplash ? 1 : 0);
    }
    // Set on an earlier frame; this frame is the first drawn after the page existed, so its time
    // is the one reported.
    if (m_signInPageCreated) {
        m_reported = true;
        report("signInPage", at);
        finish(0);
        return;
    }
    // The first frame after the page exists shows it.
    m_signInPageCreated = findIn<ViewModel::Activation>(m_window->contentItem()) != nullptr;
    // Asks for one more frame, so a frame arrives to report even if nothing else changes.
    if (m_signInPageCreated)
        m_window->update();
}

void ProgramProbe::runSession()
{
    QElapsedTimer clock;
    clock.start();
    // Every failure ends the process with exit code 1, so the parent can tell a broken run from a
    // measured one.
    if (!signIn()) {
        say(QStringLiteral("the demo account did not sign in"));
        finish(1);
        return;
    }
    say(QStringLiteral("signed in and registered after %1 ms").arg(clock.elapsed()));
    // The company list, avatars and presence arrive after sign-in.
    idleFor(kSettleMs);
    // Goal: below 130 MiB.
    printFigure("resident memory after sign-in", ProcessFigures::residentMiB(), "MiB", "<", 130);
    // The web engine comes with the first page of a web site, never with the
    // window.
    printFigure("web engine loaded after sign-in (1 yes, 0 no)",
                ProcessFigures::mapsLibrary(QStringLiteral("libQt6WebEngineCore")) ? 1 : 0, "", "<", 1);

    if (!idleMinute()) {
        finish(1);
        return;
    }

    QList<double> setUp;
    if (!placeCalls(m_options.warmUpCalls, &setUp)) {
        finish(1);
        return;
    }
    // The baseline is taken after the warm-up calls, so memory and objects that the first calls
    // set up once are not counted as growth.
    const double afterWarmUp = ProcessFigures::residentMiB();
    const double allocatedAfterWarmUp = ProcessFigures::allocatedMiB();
    const QMap<QString, int> objectsAfterWarmUp = LiveObjects::countByClass();
    const QSet<QObject *> aliveAfterWarmUp = LiveObjects::snapshot();
    printFigure("resident memory after the first calls", afterWarmUp, "MiB");
    if (!placeCalls(m_options.calls, &setUp)) {
        finish(1);
        return;
    }
    const double afterCalls = ProcessFigures::residentMiB();
    say(QStringLiteral("resident memory after %1 more calls: %2 MiB; the heap handed out grew by %3 MiB")
            .arg(m_options.calls)
            .arg(afterCalls, 0, 'f', 1)
            .arg(ProcessFigures::allocatedMiB() - allocatedAfterWarmUp, 0, 'f', 2));
    // Goal: the difference stays at or below 1 MiB.
    printFigure("memory growth over 100 calls after the first ten", afterCalls - afterWarmUp, "MiB", "<=", 1);
    const QStringList grown = LiveObjects::growth(objectsAfterWarmUp, LiveObjects::countByClass());
    say(grown.isEmpty() ? QStringLiteral("no class has more objects alive than after the first calls")
                        : QStringLiteral("objects alive now and not after the first calls:"));
    for (const QString &line : grown)
        say(QStringLiteral("  ") + line);
    // Where the objects of the classes that grew were made, but the calls
    // the history keeps by design.
    QStringList grownClasses;
    for (const QString &line : grown)
        grownClasses.append(line.section(QLatin1Char(':'), 0, 0));
    grownClasses.removeAll(QStringLiteral("CallEvent"));
    for (const QString &line : LiveObjects::originsSince(aliveAfterWarmUp, grownClasses))
        say(QStringLiteral("    ") + line);
    // setUp gathers the times from both series, warm-up included; median gives -1 when no call
    // connected.
    printFigure("call set-up in the program, dial to connected (median)", median(setUp), "ms");
    say(QStringLiteral("calls dialled again after a busy line: %1").arg(m_redials));
    finish(0);
}

void ProgramProbe::runSpinner()
{
    ViewModel::Activation *activation = nullptr;
    // The view model is searched for again on each try, because the page may not exist yet.
    if (!QTest::qWaitFor(
            [&] {
                activation = findIn<ViewModel::Activation>(m_window->contentItem());
                return activation && activation->state() == ViewModel::Activation::StateCredentialsInput;
            },
            kStepTimeoutMs)) {
        say(QStringLiteral("the sign-in page did not ask for credentials"));
        finish(1);
        return;
    }
    activation->activate(m_options.login, m_options.password);
    // Waits for the sign-in to start, so the busy indicator is turning before "spinning" is
    // reported.
    if (!QTest::qWaitFor([&] { return activation->state() == ViewModel::Activation::StateLogingInProgress; },
                         kStepTimeoutMs)) {
        say(QStringLiteral("the sign-in did not start"));
        finish(1);
        return;
    }
    const qint64 pid = QCoreApplication::applicationPid();
    // The pid tells the parent which process to measure from this point.
    report("spinning", pid);
    idleFor(m_options.idleSeconds * 1000);
    // A sign-in that ended early is only noted; the run still goes on to the hidden phase.
    if (activation->state() != ViewModel::Activation::StateLogingInProgress)
        say(QStringLiteral("the sign-in ended while the window was measured"));
    m_window->hide();
    report("hidden", pid);
    idleFor(m_options.idleSeconds * 1000);
    if (activation->state() != ViewModel::Activation::StateLogingInProgress)
        say(QStringLiteral("the sign-in ended while the hidden window was measured"));
    report("done", pid);
    finish(0);
}

bool ProgramProbe::signIn()
{
    ViewModel::Activation *activation = nullptr;
    if (!QTest::qWaitFor(
            [&] {
                activation = findIn<ViewModel::Activation>(m_window->contentItem());
                // The model must also be present before credentials are sent.
                return activation && activation->state() == ViewModel::Activation::StateCredentialsInput
                    && activation->model();
            },
            kStepTimeoutMs))
        return false;
    activation->activate(m_options.login, m_options.password);
    // Success means the Main view model reports the account as connected within the step timeout.
    return QTest::qWaitFor(
        [&] {
            const auto *main = findIn<ViewModel::Main>(m_window->contentItem());
            return main && main->accountConnectionState() == ConnectionStates::Connected;
        },
        kStepTimeoutMs);
}

bool ProgramProbe::idleMinute()
{
    const int seconds = m_options.idleSeconds;
    const QList<ProcessFigures::ThreadSample> threadsBefore = ProcessFigures::threads();
    const double cpuBefore = ProcessFigures::cpuSeconds();
    const QString loadBefore = ProcessFigures::loadAverage();
    // Counts start from empty, and eventFilter records events only between these two assignments.
    m_events.clear();
    m_countingEvents = true;
    idleFor(seconds * 1000);
    m_countingEvents = false;
    // CPU of the whole process over the idle period, all threads.
    const double cpu = ProcessFigures::cpuSeconds() - cpuBefore;
    const QList<QString> threads =
        ProcessFigures::threadActivity(threadsBefore, ProcessFigures::threads(), seconds);

    say(QStringLiteral(
            "idle %1 s, signed in, main window open: %2 ms of CPU (machine load %3 before, %4 after)")
            .arg(seconds)
            .arg(cpu * 1000, 0, 'f', 0)
            .arg(loadBefore, ProcessFigures::loadAverage()));
    say(QStringLiteral("threads that woke:"));
    for (const QString &line : threads)
        say(QStringLiteral("  ") + line);
    QList<QPair<int, QString>> events;
    for (auto it = m_events.cbegin(); it != m_events.cend(); ++it)
        events.append({it.value(), it.key()});
    std::sort(events.begin(), events.end(), [](const auto &a, const auto &b) { return a.first > b.first; });
    say(QStringLiteral("GUI-thread events (type to receiver), most frequent:"));
    // At most the 12 most frequent kinds are printed.
    for (qsizetype i = 0; i < std::min<qsizetype>(events.size(), 12); ++i)
        say(QStringLiteral("  %1 x %2").arg(events.at(i).first).arg(events.at(i).second));
    // Share of one core in percent. Example: 0.06 s of CPU over 60 s gives 100 × 0.06 / 60 = 0.1,
    // under the 0.2 goal.
    printFigure("idle CPU, signed in, window open (share of one core)", 100.0 * cpu / seconds, "%", "<", 0.2);
    return true;
}

bool ProgramProbe::placeCalls(int count, QList<double> *setUpMs)
{
    auto *lines = findIn<VoiceLinesModels>(m_window->contentItem());
    if (!lines) {
        say(QStringLiteral("no call lines in the window"));
        return false;
    }
    QAbstractItemModel *model = lines->allVoiceLinesModel();
    // Returns the call id of the first line in the Connected state, or an empty string when no
    // line is connected.
    const auto connectedLine = [model]() -> QString {
        for (int row = 0; row < model->rowCount(); ++row) {
            const QModelIndex index = model->index(row, 0);
            if (index.data(VoiceLineModel::StateRole).toInt() == VoiceLine::Connected)
                return index.data(VoiceLineModel::CallIdRole).toString();
        }
        return {};
    };
    // One pad dials every call of the series.
    ViewModel::NumberPad pad;
    for (int i = 0; i < count; ++i) {
        QString callId;
        // The colleague's line is busy while its end of the last call lingers:
        // a person would dial again a moment later.
        for (int attempt = 0; attempt < kCallAttempts && callId.isEmpty(); ++attempt) {
            if (attempt > 0) {
                ++m_redials;
                idleFor(kRedialPauseMs);
            }
            QElapsedTimer clock;
            clock.start();
            pad.makeCall(m_options.number);
            bool lineSeen = false;
            // The wait ends when a line connects, or when a line appeared and then every line went
            // away, as when the other end is busy.
            const bool settled = QTest::qWaitFor(
                [&] {
                    lineSeen = lineSeen || lines->allVoiceLinesCount() > 0;
                    callId = connectedLine();
                    return !callId.isEmpty() || (lineSeen && lines->allVoiceLinesCount() == 0);
                },
                kStepTimeoutMs);
            // A wait that runs out stops the attempts; callId stays empty and the call counts as
            // failed.
            if (!settled)
                break;
            if (!callId.isEmpty())
                setUpMs->append(double(clock.nsecsElapsed()) / 1e6);
            closeAlerts();
        }
        if (callId.isEmpty()) {
            say(QStringLiteral("call %1 did not connect").arg(i + 1));
            return false;
        }
        auto *screen = findIn<ViewModel::CurrentCalls>(m_window->contentItem());
        if (!screen) {
            say(QStringLiteral("call %1: no call screen").arg(i + 1));
            return false;
        }
        screen->terminateCall(callId);
        // The next call starts only after every line has gone.
        if (!QTest::qWaitFor([lines] { return lines->allVoiceLinesCount() == 0; }, kStepTimeoutMs)) {
            say(QStringLiteral("call %1 did not end").arg(i + 1));
            return false;
        }
        closeAlerts();
    }
    // The window's reports on the series come a moment after its last call.
    idleFor(kCallSettleMs);
    closeAlerts();
    return true;
}

// What a person does after a call: closes the rating offer or the call
// report that the window raised.
void ProgramProbe::closeAlerts()
{
    // The view is found by its objectName; without it there is nothing to close.
    QObject *view = m_window->contentItem()->findChild<QObject *>(QStringLiteral("applicationView"));
    if (!view)
        return;
    // openAlerts is read as a JavaScript array and converted to a QVariantList; entries that are
    // not QObjects are skipped.
    const QVariantList alerts = view->property("openAlerts").value<QJSValue>().toVariant().toList();
    for (const QVariant &alert : alerts) {
        if (QObject *popup = alert.value<QObject *>())
            QMetaObject::invokeMethod(popup, "close");
    }
}

void ProgramProbe::finish(int exitCode)
{
    // For a heap profiler run around the program: what is still allocated at
    // the end is then what a session holds, not what shutting down leaves.
    if (qEnvironmentVariableIsSet("BENCH_PROGRAM_EXIT_AT_ONCE")) {
        // std::_Exit skips stdio flushing and destructors, so output is flushed first.
        std::fflush(stdout);
        std::_Exit(exitCode);
    }
    // A normal exit: the event loop returns the code and the program shuts down as usual.
    QCoreApplication::exit(exitCode);
}

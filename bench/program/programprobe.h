#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>

#include <atomic>
#include <cstdint>

class QQuickWindow;

// Runs inside the real program (its main(), built into the benchmark) and
// reports on standard output what a person would see or pay:
//  - "startup": when the first frame was shown, whether it showed the splash,
//    and when the first frame with the sign-in page was; then quits;
//  - "session": signs in through the sign-in page's view model, then measures
//    memory, an idle minute and the memory of many calls; then quits;
//  - "spinner": signs in against a web API that never answers, so that the
//    sign-in page's busy indicator turns; says so ("spinning"), hides the
//    window idleSeconds later ("hidden") and quits idleSeconds after that.
//    Whoever started it measures the process in between.
// Times are steady-clock nanoseconds, which the benchmark's parent process
// compares with its own reading at exec.
class ProgramProbe : public QObject
{
    Q_OBJECT
public:
    enum Mode { StartUp, Session, Spinner };

    struct Options
    {
        Mode mode = StartUp;
        QString login;
        QString password;
        QString number;
        int idleSeconds = 60;
        int warmUpCalls = 10;
        int calls = 100;
    };

    ProgramProbe(const Options &options, QObject *parent);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void watchWindow(QQuickWindow *window);
    void frameShown(std::int64_t at);
    void runSession();
    void runSpinner();
    bool signIn();
    bool idleMinute();
    bool placeCalls(int count, QList<double> *setUpMs);
    void closeAlerts();
    void finish(int exitCode);

    Options m_options;
    QPointer<QQuickWindow> m_window;
    std::atomic<std::int64_t> m_firstFrame {0};
    bool m_signInPageCreated = false;
    bool m_reported = false;
    bool m_sessionStarted = false;
    // Events of the GUI thread during the idle minute, by kind and receiver.
    bool m_countingEvents = false;
    QHash<QString, int> m_events;
    int m_redials = 0;
};

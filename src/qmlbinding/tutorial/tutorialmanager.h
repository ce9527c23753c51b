#pragma once

#include "pauseseam.h"
#include "tutorialhint.h"

#include <QList>
#include <QObject>
#include <QPointer>

#include <chrono>

class QEvent;

namespace Utility::Tutorial {

class TutorialHintsSettings;

// Shows the tutorial hints one at a time: a hint whose target is on screen
// and that the current account has not seen joins the queue; the first in
// the queue is shown once the user has left mouse and keys alone for two
// seconds while the application is active. A hint that joins the queue (its
// target has come into view, or back from under an overlay) starts the
// quiet time anew. A shown hint is marked as seen.
//
// Thread contract: the manager, its hints and its record live in the GUI
// thread; only the record's loading and saving run on the worker thread.
class Manager : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool tutorialOnShow READ tutorialOnShow NOTIFY tutorialOnShowChanged)

public:
    // The process-wide manager, a child of the application object; made on
    // first use and again after it was destroyed.
    static Manager *instance();

    // The quiet time before a hint appears.
    static constexpr std::chrono::milliseconds defaultShowDelay {2000};

    bool tutorialOnShow() const { return m_tutorialOnShow; }
    void setTutorialOnShow(bool tutorialOnShow);
    TutorialHintsSettings *settings() const { return m_settings; }

    void registerHint(Hint *hint);
    void showTutorial(Hint *hint);
    void addHintToQueue(Hint *hint);
    void removeHintFromQueue(Hint *hint);
    void timeOut();

    // Tests change the quiet time; a running wait begins again with it.
    void setShowDelay(std::chrono::milliseconds delay);
    std::chrono::milliseconds showDelay() const { return m_showDelay; }
    // Tests end the quiet time themselves; an empty seam is a timer.
    void setPauseSeam(Platform::PauseSeam seam) { m_pauseSeam = std::move(seam); }

    // The quiet time: started only when not running.
    void startTimer();
    void stopTimer();
    bool timerStarted() const { return !m_wait.isNull(); }

Q_SIGNALS:
    void tutorialOnShowChanged(bool tutorialOnShow);
    void hintCanBeShownChanged(QPointer<Utility::Tutorial::Hint> hintPtr);
    void closeHintRequested();

public Q_SLOTS:
    // Every event of the application: a press or release of a mouse button or
    // a key puts the next hint off by the whole quiet time.
    void appEvent(QObject *obj, QEvent *event);
    void requestCloseHint();

private:
    explicit Manager(QObject *parent);

    void checkHint(Hint *hint);
    void forgetHint(const QObject *hint);
    void hintClosed();
    void applicationStateChanged(Qt::ApplicationState state);
    void resumeUnlessShowing();
    // The quiet time from now, whether or not it was running.
    void restartTimer();

    std::chrono::milliseconds m_showDelay = defaultShowDelay;
    Platform::PauseSeam m_pauseSeam;
    // The scope of the quiet time that runs, null when none does: a wait
    // stopped or begun again goes with its scope.
    QPointer<QObject> m_wait;
    TutorialHintsSettings *m_settings;
    QList<QPointer<Hint>> m_queue;
    bool m_tutorialOnShow = false;
    // The hint on show, only to recognise it when it goes.
    const QObject *m_hintOnShow = nullptr;
};

} // namespace Utility::Tutorial

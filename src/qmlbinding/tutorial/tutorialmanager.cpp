#include "tutorialmanager.h"

#include "qmlbindinglog.h"
#include "tutorialhint.h"
#include "tutorialhintssettings.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>

namespace Utility::Tutorial {

namespace {
QPointer<Manager> s_manager;

bool isUserActivity(QEvent::Type type)
{
    return type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease || type == QEvent::KeyPress
        || type == QEvent::KeyRelease;
}

bool applicationActive()
{
    return QGuiApplication::applicationState() == Qt::ApplicationActive;
}
} // namespace

Manager *Manager::instance()
{
    if (s_manager)
        return s_manager;
    QCoreApplication *application = QCoreApplication::instance();
    auto *manager = new Manager(application);
    s_manager = manager;
    // The program's application object reports every event it filters.
    if (application
        && application->metaObject()->indexOfSignal(
               QMetaObject::normalizedSignature("newEvent(QObject*,QEvent*)").constData())
            >= 0)
        QObject::connect(application, SIGNAL(newEvent(QObject *, QEvent *)), manager,
                         SLOT(appEvent(QObject *, QEvent *)));
    return manager;
}

Manager::Manager(QObject *parent)
    : QObject(parent)
    , m_settings(nullptr)
{
    m_settings = new TutorialHintsSettings(this);
    if (auto *application = qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        connect(application, &QGuiApplication::applicationStateChanged, this,
                &Manager::applicationStateChanged);
}

void Manager::setTutorialOnShow(bool tutorialOnShow)
{
    if (m_tutorialOnShow == tutorialOnShow)
        return;
    m_tutorialOnShow = tutorialOnShow;
    Q_EMIT tutorialOnShowChanged(tutorialOnShow);
}

void Manager::registerHint(Hint *hint)
{
    connect(
        hint, &Hint::hintNameChanged, hint, [this, hint] { checkHint(hint); }, Qt::DirectConnection);
    connect(
        hint, &Hint::availableForDisplayChanged, hint, [this, hint] { checkHint(hint); },
        Qt::DirectConnection);
    connect(m_settings, &TutorialHintsSettings::initialized, hint, [this, hint] { checkHint(hint); });
    connect(
        hint, &QObject::destroyed, this, [this](QObject *gone) { forgetHint(gone); }, Qt::DirectConnection);
    const QPointer<Hint> guarded(hint);
    connect(hint, &Hint::canBeShownChanged, this, [this, guarded] {
        if (guarded)
            Q_EMIT hintCanBeShownChanged(guarded);
    });
    connect(this, &Manager::hintCanBeShownChanged, hint, [hint](const QPointer<Hint> &other) {
        if (other && other.data() != hint && other->hintName() == hint->hintName())
            hint->setCanBeShown(other->canBeShown());
    });
}

void Manager::checkHint(Hint *hint)
{
    const bool need = m_settings->needToShow(hint->hintName());
    if (need && hint->availableForDisplay())
        addHintToQueue(hint);
    else
        removeHintFromQueue(hint);
    hint->setCanBeShown(need);
}

void Manager::forgetHint(const QObject *hint)
{
    m_queue.removeIf([hint](const QPointer<Hint> &queued) { return !queued || queued.data() == hint; });
    // A hint that goes while on show takes its pop-up with it: nothing is on
    // show any more, and nothing may keep swallowing clicks.
    if (hint == m_hintOnShow) {
        m_hintOnShow = nullptr;
        setTutorialOnShow(false);
    }
    resumeUnlessShowing();
}

void Manager::resumeUnlessShowing()
{
    if (!m_tutorialOnShow)
        startTimer();
}

void Manager::addHintToQueue(Hint *hint)
{
    // Checked again while it waits (a record taken over, say), a hint keeps
    // its one place: queued twice, it would show twice in a row.
    if (m_queue.contains(QPointer<Hint>(hint))) {
        resumeUnlessShowing();
        return;
    }
    m_queue.append(QPointer<Hint>(hint));
    // Its target has only just come into view (a page opened, an overlay
    // gone from over it): the user gets the whole quiet time with it first.
    if (!m_tutorialOnShow)
        restartTimer();
}

void Manager::removeHintFromQueue(Hint *hint)
{
    m_queue.removeAll(QPointer<Hint>(hint));
    resumeUnlessShowing();
}

void Manager::appEvent(QObject *, QEvent *event)
{
    if (timerStarted() && event && isUserActivity(event->type()))
        restartTimer();
}

void Manager::applicationStateChanged(Qt::ApplicationState state)
{
    if (state != Qt::ApplicationActive || m_queue.isEmpty())
        return;
    qCDebug(lcQmlBinding) << "Utility::Tutorial::Manager: there are pending hints and app is active then "
                             "resuming show timer.";
    startTimer();
}

void Manager::timeOut()
{
    if (!applicationActive()) {
        qCDebug(lcQmlBinding) << Q_FUNC_INFO
                              << "wait for app in active state to show pending tutorial hints.";
        return;
    }
    while (!m_queue.isEmpty()) {
        const QPointer<Hint> next = m_queue.takeFirst();
        if (next) {
            showTutorial(next);
            return;
        }
    }
}

void Manager::showTutorial(Hint *hint)
{
    auto once = std::make_shared<QMetaObject::Connection>();
    *once = connect(hint, &Hint::closed, this, [this, once] {
        disconnect(*once);
        hintClosed();
    });
    connect(this, &Manager::closeHintRequested, hint, &Hint::close, Qt::UniqueConnection);
    // On show before it is asked to open: a pop-up that cannot open says
    // closed() at once, which must end the showing rather than precede it.
    m_hintOnShow = hint;
    setTutorialOnShow(true);
    const QString name = hint->hintName();
    Q_EMIT hint->show();
    m_settings->setWasShown(name);
}

void Manager::hintClosed()
{
    m_hintOnShow = nullptr;
    setTutorialOnShow(false);
    startTimer();
}

void Manager::requestCloseHint()
{
    qCDebug(lcQmlBinding) << Q_FUNC_INFO;
    Q_EMIT closeHintRequested();
}

void Manager::setShowDelay(std::chrono::milliseconds delay)
{
    m_showDelay = delay;
    // A running wait begins again with it.
    if (timerStarted())
        restartTimer();
}

void Manager::startTimer()
{
    if (timerStarted())
        return;
    auto *scope = new QObject(this);
    m_wait = scope;
    Platform::startPause(m_pauseSeam, m_showDelay, Qt::CoarseTimer, scope, this,
                         [this, scope = QPointer<QObject>(scope)] {
                             // A wait stopped or begun again meanwhile is over.
                             if (!scope || scope != m_wait)
                                 return;
                             stopTimer();
                             timeOut();
                         });
}

void Manager::stopTimer()
{
    if (m_wait)
        m_wait->deleteLater();
    m_wait = nullptr;
}

void Manager::restartTimer()
{
    stopTimer();
    startTimer();
}

} // namespace Utility::Tutorial

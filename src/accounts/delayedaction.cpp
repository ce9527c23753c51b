/*
 * Runs a stored action once, either from a single-shot timer or from the application's activity
 * signal after a long enough inactivity, then schedules its own deletion. The constructor wires
 * both triggers, and run empties the action first so that the later trigger finds nothing to do.
 */
#include "delayedaction.h"

#include "accountslog.h"

#include <QCoreApplication>
#include <QMetaMethod>

DelayedAction::DelayedAction(std::function<void()> action, int delayMs, int wakeAfterInactiveMs,
                             QObject *parent)
    : QObject(parent)
    , m_action(std::move(action))
    , m_wakeAfterInactiveMs(wakeAfterInactiveMs)
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &DelayedAction::run, Qt::DirectConnection);
    if (m_wakeAfterInactiveMs > 0) {
        QObject *application = QCoreApplication::instance();
        const QMetaObject *meta = application ? application->metaObject() : nullptr;
        // The signal is looked up by its signature at run time; without it, only the timer can
        // start the action.
        const int signal = meta ? meta->indexOfSignal("applicationIsActive(qlonglong)") : -1;
        if (signal >= 0) {
            const int slot = metaObject()->indexOfSlot("onApplicationIsActive(qlonglong)");
            connect(application, meta->method(signal), this, metaObject()->method(slot));
        } else {
            qCDebug(lcAccounts) << Q_FUNC_INFO
                                << "the application reports no activity; the delay alone applies";
        }
    }
    m_timer.start(delayMs);
}

void DelayedAction::onApplicationIsActive(qlonglong inactiveMs)
{
    if (inactiveMs >= m_wakeAfterInactiveMs)
        run();
}

void DelayedAction::run()
{
    if (!m_action)
        return;
    m_timer.stop();
    // The action is moved out and cleared before it is called, so a second trigger or a re-entrant
    // call returns at the empty check above.
    const std::function<void()> action = std::move(m_action);
    m_action = nullptr;
    deleteLater();
    action();
}

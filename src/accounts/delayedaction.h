#pragma once

#include <QObject>
#include <QTimer>

#include <functional>

// Runs an action once, after a delay or, when asked, as soon as the
// application becomes active again after a long enough inactivity; then
// deletes itself. Deleting it earlier (with its parent) drops the action.
class DelayedAction : public QObject
{
    Q_OBJECT

public:
    // wakeAfterInactiveMs <= 0: only the delay runs the action.
    DelayedAction(std::function<void()> action, int delayMs, int wakeAfterInactiveMs, QObject *parent);

private Q_SLOTS:
    // Connected by name: the application object lives in a layer above.
    void onApplicationIsActive(qlonglong inactiveMs);

private:
    void run();

    std::function<void()> m_action;
    QTimer m_timer;
    int m_wakeAfterInactiveMs;
};

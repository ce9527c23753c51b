#include "pauseseam.h"

#include <QTimer>

namespace Platform {

void startPause(const PauseSeam &seam, std::chrono::milliseconds pause, Qt::TimerType type, QObject *scope,
                QObject *context, std::function<void()> end)
{
    if (seam) {
        seam(pause, std::move(end), scope);
        return;
    }
    auto *timer = new QTimer(scope);
    timer->setSingleShot(true);
    timer->setTimerType(type);
    timer->setInterval(pause);
    QObject::connect(timer, &QTimer::timeout, context, std::move(end));
    // Spent, it goes: a long-lived scope would otherwise gather every pause.
    QObject::connect(timer, &QTimer::timeout, timer, &QObject::deleteLater);
    timer->start();
}

} // namespace Platform

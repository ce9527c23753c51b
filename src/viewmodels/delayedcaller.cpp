#include "delayedcaller.h"

DelayedCallerBase::DelayedCallerBase(int interval)
    : m_timer(std::make_unique<QTimer>())
{
    QObject::connect(
        m_timer.get(), &QTimer::timeout, m_timer.get(), [this] { invoke(); }, Qt::DirectConnection);
    m_timer->setInterval(interval);
    m_timer->setSingleShot(true);
}

DelayedCallerBase::~DelayedCallerBase() = default;

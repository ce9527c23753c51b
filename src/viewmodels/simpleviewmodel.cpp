/*
 * Holds a single-shot 1500 ms timer whose timeout emits showRateAppScreen and which each
 * showRateAppScreenDelayed call restarts; the back key emits backKey and then hideMe.
 */
#include "simpleviewmodel.h"

#include "connectors/simpleconnector.h"

namespace ViewModel {

Simple::Simple(QObject *parent)
    : Base(parent)
{
    WireFrameConnector::Simple connector(this);
    m_rateAppTimer.setSingleShot(true);
    m_rateAppTimer.setInterval(1500);
    connect(&m_rateAppTimer, &QTimer::timeout, &m_rateAppTimer, [this] { Q_EMIT showRateAppScreen(); });
}

bool Simple::backKeyPressed()
{
    Q_EMIT backKey();
    Q_EMIT hideMe();
    return true;
}

void Simple::showRateAppScreenDelayed()
{
    m_rateAppTimer.start();
}

} // namespace ViewModel

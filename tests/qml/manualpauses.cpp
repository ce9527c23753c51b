/*
 * Hands one ManualTimer to the pause seams of the in-call lines model and its view model. Every
 * model taken shares that timer, so all their pauses wait in one queue that the test runs by hand.
 */
#include "manualpauses.h"

#include "currentcallsviewmodel.h"
#include "voicelinemodel.h"

bool ManualPauses::take(QObject *owner)
{
    // The lines model is tried first; an object of neither type is left untouched and gets false.
    if (auto *lines = qobject_cast<VoiceLineModel *>(owner)) {
        lines->setRemovalTimer(m_timer.timer());
        return true;
    }
    if (auto *calls = qobject_cast<ViewModel::CurrentCalls *>(owner)) {
        calls->setPauseTimer(m_timer.timer());
        return true;
    }
    return false;
}

int ManualPauses::takeLinesWithin(QObject *root)
{
    if (!root)
        return 0;
    const QList<VoiceLineModel *> models = root->findChildren<VoiceLineModel *>();
    for (VoiceLineModel *lines : models)
        lines->setRemovalTimer(m_timer.timer());
    // A null root finds nothing and gives 0.
    return int(models.size());
}

QVariantList ManualPauses::pauses() const
{
    QVariantList pauses;
    for (const std::chrono::milliseconds pause : m_timer.pauses())
        pauses.append(qint64(pause.count()));
    return pauses;
}

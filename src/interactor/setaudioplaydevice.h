#pragma once

#include "actionbase.h"

#include <QString>

namespace Interactor::Action {

// Makes the engine use this playback device and stores the choice for the next
// start; completed() follows also when the device was in use already.
class IA_SetAudioPlayDevice : public InteractorBase
{
    Q_OBJECT

public:
    explicit IA_SetAudioPlayDevice(const QString &device);

Q_SIGNALS:
    void completed();

protected:
    void runWithInteractor(QPointer<Interactor> &interactor) override;

private:
    QString m_device;
};

} // namespace Interactor::Action

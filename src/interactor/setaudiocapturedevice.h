#pragma once

#include "actionbase.h"

#include <QString>

namespace Interactor::Action {

// Makes the engine use this capture (microphone) device and stores the choice for the next
// start; completed() follows also when the device was in use already.
class IA_SetAudioCaptureDevice : public InteractorBase
{
    Q_OBJECT

public:
    explicit IA_SetAudioCaptureDevice(const QString &device);

Q_SIGNALS:
    void completed();

protected:
    void runWithInteractor(QPointer<Interactor> &interactor) override;

private:
    QString m_device;
};

} // namespace Interactor::Action

#pragma once

#include "actionbase.h"

#include <QString>

namespace Interactor::Action {

// The capture (microphone) device the engine uses now.
class IA_GetCurrentAudioCaptureDevice : public InteractorBase
{
    Q_OBJECT

public:
    IA_GetCurrentAudioCaptureDevice() = default;

Q_SIGNALS:
    void resultDevice(QString device);

protected:
    void runWithInteractor(QPointer<Interactor> &interactor) override;
};

} // namespace Interactor::Action

#pragma once

#include "actionbase.h"

#include <QString>

namespace Interactor::Action {

// The playback device the engine uses now.
class IA_GetCurrentAudioPlayDevice : public InteractorBase
{
    Q_OBJECT

public:
    IA_GetCurrentAudioPlayDevice() = default;

Q_SIGNALS:
    void resultDevice(QString device);

protected:
    void runWithInteractor(QPointer<Interactor> &interactor) override;
};

} // namespace Interactor::Action

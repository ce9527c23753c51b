#pragma once

#include <QMetaType>

namespace Interactor {

// Why the facade refused to place or answer a call.
enum class InteractorErrors : int {
    MicrophoneAccessDenied = 1,
    GeoLocationAccessDenied = 2,
    NoAudioCaptureDevice = 3,
};

} // namespace Interactor

Q_DECLARE_METATYPE(Interactor::InteractorErrors)

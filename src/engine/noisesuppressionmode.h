#pragma once

#include <QMetaType>

namespace Zadedodev {
// How hard received audio is cleaned of noise; Off leaves it untouched.
enum NoiseSuppressionMode : int {
    NoiseSuppressionOff = -1,
    NoiseSuppressionMild = 0,
    NoiseSuppressionModerate = 1,
    NoiseSuppressionStrong = 2,
};
} // namespace Zadedodev

Q_DECLARE_METATYPE(Zadedodev::NoiseSuppressionMode)

/*
 * Maps activation error codes to their enum key text, using ACTIVATION_OTHER_ERROR for unknown
 * codes, and tells whether a code is a geolocation error.
 */
#include "activationerrors.h"

#include <QMetaEnum>

QString ActivationErrors::getStringType(TYPE error)
{
    const char *key = QMetaEnum::fromType<TYPE>().valueToKey(error);
    return key ? QString::fromLatin1(key) : QStringLiteral("ACTIVATION_OTHER_ERROR");
}

bool ActivationErrors::isGeolocationError(TYPE error)
{
    return error >= ACTIVATION_GEOLOCATION_ACCESS_ERROR && error <= ACTIVATION_GEOLOCAION_FAKE_PROVIDER_ERROR;
}

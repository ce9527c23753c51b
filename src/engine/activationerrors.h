/*
 * Declares the activation error codes and registers them with Qt's meta-object system, so their
 * names can be looked up at run time.
 */
#pragma once

#include <QObject>
#include <QString>

// Why a registration failed. The key spellings are the system's own.
class ActivationErrors : public QObject
{
    Q_OBJECT
public:
    enum TYPE {
        ACTIVATION_OTHER_ERROR = 0,
        ACTIVATION_NO_RESPONSE_ERROR = 1,
        ACTIVATION_BAD_CREDENTIALS_ERROR = 2,
        ACTIVATION_EMPTY_CREDENTIALS_ERROR = 3,
        ACTIVATION_SERVER_INTERNAL_ERROR = 4,
        // isGeolocationError() tests the range 5 to 9, so the geolocation codes must stay
        // contiguous and within these bounds.
        ACTIVATION_GEOLOCATION_ACCESS_ERROR = 5,
        ACTIVATION_GEOLOCATION_BACKGROUND_ACCESS_ERROR = 6,
        ACTIVATION_GEOLOCAION_NO_PROVIDER_ERROR = 7,
        ACTIVATION_GEOLOCAION_NO_FULL_ACCURACY_ERROR = 8,
        ACTIVATION_GEOLOCAION_FAKE_PROVIDER_ERROR = 9,
    };
    Q_ENUM(TYPE)

    static QString getStringType(TYPE error);
    static bool isGeolocationError(TYPE error);
};

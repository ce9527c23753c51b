/*
 * Lists the reasons a call can fail as an enum registered with Qt's meta-object system, and
 * declares the function that gives each reason its report key.
 */
#pragma once

#include <QObject>
#include <QString>

// Why a call failed; the texts are the keys the rest of the program reports.
class CallErrors : public QObject
{
    Q_OBJECT
public:
    // The explicit values from 0 to 17 keep each reason's number fixed. NO_ERRORS is zero and
    // means no failure.
    enum TYPE {
        NO_ERRORS = 0,
        UNKNOWN = 1,
        NOT_AVAILABLE = 2,
        BUSY = 3,
        DECLINED = 4,
        DISCONNECTED = 5,
        ADDRES_INCOMPLETE = 6,
        WRONG_NUMBER = 7,
        FORBIDDEN = 8,
        TEMPORARILY_UNAVAILABLE = 9,
        AUTHORIZATION_FAILED = 10,
        ACTIVATION_ERROR_AFTER_VOIPPUSH = 11,
        NO_INVITE_TIMEOUT_AFTER_VOIPPUSH = 12,
        NO_GEOLOCATION_PROVIDER = 13,
        NO_GEOLOCATION_ACCESS = 14,
        NO_GEOLOCATION_BACKGROUND_ACCESS = 15,
        NO_GEOLOCATION_FULL_ACCURACY = 16,
        FAKE_GEOLOCATION_PROVIDER = 17,
    };
    // Q_ENUM lets QMetaEnum and qDebug show the enumerator names.
    Q_ENUM(TYPE)

    static QString stringValue(TYPE error);
};

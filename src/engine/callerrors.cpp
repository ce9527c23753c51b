/*
 * Turns each call error into the lowercase text key the rest of the program reports. Each
 * enumerator has its own case. An integer cast to TYPE that lies outside the enumeration falls
 * through the switch and gets "unknown", which is the same text UNKNOWN itself gives.
 */
#include "callerrors.h"

QString CallErrors::stringValue(TYPE error)
{
    // The switch has no default label, so compilers that warn on unhandled enumerators flag any
    // new enumerator that has no text here.
    switch (error) {
    case NO_ERRORS:
        return QStringLiteral("no_errors");
    case UNKNOWN:
        return QStringLiteral("unknown");
    case NOT_AVAILABLE:
        return QStringLiteral("not_available");
    case BUSY:
        return QStringLiteral("busy");
    case DECLINED:
        return QStringLiteral("declined");
    case DISCONNECTED:
        return QStringLiteral("disconnected");
    case ADDRES_INCOMPLETE:
        return QStringLiteral("address_incomplete");
    case WRONG_NUMBER:
        return QStringLiteral("wrong_number");
    case FORBIDDEN:
        return QStringLiteral("forbidden");
    case TEMPORARILY_UNAVAILABLE:
        return QStringLiteral("temporary_unavailable");
    case AUTHORIZATION_FAILED:
        return QStringLiteral("authorization_failed");
    // The push and geolocation keys are the enumerator names in lowercase.
    case ACTIVATION_ERROR_AFTER_VOIPPUSH:
        return QStringLiteral("activation_error_after_voippush");
    case NO_INVITE_TIMEOUT_AFTER_VOIPPUSH:
        return QStringLiteral("no_invite_timeout_after_voippush");
    case NO_GEOLOCATION_PROVIDER:
        return QStringLiteral("no_geolocation_provider");
    case NO_GEOLOCATION_ACCESS:
        return QStringLiteral("no_geolocation_access");
    case NO_GEOLOCATION_BACKGROUND_ACCESS:
        return QStringLiteral("no_geolocation_background_access");
    case NO_GEOLOCATION_FULL_ACCURACY:
        return QStringLiteral("no_geolocation_full_accuracy");
    case FAKE_GEOLOCATION_PROVIDER:
        return QStringLiteral("fake_geolocation_provider");
    }
    // Outside the enumeration: name it as unknown rather than leave the text empty.
    return QStringLiteral("unknown");
}

/*
 * Joins the configured rings folder with fixed tone file names to give default paths.
 */
#include "phonedefaultparams.h"

#include "configpath.h"

QString PhoneDefaultParams::RingFile()
{
    return ConfigPath().ringsPath() + QStringLiteral("ring.wav");
}

QString PhoneDefaultParams::RingBackFile()
{
    return ConfigPath().ringsPath() + QStringLiteral("ringback.wav");
}

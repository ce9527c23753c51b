#pragma once

#include <QString>

// The operating-system texts that user agents and registration data carry.
class OsDetector
{
public:
    OsDetector();

    void ExtractOsInformation();
    QString GetOsType() const { return m_osType; }
    QString GetOsVersion() const { return m_osVersion; }
    QString ExtractMacVersion() const;

private:
    QString m_osType;
    QString m_osVersion;
};

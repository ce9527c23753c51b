#include "osdetector.h"

#include <QSysInfo>

namespace {
// The OS family name ("Linux"), one word like the "Mac OS X" the servers know.
QString osTypeText()
{
    QString kernel = QSysInfo::kernelType();
    if (!kernel.isEmpty())
        kernel[0] = kernel.at(0).toUpper();
    return kernel;
}
} // namespace

OsDetector::OsDetector()
{
    ExtractOsInformation();
}

void OsDetector::ExtractOsInformation()
{
    m_osType = osTypeText();
    m_osVersion = ExtractMacVersion();
}

QString OsDetector::ExtractMacVersion() const
{
    // The servers take no version text from desktop clients.
    return {};
}

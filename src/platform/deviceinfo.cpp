/*
 * Answers machine queries with a fixed "Unknown" for the model and the maker, and takes the system
 * version from QSysInfo.
 */
#include "deviceinfo.h"

#include <QSysInfo>

namespace Platform {

namespace {
const QString unknown = QStringLiteral("Unknown");
}

DeviceInfo::DeviceInfo(QObject *parent)
    : QObject(parent)
{ }

DeviceInfo::~DeviceInfo() = default;

QString DeviceInfo::deviceModel() const
{
    return unknown;
}

QString DeviceInfo::manufacturer() const
{
    return unknown;
}

QString DeviceInfo::osVersion() const
{
    return QSysInfo::productVersion();
}

} // namespace Platform

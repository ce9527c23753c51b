#include "devicenamehelper.h"

#include <QRegularExpression>

QString DeviceNameHelper::convert(const QString &name)
{
    static const QRegularExpression driverPrefix(QStringLiteral(R"(^\w+: (.*))"));
    const QRegularExpressionMatch match = driverPrefix.match(name);
    // The whole name: "(.*)" stops at a line end, and a name of two lines is
    // not a driver's listing.
    if (match.hasMatch() && match.capturedEnd() == name.size())
        return match.captured(1);
    return name;
}

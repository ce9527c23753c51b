#pragma once

#include <QByteArray>

// The SHA-256 published beside a package, in the form sha256sum writes it:
// 64 hexadecimal digits, optionally followed by blanks and the file name.
class PackageChecksum
{
public:
    // The digits in lower case; empty for any other text.
    static QByteArray parseSha256(const QByteArray &published);
};

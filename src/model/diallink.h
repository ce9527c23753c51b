#pragma once

#include <QString>

// Links that ask the program to dial: handed over by the desktop or by a
// later launch, so any text at all may arrive.
namespace DialLink {

// The number a dial link carries: the path of a "tel", "callto", "sip" or
// "fax" URL; empty for any other text.
QString numberOf(const QString &url);

} // namespace DialLink

#pragma once

#include <QString>

namespace ViewModel::BlacklistUsage {

// The usage events' category of both blacklist screens.
inline QString category()
{
    return QStringLiteral("black_list");
}

// How much of a list an action of the blacklist screens covered, as the
// usage events name it.
inline QString scope(qsizetype chosen, qsizetype total)
{
    if (chosen == total)
        return QStringLiteral("for_all_numbers");
    return QStringLiteral("for_%1_from_%2_numbers").arg(chosen).arg(total);
}

inline QString errorCode(int code)
{
    return QStringLiteral("code_%1").arg(code);
}

} // namespace ViewModel::BlacklistUsage

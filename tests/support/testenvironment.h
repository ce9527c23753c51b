#pragma once

#include <QStandardPaths>
#include <QString>

// Tests run inside the folder run-isolated.sh made for them; a test that writes
// into the home folder checks it first, so it never touches a real user's files.
namespace TestEnvironment {

inline QString root()
{
    return qEnvironmentVariable("ZEL_TEST_ROOT");
}

inline bool homeIsIsolated()
{
    const QString home = QStandardPaths::writableLocation(QStandardPaths::HomeLocation);
    return !root().isEmpty() && home.startsWith(root() + u'/');
}

} // namespace TestEnvironment

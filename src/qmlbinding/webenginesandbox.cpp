/*
 * Decides from the effective user and the environment whether WebEngine may start: a non-root
 * process may; root may only when the environment disables the sandbox.
 */
#include "webenginesandbox.h"

#include <QProcessEnvironment>
#include <QStringList>

#include <unistd.h>

namespace WebEngineSandbox {

bool allowsWebPages(bool runsAsRoot, const QProcessEnvironment &environment)
{
    if (!runsAsRoot)
        return true;
    // Any non-empty value counts, "0" included.
    if (!environment.value(QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX")).isEmpty())
        return true;
    const QStringList flags =
        environment.value(QStringLiteral("QTWEBENGINE_CHROMIUM_FLAGS")).split(u' ', Qt::SkipEmptyParts);
    return flags.contains(QStringLiteral("--no-sandbox"));
}

bool allowsWebPages()
{
    return allowsWebPages(::geteuid() == 0, QProcessEnvironment::systemEnvironment());
}

} // namespace WebEngineSandbox

/*
 * Implements a tutorial hint: it registers with the manager when it is made, its setters store and
 * announce only real changes, and close() logs the hint's name and asks the pop-up to close.
 */
#include "tutorialhint.h"

#include "qmlbindinglog.h"
#include "tutorialmanager.h"

namespace Utility::Tutorial {

Hint::Hint(QObject *parent)
    : QObject(parent)
{
    // Registering in the constructor connects the manager before QML sets any property, so the
    // first name and availability changes are already checked.
    Manager::instance()->registerHint(this);
}

void Hint::setHintName(const QString &hintName)
{
    if (m_hintName == hintName)
        return;
    m_hintName = hintName;
    Q_EMIT hintNameChanged(hintName);
}

void Hint::setAvailableForDisplay(bool available)
{
    if (m_availableForDisplay == available)
        return;
    m_availableForDisplay = available;
    Q_EMIT availableForDisplayChanged(available);
}

void Hint::setCanBeShown(bool newCanBeShown)
{
    if (m_canBeShown == newCanBeShown)
        return;
    m_canBeShown = newCanBeShown;
    Q_EMIT canBeShownChanged();
}

void Hint::close()
{
    qCDebug(lcQmlBinding) << Q_FUNC_INFO << m_hintName;
    Q_EMIT closeRequested();
}

} // namespace Utility::Tutorial

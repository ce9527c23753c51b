/*
 * Reads and sets the application's press-and-hold interval through the style hints, as a QML
 * singleton. The platform's value is saved before the first real change, so reset can put it back.
 */
#include "presshold.h"

#include <QGuiApplication>
#include <QStyleHints>
#include <QtQml>

#include <optional>

namespace {
// The platform's own interval, as read before the first change.
std::optional<int> platformInterval;
} // namespace

void PressHold::registerType()
{
    qmlRegisterSingletonType<PressHold>("Zel.Test", 1, 0, "PressHold",
                                        [](QQmlEngine *, QJSEngine *) { return new PressHold; });
}

int PressHold::interval() const
{
    return QGuiApplication::styleHints()->mousePressAndHoldInterval();
}

void PressHold::setInterval(int milliseconds)
{
    // An unchanged value returns at once: no signal is sent and no platform value is saved.
    if (milliseconds == interval())
        return;
    // Saved only once, at file scope, so later changes and later instances never overwrite the
    // platform's value.
    if (!platformInterval)
        platformInterval = interval();
    QGuiApplication::styleHints()->setMousePressAndHoldInterval(milliseconds);
    emit intervalChanged();
}

void PressHold::reset()
{
    // Before any change there is nothing to restore, and reset does nothing.
    if (platformInterval)
        setInterval(*platformInterval);
}

#pragma once

#include <QSharedPointer>
#include <QString>

class EventHandler;
class EventObject;

// The category handler of a number from 1 to 13, in the funnel's order;
// null (with a warning) for any other number.
QSharedPointer<EventHandler> makeEventHandler(int number);

// A new episode of a kind from 1 to 11 (each handler passes its own); a plain
// episode (with a warning) for any other kind.
QSharedPointer<EventObject> makeEventObject(int kind, const QString &name);

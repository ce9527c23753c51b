#pragma once

#include <QObject>

// Fills the facade's profile notification cards for page tests and
// screenshots, on the worker thread, as the facade's actions do. Registered
// for QML as NotificationFixture in "Zel.Test" 1.0.
class NotificationFixture : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // One card of every kind, in the order of their type numbers; returns
    // once they are in the list.
    Q_INVOKABLE void showEveryKind();
    // No card; returns once the list is empty.
    Q_INVOKABLE void clear();
};

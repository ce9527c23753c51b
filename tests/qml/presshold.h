#pragma once

#include <QObject>

// The page tests' hold on the platform's press-and-hold interval, which the
// controls read at each press: a test about holding shortens it instead of
// holding a key for the platform's most of a second.
class PressHold : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int interval READ interval WRITE setInterval NOTIFY intervalChanged)
public:
    using QObject::QObject;

    // As the QML singleton "PressHold" of Zel.Test 1.0.
    static void registerType();

    int interval() const;
    void setInterval(int milliseconds);
    // Back to the platform's own.
    Q_INVOKABLE void reset();

Q_SIGNALS:
    void intervalChanged();
};

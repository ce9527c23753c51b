#pragma once

#include "../support/manualtimer.h"

#include <QObject>
#include <QVariantList>

// ManualTimer for the page tests: takes the pause seam of a model or view
// model the page uses, and ends its pauses when the test says.
class ManualPauses : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // Takes over the pauses of `owner`: the in-call screen's lines model or
    // its view model. False for any other object.
    Q_INVOKABLE bool take(QObject *owner);
    // Takes over the ended lines' removal pauses of every lines model made
    // so far within `root` (a page's own, its pop-up keeper's); how many.
    Q_INVOKABLE int takeLinesWithin(QObject *root);
    // Every pause asked for, in milliseconds, in order.
    Q_INVOKABLE QVariantList pauses() const;
    Q_INVOKABLE int waiting() const { return m_timer.waiting(); }
    // The oldest waiting pause has passed; false when none waits.
    Q_INVOKABLE bool runNext() { return m_timer.runNext(); }

private:
    ManualTimer m_timer;
};

#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QPointer>

#include <algorithm>
#include <chrono>
#include <functional>

// Plays a product's timer seam of the form (pause, end, scope): it writes each
// pause down and runs the end when the test says, never by the clock. An end
// whose scope has gone is dropped, as the product's own timer would drop it.
// runNext() and waiting() first delete the scopes the product let go with
// deleteLater(), the usual order of a real event loop; but a real timer that
// is due may also fire in the turn before that deletion, which
// runNextBeforeDeletions() plays, so that the product's guard against an end
// arriving after its scope was let go runs in a test too.
class ManualTimer
{
public:
    using Timer = std::function<void(std::chrono::milliseconds, std::function<void()>, QObject *)>;

    Timer timer()
    {
        return [this](std::chrono::milliseconds pause, std::function<void()> end, QObject *scope) {
            m_pauses.append(pause);
            m_waiting.append({QPointer<QObject>(scope), std::move(end)});
        };
    }

    // Every pause asked for, in order.
    QList<std::chrono::milliseconds> pauses() const { return m_pauses; }

    // Ends still waiting (their scope alive).
    int waiting() const
    {
        dropScopesLetGo();
        return int(std::count_if(m_waiting.begin(), m_waiting.end(),
                                 [](const Waiting &waiting) { return !waiting.scope.isNull(); }));
    }

    // The pause of the oldest waiting end has passed; false when none waits.
    bool runNext()
    {
        dropScopesLetGo();
        return runOldest();
    }

    // As runNext(), but a scope let go with deleteLater() and not deleted yet
    // still counts as there: its end runs as a timer that fired just before
    // the deletion would run it. False when none waits.
    bool runNextBeforeDeletions() { return runOldest(); }

private:
    bool runOldest()
    {
        while (!m_waiting.isEmpty()) {
            Waiting next = m_waiting.takeFirst();
            if (next.scope) {
                next.end();
                return true;
            }
        }
        return false;
    }

    static void dropScopesLetGo() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    struct Waiting
    {
        QPointer<QObject> scope;
        std::function<void()> end;
    };
    QList<std::chrono::milliseconds> m_pauses;
    QList<Waiting> m_waiting;
};

// A timer seam that ends every pause at once, on its scope's next turn of the
// event loop as a timer of no length would, after telling `noted` how long it
// was asked to be.
inline ManualTimer::Timer immediateTimer(std::function<void(std::chrono::milliseconds)> noted)
{
    return [noted = std::move(noted)](std::chrono::milliseconds pause, std::function<void()> end,
                                      QObject *scope) {
        noted(pause);
        QMetaObject::invokeMethod(scope, std::move(end), Qt::QueuedConnection);
    };
}

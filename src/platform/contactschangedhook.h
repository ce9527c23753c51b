#pragma once

#include "addressbookbackend.h"
#include "pauseseam.h"

#include <QObject>
#include <QPointer>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace Platform {

// Tells when the platform's address book changed. The first change after a
// quiet period of kDebounceMs (or the first change ever) is announced at once;
// changes that follow within kDebounceMs of the previous one are gathered and
// announced once more when the book has been quiet for kDebounceMs, so the
// last change of a burst is never lost. The quiet period spans stop() and
// start().
//
// Without a platform implementation (this desktop has none) start() and
// stop() do nothing and nothing is ever announced.
//
// Lives in the thread that made it (the interactor's worker thread) and
// announces there, whatever thread the implementation reports from.
class ContactsChangedHook : public QObject
{
    Q_OBJECT

public:
    static constexpr int kDebounceMs = 3000;

    // A steady time; the product's is the monotonic clock, a test's one it moves.
    using Clock = std::function<std::chrono::milliseconds()>;
    // Waits out the quiet period after a burst: the product's runs a precise
    // timer; a test's takes the pause and ends it when it chooses. The end is
    // dropped with its scope, which goes with the next change of the burst.
    using Timer = PauseSeam;

    // Over the process's address book (createAddressBook()).
    explicit ContactsChangedHook(QObject *parent = nullptr);
    ContactsChangedHook(std::unique_ptr<ContactsChangedHookImpl> impl, QObject *parent);
    ~ContactsChangedHook() override;

    // Empty ones restore the product's.
    void setClock(Clock clock);
    void setTimer(Timer timer);

    bool hasImplementation() const { return bool(m_impl); }
    // Whether the implementation is watching: started and not stopped since.
    bool isStarted() const { return m_started; }

    // Handed to the implementation as they come: starting a started hook is
    // the implementation's to handle.
    void start();
    void stop();

Q_SIGNALS:
    void contactsChanged();

private:
    void onChange();
    void onQuietAfterBurst();
    std::chrono::milliseconds now() const;
    void restartTrailingEdge();
    void stopTrailingEdge();

    Clock m_clock;
    Timer m_timer;
    std::optional<std::chrono::milliseconds> m_lastChange;
    // The wait for the end of the burst, while one runs.
    QPointer<QObject> m_trailingEdge;
    bool m_changeSwallowed = false;
    bool m_started = false;
    std::unique_ptr<ContactsChangedHookImpl> m_impl;
};

} // namespace Platform

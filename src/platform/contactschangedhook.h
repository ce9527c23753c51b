#pragma once

#include "addressbookbackend.h"

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <memory>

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

    // Over the process's address book (createAddressBook()).
    explicit ContactsChangedHook(QObject *parent = nullptr);
    ContactsChangedHook(std::unique_ptr<ContactsChangedHookImpl> impl, QObject *parent);
    ~ContactsChangedHook() override;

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

    QElapsedTimer m_sinceLastChange;
    QTimer m_trailingEdge;
    bool m_changeSwallowed = false;
    bool m_started = false;
    std::unique_ptr<ContactsChangedHookImpl> m_impl;
};

} // namespace Platform

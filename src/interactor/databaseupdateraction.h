#pragma once

#include "actionbase.h"

#include <QString>

#include <chrono>
#include <functional>

namespace Interactor::Action {

// The check and migration of the local database file, run before anything
// else opens it. Silent when the file is missing, current or cannot be read
// at all (a lock or an I/O error says nothing about its content). An
// outdated file is migrated after updateStarted() and a pause that lets the
// user interface say so; the worker thread does nothing else meanwhile.
//
// With removeOnError, a file that cannot be brought to the current version is
// moved aside (with its journal) before the error reaches anyone, so that a
// new database is created in its place while the old one stays recoverable
// beside it.
class IA_DatabaseUpdater : public Base
{
    Q_OBJECT

public:
    static constexpr std::chrono::seconds pauseBeforeUpdate {4};

    // Holds the worker thread for the pause: the product's sleeps; a test's
    // notes the pause and goes on.
    using Pause = std::function<void(std::chrono::milliseconds)>;

    explicit IA_DatabaseUpdater(bool removeOnError);

    // An empty pause restores the product's.
    void setPause(Pause pause);

    void run() override;

    // Connected to errorOccurred, directly, by the constructor.
    void onErrorOccurred(const QString &errorString);

Q_SIGNALS:
    void errorOccurred(QString errorString);
    void updateStarted();
    void completed();

private:
    Pause m_pause;
};

} // namespace Interactor::Action

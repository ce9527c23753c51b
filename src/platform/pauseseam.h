#pragma once

#include <Qt>

#include <chrono>
#include <functional>

class QObject;

namespace Platform {

// Waits out a single-shot pause. A test's seam takes the pause and ends it
// when it chooses instead of waiting the product's delay; an empty seam is the
// product's timer. The end is dropped with its scope.
using PauseSeam =
    std::function<void(std::chrono::milliseconds pause, std::function<void()> end, QObject *scope)>;

// Hands the pause to `seam` if set; else starts a single-shot timer of `type`
// owned by `scope`, so that the pause dies with its scope, and calls `end` in
// `context`'s thread when it fires.
void startPause(const PauseSeam &seam, std::chrono::milliseconds pause, Qt::TimerType type, QObject *scope,
                QObject *context, std::function<void()> end);

} // namespace Platform

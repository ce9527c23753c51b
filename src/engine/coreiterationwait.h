#pragma once

#include <chrono>
#include <functional>

// Drives the SIP core alone, one `iterate` at a time, until `done` holds or
// `limit` has passed, and says whether it holds. Nothing else of the calling
// thread runs meanwhile: no timer, no queued call into the engine can remove
// the account or the core that the caller is waiting on. The steps are short so a registration is seen within a
// few milliseconds of its answer.
bool iterateCoreUntil(const std::function<void()> &iterate, const std::function<bool()> &done,
                      std::chrono::milliseconds limit);

#pragma once

#include "bundle.h"
#include "pauseseam.h"

#include <QObject>

#include <chrono>
#include <functional>

class AccountsModel;
namespace JsonRpcApi::v2 {
class JsonRpcApi;
}

// Keeps the customer's current and next bundle for every screen that shows
// them: asks the web API, keeps the last answer and its state, and retries a
// failed request until it succeeds or the current account changes.
//
// Thread contract: lives on the worker thread with the web API client;
// stateChanged reaches other threads queued, the bundles as shared pointers
// nobody changes after reading.
class BundlesManager : public QObject
{
    Q_OBJECT

public:
    enum State { Empty = 0, Loading = 1, Loaded = 2, Error = 3 };
    Q_ENUM(State)

    static constexpr int kRetryDelayMs = 4000;

    // Waits out the pause before a retry: the product's runs a coarse timer; a
    // test's takes the pause and ends it when it chooses. The end is dropped
    // with its scope, which goes when the current account changes.
    using Timer = Platform::PauseSeam;

    BundlesManager(QObject *parent, JsonRpcApi::v2::JsonRpcApi &api, AccountsModel &accounts);

    // Applies to the pauses that start afterwards; an empty timer restores the product's.
    void setTimer(Timer timer);

    State state() const { return m_state; }
    Bundle::BundlePtr currentBundle() const { return m_currentBundle; }
    Bundle::BundlePtr nextBundle() const { return m_nextBundle; }

Q_SIGNALS:
    void stateChanged(Bundle::BundlePtr currentBundle, Bundle::BundlePtr nextBundle,
                      BundlesManager::State state);

public Q_SLOTS:
    void request();

private:
    // Runs action once after msec unless the current account changes first.
    void delayAction(int msec, std::function<void()> &&action);

    Bundle::BundlePtr m_currentBundle;
    Bundle::BundlePtr m_nextBundle;
    JsonRpcApi::v2::JsonRpcApi &m_api;
    AccountsModel &m_accounts;
    State m_state = Empty;
    Timer m_timer;
};

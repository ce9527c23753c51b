#include "bundlesmanager.h"

#include "accountsmodel.h"
#include "bundlerequests.h"
#include "send.h"
#include "typeregistrars.h"

#include <QPointer>

#include <memory>

namespace {
const TypeRegistrar<BundlesManager::State> registerState("BundlesManager::State");
}

BundlesManager::BundlesManager(QObject *parent, ::JsonRpcApi::v2::JsonRpcApi &api, AccountsModel &accounts)
    : QObject(parent)
    , m_api(api)
    , m_accounts(accounts)
{ }

void BundlesManager::request()
{
    using namespace JsonRpcApi::v2;
    const QPointer<GetCustomerBundleReply> reply = send<GetCustomerBundle>(&m_api);
    m_state = Loading;
    m_currentBundle.reset();
    m_nextBundle.reset();
    connect(reply, &GetCustomerBundleReply::finished, this,
            [this](Bundle::BundlePtr current, Bundle::BundlePtr next) {
                m_currentBundle = std::move(current);
                m_nextBundle = std::move(next);
                m_state = Loaded;
                emit stateChanged(m_currentBundle, m_nextBundle, m_state);
            });
    // Every failure is retried, a lost connection as much as a server error
    // (both reach the reply's own error) or no network at all (the call is
    // not sent then): otherwise the screens would wait on Loading for good.
    const auto failed = [this] {
        m_state = Error;
        emit stateChanged(m_currentBundle, m_nextBundle, m_state);
        delayAction(kRetryDelayMs, [this] { request(); });
    };
    connect(reply, &GetCustomerBundleReply::error, this, failed);
    connect(reply, &ReplyBase::networkNotAccessible, this, failed);
    emit stateChanged(nullptr, nullptr, Loading);
}

void BundlesManager::setTimer(Timer timer)
{
    m_timer = std::move(timer);
}

void BundlesManager::delayAction(int msec, std::function<void()> &&action)
{
    auto *scope = new QObject(this);
    // A retry for the account that was current then is not wanted now, even
    // should its timer fire before the scope is gone.
    const auto wanted = std::make_shared<bool>(true);
    connect(&m_accounts, &AccountsModel::currentIndexChanged, scope, [scope, wanted] {
        *wanted = false;
        scope->deleteLater();
    });
    auto end = [scope = QPointer<QObject>(scope), wanted, action = std::move(action)] {
        if (!scope || !*wanted)
            return;
        *wanted = false;
        scope->deleteLater();
        action();
    };
    Platform::startPause(m_timer, std::chrono::milliseconds(msec), Qt::CoarseTimer, scope, this,
                         std::move(end));
}

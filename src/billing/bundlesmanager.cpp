#include "bundlesmanager.h"

#include "accountsmodel.h"
#include "bundlerequests.h"
#include "send.h"
#include "typeregistrars.h"

#include <QTimer>

namespace {
const TypeRegistrar<BundlesManager::State> registerState("BundlesManager::State");
}

BundlesManager::BundlesManager(QObject *parent, JsonRpcApi::v2::JsonRpcApi &api, AccountsModel &accounts)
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

void BundlesManager::delayAction(int msec, std::function<void()> &&action)
{
    auto *timer = new QTimer(this);
    timer->setSingleShot(true);
    connect(timer, &QTimer::timeout, timer, [timer, action = std::move(action)] {
        action();
        timer->deleteLater();
    });
    // A retry for the account that was current then is not wanted now.
    connect(&m_accounts, &AccountsModel::currentIndexChanged, timer, [timer] {
        timer->stop();
        timer->deleteLater();
    });
    timer->start(msec);
}

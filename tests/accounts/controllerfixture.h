#pragma once

// The business account controller of a test program with its accounts list
// and web API client, against the operator stand-in and the database in the
// test's home; the waits between the controller's questions are short.
#include "accountcontrollertestsupport.h"
#include "accountsmodel.h"
#include "databasethreadservice.h"
#include "jsonrpcapi.h"
#include "kovaccountcontroller.h"
#include "settings.h"

#include <QLoggingCategory>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <memory>

namespace AccountControllerTest {

inline constexpr int kShortDelayMs = 100;

class ControllerFixture
{
public:
    // Once per test program.
    bool start()
    {
        if (!TestEnvironment::homeIsIsolated() || !m_work.isValid())
            return false;
        QLoggingCategory::setFilterRules(u"zel.*.debug=true\nzel.database.debug=false"_qs);
        Platform::NetworkAccessibility::setImplFactory(path.factory());
        if (!standIn.start({}, m_work.path())
            || !writeDebugSettings(standIn.baseUrl().resolved(QUrl(u"/api"_qs))))
            return false;
        QSignalSpy loaded(&Settings::instance(), &Settings::settingsLoaded);
        return loaded.wait(kTimeoutMs);
    }

    void stop()
    {
        reset();
        standIn.stop();
        DatabaseThreadService::release();
        Platform::NetworkAccessibility::setImplFactory({});
    }

    // A new controller, list and client for each test, nobody signed in.
    bool renew(const QJsonObject &scenario)
    {
        reset();
        path.setState(Platform::NetworkAccessibilityBits::Wired);
        if (!standIn.setScenario(scenario))
            return false;
        Settings::instance().setLastAccountId(-1);
        Settings::instance().setPreviousConnectedAccountId(-1);
        accounts = std::make_unique<AccountsModel>();
        api = std::make_unique<JsonRpcApi::v2::JsonRpcApi>();
        JsonRpcApi::v2::JsonRpcApi::ResendPolicy policy;
        policy.resendDelayMs = kShortDelayMs;
        policy.networkWaitReportMs = 300;
        api->setResendPolicy(policy);
        controller = std::make_unique<KovAccountController>(*accounts, *api);
        KovAccountController::Delays delays;
        delays.registrationPollMs = kShortDelayMs;
        delays.registrationRetryMs = 2 * kShortDelayMs;
        delays.phoneNumberPollMs = kShortDelayMs;
        delays.definedNumberRetryMs = kShortDelayMs;
        controller->setDelays(delays);
        return true;
    }

    void reset()
    {
        controller.reset();
        api.reset();
        accounts.reset();
    }

    // Signs in and waits for the account information and the SIP identity.
    bool signIn(const QString &login, const QString &password)
    {
        QSignalSpy info(controller.get(), &AccountController::accountInfoUpdated);
        QSignalSpy credentials(controller.get(), &AccountController::sipCredentials);
        controller->Authorize(login, password, false);
        return QTest::qWaitFor([&] { return !info.isEmpty() && !credentials.isEmpty(); }, kTimeoutMs)
            && controller->authorizationState() == AccountController::AuthorizedState;
    }

    StandInProcess standIn;
    Platform::FakeNetworkPath path;
    std::unique_ptr<AccountsModel> accounts;
    std::unique_ptr<JsonRpcApi::v2::JsonRpcApi> api;
    std::unique_ptr<KovAccountController> controller;

private:
    QTemporaryDir m_work;
};

// The answers of one method: a single entry, or successive ones from a list.
inline QJsonObject withAnswer(QJsonObject scenario, const QString &method, const QJsonValue &answers)
{
    QJsonObject methods = scenario.value(u"methods"_qs).toObject();
    methods.insert(method, answers);
    scenario.insert(u"methods"_qs, methods);
    return scenario;
}

} // namespace AccountControllerTest

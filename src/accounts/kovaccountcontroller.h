#pragma once

#include "accountcontroller.h"

class AccountsModel;
namespace JsonRpcApi::v2 {
class JsonRpcApi;
}

// The account controller of business accounts: signs in over the operator's
// web API and hands the workplace's SIP credentials on.
class KovAccountController : public AccountController
{
    Q_OBJECT

public:
    KovAccountController(AccountsModel &accounts, JsonRpcApi::v2::JsonRpcApi &api, QObject *parent = nullptr);

    void Authorize(const QString &login, const QString &password, bool silent) override;
    void Unauthorize() override;
    void UpdateAccountInfo() override;
    void saveCurrentAccountId(int id) override;

private:
    AccountsModel &m_accounts;
    JsonRpcApi::v2::JsonRpcApi &m_api;
};

#pragma once

class AccountController;
class AccountsModel;
class QObject;
namespace JsonRpcApi::v2 {
class JsonRpcApi;
}

// Makes the account controller of this product: the business-account variant.
class AccountControllerFactory
{
public:
    static AccountController *Create(AccountsModel &accounts, JsonRpcApi::v2::JsonRpcApi &api,
                                     QObject *parent);
};

/*
 * Always creates the business-account controller, handing it the accounts model, API and parent.
 */
#include "accountcontrollerfactory.h"

#include "kovaccountcontroller.h"

AccountController *AccountControllerFactory::Create(AccountsModel &accounts,
                                                    ::JsonRpcApi::v2::JsonRpcApi &api, QObject *parent)
{
    return new KovAccountController(accounts, api, parent);
}

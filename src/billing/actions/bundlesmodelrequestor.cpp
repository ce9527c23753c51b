#include "bundlesmodelrequestor.h"

#include "accountbase.h"
#include "accountsmodel.h"
#include "bundlerequests.h"
#include "oneoutcome.h"
#include "send.h"

namespace Interactor::Action {

IA_BundlesModelRequestor::IA_BundlesModelRequestor(QThread *)
{
    setAutoDelete(false);
}

void IA_BundlesModelRequestor::execute()
{
    using namespace JsonRpcApi::v2;
    using Model::Accounts::Base;
    const Model::Accounts::AccountPtr_t account = service<AccountsModel>().currentItemCopy();
    // Only a verified customer is asked by its token; any other kind, and
    // nobody signed in, gets the offer made to anybody.
    if (account && account->kind() == Base::VERIFIED)
        ask<GetAvailableBundleForCustomer>(service<::JsonRpcApi::v2::JsonRpcApi>());
    else
        ask<GetAvailableBundle>(service<::JsonRpcApi::v2::JsonRpcApi>());
}

template<typename Request> void IA_BundlesModelRequestor::ask(::JsonRpcApi::v2::JsonRpcApi &api)
{
    using Reply = typename Request::ReplyType;
    reportOneOutcome(
        this, ::JsonRpcApi::v2::send<Request>(&api), &Reply::finished, &Reply::error,
        [this](const Bundle::BundleList &bundles) { emit bundlesReady(bundles); },
        [this](ConnectionErrors::Type) { emit error(ConnectionErrors::UnknownError); });
}

} // namespace Interactor::Action

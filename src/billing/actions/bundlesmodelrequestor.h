#pragma once

#include "accessoractionbase.h"
#include "bundle.h"
#include "connectionerrors.h"

class AccountsModel;
class QThread;
namespace JsonRpcApi::v2 {
class JsonRpcApi;
}

namespace Interactor::Action {

// The tariff bundles on offer: those for the signed-in customer when the
// current account is a verified one, else those offered to anybody (asked
// by the product's owner key, without a token). Exactly one outcome: the
// bundles, or error(UnknownError) whatever the failure.
class IA_BundlesModelRequestor : public MultipleAccessorActionBase<JsonRpcApi::v2::JsonRpcApi, AccountsModel>
{
    Q_OBJECT

public:
    // thread: the asking view model's; the results reach it queued anyway.
    explicit IA_BundlesModelRequestor(QThread *thread);

Q_SIGNALS:
    void bundlesReady(Bundle::BundleList bundles);
    void error(ConnectionErrors::Type error);

protected:
    void execute() override;

private:
    template<typename Request> void ask(JsonRpcApi::v2::JsonRpcApi &api);
};

} // namespace Interactor::Action

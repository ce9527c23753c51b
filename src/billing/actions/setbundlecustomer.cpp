/*
 * Sends the bundle change for m_bundleName. reportOneOutcome emits finished() on the reply's
 * finished or error() on any failure, then deletes the action.
 */
#include "setbundlecustomer.h"

#include "bundlerequests.h"
#include "oneoutcome.h"
#include "send.h"

namespace Interactor::Action {

IA_SetBundleCustomer::IA_SetBundleCustomer(const QString &bundleName)
    : m_bundleName(bundleName)
{
    setAutoDelete(false);
}

void IA_SetBundleCustomer::run(::JsonRpcApi::v2::JsonRpcApi &api)
{
    using namespace JsonRpcApi::v2;
    reportOneOutcome(
        this, send<SetBundleCustomer>(&api, m_bundleName), &ReplyBase::finished, [this] { emit finished(); },
        [this](ConnectionErrors::Type) { emit error(); });
}

} // namespace Interactor::Action

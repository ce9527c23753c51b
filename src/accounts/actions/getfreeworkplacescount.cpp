/*
 * Asks for the company's workplace counts, and only when none is free sends a second request for
 * the price of one more. Both requests go through watch(), which gives each its own RequestContext
 * and routes an unanswered request or an error reply to fail(). fail() does nothing once an
 * outcome was given.
 */
#include "getfreeworkplacescount.h"

#include "accountslog.h"
#include "connectionerrormapping.h"
#include "contacts/requestcontext.h"
#include "send.h"
#include "workplaceadminrequests.h"

namespace Interactor::Action {

IA_GetFreeWorkplacesCount::IA_GetFreeWorkplacesCount()
    : m_end(this, [this] { fail(ConnectionErrors::UnknownError); })
{ }

// Only the failure paths are wired here; the caller connects finished to the returned context
// itself.
template<typename Reply> RequestContext *IA_GetFreeWorkplacesCount::watch(Reply *reply)
{
    auto *context = new RequestContext(this);
    context->watchUnanswered(reply, [this](RequestContext::Unanswered unanswered) {
        fail(unanswered == RequestContext::Unanswered::NoNetwork ? ConnectionErrors::NoNetworkError
                                                                 : ConnectionErrors::UnknownError);
    });
    connect(reply, &::JsonRpcApi::v2::ReplyBase::error, context,
            [this, context](int code, const QString &message) {
                context->end();
                qCDebug(lcAccounts).noquote() << "The free workplaces were not read:" << code << message;
                fail(connectionErrorOf(code));
            });
    return context;
}

void IA_GetFreeWorkplacesCount::run(::JsonRpcApi::v2::JsonRpcApi &api)
{
    using namespace JsonRpcApi::v2;
    m_end.sent();
    const QPointer<GetWorkplacesCountsReply> reply = send<GetWorkplacesCounts>(&api);
    RequestContext *context = watch(reply.data());
    connect(reply, &GetWorkplacesCountsReply::finished, context,
            [this, context, &api](const ::JsonRpcApi::WorkplacesCount_t &counts) {
                context->end();
                // Example: freeCount 3 gives result(3, Money()) and no price request; freeCount 0
                // goes on to ask the price.
                if (counts->freeCount > 0) {
                    emit result(counts->freeCount, Money());
                    m_end.end();
                    return;
                }
                requestPrice(api);
            });
}

void IA_GetFreeWorkplacesCount::requestPrice(::JsonRpcApi::v2::JsonRpcApi &api)
{
    using namespace JsonRpcApi::v2;
    const QPointer<GetNewWorkplacePriceReply> reply = send<GetNewWorkplacePrice>(&api);
    RequestContext *context = watch(reply.data());
    connect(reply, &GetNewWorkplacePriceReply::finished, context,
            [this, context](const float &price, const QString &currency) {
                context->end();
                // The free count is 0 on this path; the fee's currency is parsed from the server's
                // string.
                emit result(0, Money(price, Money::currencyFromString(currency)));
                m_end.end();
            });
}

void IA_GetFreeWorkplacesCount::fail(ConnectionErrors::Type type)
{
    // Keeps the single outcome when more than one failure path fires.
    if (m_end.ended())
        return;
    emit error(type);
    m_end.end();
}

} // namespace Interactor::Action

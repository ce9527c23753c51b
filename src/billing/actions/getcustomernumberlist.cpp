/*
 * Gathers the customer's free, Did and, when asked, Def number lists into one array, with all
 * requests sent at once. Each follow() wires a reply to take() or fail(). m_ended lets only the
 * first outcome through: success() once every list asked for has arrived, or error() on the first
 * failure, each followed by deleteLater().
 */
#include "getcustomernumberlist.h"

#include "connectionerrormapping.h"
#include "numberlistrequests.h"
#include "send.h"

namespace Interactor::Action {

IA_GetCustomerNumberList::IA_GetCustomerNumberList(bool withMobileNumbers)
    : m_withMobileNumbers(withMobileNumbers)
{
    setAutoDelete(false);
}

void IA_GetCustomerNumberList::execute()
{
    namespace Api = JsonRpcApi::v2;
    Api::JsonRpcApi &api = service<Api::JsonRpcApi>();
    // Set up front when Def is not asked, so take() always checks all three flags; e.g. without
    // mobile numbers two answers complete the list.
    m_defReceived = !m_withMobileNumbers;
    follow(Api::send<Api::GetFreeNumberList>(&api), m_freeReceived);
    follow(Api::send<Api::GetDidNumberList>(&api), m_didReceived);
    if (m_withMobileNumbers)
        follow(Api::send<Api::GetDefNumberList>(&api), m_defReceived);
}

void IA_GetCustomerNumberList::follow(const QPointer<JsonRpcApi::v2::GetNumberListReply> &reply,
                                      bool &received)
{
    using JsonRpcApi::v2::GetNumberListReply;
    using JsonRpcApi::v2::ReplyBase;
    if (!reply) {
        // A request that could not be sent fails the whole list at once; the answers that come
        // later find m_ended set.
        fail(ConnectionErrors::UnknownError);
        return;
    }
    connect(reply, qOverload<const QJsonArray &>(&GetNumberListReply::finished), this,
            [this, &received](const QJsonArray &numbers) { take(numbers, received); });
    // Every failure of a list reply reaches error(int), the server's refusal included.
    connect(reply, qOverload<int>(&GetNumberListReply::error), this,
            [this](int code) { fail(connectionErrorOf(code)); });
    connect(reply, &ReplyBase::networkNotAccessible, this,
            [this] { fail(ConnectionErrors::NoNetworkError); });
    // A reply that goes without an answer must not leave the screen waiting.
    connect(reply, &QObject::destroyed, this, [this, &received] {
        // A reply destroyed after its answer is ignored.
        if (!received)
            fail(ConnectionErrors::UnknownError);
    });
}

void IA_GetCustomerNumberList::take(const QJsonArray &numbers, bool &received)
{
    if (m_ended || received)
        return;
    received = true;
    // Lists are appended in the order their answers arrive, not in request order.
    for (const QJsonValue &number : numbers)
        m_numbers.append(number);
    if (m_freeReceived && m_didReceived && m_defReceived) {
        m_ended = true;
        emit success(m_numbers);
        deleteLater();
    }
}

void IA_GetCustomerNumberList::fail(ConnectionErrors::Type failure)
{
    if (m_ended)
        return;
    m_ended = true;
    emit error(failure);
    deleteLater();
}

} // namespace Interactor::Action

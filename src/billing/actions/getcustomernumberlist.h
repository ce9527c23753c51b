#pragma once

#include "accessoractionbase.h"
#include "connectionerrors.h"

#include <QJsonArray>

namespace JsonRpcApi::v2 {
class JsonRpcApi;
class GetNumberListReply;
} // namespace JsonRpcApi::v2

namespace Interactor::Action {

// All the customer's numbers in one array: the toll-free and landline lists,
// and the mobile one when asked for, each entry as the server sent it. The
// lists are joined in the order their answers arrive. Exactly one outcome:
// success() once every list is in, or error() at the first list that fails.
class IA_GetCustomerNumberList : public MultipleAccessorActionBase<JsonRpcApi::v2::JsonRpcApi>
{
    Q_OBJECT

public:
    explicit IA_GetCustomerNumberList(bool withMobileNumbers);

Q_SIGNALS:
    void success(QJsonArray numbers);
    void error(ConnectionErrors::Type error);

protected:
    void execute() override;

private:
    // received: the flag of the list's kind.
    void follow(const QPointer<JsonRpcApi::v2::GetNumberListReply> &reply, bool &received);
    void take(const QJsonArray &numbers, bool &received);
    void fail(ConnectionErrors::Type failure);

    bool m_withMobileNumbers;
    bool m_freeReceived = false;
    bool m_didReceived = false;
    bool m_defReceived = false;
    bool m_ended = false;
    QJsonArray m_numbers;
};

} // namespace Interactor::Action

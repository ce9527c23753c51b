#pragma once

#include "accessoractionbase.h"
#include "connectionerrors.h"
#include "interactormethods.h"

class AccountsModel;
namespace JsonRpcApi::v2 {
class JsonRpcApi;
}

namespace Interactor::Action {

// Removes the push tokens of the current account from the operator's records.
// A desktop build registers none, so there is nothing to remove: it reports
// success during its run.
class IA_PushTokenDelete
    : public MultipleAccessorActionBase<JsonRpcApi::v2::JsonRpcApi, AccountsModel, EditAccount::Method>
{
    Q_OBJECT

public:
    enum PushTokenDeletionFlag : unsigned int {
        NotificationTokenDeleted = 0x1,
    };
    static constexpr unsigned int allTokensHandled = NotificationTokenDeleted;

    IA_PushTokenDelete();

    // Marks one kind of token as removed; success() once every kind is.
    void handleTokenDeletion(PushTokenDeletionFlag flag);
    static bool isAllHandled(unsigned int flags);

Q_SIGNALS:
    void success();
    void error(ConnectionErrors::Type type, int code, const QString &message);

protected:
    void execute() override;

private:
    void succeed();

    unsigned int m_handledFlags = 0;
    bool m_succeeded = false;
};

} // namespace Interactor::Action

#pragma once

#include "blacklistaction.h"

#include <QMap>
#include <QStringList>

namespace Interactor::Action {

// The blacklists of all the customer's numbers, keyed by number.
class IA_GetBlackListForAllNumbers : public BlackListAction
{
    Q_OBJECT

public:
    IA_GetBlackListForAllNumbers() = default;

Q_SIGNALS:
    void success(const QMap<QString, QStringList> &blackLists);

protected:
    void run(JsonRpcApi::v2::JsonRpcApi &api) override;
};

} // namespace Interactor::Action

#pragma once

#include "blacklistaction.h"

#include <QStringList>

namespace Interactor::Action {

// The blacklist of one of the customer's numbers: its masks in the server's
// order.
class IA_GetBlackListByNumber : public BlackListAction
{
    Q_OBJECT

public:
    explicit IA_GetBlackListByNumber(const QString &number);

    QString number() const { return m_number; }

Q_SIGNALS:
    void success(const QStringList &masks);

protected:
    void run(JsonRpcApi::v2::JsonRpcApi &api) override;

private:
    const QString m_number;
};

} // namespace Interactor::Action

#pragma once

#include "blacklistaction.h"

#include <QStringList>

namespace Interactor::Action {

// Puts one caller number (the mask) on the blacklists of several of the
// customer's numbers. Never sent again.
class IA_AddToBlackListByNumbers : public BlackListAction
{
    Q_OBJECT

public:
    IA_AddToBlackListByNumbers(const QString &mask, const QStringList &numbers);

    QString mask() const { return m_mask; }
    QStringList numbers() const { return m_numbers; }

Q_SIGNALS:
    void success();

protected:
    void run(JsonRpcApi::v2::JsonRpcApi &api) override;

private:
    const QString m_mask;
    const QStringList m_numbers;
};

} // namespace Interactor::Action

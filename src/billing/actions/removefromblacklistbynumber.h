#pragma once

#include "blacklistaction.h"

#include <QStringList>

namespace Interactor::Action {

// Takes masks off the blacklist of one of the customer's numbers. Sent again
// after a lost connection or while the server is unavailable, a bounded
// number of times.
class IA_RemoveFromBlackListByNumber : public BlackListAction
{
    Q_OBJECT

public:
    IA_RemoveFromBlackListByNumber(const QString &number, const QStringList &masks);

    QString number() const { return m_number; }
    QStringList masks() const { return m_masks; }

Q_SIGNALS:
    void success();

protected:
    void run(JsonRpcApi::v2::JsonRpcApi &api) override;

private:
    const QString m_number;
    const QStringList m_masks;
};

} // namespace Interactor::Action

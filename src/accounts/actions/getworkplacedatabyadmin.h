#pragma once

#include "connectionerrors.h"
#include "familybases.h"
#include "oneoutcome.h"

#include <QList>

namespace Interactor::Action {

// The stored login, password and caller number of one workplace, for an
// administrator's workplace form.
//
// Ends with exactly one outcome: success(); error() otherwise,
// NoNetworkError when the network failed, UnknownError for anything else
// (the server refused, the answer did not hold exactly one workplace, a
// non-positive id that is never sent).
class IA_GetWorkplaceDataByAdmin : public SoftPhoneApiBase
{
    Q_OBJECT

public:
    explicit IA_GetWorkplaceDataByAdmin(qint64 workplaceId);

Q_SIGNALS:
    void success(QString login, QString password, QString definedNumber);
    void error(ConnectionErrors::Type error);

protected:
    void run(JsonRpcApi::v2::JsonRpcApi &api) override;

private:
    void fail(ConnectionErrors::Type type);

    const QList<qint64> m_workplaceIds;
    OneOutcome m_end;
};

} // namespace Interactor::Action

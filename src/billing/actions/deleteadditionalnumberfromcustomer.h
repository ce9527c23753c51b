#pragma once

#include "familybases.h"

#include <QString>

namespace Interactor::Action {

// Schedules one of the customer's additional numbers for deletion.
// Exactly one outcome: finished() or error().
class IA_DeleteAdditionalNumberFromCustomer : public SoftPhoneApiBase
{
    Q_OBJECT

public:
    explicit IA_DeleteAdditionalNumberFromCustomer(const QString &number);

Q_SIGNALS:
    void finished();
    void error();

protected:
    void run(JsonRpcApi::v2::JsonRpcApi &api) override;

private:
    QString m_number;
};

} // namespace Interactor::Action

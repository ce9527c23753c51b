#pragma once

#include "familybases.h"

#include <QString>

namespace Interactor::Action {

// Takes back the scheduled deletion of one of the customer's numbers.
// Exactly one outcome: finished() or error().
class IA_RestoreAdditionalNumberOnCustomer : public SoftPhoneApiBase
{
    Q_OBJECT

public:
    explicit IA_RestoreAdditionalNumberOnCustomer(const QString &number);

Q_SIGNALS:
    void finished();
    void error();

protected:
    void run(JsonRpcApi::v2::JsonRpcApi &api) override;

private:
    QString m_number;
};

} // namespace Interactor::Action

#pragma once

#include "familybases.h"

#include <QString>

namespace Interactor::Action {

// Changes the customer's tariff to the bundle of this name. Exactly one
// outcome: finished() once the server took the change, else error(),
// whatever failed (a refused change included).
class IA_SetBundleCustomer : public SoftPhoneApiBase
{
    Q_OBJECT

public:
    explicit IA_SetBundleCustomer(const QString &bundleName);

Q_SIGNALS:
    void finished();
    void error();

protected:
    void run(JsonRpcApi::v2::JsonRpcApi &api) override;

private:
    const QString m_bundleName;
};

} // namespace Interactor::Action

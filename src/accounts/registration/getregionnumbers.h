#pragma once

#include "familybases.h"
#include "numberchoicerequests.h"
#include "registrationactionend.h"

namespace Interactor::Action {

// Up to thirty numbers that can be taken in a region. Exactly one outcome:
// received() or error().
class IA_GetRegionNumbers : public SoftPhoneApiBase
{
    Q_OBJECT

public:
    explicit IA_GetRegionNumbers(const QString &region);

Q_SIGNALS:
    void received(JsonRpcApi::KovRegionNumbers numbers);
    void error(ConnectionErrors::Type error);

protected:
    void run(JsonRpcApi::v2::JsonRpcApi &api) override;

private:
    const QString m_region;
    RegistrationActionEnd m_end;
};

} // namespace Interactor::Action

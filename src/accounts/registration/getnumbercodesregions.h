#pragma once

#include "accessoractionbase.h"
#include "numbercodesregions.h"
#include "registrationactionend.h"

class Settings;

namespace Interactor::Action {

// The regions offered for a kind of number, named in the user's language
// (from the settings store). Exactly one outcome: received() or error(). A
// kind outside the three known ones is asked for as an empty type.
class IA_GetNumberCodesRegions : public MultipleAccessorActionBase<JsonRpcApi::v2::JsonRpcApi, Settings>
{
    Q_OBJECT

public:
    explicit IA_GetNumberCodesRegions(JsonRpcApi::NumberTypeCode type);

Q_SIGNALS:
    void received(JsonRpcApi::KovNumberCodesRegions regions);
    void error(ConnectionErrors::Type error);

protected:
    void execute() override;

private:
    const JsonRpcApi::NumberTypeCode m_type;
    RegistrationActionEnd m_end;
};

} // namespace Interactor::Action

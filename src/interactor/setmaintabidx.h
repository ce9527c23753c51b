#pragma once

#include "accessoractionbase.h"

class Settings;

namespace Interactor::Action {

// Stores the main tab to show first.
class IA_SetMainTabIdx : public MultipleAccessorActionBase<Settings>
{
    Q_OBJECT

public:
    explicit IA_SetMainTabIdx(int index);

protected:
    void execute() override;

private:
    int m_index;
};

} // namespace Interactor::Action

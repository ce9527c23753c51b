#pragma once

#include "accessoractionbase.h"

class Settings;

namespace Interactor::Action {

// Answers the main tab to show first: the one the user chose, else the
// product's default.
class IA_GetMainTabIdx : public SingleAccessorActionBase<Settings>
{
    Q_OBJECT

public:
    IA_GetMainTabIdx() = default;

Q_SIGNALS:
    void tabIdx(int idx);

protected:
    void run(Settings &settings) override;
};

} // namespace Interactor::Action

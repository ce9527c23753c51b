#pragma once

#include "familybases.h"

namespace Interactor::Action {

// Stores a report range under its settings key, so the next visit of the
// reports opens with it; any value, -1 included. The store writes only a
// changed value.
class ReportsRangeSetter : public SettingsBase
{
    Q_OBJECT

public:
    using Store = void (Settings::*)(int);

    ReportsRangeSetter(int range, Store store);

Q_SIGNALS:
    void done();

protected:
    void run(Settings &settings) override;

private:
    const int m_range;
    const Store m_store;
};

} // namespace Interactor::Action

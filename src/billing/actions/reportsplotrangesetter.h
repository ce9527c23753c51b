#pragma once

#include "familybases.h"

namespace Interactor::Action {

// Stores the report range the call-dynamics plot shows, so the next visit opens
// with it.
class IA_ReportsPlotRangeSetter : public SettingsBase
{
    Q_OBJECT

public:
    explicit IA_ReportsPlotRangeSetter(int range);

Q_SIGNALS:
    void done();

protected:
    void run(Settings &settings) override;

private:
    const int m_range;
};

} // namespace Interactor::Action

#pragma once

#include "familybases.h"

namespace Interactor::Action {

// Stores the report range the charts show, so the next visit opens with it.
class IA_ReportsChartRangeSetter : public SettingsBase
{
    Q_OBJECT

public:
    explicit IA_ReportsChartRangeSetter(int range);

Q_SIGNALS:
    void done();

protected:
    void run(Settings &settings) override;

private:
    const int m_range;
};

} // namespace Interactor::Action

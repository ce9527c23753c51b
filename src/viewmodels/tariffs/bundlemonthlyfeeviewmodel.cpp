/*
 * A placeholder page view model whose back key emits backKey() and always reports the key as
 * handled.
 */
#include "bundlemonthlyfeeviewmodel.h"

#include "connectors/bundlemonthlyfeeconnector.h"

namespace ViewModel {

BundleMonthlyFee::BundleMonthlyFee(QObject *parent)
    : Base(parent)
{
    WireFrameConnector::BundleMonthlyFee connector(this);
}

bool BundleMonthlyFee::backKeyPressed()
{
    Q_EMIT backKey();
    return true;
}

} // namespace ViewModel

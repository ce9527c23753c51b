/*
 * A bare page view model whose back key emits backKey() and always reports the key as handled.
 */
#include "bundledescriptionviewmodel.h"

#include "connectors/bundledescriptionconnector.h"

namespace ViewModel {

BundleDescription::BundleDescription(QObject *parent)
    : Base(parent)
{
    WireFrameConnector::BundleDescription connector(this);
}

bool BundleDescription::backKeyPressed()
{
    Q_EMIT backKey();
    return true;
}

} // namespace ViewModel

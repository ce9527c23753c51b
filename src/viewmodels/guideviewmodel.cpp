/*
 * View model of the guide screen: the back key emits backKey then hideMe and is consumed, and
 * tracked events are filed under the "others" category.
 */
#include "guideviewmodel.h"

#include "connectors/guideconnector.h"

namespace ViewModel {

Guide::Guide(QObject *parent)
    : Base(parent)
{
    WireFrameConnector::Guide connector(this);
}

bool Guide::backKeyPressed()
{
    Q_EMIT backKey();
    Q_EMIT hideMe();
    return true;
}

void Guide::trackEvent(const QVariant &data)
{
    Base::trackEvent(QStringLiteral("others"), data.toList());
}

} // namespace ViewModel

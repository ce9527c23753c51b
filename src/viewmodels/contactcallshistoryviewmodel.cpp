/*
 * Wires the connector in the constructor and turns the back key into a hideMe close request,
 * reporting the key as handled.
 */
#include "contactcallshistoryviewmodel.h"

#include "connectors/contactcallshistoryconnector.h"

namespace ViewModel {

ContactCallsHistory::ContactCallsHistory(QObject *parent)
    : Base(parent)
{
    WireFrameConnector::ContactCallsHistory connector(this);
    initLocaleGetter();
}

bool ContactCallsHistory::backKeyPressed()
{
    Q_EMIT hideMe();
    return true;
}

} // namespace ViewModel

#include "initializer.h"

#include "interactorlog.h"

#include <limits>

namespace Interactor {

Initializer::Initializer(QObject *parent)
    : QObject(parent)
{ }

void Initializer::stageAdded()
{
    Q_ASSERT(m_pendingStages < std::numeric_limits<quint16>::max());
    ++m_pendingStages;
}

void Initializer::stageInitialized()
{
    // A stage is completed once; a surplus completion would wrap the count
    // and hide the start for good.
    if (m_pendingStages == 0) {
        qCWarning(lcInteractor).noquote() << Q_FUNC_INFO << "no stage pending";
        return;
    }
    if (--m_pendingStages == 0)
        emit initialized();
}

} // namespace Interactor

#include "kovworkplacesloaderconnector.h"

#include "kovworkplacesloader.h"

namespace Interactor::Action {

IA_KovWorkplacesLoaderConnector::IA_KovWorkplacesLoaderConnector(const QObject *context, Callback callback)
    // The context is only watched and called in, never changed.
    : m_context(const_cast<QObject *>(context))
    , m_callback(std::move(callback))
{
    setContext(m_context);
    setAutoDelete(false);
    connect(
        this, &InteractorBase::actionFinished, this,
        [this] {
            if (!m_subscribing)
                deleteLater();
        },
        Qt::DirectConnection);
}

void IA_KovWorkplacesLoaderConnector::run(KovWorkplacesLoader &loader)
{
    if (!m_context)
        return;
    m_subscribing = true;
    const auto deliver = [context = m_context, callback = m_callback](LoaderState state) {
        if (context)
            callback(state);
    };
    connect(this, &IA_KovWorkplacesLoaderConnector::currentState, contextGuard(), deliver);
    // Should the loader go before its thread runs this, the action goes with it.
    connect(&loader, &QObject::destroyed, this, &QObject::deleteLater);
    QMetaObject::invokeMethod(
        &loader, [this, loader = &loader, guard = QPointer<QObject>(contextGuard()), deliver] {
            // The context may have gone meanwhile, and its guard with it.
            if (guard) {
                connect(loader, &AbstractPapiContactsLoader::stateChanged, guard, deliver);
                emit currentState(loader->state());
            }
            deleteLater();
        });
}

} // namespace Interactor::Action

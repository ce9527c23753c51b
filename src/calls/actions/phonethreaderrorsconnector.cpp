/*
 * Connects the engine's errorOccurred signal to the callback, delivered through the context given
 * at construction.
 */
#include "phonethreaderrorsconnector.h"

#include "phonethread.h"

namespace Interactor::Action {

IA_PhoneThreadErrorsConnector::IA_PhoneThreadErrorsConnector(QObject *context, Callback callback)
    : m_context(context)
    , m_callback(std::move(callback))
{
    setContext(context);
}

void IA_PhoneThreadErrorsConnector::run(PhoneThread &engine)
{
    // Nothing is connected if the context is already gone or the callback is empty.
    if (!m_context || !m_callback)
        return;
    connectToContext(&engine, &PhoneThread::errorOccurred, m_callback);
}

} // namespace Interactor::Action

#include "backkeyprocessor.h"

#include "backkeyhandler.h"
#include "singleton.h"

using BackKeyProcessorHolder = Singleton::Standard<BackKeyProcessor>;

BackKeyProcessor *BackKeyProcessor::instance()
{
    return BackKeyProcessorHolder::instance();
}

void BackKeyProcessor::destroy()
{
    BackKeyProcessorHolder::release();
}

void BackKeyProcessor::registerHandler(const BackKeyHandler *handler)
{
    m_handlers.prepend(handler);
}

void BackKeyProcessor::unregisterHandler(const BackKeyHandler *handler)
{
    m_handlers.removeAll(handler);
}

void BackKeyProcessor::backKeyPressed()
{
    // A handler may close screens and so destroy other handlers: the pass
    // walks the list as it was, and skips handlers that are gone meanwhile.
    const QList<const BackKeyHandler *> snapshot = m_handlers;
    for (const BackKeyHandler *handler : snapshot) {
        if (!m_handlers.contains(handler))
            continue;
        if (handler->backKeyPressed())
            return;
    }
}

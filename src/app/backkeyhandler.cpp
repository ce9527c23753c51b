/*
 * Ties a Back-key callback to the back-key processor: construction registers it, destruction
 * unregisters it, and backKeyPressed returns the callback's answer.
 */
#include "backkeyhandler.h"

#include "backkeyprocessor.h"

BackKeyHandler::BackKeyHandler(std::function<bool()> handler, QObject *parent)
    : QObject(parent)
    , m_handler(std::move(handler))
{
    Q_ASSERT(m_handler);
    BackKeyProcessor::instance()->registerHandler(this);
}

BackKeyHandler::~BackKeyHandler()
{
    BackKeyProcessor::instance()->unregisterHandler(this);
}

bool BackKeyHandler::backKeyPressed() const
{
    return m_handler();
}

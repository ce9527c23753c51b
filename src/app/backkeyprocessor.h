#pragma once

#include <QList>

class BackKeyHandler;

// The stack of back-key handlers, newest first: the key goes to the newest
// handler, then to older ones until one takes it. GUI thread only.
class BackKeyProcessor
{
public:
    static BackKeyProcessor *instance();
    static void destroy();

    void registerHandler(const BackKeyHandler *handler);
    // Removes every occurrence, so no registration outlives its handler.
    void unregisterHandler(const BackKeyHandler *handler);
    void backKeyPressed();

    int handlerCount() const { return int(m_handlers.size()); }

private:
    QList<const BackKeyHandler *> m_handlers;
};

/*
 * Exposes a back-key handler to the pages as an enabled property. Enabling creates a
 * BackKeyHandler whose callback emits backKeyPressed and returns true, and disabling deletes it.
 */
#include "backkeyinterceptor.h"

#include "backkeyhandler.h"

BackKeyInterceptor::BackKeyInterceptor(QObject *parent)
    : QObject(parent)
{ }

BackKeyInterceptor::~BackKeyInterceptor() = default;

void BackKeyInterceptor::setEnabled(bool enabled)
{
    if (enabled == this->enabled())
        return;
    if (enabled) {
        // Parented to this object, so it is also deleted with it.
        m_handler = new BackKeyHandler(
            [this] {
                Q_EMIT backKeyPressed();
                return true;
            },
            this);
    } else {
        delete m_handler;
        m_handler = nullptr;
    }
    Q_EMIT enabledChanged();
}

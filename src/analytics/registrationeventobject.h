#pragma once

#include "eventobject.h"

// One self-registration. Once the user has ended it, closing the
// registration screen no longer counts as an abort.
class RegistrationEventObject : public EventObject
{
public:
    explicit RegistrationEventObject(QString name);

    void setAbortLock(bool abortLock) { m_abortLock = abortLock; }
    bool abortLock() const { return m_abortLock; }

private:
    bool m_abortLock = false;
};

#pragma once

#include <QEvent>

// Asks a network client to drop the process-wide network access manager, so
// that the next request builds a fresh one.
class NAMRecreateEvent : public QEvent
{
public:
    NAMRecreateEvent();
    ~NAMRecreateEvent() override;

    static QEvent::Type type();

private:
    static int m_NAMRecreateEventType;
};

#pragma once

#include "eventdata.h"
#include "simpleeventdata.h"

#include <QSettings>

class EventObject;

// A prototype of one usage event: decides for an episode and a notification
// whether the event fires, and builds its record. One prototype serves every
// episode of its handler, so members it keeps are shared by them.
class Event
{
public:
    Event();
    virtual ~Event();
    Event(const Event &) = delete;
    Event &operator=(const Event &) = delete;

    virtual EventData data(EventObject *object) = 0;
    virtual bool isReady(EventObject *object, const SimpleEventData &notification) = 0;

    bool handle(EventObject *object, const SimpleEventData &notification);
    int id() const { return m_id; }
    // True the first time per installation: the flag lives in the user's
    // settings under the prototype's number, which the fixed build order of
    // the handlers keeps stable.
    bool isUnique();

    // The next prototype gets number 0 again. The funnel restarts the count
    // before it builds its handlers, so its prototypes keep their numbers (and
    // with them their settings keys) whatever was built before in the process.
    static void restartIdSequence();

protected:
    // A record of the episode's category. A first-time action gets the
    // suffix " unique" on its first record per installation.
    EventData record(EventObject *object, const QString &action, bool firstTime, const QString &label = {},
                     const QVariant &value = {});

private:
    const int m_id;
    QSettings m_settings;
};

// Fires once per episode, on the notification that created it.
class CreateEvent : public Event
{
public:
    bool isReady(EventObject *object, const SimpleEventData &notification) override;
};

// Fires on the notification that finishes the episode.
class DestroyEvent : public Event
{
public:
    bool isReady(EventObject *object, const SimpleEventData &notification) override;
};

// Fires on every notification of one name that reaches the episode.
class NamedEvent : public Event
{
public:
    explicit NamedEvent(SimpleEventData::Name name)
        : m_name(name)
    { }
    bool isReady(EventObject *object, const SimpleEventData &notification) override;

private:
    const SimpleEventData::Name m_name;
};

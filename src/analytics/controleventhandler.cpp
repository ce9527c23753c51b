/*
 * Records uses of the call controls and the avatar in the Control category. All of them fall
 * inside one episode that spans the application's run, from ApplicationLaunch to
 * ApplicationTerminate. Each event filters notifications in isReady and keeps there what its
 * record needs, such as the switch state, the typed number or the picture source. So data reports
 * what the last accepted notification carried. The microphone and speaker events share one class,
 * which is given the notification name and an action text.
 */
#include "controleventhandler.h"

#include "event.h"
#include "eventfactory.h"
#include "eventobject.h"
#include "notificationvalues.h"

#include <QCoreApplication>

using namespace NotificationValues;

namespace {

const QString kControlCategory = QStringLiteral("Control");

QString onOff(bool enabled)
{
    return enabled ? QObject::tr("On") : QObject::tr("Off");
}

// A switch of the microphone or the speaker, with its new state.
class ControlSwitchEvent : public Event
{
public:
    // The action text must stay valid for the event's life; the subclasses pass string literals.
    ControlSwitchEvent(SimpleEventData::Name name, const char *action)
        : m_name(name)
        , m_action(action)
    { }
    bool isReady(EventObject *, const SimpleEventData &notification) override
    {
        if (notification.name() != m_name)
            return false;
        m_enabled = boolValue(notification, QStringLiteral("enable"));
        return true;
    }
    EventData data(EventObject *object) override
    {
        // The action text was only marked for extraction under the QObject context; it is
        // translated here.
        return record(object, QObject::tr(m_action), false, onOff(m_enabled));
    }

private:
    const SimpleEventData::Name m_name;
    const char *const m_action;
    bool m_enabled = false;
};

// The microphone's value is true when it is switched on (not muted).
class ControlMicrophoneEvent : public ControlSwitchEvent
{
public:
    ControlMicrophoneEvent()
        : ControlSwitchEvent(SimpleEventData::MicrophoneSwitched, QT_TRANSLATE_NOOP("QObject", "Microphone"))
    { }
};

class ControlSpeakerEvent : public ControlSwitchEvent
{
public:
    ControlSpeakerEvent()
        : ControlSwitchEvent(SimpleEventData::SpeakerSwitched, QT_TRANSLATE_NOOP("QObject", "Speaker"))
    { }
};

// A number typed on the pad grows to four characters: long enough to be
// meant as a call, counted once per such growth.
class ControlDialingEvent : public Event
{
public:
    bool isReady(EventObject *, const SimpleEventData &notification) override
    {
        if (notification.name() != SimpleEventData::Dialing)
            return false;
        const QString number = textValue(notification, QStringLiteral("number"));
        // Example: typing 1, 12, 123, 1234 fires at 1234, and 12345 does not; deleting back to 123
        // and typing 1234 again fires once more.
        const bool ready = number.size() == kDialingLength && m_number.size() < kDialingLength;
        // Stored on every Dialing notification, so the growth test compares against the number
        // just before.
        m_number = number;
        return ready;
    }
    EventData data(EventObject *object) override { return record(object, QObject::tr("Dialing"), false); }

private:
    static constexpr int kDialingLength = 4;
    QString m_number;
};

class ControlAvatarMenuActivatedEvent : public NamedEvent
{
public:
    ControlAvatarMenuActivatedEvent()
        : NamedEvent(SimpleEventData::AvatarMenu)
    { }
    EventData data(EventObject *object) override
    {
        return record(object, QObject::tr("Avatar menu activated"), false);
    }
};

// The source of the picture is told before the avatar is set.
class ControlAvatarSettedEvent : public Event
{
public:
    bool isReady(EventObject *, const SimpleEventData &notification) override
    {
        switch (notification.name()) {
        // Source notifications only note the source and produce no record; the setting itself
        // does.
        case SimpleEventData::AvatarFile:
            m_source = QObject::tr("File");
            return false;
        case SimpleEventData::AvatarPhoto:
            m_source = QObject::tr("Photo");
            return false;
        // The source is not reset, so a setting with no source notification before it reports the
        // previous source, or an empty one.
        case SimpleEventData::AvatarSetted:
            return true;
        default:
            return false;
        }
    }
    EventData data(EventObject *object) override
    {
        return record(object, QObject::tr("Avatar setted"), false, m_source);
    }

private:
    QString m_source;
};

} // namespace

ControlEventHandler::ControlEventHandler()
{
    addEvent(QSharedPointer<ControlMicrophoneEvent>::create());
    addEvent(QSharedPointer<ControlSpeakerEvent>::create());
    addEvent(QSharedPointer<ControlDialingEvent>::create());
    addEvent(QSharedPointer<ControlAvatarMenuActivatedEvent>::create());
    addEvent(QSharedPointer<ControlAvatarSettedEvent>::create());
}

QSharedPointer<EventObject> ControlEventHandler::createEventObject(const SimpleEventData &notification)
{
    // Bounded like the application handler's episode: one per run.
    if (notification.name() != SimpleEventData::ApplicationLaunch || !eventObjects.isEmpty())
        return nullptr;
    return makeEventObject(6, kControlCategory);
}

QSharedPointer<EventObject> ControlEventHandler::destroyEventObject(const SimpleEventData &notification)
{
    if (notification.name() != SimpleEventData::ApplicationTerminate)
        return nullptr;
    return finishOldest();
}

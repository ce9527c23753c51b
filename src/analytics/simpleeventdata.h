/*
 * Carries one notification from the user interface to the funnel handlers: a name from the Name
 * enum and a map of named values. Both are fixed at construction and are const, so a handler
 * reading them never sees them change. Missing values are read through the NotificationValues
 * helpers, with a default for each.
 */
#pragma once

#include <QObject>
#include <QVariantMap>

// One usage notification of the user interface: what happened and its named
// values. Built on the worker thread and read there by the funnel.
class SimpleEventData : public QObject
{
    Q_OBJECT

public:
    // Values start at 1 and each following name counts up by one, so inserting a name in the
    // middle renumbers every name after it.
    enum Name : qint32 {
        AuthorizationChanged = 1,
        AuthorizationError,
        RegistrationInitiated,
        RegistrationFail,
        RegistrationUserEnd,
        RegistrationAccountActivated,
        RegistrationClosed,
        ConfirmationInitiated,
        ConfirmationFail,
        ConfirmationSuccess,
        ConferenceAddCall,
        ConferenceRemoveCall,
        ConferenceAbort,
        PhoneSelectionInitiated,
        PhoneSelectionSkip,
        PhoneSelectionSuccess,
        PhoneSelectionFail,
        AccountConnectionStateChanged,
        ApplicationLaunch,
        ApplicationTerminate,
        FaqOpened,
        FaqQuestionActivated,
        FaqClosed,
        AboutOpened,
        FacebookClicked,
        RateUsClicked,
        AboutClosed,
        MicrophoneSwitched,
        SpeakerSwitched,
        Dialing,
        AvatarMenu,
        AvatarSetted,
        AvatarFile,
        AvatarPhoto,
        ContactCardOpened,
        ContactCardClosed,
        WorkContactClicked,
        PersonalContactClicked,
        RecentsContactClicked,
        MissedContactClicked,
        WorkContactPressAndHold,
        PersonalContactPressAndHold,
        RecentsContactPressAndHold,
        MissedContactPressAndHold,
        CallAddCall,
        CallRemoveCall,
        CallStateChanged,
        CallErrorChanged,
        CallTransfered,
        PaymentStarted,
        PaymentAborted,
        PaymentTry,
        PaymentSuccessed,
        PaymentClosed,
    };
    // Q_ENUM makes the names known to the meta-object system, so they can be used by name instead
    // of by number.
    Q_ENUM(Name)

    SimpleEventData(Name name, QVariantMap values, QObject *parent = nullptr)
        : QObject(parent)
        , m_name(name)
        , m_values(std::move(values))
    { }

    Name name() const { return m_name; }
    // The reference stays valid only as long as this object lives.
    const QVariantMap &values() const { return m_values; }

private:
    const Name m_name;
    const QVariantMap m_values;
};

#pragma once

#include "calldescription.h"
#include "callerrors.h"
#include "phonenumberstring.h"

#include <QElapsedTimer>
#include <QObject>
#include <QSharedPointer>
#include <QString>
#include <QTime>

// The in-call screen's picture of one call: its id, number, direction and
// state, how the screen presents it, how long it has run, been on hold and
// been in the conference, its last error and its quality. Made and changed
// only by VoiceLineModel, in the GUI thread; pages read its enums.
class VoiceLine : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString callId READ callId CONSTANT)
    Q_PROPERTY(QString phoneNumber READ phoneNumber CONSTANT)
    Q_PROPERTY(Direction direction READ direction CONSTANT)
    Q_PROPERTY(State state READ state NOTIFY stateChanged)
    Q_PROPERTY(ViewState viewState READ viewState NOTIFY viewStateChanged)
    Q_PROPERTY(bool inConference READ inConference NOTIFY inConferenceChanged)
    // Computed at each read; no signal as time passes.
    Q_PROPERTY(QTime activeTime READ activeTime)
    Q_PROPERTY(QTime pausedTime READ pausedTime)
    Q_PROPERTY(QTime inConferenceTime READ inConferenceTime)
    // Set once, when the call fails.
    Q_PROPERTY(CallErrors::TYPE callError READ callError)
    Q_PROPERTY(bool autoResume READ autoResume NOTIFY autoResumeChanged)
    Q_PROPERTY(float callQuality READ callQuality NOTIFY callQualityChanged)
    Q_PROPERTY(QString diversionNumber READ diversionNumber CONSTANT)

public:
    enum Direction { Outgoing = 0, Incoming = 1 };
    Q_ENUM(Direction)
    enum State { Trying = 0, Connected = 1, Ending = 2, Error = 3, Paused = 4, Inactive = 5 };
    Q_ENUM(State)
    // How the screen is presenting the line while a conference change or an
    // end it asked for is under way; the engine's confirmations put
    // ViewDefault back.
    enum ViewState {
        ViewDefault = 0,
        ViewMovedToConf = 1,
        ViewMovedFromConf = 2,
        ViewEndingConf = 3,
        ViewEndingCall = 4
    };
    Q_ENUM(ViewState)

    // The contact information travels with the line for the screen to show
    // (who is calling, the number's description); it may be null.
    explicit VoiceLine(const CallDescription &description, QSharedPointer<QObject> contactInformation = {});
    ~VoiceLine() override;

    QString callId() const { return m_callId; }
    QString phoneNumber() const { return m_phoneNumber; }
    Direction direction() const { return m_direction; }
    State state() const { return m_state; }
    ViewState viewState() const { return m_viewState; }
    bool inConference() const { return m_inConference; }
    // From the first connection, through every hold.
    QTime activeTime() const;
    // While on hold only.
    QTime pausedTime() const;
    // Since the screen last moved the line into the conference.
    QTime inConferenceTime() const;
    CallErrors::TYPE callError() const { return m_callError; }
    bool autoResume() const { return m_autoResume; }
    float callQuality() const { return m_callQuality; }
    QString diversionNumber() const { return m_diversionNumber; }
    QObject *contactInformation() const { return m_contactInformation.data(); }

    // Each emits its own signal only when the value changes.
    void setState(State state);
    void setViewState(ViewState viewState);
    void setCallError(CallErrors::TYPE error);
    void setInConference(bool inConference);
    void setAutoResume(bool autoResume);
    // The engine's count of the seconds the call has run, for a line made
    // while the call was already under way.
    void setActiveTime(int seconds);
    void setCallQuality(float quality);

Q_SIGNALS:
    void stateChanged();
    void viewStateChanged();
    void inConferenceChanged();
    void autoResumeChanged();
    void callQualityChanged(float callQuality);
    void contactChanged(QObject *contact);

private:
    const QString m_callId;
    const PhoneNumberString m_phoneNumber;
    const Direction m_direction;
    State m_state = Inactive;
    ViewState m_viewState = ViewDefault;
    bool m_inConference = false;
    QElapsedTimer m_activeTimer;
    QElapsedTimer m_pausedTimer;
    QElapsedTimer m_inConferenceTimer;
    int m_activeTimeBase = 0;
    CallErrors::TYPE m_callError = CallErrors::UNKNOWN;
    bool m_autoResume = false;
    float m_callQuality = 5.0f;
    const QString m_diversionNumber;
    const QSharedPointer<QObject> m_contactInformation;
};

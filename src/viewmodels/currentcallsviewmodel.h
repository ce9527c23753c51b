#pragma once

#include "pauseseam.h"
#include "viewmodelbase.h"

#include <QAbstractItemModel>
#include <QElapsedTimer>
#include <QPointer>
#include <QSet>
#include <QSharedPointer>
#include <QString>
#include <QVariant>

#include <optional>

class CallDescription;
class QTimer;
class SortFilterProxyModelByCondition;
class VoiceLine;
class VoiceLineModel;

namespace ViewModel {

// The in-call screen: the calls that exist split into free lines and the
// lines of the local conference, the current line (the first free one by
// state: a ringing or dialling line before a talking one before a held one),
// and every control of the screen as an interactor action: answer, end,
// hold and resume, DTMF, microphone and speaker, blind and attended
// transfer, and the conference with its clock and quality.
//
// The page creates it while any call line exists and lends it the
// application's voice-line model. The DTMF tail dialled with a call waits in
// the DTMF router under that call's id (DialledDtmfTails binds it); the
// screen sends it once the line has connected.
//
// Thread contract: lives in the GUI thread; actions answer through queued
// signals with this object (or the newest speaker request's context) as the
// context, so answers for a closed screen are dropped.
class CurrentCalls : public Base
{
    Q_OBJECT
    Q_PROPERTY(QString dtmf READ dtmf NOTIFY dtmfChanged)
    Q_PROPERTY(bool speakerEnabled READ speakerEnabled NOTIFY speakerEnabledChanged)
    Q_PROPERTY(bool microphoneMuted READ microphoneMuted NOTIFY microphoneMutedChanged)
    Q_PROPERTY(QAbstractItemModel *voiceLineModel READ voiceLineModel WRITE setVoiceLineModel NOTIFY
                   voiceLineModelChanged)
    Q_PROPERTY(int voiceLinesCount READ voiceLinesCount NOTIFY voiceLinesCountChanged)
    Q_PROPERTY(int voiceLineCurrentIndex READ voiceLineCurrentIndex NOTIFY voiceLineCurrentIndexChanged)
    Q_PROPERTY(QAbstractItemModel *freeVoiceLineModel READ freeVoiceLineModel CONSTANT)
    Q_PROPERTY(QAbstractItemModel *conferenceVoiceLineModel READ conferenceVoiceLineModel CONSTANT)
    Q_PROPERTY(QAbstractItemModel *notOnVoiceLineKovModel READ notOnVoiceLineKovModel NOTIFY
                   notOnVoiceLineKovModelChanged)
    Q_PROPERTY(int voiceLinesInConferenceCount READ voiceLinesInConferenceCount NOTIFY
                   voiceLinesInConferenceCountChanged)
    Q_PROPERTY(
        bool conferenceActive READ conferenceActive WRITE setConferenceActive NOTIFY conferenceActiveChanged)
    Q_PROPERTY(bool localParticipantIsInConference READ localParticipantIsInConference NOTIFY
                   localParticipantIsInConferenceChanged)
    Q_PROPERTY(int conferenceTime READ conferenceTime NOTIFY conferenceTimeChanged)
    Q_PROPERTY(
        bool conferenceTutorialVisible READ conferenceTutorialVisible NOTIFY conferenceTutorialVisibleChanged)
    Q_PROPERTY(bool swapEnabled READ swapEnabled NOTIFY swapEnabledChanged)
    Q_PROPERTY(float conferenceQuality READ conferenceQuality NOTIFY conferenceQualityChanged)
    // Whether the page is in front. A hidden screen leaves the back key to
    // the main window, which is what the user is looking at.
    Q_PROPERTY(bool screenShown READ screenShown WRITE setScreenShown NOTIFY screenShownChanged)

public:
    explicit CurrentCalls(QObject *parent = nullptr);
    ~CurrentCalls() override;

    // The single-shot pauses: between the keys of a dialled tail, before the
    // speaker's state is read again. Empty: the product's timers.
    void setPauseTimer(Platform::PauseSeam timer) { m_pauseTimer = std::move(timer); }

    QString dtmf() const { return m_dtmf; }
    bool speakerEnabled() const { return m_speakerEnabled; }
    bool microphoneMuted() const { return m_microphoneMuted; }
    QAbstractItemModel *voiceLineModel() const { return m_voiceLineModel; }
    void setVoiceLineModel(QAbstractItemModel *model);
    int voiceLinesCount() const { return m_voiceLinesCount; }
    int voiceLineCurrentIndex() const { return m_voiceLineCurrentIndex; }
    QAbstractItemModel *freeVoiceLineModel() const;
    QAbstractItemModel *conferenceVoiceLineModel() const;
    QAbstractItemModel *notOnVoiceLineKovModel() const { return m_notOnVoiceLineKovModel; }
    int voiceLinesInConferenceCount() const { return m_voiceLinesInConferenceCount; }
    bool conferenceActive() const { return m_conferenceActive; }
    void setConferenceActive(bool active);
    bool localParticipantIsInConference() const { return m_localParticipantIsInConference; }
    int conferenceTime() const;
    bool conferenceTutorialVisible() const { return m_conferenceTutorialVisible; }
    bool swapEnabled() const { return m_swapEnabled; }
    float conferenceQuality() const;
    bool screenShown() const { return m_screenShown; }
    void setScreenShown(bool shown);

    // The back key ends the current line while the screen is in front.
    bool backKeyPressed() override;

    Q_INVOKABLE QString dtmfs() const { return m_dtmfs; }
    Q_INVOKABLE bool isCurrentLineActive() const;
    Q_INVOKABLE bool isConferenceActive() const { return m_conferenceActive; }
    // What the screen says about a call that failed with this CallErrors
    // value.
    Q_INVOKABLE QString callErrorText(int error) const;

Q_SIGNALS:
    void dtmfChanged();
    void speakerEnabledChanged();
    void microphoneMutedChanged();
    void voiceLineModelChanged();
    void voiceLinesCountChanged(int count);
    void voiceLineCurrentIndexChanged();
    void voiceLinesInConferenceCountChanged(int count);
    void notOnVoiceLineKovModelChanged();
    void localParticipantIsInConferenceChanged();
    void conferenceTimeChanged();
    void conferenceTutorialVisibleChanged(bool visible);
    void showReturnToCallFrame();
    void hideReturnToCallFrame();
    void voiceLinesChanged();
    void conferenceTutorialStudied();
    void swapEnabledChanged();
    void conferenceActiveChanged(bool isActive);
    void conferenceQualityChanged();
    void addLineClicked();
    void screenShownChanged();

public Q_SLOTS:
    void acceptIncall(const QString &callId);
    void terminateCall(const QString &callId);
    void holdResumeCall(const QString &callId, bool hold);
    void currentLineTerminate();
    void currentLineAutoHold();
    // Resumes the line the add-line control held, unless another call rings
    // or talks now: then the line keeps its mark and comes back when that
    // call ends.
    void currentLineAutoResume();
    void currentLineHoldOrResume();
    void localParticipantEnterToConference();
    void localParticipantLeaveConference();
    void addToConference(const QString &callId);
    void removeFromConference(const QString &callId);
    void terminateConference();
    void sendDtmf(const QString &dtmfKey);
    // Sends the DTMF tail dialled with the current line's call, one key
    // every 500 ms, the first at once, a comma being a pause of its own;
    // the tail is sent only once.
    void sendDtmfs();
    void enableSpeaker(bool enable);
    void muteMicrophone(bool mute);
    void mergeCalls(const QString &callId1, const QString &callId2);
    void transferCall(const QString &callId1, const QString &callId2);
    void transferCallToNumber(const QString &callId, const QString &number);
    void pauseDeleteLines(bool pause);
    void vibrate();
    void setDtmfs(const QString &dtmfs);
    void trackEvent(const QVariant &data);

private Q_SLOTS:
    // The user setting says the conference tutorial is still due.
    void armConferenceTutorial();

private:
    // Every change of the model's lines but a quality update moves lines.
    void announceLineChanges(QAbstractItemModel *model);
    VoiceLineModel *lineModel() const;
    // The current line as a row of the free-line model; invalid without one.
    QModelIndex currentLine() const;
    void warnNoCurrentLine(const char *function) const;

    void setVoiceLinesCount(int count);
    void setVoiceLineCurrentIndex(int index);
    void setVoiceLinesInConferenceCount(int count);
    void setLocalParticipantIsInConference(bool inConference);
    void setConferenceTutorialVisible(bool visible);
    void setMicrophoneMuted(bool muted);
    void setSpeakerEnabledValue(bool enabled);

    void updateCountAndFrame();
    void updateCurrentIndex();
    void updateConferenceCount();
    void runConferenceClockRule(int count);
    void queueParticipantQuery();
    void queueMicrophoneQuery();
    void synchronizeSpeaker(std::optional<bool> wanted);
    void checkConferenceTutorial();
    void studyConferenceTutorial();
    void rebuildContactsNotOnVoiceLine();
    void setViewStateOf(const QString &callId, int viewState);

    void onCallGone(const CallDescription &call);

    // The line the add-line control held and has not resumed yet.
    QSharedPointer<VoiceLine> markedLine() const;
    bool otherCallIsUnderWay(const VoiceLine &held) const;
    void resumeMarkedLineIfFree();
    void forgetMarkOf(const CallDescription &call);
    void forgetMarkOfCall(const QString &callId);

    QString m_dtmf;
    QString m_dtmfs;
    bool m_speakerEnabled = false;
    bool m_microphoneMuted = false;
    bool m_swapEnabled = true;
    bool m_screenShown = true;
    QPointer<QAbstractItemModel> m_voiceLineModel;
    int m_voiceLinesCount = 0;
    int m_voiceLineCurrentIndex = -1;
    SortFilterProxyModelByCondition *m_freeVoiceLineModel = nullptr;
    SortFilterProxyModelByCondition *m_sortingByHoldVoiceLineModel = nullptr;
    SortFilterProxyModelByCondition *m_conferenceVoiceLineModel = nullptr;
    QPointer<QAbstractItemModel> m_notOnVoiceLineKovModel;
    int m_voiceLinesInConferenceCount = 0;
    bool m_localParticipantIsInConference = false;
    QElapsedTimer m_conferenceClock;
    QTimer *m_conferenceTimer = nullptr;
    Platform::PauseSeam m_pauseTimer;
    bool m_conferenceTutorialVisible = false;
    bool m_conferenceActive = false;
    QObject *m_speakerContext = nullptr;
    QObject *m_tutorialConnections = nullptr;
    bool m_conferenceTutorialStudied = false;
    // The calls of a conference the user ended, until each has gone.
    QSet<QString> m_endingConference;
};

} // namespace ViewModel

#pragma once

#include "callerrors.h"
#include "callstatistics.h"
#include "callstatuspair.h"
#include "pauseseam.h"
#include "phoneterminateparams.h"
#include "voiceline.h"

#include <QAbstractListModel>
#include <QList>
#include <QReadWriteLock>
#include <QSharedPointer>

#include <functional>

// Every call that exists, one row per call in order of arrival, as the
// in-call screen shows them. It follows the engine's call signals as the GUI
// thread's CallSignalsObserver re-emits them, and starts from the engine's
// own list of calls once the interactor is up, so a model made during a call
// shows it. A line that ended or failed leaves its row 1000 ms later (later
// still while the screen pauses deletions), and the line object itself goes
// another 1000 ms after that, so pages that still hold it can finish.
//
// Thread contract: lives, changes and is read in the GUI thread. The lock
// guards the list only for voiceLines(), which another thread may call; no
// model signal is emitted while it is held.
class VoiceLineModel : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Roles {
        DirectionRole = Qt::UserRole + 1,
        StateRole,
        UiStateRole,
        CallIdRole,
        PhoneNumberRole,
        DurationRole,
        PausedDurationRole,
        CallErrorRole,
        InConferenceRole,
        InConferenceDurationRole,
        StateAutoResumeRole,
        ContactInfoRole,
        CallQualityRole,
        DiversionNumberRole,
    };
    Q_ENUM(Roles)

    // Makes the contact information a new line carries, from its number.
    using ContactInformationFactory = std::function<QSharedPointer<QObject>(const QString &phoneNumber)>;

    explicit VoiceLineModel(QObject *parent = nullptr);
    ~VoiceLineModel() override;

    Q_INVOKABLE int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    Q_INVOKABLE QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Lines made from now on carry what the factory makes for their number;
    // by default a ContactInfoRequester looking the number up.
    void setContactInformationFactory(ContactInformationFactory factory);
    // The pauses before an ended line leaves go through the seam from now
    // on; an empty seam is the product's timer.
    void setPauseSeam(Platform::PauseSeam seam) { m_pauseSeam = std::move(seam); }

    // For the in-call screen. An unknown call id or row changes nothing.
    Q_INVOKABLE void setViewState(const QString &callId, VoiceLine::ViewState viewState);
    // The line's own autoResumeChanged() is the only notice.
    void setAutoResume(const QModelIndex &index, bool autoResume);
    // Clears the first flagged line's auto-resume flag and names its call;
    // empty when no line is flagged.
    QString resetAutoResume();
    // A copy taken under the lock: callable from any thread.
    QList<QSharedPointer<VoiceLine>> voiceLines() const;
    Q_INVOKABLE bool voiceLineExists(const QString &callId) const;
    // While paused, ended lines keep their rows; they all leave at the
    // release.
    Q_INVOKABLE void pauseDeleteLines(bool paused);

Q_SIGNALS:
    void pauseDeleteLinesChanged(bool paused);

protected Q_SLOTS:
    void phoneTryCallingHandler(const CallDescription &call);
    void phoneCallEstablishedHandler(const CallDescription &call);
    void phoneCallPausedHandler(const CallDescription &call);
    void phoneCallResumingHandler(const CallDescription &call);
    void phoneCallTerminatedHandler(const CallDescription &call, const QString &inDtmf,
                                    const PhoneTerminateParams &params);
    void phoneErrorHandler(const CallDescription &call, CallErrors::TYPE error, const QString &message);
    void phoneCallInConferenceHandler(const CallDescription &call, bool inConference);
    void phoneCallStatisticsUpdatedHandler(const CallDescription &call, const CallStatistics &statistics);

private:
    QSharedPointer<VoiceLine> makeLine(const CallDescription &call) const;
    QSharedPointer<VoiceLine> getLineByCallId(const QString &callId) const;
    int getLineIndex(const QString &callId) const;
    // Announces the line's row; no roles means all of them.
    void updateLine(const QSharedPointer<VoiceLine> &line, const QList<int> &roles = {});
    void addNewLine(const QSharedPointer<VoiceLine> &line);
    void removeLines();
    void removeLineByIndex(int row);
    void removeLineWithPauseCheck(const QString &callId);
    void scheduleRemoval(const QString &callId);
    void delayAction(std::chrono::milliseconds pause, std::function<void()> &&action);

    // Starting from the engine's list of calls.
    void synchronizeWithEngine();
    void onCallStatuses(const CallStatusContainer &statuses);
    void onCallDuration(const QString &callId, int seconds);

    QList<QSharedPointer<VoiceLine>> m_lines;
    mutable QReadWriteLock m_lock {QReadWriteLock::Recursive};
    bool m_pauseDeleteLines = false;
    ContactInformationFactory m_contactInformationFactory;
    Platform::PauseSeam m_pauseSeam;
};

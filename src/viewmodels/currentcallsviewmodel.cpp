/*
 * Feeds the in-call screen from the voice line model. Two proxies split its lines into the
 * conference, sorted longest-there first, and the free lines; a third over the free lines keeps
 * the non-inactive ones sorted by state, and its first row is the current line that every
 * current-line action works on. Any structural or non-quality change of the source or of that
 * third proxy emits voiceLinesChanged, which recounts lines, redraws the return-to-call frame and
 * the current index, and clears typed digits. Hold marks let a line held for another call come
 * back once that call ends. Calls, DTMF, speaker, mute and conference requests all go out as
 * queued actions.
 */
#include "currentcallsviewmodel.h"

#include "acceptincall.h"
#include "addtoconference.h"
#include "callerrors.h"
#include "callsignalsobserver.h"
#include "conferencetutorialviewneedtoshowrequester.h"
#include "conferencetutorialviewneedtoshowsetter.h"
#include "connectors/currentcallsconnector.h"
#include "contactsnotonvoicelinecreator.h"
#include "dtmfsender.h"
#include "holdresume.h"
#include "joincallstoconference.h"
#include "localparticipantentertoconference.h"
#include "localparticipantisinconference.h"
#include "localparticipantleaveconference.h"
#include "mute.h"
#include "phonenumberstring.h"
#include "removefromconference.h"
#include "sortfilterproxymodelbycondition.h"
#include "speaker.h"
#include "terminatecall.h"
#include "terminateconference.h"
#include "transfercalls.h"
#include "transfercalltonumber.h"
#include "vibrate.h"
#include "viewmodelslog.h"
#include "voiceline.h"
#include "voicelinemodel.h"
#include "wireframedtmf.h"

#include <QAbstractProxyModel>
#include <QTimer>

namespace ViewModel {

namespace {

using Roles = VoiceLineModel::Roles;

// Each one-second tick refreshes the conference time and asks whether the local participant is
// still in the conference.
constexpr int kConferenceTickMs = 1000;
// Spacing between DTMF keys: the key at position n is sent n intervals after the first.
constexpr std::chrono::milliseconds kDtmfInterval {500};
// Wait before the speaker state is checked again after a correction.
constexpr std::chrono::milliseconds kSpeakerRecheck {500};

int intOf(const QModelIndex &index, int role)
{
    // An absent or non-numeric role reads as 0.
    return index.data(role).toInt();
}

// Changes that only carry a call's quality move no line anywhere.
bool onlyQuality(const QList<int> &roles)
{
    // True whenever the quality role is among the changed roles; an empty role list, meaning all
    // roles changed, is not quality-only.
    return roles.contains(Roles::CallQualityRole);
}

} // namespace

CurrentCalls::CurrentCalls(QObject *parent)
    : Base(parent)
{
    WireFrameConnector::CurrentCalls connector(this);
    m_dtmfs = WireFrame::Dtmf::instance()->dtmf();

    // The conference: lines in it or on their way in, the longest there
    // first.
    m_conferenceVoiceLineModel = new SortFilterProxyModelByCondition(
        nullptr,
        [](const QModelIndex &line) {
            const int view = intOf(line, Roles::UiStateRole);
            // A line counts while the engine has it in the conference or while the UI is moving it
            // in, and stops counting as soon as the UI starts moving it out, before the engine
            // confirms.
            return (line.data(Roles::InConferenceRole).toBool() || view == VoiceLine::ViewMovedToConf)
                && view != VoiceLine::ViewMovedFromConf;
        },
        [](const QModelIndex &left, const QModelIndex &right) {
            // The comparison is reversed, so the greater in-conference duration sorts first.
            return right.data(Roles::InConferenceDurationRole).toTime()
                < left.data(Roles::InConferenceDurationRole).toTime();
        },
        this);
    m_conferenceVoiceLineModel->sort(0);
    // The count is recomputed on every reset, insertion and removal; conferenceActive follows it.
    connect(m_conferenceVoiceLineModel, &QAbstractItemModel::modelReset, this,
            &CurrentCalls::updateConferenceCount);
    connect(m_conferenceVoiceLineModel, &QAbstractItemModel::rowsInserted, this,
            &CurrentCalls::updateConferenceCount);
    connect(m_conferenceVoiceLineModel, &QAbstractItemModel::rowsRemoved, this,
            &CurrentCalls::updateConferenceCount);
    // Any data change of a conference line may change the mean quality, so the screen is told to
    // read it again.
    connect(m_conferenceVoiceLineModel, &QAbstractItemModel::dataChanged, this,
            &CurrentCalls::conferenceQualityChanged);

    m_conferenceTimer = new QTimer(this);
    m_conferenceTimer->setInterval(kConferenceTickMs);
    connect(m_conferenceTimer, &QTimer::timeout, this, [this] {
        queueParticipantQuery();
        emit conferenceTimeChanged();
    });
    // The clock starts and stops with the conference count.
    connect(this, &CurrentCalls::voiceLinesInConferenceCountChanged, this,
            &CurrentCalls::runConferenceClockRule);

    // Free lines: not in the conference, or on their way out of it.
    m_freeVoiceLineModel = new SortFilterProxyModelByCondition(
        nullptr,
        [](const QModelIndex &line) {
            const int view = intOf(line, Roles::UiStateRole);
            // A line moving out of the conference shows here at once; a default-state line shows
            // only once the engine has it outside. Lines moving into or ending the conference
            // never show here.
            return view == VoiceLine::ViewMovedFromConf
                || (view == VoiceLine::ViewDefault && !line.data(Roles::InConferenceRole).toBool());
        },
        this);
    // Equal states keep the free lines' order also when a line's state
    // changes later, which re-sorts that line alone.
    m_sortingByHoldVoiceLineModel = new SortFilterProxyModelByCondition(
        m_freeVoiceLineModel,
        [](const QModelIndex &line) { return intOf(line, Roles::StateRole) != VoiceLine::Inactive; },
        [](const QModelIndex &left, const QModelIndex &right) {
            const int leftState = intOf(left, Roles::StateRole);
            const int rightState = intOf(right, Roles::StateRole);
            // Inactive lines are dropped and the rest sort by state value, with the source row
            // breaking ties: rows 0, 1, 2 with states 3, 1, 1 come out as rows 1, 2, 0, and row 1
            // is the current line.
            return leftState != rightState ? leftState < rightState : left.row() < right.row();
        },
        this);
    m_sortingByHoldVoiceLineModel->setSortRole(Roles::StateRole);
    m_sortingByHoldVoiceLineModel->sort(0, Qt::AscendingOrder);
    // The sorting proxy's own changes announce too, so a re-sort or re-filter there counts as a
    // line change.
    announceLineChanges(m_sortingByHoldVoiceLineModel);

    connect(this, &CurrentCalls::voiceLineModelChanged, this, [this] {
        // Only the two outer proxies take the source; the sorting proxy follows the free one.
        m_conferenceVoiceLineModel->setSourceModel(m_voiceLineModel);
        m_freeVoiceLineModel->setSourceModel(m_voiceLineModel);
        emit voiceLinesChanged();
    });
    // The transfer targets are rebuilt on every change of the line count.
    connect(this, &CurrentCalls::voiceLinesCountChanged, this, &CurrentCalls::rebuildContactsNotOnVoiceLine);

    // Queued, so the recount and the current index run from the event loop after every handler of
    // the emitting change, the proxies' included, have run.
    connect(this, &CurrentCalls::voiceLinesChanged, this, &CurrentCalls::updateCountAndFrame,
            Qt::QueuedConnection);
    // Digits typed for one line's state are not those of the next.
    connect(this, &CurrentCalls::voiceLinesChanged, this, [this] { m_dtmf.clear(); });
    connect(this, &CurrentCalls::voiceLinesChanged, this, &CurrentCalls::updateCurrentIndex,
            Qt::QueuedConnection);

    CallSignalsObserver *observer = CallSignalsObserver::instance();
    // The microphone state is asked again when a call tries, is established or resumes; a resume
    // also clears that call's hold mark, and a terminated or failed call goes through onCallGone.
    connect(observer, &CallSignalsObserver::callResumed, this, &CurrentCalls::queueMicrophoneQuery);
    connect(observer, &CallSignalsObserver::callTryCalling, this, &CurrentCalls::queueMicrophoneQuery);
    connect(observer, &CallSignalsObserver::callEstablished, this, &CurrentCalls::queueMicrophoneQuery);
    connect(observer, &CallSignalsObserver::callResumed, this, &CurrentCalls::forgetMarkOf);
    connect(observer, &CallSignalsObserver::callTerminated, this,
            [this](const CallDescription &call) { onCallGone(call); });
    connect(observer, &CallSignalsObserver::callError, this,
            [this](const CallDescription &call) { onCallGone(call); });

    queueMicrophoneQuery();
    // The transfer targets before any line count has changed.
    rebuildContactsNotOnVoiceLine();
    // The tutorial is armed only if the stored setting says it still needs showing.
    auto *tutorial = new Interactor::Action::IA_ConferenceTutorialViewNeedToShowRequester;
    connect(tutorial, &Interactor::Action::IA_ConferenceTutorialViewNeedToShowRequester::needToShow, this,
            &CurrentCalls::armConferenceTutorial);
    emit inqueueAction(tutorial);
}

CurrentCalls::~CurrentCalls()
{
    // The not-on-line proxy is not a child of this object, so it is freed here.
    if (m_notOnVoiceLineKovModel)
        m_notOnVoiceLineKovModel->deleteLater();
}

void CurrentCalls::setVoiceLineModel(QAbstractItemModel *model)
{
    if (model == m_voiceLineModel)
        return;
    m_voiceLineModel = model;
    // A new model gets its change signals connected to voiceLinesChanged; setting the same model
    // again does nothing.
    if (model)
        announceLineChanges(model);
    emit voiceLineModelChanged();
}

void CurrentCalls::announceLineChanges(QAbstractItemModel *model)
{
    connect(model, &QAbstractItemModel::layoutChanged, this, &CurrentCalls::voiceLinesChanged);
    connect(model, &QAbstractItemModel::modelReset, this, &CurrentCalls::voiceLinesChanged);
    connect(model, &QAbstractItemModel::rowsInserted, this, &CurrentCalls::voiceLinesChanged);
    connect(model, &QAbstractItemModel::rowsMoved, this, &CurrentCalls::voiceLinesChanged);
    connect(model, &QAbstractItemModel::rowsRemoved, this, &CurrentCalls::voiceLinesChanged);
    connect(model, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex &, const QModelIndex &, const QList<int> &roles) {
                if (!onlyQuality(roles))
                    emit voiceLinesChanged();
            });
}

QAbstractItemModel *CurrentCalls::freeVoiceLineModel() const
{
    return m_freeVoiceLineModel;
}

QAbstractItemModel *CurrentCalls::conferenceVoiceLineModel() const
{
    return m_conferenceVoiceLineModel;
}

void CurrentCalls::setConferenceActive(bool active)
{
    if (active == m_conferenceActive)
        return;
    m_conferenceActive = active;
    emit conferenceActiveChanged(active);
}

int CurrentCalls::conferenceTime() const
{
    if (!m_conferenceClock.isValid())
        return 0;
    // Whole seconds since the clock was last restarted; 0 before any conference.
    return int(m_conferenceClock.elapsed() / 1000);
}

float CurrentCalls::conferenceQuality() const
{
    // Mean quality over the conference lines, 0 for an empty conference: qualities 4 and 2 give 3.
    const int rows = m_conferenceVoiceLineModel->rowCount();
    float mean = 0;
    if (rows > 0) {
        float sum = 0;
        for (int row = 0; row < rows; ++row)
            sum += m_conferenceVoiceLineModel->index(row, 0).data(Roles::CallQualityRole).toFloat();
        mean = sum / float(rows);
    }
    qCDebug(lcViewModels) << mean;
    return mean;
}

void CurrentCalls::setScreenShown(bool shown)
{
    if (shown == m_screenShown)
        return;
    m_screenShown = shown;
    emit screenShownChanged();
}

bool CurrentCalls::backKeyPressed()
{
    // Back is only consumed, ending the current call, while the screen is shown.
    if (!m_screenShown)
        return false;
    currentLineTerminate();
    return true;
}

bool CurrentCalls::isCurrentLineActive() const
{
    // True when at least one non-inactive free line exists.
    return currentLine().isValid();
}

QString CurrentCalls::callErrorText(int error) const
{
    // Unknown codes fall to a generic text; NO_ERRORS gives an empty string.
    switch (error) {
    case CallErrors::BUSY:
        return tr("The number is busy");
    case CallErrors::NOT_AVAILABLE:
        return tr("The subscriber is not available");
    case CallErrors::TEMPORARILY_UNAVAILABLE:
        return tr("The subscriber is temporarily unavailable");
    case CallErrors::DECLINED:
        return tr("The call was declined");
    case CallErrors::DISCONNECTED:
        return tr("The connection was lost");
    case CallErrors::ADDRES_INCOMPLETE:
        return tr("The number is incomplete");
    case CallErrors::WRONG_NUMBER:
        return tr("The number does not exist");
    case CallErrors::FORBIDDEN:
        return tr("Calls to this number are not allowed");
    case CallErrors::AUTHORIZATION_FAILED:
        return tr("The line could not sign in to place the call");
    case CallErrors::NO_ERRORS:
        return QString();
    default:
        return tr("The call could not be completed");
    }
}

void CurrentCalls::acceptIncall(const QString &callId)
{
    emit inqueueAction(new Interactor::Action::IA_AcceptIncall(callId, false));
}

void CurrentCalls::terminateCall(const QString &callId)
{
    qCDebug(lcViewModels).noquote() << "callId =" << callId;
    emit inqueueAction(new Interactor::Action::IA_TerminateCall(callId));
}

void CurrentCalls::holdResumeCall(const QString &callId, bool hold)
{
    emit inqueueAction(new Interactor::Action::IA_HoldResume(callId, hold));
}

void CurrentCalls::currentLineTerminate()
{
    // Every current-line action reads the current line and, when there is none, only logs a
    // warning.
    const QModelIndex line = currentLine();
    if (!line.isValid()) {
        warnNoCurrentLine(Q_FUNC_INFO);
        return;
    }
    terminateCall(line.data(Roles::CallIdRole).toString());
}

void CurrentCalls::currentLineAutoHold()
{
    const QModelIndex line = currentLine();
    if (!line.isValid()) {
        warnNoCurrentLine(Q_FUNC_INFO);
        return;
    }
    // Only a connected line is auto-held. currentLine() is an index of the free proxy, so it is
    // mapped once more to mark the voice line model's row before the hold is queued.
    if (intOf(line, Roles::StateRole) != VoiceLine::Connected)
        return;
    if (VoiceLineModel *model = lineModel()) {
        const QModelIndex source = m_freeVoiceLineModel->mapToSource(line);
        model->setAutoResume(source, true);
    }
    holdResumeCall(line.data(Roles::CallIdRole).toString(), true);
}

void CurrentCalls::currentLineAutoResume()
{
    VoiceLineModel *model = lineModel();
    if (model) {
        // The mark stays while another call rings or talks: resuming now
        // would put that call on hold. It is honoured once that call ends.
        if (const QSharedPointer<VoiceLine> held = markedLine(); held && otherCallIsUnderWay(*held))
            return;
    }
    // Without a model the resume is queued with an empty call id; otherwise the id comes from the
    // model as it resets the mark.
    const QString callId = model ? model->resetAutoResume() : QString();
    holdResumeCall(callId, false);
}

QSharedPointer<VoiceLine> CurrentCalls::markedLine() const
{
    VoiceLineModel *model = lineModel();
    if (!model)
        return {};
    // The first line carrying the auto-resume mark, or null when none does.
    for (const QSharedPointer<VoiceLine> &line : model->voiceLines()) {
        if (line->autoResume())
            return line;
    }
    return {};
}

bool CurrentCalls::otherCallIsUnderWay(const VoiceLine &held) const
{
    VoiceLineModel *model = lineModel();
    if (!model)
        return false;
    for (const QSharedPointer<VoiceLine> &line : model->voiceLines()) {
        // Any line other than the held one counts while trying or connected; paused lines do not.
        if (line->callId() != held.callId()
            && (line->state() == VoiceLine::Trying || line->state() == VoiceLine::Connected))
            return true;
    }
    return false;
}

void CurrentCalls::resumeMarkedLineIfFree()
{
    const QSharedPointer<VoiceLine> held = markedLine();
    if (!held || otherCallIsUnderWay(*held))
        return;
    // currentLineAutoResume checks the same condition again before it resets the mark.
    currentLineAutoResume();
}

void CurrentCalls::forgetMarkOf(const CallDescription &call)
{
    // Resumed by the user meanwhile, or resumed by the mark: the mark is done.
    forgetMarkOfCall(call.id());
}

void CurrentCalls::forgetMarkOfCall(const QString &callId)
{
    VoiceLineModel *model = lineModel();
    if (!model)
        return;
    for (int row = 0; row < model->rowCount(); ++row) {
        const QModelIndex line = model->index(row, 0);
        // Clears the mark on every row with this call id that carries it; other rows are left
        // alone.
        if (line.data(Roles::CallIdRole).toString() == callId
            && line.data(Roles::StateAutoResumeRole).toBool())
            model->setAutoResume(line, false);
    }
}

void CurrentCalls::currentLineHoldOrResume()
{
    const QModelIndex line = currentLine();
    if (!line.isValid()) {
        warnNoCurrentLine(Q_FUNC_INFO);
        return;
    }
    const QString callId = line.data(Roles::CallIdRole).toString();
    // Only connected and paused lines toggle; other states ignore the request.
    switch (intOf(line, Roles::StateRole)) {
    case VoiceLine::Connected:
        holdResumeCall(callId, true);
        break;
    case VoiceLine::Paused:
        holdResumeCall(callId, false);
        break;
    default:
        break;
    }
}

void CurrentCalls::localParticipantEnterToConference()
{
    emit inqueueAction(new Interactor::Action::IA_LocalParticipantEnterToConference);
}

void CurrentCalls::localParticipantLeaveConference()
{
    emit inqueueAction(new Interactor::Action::IA_LocalParticipantLeaveConference);
}

void CurrentCalls::addToConference(const QString &callId)
{
    // The line moves into the conference view at once; a failed add puts it back in the default
    // state.
    setViewStateOf(callId, VoiceLine::ViewMovedToConf);
    auto *action = new Interactor::Action::IA_AddToConference(callId);
    connect(action, &Interactor::Action::IA_AddToConference::result, this, [this, callId](bool added) {
        if (!added)
            setViewStateOf(callId, VoiceLine::ViewDefault);
    });
    emit inqueueAction(action);
}

void CurrentCalls::removeFromConference(const QString &callId)
{
    // The line shows as moving out at once; nothing here restores its view state whatever the
    // outcome.
    setViewStateOf(callId, VoiceLine::ViewMovedFromConf);
    emit inqueueAction(new Interactor::Action::IA_RemoveFromConference(callId));
}

void CurrentCalls::terminateConference()
{
    QStringList inConference;
    // Ids are collected first, as a view state change can re-filter the conference proxy while it
    // is walked. Each id stays in m_endingConference, ignored by updateCountAndFrame, until
    // onCallGone drops it.
    for (int row = 0; row < m_conferenceVoiceLineModel->rowCount(); ++row)
        inConference << m_conferenceVoiceLineModel->index(row, 0).data(Roles::CallIdRole).toString();
    for (const QString &callId : std::as_const(inConference)) {
        m_endingConference.insert(callId);
        setViewStateOf(callId, VoiceLine::ViewEndingConf);
    }
    // With no free line left there is nothing to return to, so the frame is hidden before the
    // engine ends the calls.
    if (m_freeVoiceLineModel->rowCount() == 0)
        emit hideReturnToCallFrame();
    emit inqueueAction(new Interactor::Action::IA_TerminateConference);
}

void CurrentCalls::sendDtmf(const QString &dtmfKey)
{
    emit inqueueAction(new Interactor::Action::IA_DtmfSender(dtmfKey));
    // m_dtmf holds the keys shown on screen and is cleared on each line change.
    m_dtmf.append(dtmfKey);
    emit dtmfChanged();
}

void CurrentCalls::sendDtmfs()
{
    const QModelIndex line = currentLine();
    if (!line.isValid())
        return;
    // Only the digits dialled with this very call: a tail whose call was
    // refused or ended has been dropped already.
    const QString digits = WireFrame::Dtmf::instance()->takeForCall(line.data(Roles::CallIdRole).toString());
    // One key every interval, the first at once; a comma inside the tail
    // takes its own interval and sends nothing: "4,5" is 4, a pause, 5.
    for (int position = 0; position < digits.size(); ++position) {
        const QString key = digits.mid(position, 1);
        if (key == QLatin1String(","))
            continue;
        if (position == 0)
            sendDtmf(key);
        else
            Platform::startPause(m_pauseTimer, kDtmfInterval * position, Qt::PreciseTimer, this, this,
                                 [this, key] { sendDtmf(key); });
    }
}

void CurrentCalls::enableSpeaker(bool enable)
{
    // The wanted state is shown at once and then checked against the device.
    synchronizeSpeaker(enable);
    sendSimpleEvent(SimpleEventData::SpeakerSwitched, {{QStringLiteral("enable"), enable}});
}

void CurrentCalls::muteMicrophone(bool mute)
{
    auto *action = new Interactor::Action::IA_Mute(mute);
    connect(action, &Interactor::Action::IA_Mute::result, this, &CurrentCalls::setMicrophoneMuted);
    emit inqueueAction(action);
    // The event reports enabled as the opposite of mute.
    sendSimpleEvent(SimpleEventData::MicrophoneSwitched, {{QStringLiteral("enable"), !mute}});
}

void CurrentCalls::mergeCalls(const QString &callId1, const QString &callId2)
{
    qCDebug(lcViewModels).noquote() << callId1 << callId2;
    VoiceLineModel *model = lineModel();
    // Both calls must exist in the line model, else nothing happens; both then show as moving into
    // the conference until a failed join puts them back.
    if (!model || !model->voiceLineExists(callId1) || !model->voiceLineExists(callId2))
        return;
    setViewStateOf(callId1, VoiceLine::ViewMovedToConf);
    setViewStateOf(callId2, VoiceLine::ViewMovedToConf);
    auto *action = new Interactor::Action::IA_JoinCallsToConference(callId1, callId2);
    connect(action, &Interactor::Action::IA_JoinCallsToConference::result, this,
            [this, callId1, callId2](bool joined) {
                if (joined)
                    return;
                setViewStateOf(callId1, VoiceLine::ViewDefault);
                setViewStateOf(callId2, VoiceLine::ViewDefault);
            });
    emit inqueueAction(action);
}

void CurrentCalls::transferCall(const QString &callId1, const QString &callId2)
{
    qCDebug(lcViewModels).noquote() << callId1 << callId2;
    VoiceLineModel *model = lineModel();
    if (!model || !model->voiceLineExists(callId1) || !model->voiceLineExists(callId2))
        return;
    // Both lines go with the transfer. The line held for the other call must
    // not come back when that call ends, as the transfer ends it: resumed,
    // it would stay with us instead of ending once the transfer completes.
    forgetMarkOfCall(callId1);
    forgetMarkOfCall(callId2);
    emit inqueueAction(new Interactor::Action::IA_TransferCalls(callId1, callId2));
}

void CurrentCalls::transferCallToNumber(const QString &callId, const QString &number)
{
    emit inqueueAction(new Interactor::Action::IA_TransferCallToNumber(callId, number));
}

void CurrentCalls::pauseDeleteLines(bool pause)
{
    qCDebug(lcViewModels).noquote() << "pause =" << (pause ? "true" : "false");
    if (VoiceLineModel *model = lineModel())
        model->pauseDeleteLines(pause);
}

void CurrentCalls::vibrate()
{
    emit inqueueAction(new Interactor::Action::IA_Vibrate);
}

void CurrentCalls::setDtmfs(const QString &dtmfs)
{
    m_dtmfs = dtmfs;
}

void CurrentCalls::trackEvent(const QVariant &data)
{
    Base::trackEvent(QStringLiteral("incall_actions"), data.toList(), true);
}

VoiceLineModel *CurrentCalls::lineModel() const
{
    // Null when no model is set or it is not a VoiceLineModel; every mark and view-state helper
    // then does nothing.
    return qobject_cast<VoiceLineModel *>(m_voiceLineModel.data());
}

QModelIndex CurrentCalls::currentLine() const
{
    // Row 0 of the sorting proxy, mapped to the free proxy; invalid when no free line is active.
    if (m_sortingByHoldVoiceLineModel->rowCount() == 0)
        return {};
    return m_sortingByHoldVoiceLineModel->mapToSource(m_sortingByHoldVoiceLineModel->index(0, 0));
}

void CurrentCalls::warnNoCurrentLine(const char *function) const
{
    qCWarning(lcViewModels).noquote() << function << "\nNo active lines in m_sortingByHoldVoiceLineModel";
}

void CurrentCalls::setVoiceLinesCount(int count)
{
    if (count == m_voiceLinesCount)
        return;
    m_voiceLinesCount = count;
    emit voiceLinesCountChanged(count);
}

void CurrentCalls::setVoiceLineCurrentIndex(int index)
{
    if (index == m_voiceLineCurrentIndex)
        return;
    m_voiceLineCurrentIndex = index;
    emit voiceLineCurrentIndexChanged();
}

void CurrentCalls::setVoiceLinesInConferenceCount(int count)
{
    if (count == m_voiceLinesInConferenceCount)
        return;
    m_voiceLinesInConferenceCount = count;
    emit voiceLinesInConferenceCountChanged(count);
}

void CurrentCalls::setLocalParticipantIsInConference(bool inConference)
{
    if (inConference == m_localParticipantIsInConference)
        return;
    m_localParticipantIsInConference = inConference;
    emit localParticipantIsInConferenceChanged();
}

void CurrentCalls::setConferenceTutorialVisible(bool visible)
{
    if (visible == m_conferenceTutorialVisible)
        return;
    m_conferenceTutorialVisible = visible;
    emit conferenceTutorialVisibleChanged(visible);
}

void CurrentCalls::setMicrophoneMuted(bool muted)
{
    // There is no equality guard: every mute result emits, even when unchanged.
    m_microphoneMuted = muted;
    emit microphoneMutedChanged();
}

void CurrentCalls::setSpeakerEnabledValue(bool enabled)
{
    m_speakerEnabled = enabled;
    emit speakerEnabledChanged();
}

void CurrentCalls::updateCountAndFrame()
{
    // The count covers all lines of the source, in the conference or not.
    setVoiceLinesCount(m_voiceLineModel ? m_voiceLineModel->rowCount() : 0);
    // A conference the user is ending has nothing to return to: the frame
    // terminateConference() hid stays hidden while the engine ends its calls,
    // whatever those calls report on their way out.
    const auto linesLeft = [this](const QAbstractItemModel *model) {
        int left = 0;
        for (int row = 0; row < model->rowCount(); ++row) {
            if (!m_endingConference.contains(model->index(row, 0).data(Roles::CallIdRole).toString()))
                ++left;
        }
        return left;
    };
    // A conference of two being ended with no free lines leaves 0, so the frame stays hidden.
    if (linesLeft(m_conferenceVoiceLineModel) + linesLeft(m_freeVoiceLineModel) > 0)
        emit showReturnToCallFrame();
    else
        emit hideReturnToCallFrame();
}

void CurrentCalls::updateCurrentIndex()
{
    const QModelIndex line = currentLine();
    // With no current line the previous index is kept; the index is a row of the free proxy.
    if (line.isValid())
        setVoiceLineCurrentIndex(line.row());
}

void CurrentCalls::updateConferenceCount()
{
    const int count = m_conferenceVoiceLineModel->rowCount();
    setVoiceLinesInConferenceCount(count);
    setConferenceActive(count > 0);
}

void CurrentCalls::runConferenceClockRule(int count)
{
    // The clock restarts only when a conference appears while the timer is idle; when the count
    // drops to 0 the timer stops and one last participant query is queued.
    if (count != 0 && !m_conferenceTimer->isActive()) {
        m_conferenceClock.restart();
        emit conferenceTimeChanged();
        m_conferenceTimer->start();
    } else if (count == 0 && m_conferenceTimer->isActive()) {
        m_conferenceTimer->stop();
        queueParticipantQuery();
    }
}

void CurrentCalls::queueParticipantQuery()
{
    auto *query = new Interactor::Action::IA_LocalParticipantIsInConference;
    connect(query, &Interactor::Action::IA_LocalParticipantIsInConference::result, this,
            &CurrentCalls::setLocalParticipantIsInConference);
    emit inqueueAction(query);
}

void CurrentCalls::queueMicrophoneQuery()
{
    auto *query = new Interactor::Action::IA_Mute;
    connect(query, &Interactor::Action::IA_Mute::result, this, &CurrentCalls::setMicrophoneMuted);
    emit inqueueAction(query);
}

void CurrentCalls::synchronizeSpeaker(std::optional<bool> wanted)
{
    // Each call replaces the context. The old one is deleted later, and its answer is ignored
    // until then by the check below.
    if (m_speakerContext)
        m_speakerContext->deleteLater();
    auto *context = new QObject(this);
    m_speakerContext = context;
    Interactor::Action::IA_Speaker *request = nullptr;
    // With a wanted value the shown state changes at once and that state is requested; without
    // one, the device state is only asked.
    if (wanted) {
        setSpeakerEnabledValue(*wanted);
        request = new Interactor::Action::IA_Speaker(*wanted);
    } else {
        request = new Interactor::Action::IA_Speaker;
    }
    connect(request, &Interactor::Action::IA_Speaker::result, context, [this, context](bool enabled) {
        // A superseded request's context is only deleted later.
        if (context != m_speakerContext || enabled == m_speakerEnabled)
            return;
        // An answer differing from the shown state asks for the shown state again and schedules
        // another check, repeating until the two agree.
        emit inqueueAction(new Interactor::Action::IA_Speaker(m_speakerEnabled));
        Platform::startPause(m_pauseTimer, kSpeakerRecheck, Qt::CoarseTimer, context, this,
                             [this] { synchronizeSpeaker(std::nullopt); });
    });
    emit inqueueAction(request);
}

void CurrentCalls::armConferenceTutorial()
{
    // Once studied, a late answer of the setting does not bring it back.
    if (m_tutorialConnections || m_conferenceTutorialStudied)
        return;
    // A child object holds both connections so studyConferenceTutorial can end them by deleting
    // it; while it exists the tutorial counts as armed.
    m_tutorialConnections = new QObject(this);
    connect(this, &CurrentCalls::voiceLinesChanged, m_tutorialConnections,
            [this] { checkConferenceTutorial(); });
    connect(this, &CurrentCalls::conferenceTutorialStudied, m_tutorialConnections,
            [this] { studyConferenceTutorial(); });
    // The answer may come after the calls it is about: no line change would
    // follow to show it.
    checkConferenceTutorial();
}

void CurrentCalls::checkConferenceTutorial()
{
    // Visible only with exactly two active free lines, both connected or paused; a missing state
    // counts as inactive. With two lines of which one is, say, trying, the visibility is left as
    // it was.
    if (m_sortingByHoldVoiceLineModel->rowCount() != 2) {
        setConferenceTutorialVisible(false);
        return;
    }
    for (int row = 0; row < 2; ++row) {
        const QVariant state = m_sortingByHoldVoiceLineModel->index(row, 0).data(Roles::StateRole);
        const int value = state.isValid() ? state.toInt() : int(VoiceLine::Inactive);
        if (value != VoiceLine::Connected && value != VoiceLine::Paused)
            return;
    }
    setConferenceTutorialVisible(true);
}

void CurrentCalls::studyConferenceTutorial()
{
    // A second "Got it" can arrive before the connections are gone: the
    // first one has done everything.
    if (!m_tutorialConnections)
        return;
    m_conferenceTutorialStudied = true;
    // Stores that the tutorial need not show again.
    emit inqueueAction(new Interactor::Action::IA_ConferenceTutorialViewNeedToShowSetter(false));
    // Deleting the context ends both connections; disconnecting now keeps
    // emissions queued meanwhile from reaching this step again.
    disconnect(this, nullptr, m_tutorialConnections, nullptr);
    m_tutorialConnections->deleteLater();
    m_tutorialConnections = nullptr;
}

void CurrentCalls::rebuildContactsNotOnVoiceLine()
{
    // Fully created workplaces of the company; the role numbers, looked up
    // by name once, hold for the life of the process.
    static int kovRole = -1;
    static int percentRole = -1;
    const auto isCreatedColleague = [](const QModelIndex &contact) {
        // Roles are looked up on the first model filtered; until both names are found, data(-1)
        // gives invalid values and every contact is rejected.
        if (kovRole < 0 || percentRole < 0) {
            const QHash<int, QByteArray> names = contact.model()->roleNames();
            kovRole = names.key(QByteArrayLiteral("contact_is_kov"), -1);
            percentRole = names.key(QByteArrayLiteral("percent_of_creation"), -1);
        }
        return contact.data(kovRole).toBool() && contact.data(percentRole).toInt() == 100;
    };
    // The line getter holds only a QPointer, as the creator calls it whenever the proxy filters;
    // once this view model is gone it yields no lines.
    const QPointer<CurrentCalls> self = this;
    Utility::ViewModel::Helpers::ContactsNotOnVoiceLineCreator creator(
        this,
        [this](QAbstractProxyModel *proxy) {
            // A new proxy replaces the held one, which is deleted later; the same proxy delivered
            // again is kept.
            if (m_notOnVoiceLineKovModel && m_notOnVoiceLineKovModel != proxy)
                m_notOnVoiceLineKovModel->deleteLater();
            m_notOnVoiceLineKovModel = proxy;
            emit notOnVoiceLineKovModelChanged();
        },
        [self] {
            VoiceLineModel *model = self ? self->lineModel() : nullptr;
            return model ? model->voiceLines() : QList<QSharedPointer<VoiceLine>>();
        },
        {isCreatedColleague});
    // The creator can be a local: create() only queues the request, and the proxy reaches the
    // callback later.
    creator.create();
}

void CurrentCalls::setViewStateOf(const QString &callId, int viewState)
{
    if (VoiceLineModel *model = lineModel())
        model->setViewState(callId, VoiceLine::ViewState(viewState));
}

void CurrentCalls::onCallGone(const CallDescription &call)
{
    // Drops the call's pending DTMF tail and its place among the ending conference calls.
    WireFrame::Dtmf::instance()->forgetCall(call.id());
    m_endingConference.remove(call.id());
    // A line held for this call comes back once it is over. After the voice
    // lines have taken the end in: they follow the same signal.
    QMetaObject::invokeMethod(this, &CurrentCalls::resumeMarkedLineIfFree, Qt::QueuedConnection);
}

} // namespace ViewModel

/*
 * Keeps one row per call the softphone engine reports, driven by CallSignalsObserver's call
 * signals. Each row is a shared VoiceLine whose state and view state the handlers set before
 * announcing the change with dataChanged. Only callTryCalling creates a row; the other signals
 * update a row that already exists and ignore unknown call ids. Ended or failed lines keep their
 * row for kEndedLineMs and are then removed, unless pauseDeleteLines holds them back. Once the
 * interactor reports it is initialized, the model drops every row and rebuilds the rows from the
 * engine's current call statuses.
 */
#include "voicelinemodel.h"

#include "calldurationgetter.h"
#include "callsignalsobserver.h"
#include "callsstatusesgetter.h"
#include "contactinforequester.h"
#include "interactorinitializedinformer.h"
#include "interactorowner.h"

#include <QQmlEngine>
#include <QTimer>

#include <optional>

namespace {

// How long an ended line keeps its row, and how long the line object
// outlives its row.
constexpr int kEndedLineMs = 1000;

// The line state of a call the engine already has; none for a call in no
// state a line shows.
std::optional<VoiceLine::State> lineStateOf(int status)
{
    // OUT_PAUSED is the only status mapped to Paused; every status not listed here gives nullopt,
    // and onCallStatuses skips that call.
    switch (status) {
    case CallStatus::OUT_TRYING:
    case CallStatus::IN_RECEIVED:
        return VoiceLine::Trying;
    case CallStatus::OUT_ESTABLISHED:
    case CallStatus::IN_ESTABLISHED:
        return VoiceLine::Connected;
    case CallStatus::OUT_PAUSED:
        return VoiceLine::Paused;
    default:
        return std::nullopt;
    }
}

// Who the line is with, as every screen of the call names them: the
// contact behind the number, its picture and the number's description.
QSharedPointer<QObject> contactInformationOf(const QString &phoneNumber)
{
    // The requester is keyed by the call's number and asks for the thumbnail, the contact and the
    // number's description; the line holds the shared pointer for as long as it lives.
    auto requester = QSharedPointer<ContactInfoRequester>::create();
    requester->setRequestPolicy(ContactInfoRequester::RequestThumbReady | ContactInfoRequester::RequestContact
                                | ContactInfoRequester::RequestPhoneNumberDescr);
    requester->setIdentity(QVariant(phoneNumber));
    // Pages read it through the model's invokable data(): without this the
    // QML engine would take a parentless object read that way for its own.
    QQmlEngine::setObjectOwnership(requester.data(), QQmlEngine::CppOwnership);
    return requester;
}

} // namespace

// Lines get contact information from contactInformationOf unless setContactInformationFactory
// replaces it.
VoiceLineModel::VoiceLineModel(QObject *parent)
    : QAbstractListModel(parent)
    , m_contactInformationFactory(contactInformationOf)
{
    // Each observer signal maps to one handler below; all of them look the line up by call id.
    CallSignalsObserver *observer = CallSignalsObserver::instance();
    connect(observer, &CallSignalsObserver::callTryCalling, this, &VoiceLineModel::phoneTryCallingHandler);
    connect(observer, &CallSignalsObserver::callEstablished, this,
            &VoiceLineModel::phoneCallEstablishedHandler);
    connect(observer, &CallSignalsObserver::callPaused, this, &VoiceLineModel::phoneCallPausedHandler);
    connect(observer, &CallSignalsObserver::callResuming, this, &VoiceLineModel::phoneCallResumingHandler);
    connect(observer, &CallSignalsObserver::callTerminated, this,
            &VoiceLineModel::phoneCallTerminatedHandler);
    connect(observer, &CallSignalsObserver::callError, this, &VoiceLineModel::phoneErrorHandler);
    connect(observer, &CallSignalsObserver::callInConference, this,
            &VoiceLineModel::phoneCallInConferenceHandler);
    connect(observer, &CallSignalsObserver::callStatisticsUpdated, this,
            &VoiceLineModel::phoneCallStatisticsUpdatedHandler);

    // The informer's initialized signal is what starts the first synchronization with the engine.
    auto *informer = new Interactor::Action::IA_InteractorInitializedInformer;
    connect(informer, &Interactor::Action::IA_InteractorInitializedInformer::initialized, this,
            &VoiceLineModel::synchronizeWithEngine);
    Interactor::Owner::instance()->inqueueAction(informer);
}

VoiceLineModel::~VoiceLineModel() = default;

int VoiceLineModel::rowCount(const QModelIndex &) const
{
    return int(m_lines.size());
}

// Rows outside the list give an invalid QVariant; enums are returned as int. The three times are
// computed at each read, so a view sees them move only when it reads again.
QVariant VoiceLineModel::data(const QModelIndex &index, int role) const
{
    const int row = index.row();
    if (row < 0 || row >= m_lines.size())
        return {};
    const QSharedPointer<VoiceLine> &line = m_lines.at(row);
    switch (role) {
    case DirectionRole:
        return int(line->direction());
    case StateRole:
        return int(line->state());
    case UiStateRole:
        return int(line->viewState());
    case CallIdRole:
        return line->callId();
    case PhoneNumberRole:
        return line->phoneNumber();
    case DurationRole:
        return line->activeTime();
    case PausedDurationRole:
        return line->pausedTime();
    case CallErrorRole:
        return int(line->callError());
    case InConferenceRole:
        return line->inConference();
    case InConferenceDurationRole:
        return line->inConferenceTime();
    case StateAutoResumeRole:
        return line->autoResume();
    case ContactInfoRole:
        return QVariant::fromValue(line->contactInformation());
    case CallQualityRole:
        return line->callQuality();
    case DiversionNumberRole:
        return line->diversionNumber();
    default:
        return {};
    }
}

QHash<int, QByteArray> VoiceLineModel::roleNames() const
{
    return {
        {DirectionRole, "voice_line_direction"},
        {StateRole, "voice_line_state"},
        {UiStateRole, "voice_line_ui_state"},
        {CallIdRole, "voice_line_call_id"},
        {PhoneNumberRole, "voice_line_phone_number"},
        {DurationRole, "voice_line_duration"},
        {PausedDurationRole, "voice_line_paused_duration"},
        {CallErrorRole, "voice_line_call_error"},
        {InConferenceRole, "voice_line_in_conference"},
        {InConferenceDurationRole, "voice_line_in_conference_duration"},
        {StateAutoResumeRole, "voice_line_state_auto_resume"},
        {ContactInfoRole, "voice_line_contact_info"},
        {CallQualityRole, "voice_line_call_quality"},
        {DiversionNumberRole, "voice_line_diversion_number"},
    };
}

// Only lines made later use the new factory; with an empty factory makeLine gives lines null
// contact information.
void VoiceLineModel::setContactInformationFactory(ContactInformationFactory factory)
{
    m_contactInformationFactory = std::move(factory);
}

// An unknown call id is ignored; updateLine with no roles announces every role.
void VoiceLineModel::setViewState(const QString &callId, VoiceLine::ViewState viewState)
{
    if (const QSharedPointer<VoiceLine> line = getLineByCallId(callId)) {
        line->setViewState(viewState);
        updateLine(line);
    }
}

// Unlike setViewState, this emits no dataChanged; only the line's own autoResumeChanged reports
// the change.
void VoiceLineModel::setAutoResume(const QModelIndex &index, bool autoResume)
{
    const int row = index.row();
    if (row >= 0 && row < m_lines.size())
        m_lines.at(row)->setAutoResume(autoResume);
}

// Clears the flag on the first flagged line in row order and returns its call id; any other
// flagged lines keep theirs. Returns an empty string when no line is flagged.
QString VoiceLineModel::resetAutoResume()
{
    for (const QSharedPointer<VoiceLine> &line : std::as_const(m_lines)) {
        if (line->autoResume()) {
            line->setAutoResume(false);
            return line->callId();
        }
    }
    return {};
}

// Every change to m_lines takes the write lock, so this copy is consistent.
QList<QSharedPointer<VoiceLine>> VoiceLineModel::voiceLines() const
{
    QReadLocker lock(&m_lock);
    return m_lines;
}

bool VoiceLineModel::voiceLineExists(const QString &callId) const
{
    return getLineIndex(callId) >= 0;
}

void VoiceLineModel::pauseDeleteLines(bool paused)
{
    if (paused == m_pauseDeleteLines)
        return;
    m_pauseDeleteLines = paused;
    emit pauseDeleteLinesChanged(paused);
}

// State and view state are set before insertion, so views see the new row already in Trying. A
// repeated attempt for a known id reuses the line and only announces the update.
void VoiceLineModel::phoneTryCallingHandler(const CallDescription &call)
{
    QSharedPointer<VoiceLine> line = getLineByCallId(call.id());
    const bool isNew = !line;
    if (isNew)
        line = makeLine(call);
    line->setState(VoiceLine::Trying);
    line->setViewState(VoiceLine::ViewDefault);
    if (isNew)
        addNewLine(line);
    else
        updateLine(line);
}

// Going to Connected from any state but Paused restarts the line's active timer (see
// VoiceLine::setState).
void VoiceLineModel::phoneCallEstablishedHandler(const CallDescription &call)
{
    if (const QSharedPointer<VoiceLine> line = getLineByCallId(call.id())) {
        line->setState(VoiceLine::Connected);
        line->setViewState(VoiceLine::ViewDefault);
        updateLine(line);
    }
}

// Entering Paused restarts the line's hold timer, so pausedTime counts from this hold.
void VoiceLineModel::phoneCallPausedHandler(const CallDescription &call)
{
    if (const QSharedPointer<VoiceLine> line = getLineByCallId(call.id())) {
        line->setState(VoiceLine::Paused);
        line->setViewState(VoiceLine::ViewDefault);
        updateLine(line);
    }
}

// From Paused to Connected the active timer keeps running, so the hold counts toward the call's
// time.
void VoiceLineModel::phoneCallResumingHandler(const CallDescription &call)
{
    if (const QSharedPointer<VoiceLine> line = getLineByCallId(call.id())) {
        line->setState(VoiceLine::Connected);
        // A line on its way into the conference stays so until the engine
        // says it is in.
        if (line->viewState() != VoiceLine::ViewMovedToConf)
            line->setViewState(VoiceLine::ViewDefault);
        updateLine(line);
    }
}

// The row shows Ending until scheduleRemoval removes it.
void VoiceLineModel::phoneCallTerminatedHandler(const CallDescription &call, const QString &,
                                                const PhoneTerminateParams &)
{
    if (const QSharedPointer<VoiceLine> line = getLineByCallId(call.id())) {
        line->setState(VoiceLine::Ending);
        updateLine(line);
        scheduleRemoval(call.id());
    }
}

void VoiceLineModel::phoneErrorHandler(const CallDescription &call, CallErrors::TYPE error, const QString &)
{
    // A call the engine declined by itself (a further incoming call while
    // multi-calls are off) never had a line, and gets none.
    if (const QSharedPointer<VoiceLine> line = getLineByCallId(call.id())) {
        // The error is stored before the state changes, so a reader reacting to stateChanged
        // already sees it.
        line->setCallError(error);
        line->setState(VoiceLine::Error);
        line->setViewState(VoiceLine::ViewDefault);
        updateLine(line);
        scheduleRemoval(call.id());
    }
}

// The engine's confirmation ends any pending move, so the view state returns to ViewDefault
// whether the line joined or left.
void VoiceLineModel::phoneCallInConferenceHandler(const CallDescription &call, bool inConference)
{
    if (const QSharedPointer<VoiceLine> line = getLineByCallId(call.id())) {
        line->setInConference(inConference);
        line->setViewState(VoiceLine::ViewDefault);
        updateLine(line);
    }
}

// Only the quality role is announced, so views redraw nothing else.
void VoiceLineModel::phoneCallStatisticsUpdatedHandler(const CallDescription &call,
                                                       const CallStatistics &statistics)
{
    if (const QSharedPointer<VoiceLine> line = getLineByCallId(call.id())) {
        line->setCallQuality(statistics.quality);
        updateLine(line, {CallQualityRole});
    }
}

// The factory gets the call's number; a null result is allowed.
QSharedPointer<VoiceLine> VoiceLineModel::makeLine(const CallDescription &call) const
{
    QSharedPointer<QObject> contactInformation;
    if (m_contactInformationFactory)
        contactInformation = m_contactInformationFactory(call.number());
    return QSharedPointer<VoiceLine>::create(call, std::move(contactInformation));
}

QSharedPointer<VoiceLine> VoiceLineModel::getLineByCallId(const QString &callId) const
{
    const int row = getLineIndex(callId);
    return row < 0 ? QSharedPointer<VoiceLine>() : m_lines.at(row);
}

// Linear search; returns the first row with the id, or -1.
int VoiceLineModel::getLineIndex(const QString &callId) const
{
    for (int row = 0; row < m_lines.size(); ++row) {
        if (m_lines.at(row)->callId() == callId)
            return row;
    }
    return -1;
}

// A line that is no longer listed (already removed or dropped by a resync) announces nothing;
// empty roles means all roles.
void VoiceLineModel::updateLine(const QSharedPointer<VoiceLine> &line, const QList<int> &roles)
{
    const int row = int(m_lines.indexOf(line));
    if (row < 0)
        return;
    const QModelIndex changed = index(row);
    emit dataChanged(changed, changed, roles);
}

// The row index is the count before appending, so the new line always goes last.
void VoiceLineModel::addNewLine(const QSharedPointer<VoiceLine> &line)
{
    const int row = rowCount();
    beginInsertRows(QModelIndex(), row, row);
    {
        QWriteLocker lock(&m_lock);
        m_lines.append(line);
    }
    endInsertRows();
}

// Views see the reset before any line object is released: the lines go only when gone leaves
// scope, after endResetModel.
void VoiceLineModel::removeLines()
{
    if (m_lines.isEmpty())
        return;
    beginResetModel();
    QList<QSharedPointer<VoiceLine>> gone;
    {
        QWriteLocker lock(&m_lock);
        gone.swap(m_lines);
    }
    endResetModel();
}

// -1 from getLineIndex falls through here, so removing a call whose row is already gone does
// nothing.
void VoiceLineModel::removeLineByIndex(int row)
{
    if (row < 0 || row >= m_lines.size())
        return;
    beginRemoveRows(QModelIndex(), row, row);
    QSharedPointer<VoiceLine> line;
    {
        QWriteLocker lock(&m_lock);
        line = m_lines.takeAt(row);
    }
    endRemoveRows();
    // Pages may still hold the line (or its contact information) while
    // their row animates away.
    QTimer::singleShot(kEndedLineMs, this, [line] {});
}

// While paused, each deferred removal gets its own guard object as the connection's context;
// deleting the guard after the removal cuts that connection.
void VoiceLineModel::removeLineWithPauseCheck(const QString &callId)
{
    if (!m_pauseDeleteLines) {
        removeLineByIndex(getLineIndex(callId));
        return;
    }
    // Every removal deferred by the pause waits for the same release.
    auto *guard = new QObject(this);
    connect(this, &VoiceLineModel::pauseDeleteLinesChanged, guard, [this, guard, callId](bool paused) {
        // Only the release counts; setting the pause again leaves the removal waiting.
        if (paused)
            return;
        removeLineByIndex(getLineIndex(callId));
        guard->deleteLater();
    });
}

// A call that both fails and terminates schedules two removals; the second finds no row and does
// nothing.
void VoiceLineModel::scheduleRemoval(const QString &callId)
{
    delayAction(std::chrono::milliseconds(kEndedLineMs),
                [this, callId] { removeLineWithPauseCheck(callId); });
}

// The action runs once and then deletes its scope later.
void VoiceLineModel::delayAction(std::chrono::milliseconds pause, std::function<void()> &&action)
{
    // A scope of its own per pause, a child of the model: a model that goes
    // first takes the pending removal with it, and a pause that has ended
    // leaves nothing behind.
    auto *scope = new QObject(this);
    Platform::startPause(m_pauseSeam, pause, Qt::CoarseTimer, scope, this,
                         [scope, action = std::move(action)] {
                             action();
                             scope->deleteLater();
                         });
}

// The statuses getter is queued to the interactor; its result rebuilds every row in
// onCallStatuses.
void VoiceLineModel::synchronizeWithEngine()
{
    auto *statuses = new Interactor::Action::IA_CallsStatusesGetter;
    connect(statuses, &Interactor::Action::IA_CallsStatusesGetter::result, this,
            &VoiceLineModel::onCallStatuses);
    Interactor::Owner::instance()->inqueueAction(statuses);
}

// Every row goes first, including lines in Ending or Error waiting for removal; their pending
// removals later find nothing. Lines are rebuilt in the engine's order, with states set before
// insertion.
void VoiceLineModel::onCallStatuses(const CallStatusContainer &statuses)
{
    removeLines();
    for (const CallStatusPair &pair : statuses) {
        const std::optional<VoiceLine::State> state = lineStateOf(pair.callStatus);
        if (!state)
            continue;
        const QSharedPointer<VoiceLine> line = makeLine(pair.callDescription);
        line->setState(*state);
        // Trying calls have no running time, so only Connected and Paused lines ask the engine.
        // Example: the engine answers 75; 2 s after the answer activeTime reads 00:01:17.
        if (*state != VoiceLine::Trying) {
            // The engine counts the seconds the call has already run.
            const QString callId = line->callId();
            auto *duration = new Interactor::Action::IA_CallDurationGetter(callId);
            connect(duration, &Interactor::Action::IA_CallDurationGetter::result, this,
                    [this, callId](int seconds) { onCallDuration(callId, seconds); });
            Interactor::Owner::instance()->inqueueAction(duration);
        }
        addNewLine(line);
    }
}

// An answer for a line that no longer exists is dropped.
void VoiceLineModel::onCallDuration(const QString &callId, int seconds)
{
    if (const QSharedPointer<VoiceLine> line = getLineByCallId(callId)) {
        line->setActiveTime(seconds);
        updateLine(line);
    }
}

/*
 * Builds the two call lists the application page binds to: the full line model, and a proxy over
 * it that keeps only ringing incoming lines. Each list's row count is mirrored into a property,
 * recounted on every reset, insertion and removal of that list's rows, and its change signal fires
 * only when the number differs.
 */
#include "voicelinesmodels.h"

#include "sortfilterproxymodelbycondition.h"
#include "voicelinemodel.h"

VoiceLinesModels::VoiceLinesModels(QObject *parent)
    : QObject(parent)
    , m_allVoiceLinesModel(new VoiceLineModel(this))
{
    // A ringing incoming call leaves this list as soon as it is answered,
    // rejected or fails: the proxy filters again at every row change.
    m_incomingPendingVoiceLinesModel = new SortFilterProxyModelByCondition(
        m_allVoiceLinesModel,
        [](const QModelIndex &line) {
            return line.data(VoiceLineModel::StateRole).toInt() == VoiceLine::Trying
                && line.data(VoiceLineModel::DirectionRole).toInt() == VoiceLine::Incoming;
        },
        this);

    // The counts are not read once here: both start at 0 and follow only the three signals
    // connected below.
    const auto countAll = [this] {
        setAllVoiceLinesCount(m_allVoiceLinesModel->rowCount());
    };
    connect(m_allVoiceLinesModel, &QAbstractItemModel::modelReset, this, countAll);
    connect(m_allVoiceLinesModel, &QAbstractItemModel::rowsInserted, this, countAll);
    connect(m_allVoiceLinesModel, &QAbstractItemModel::rowsRemoved, this, countAll);
    const auto countPending = [this] {
        setIncomingPendingVoiceLinesCount(m_incomingPendingVoiceLinesModel->rowCount());
    };
    connect(m_incomingPendingVoiceLinesModel, &QAbstractItemModel::modelReset, this, countPending);
    connect(m_incomingPendingVoiceLinesModel, &QAbstractItemModel::rowsInserted, this, countPending);
    connect(m_incomingPendingVoiceLinesModel, &QAbstractItemModel::rowsRemoved, this, countPending);
}

VoiceLinesModels::~VoiceLinesModels() = default;

QAbstractItemModel *VoiceLinesModels::allVoiceLinesModel() const
{
    return m_allVoiceLinesModel;
}

void VoiceLinesModels::setAllVoiceLinesCount(int count)
{
    // Equal counts return early, so a reset that leaves 2 rows at 2 emits nothing.
    if (count == m_allVoiceLinesCount)
        return;
    m_allVoiceLinesCount = count;
    emit allVoiceLinesCountChanged();
}

void VoiceLinesModels::setIncomingPendingVoiceLinesCount(int count)
{
    if (count == m_incomingPendingVoiceLinesCount)
        return;
    m_incomingPendingVoiceLinesCount = count;
    emit incomingPendingVoiceLinesChanged();
}

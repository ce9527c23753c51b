/*
 * Shows several same-thread list models as one by walking them in the order they were added. A
 * union row is found by subtracting each earlier source's row count until the row falls inside one
 * source. addModel records the source, rebuilds the role tables under the write lock and connects
 * the source's data, reset and row signals, all inside a reset of the union. The role tables are
 * keyed by a source's position in m_models, so positions and row offsets both follow that list's
 * order. Each relay slot adds the source's offset to a root-level notification and emits it as the
 * union's.
 */
#include "safethreadabstractlistunionmodel.h"

#include "platformlog.h"

#include <QReadLocker>
#include <QThread>
#include <QWriteLocker>

namespace {
// Key under which m_roleMap keeps the union's own two roles, apart from source positions, which
// start at 0.
constexpr int kOwnRolesKey = -1;
// Source roles are numbered from here, just above ModelIndexRole and ModelNameRole.
constexpr int kFirstSourceRole = Qt::UserRole + 3;
} // namespace

SafeThreadAbstractListUnionModel::SafeThreadAbstractListUnionModel(QObject *parent)
    : SafeThreadAbstractListModel(parent)
{ }

bool SafeThreadAbstractListUnionModel::addModel(QAbstractItemModel *model, const QString &name)
{
    if (!model)
        return false;
    if (model->thread() != thread()) {
        qCWarning(lcPlatform) << Q_FUNC_INFO << "refused" << name << ": the source lives in another thread";
        return false;
    }

    // The reset begins before the write lock is taken and ends after it is released, so views told
    // of the reset read the union without meeting the lock held.
    beginResetModel();
    {
        QWriteLocker lock(locker());
        m_models.append(model);
        m_modelNames.insert(model, name);
        createRoleMaping();
        // Same thread, so every relay runs at once, inside the source's own
        // announcement.
        connect(model, &QAbstractItemModel::dataChanged, this,
                &SafeThreadAbstractListUnionModel::onDataChanged);
        connect(model, &QAbstractItemModel::modelAboutToBeReset, this,
                &SafeThreadAbstractListUnionModel::onModelAboutToBeReset);
        connect(model, &QAbstractItemModel::modelReset, this,
                &SafeThreadAbstractListUnionModel::onModelReset);
        connect(model, &QAbstractItemModel::rowsAboutToBeInserted, this,
                &SafeThreadAbstractListUnionModel::onRowsAboutToBeInserted);
        connect(model, &QAbstractItemModel::rowsAboutToBeRemoved, this,
                &SafeThreadAbstractListUnionModel::onRowsAboutToBeRemoved);
        connect(model, &QAbstractItemModel::rowsAboutToBeMoved, this,
                &SafeThreadAbstractListUnionModel::onRowsAboutToBeMoved);
        connect(model, &QAbstractItemModel::rowsInserted, this,
                &SafeThreadAbstractListUnionModel::onRowsInserted);
        connect(model, &QAbstractItemModel::rowsRemoved, this,
                &SafeThreadAbstractListUnionModel::onRowsRemoved);
        connect(model, &QAbstractItemModel::rowsMoved, this, &SafeThreadAbstractListUnionModel::onRowsMoved);
    }
    endResetModel();
    return true;
}

void SafeThreadAbstractListUnionModel::createRoleMaping()
{
    // The tables are rebuilt from scratch, so their positions follow the current order of
    // m_models.
    m_roles.clear();
    m_roleMap.clear();
    m_reverseRoleMap.clear();

    m_roles.insert(ModelIndexRole, QByteArrayLiteral("model_index"));
    m_roles.insert(ModelNameRole, QByteArrayLiteral("model_name"));
    m_roleMap[kOwnRolesKey] = {{ModelIndexRole, ModelIndexRole}, {ModelNameRole, ModelNameRole}};

    int nextRole = kFirstSourceRole;
    for (int position = 0; position < m_models.size(); ++position) {
        const QHash<int, QByteArray> sourceRoles = m_models.at(position)->roleNames();
        QHash<int, int> &map = m_roleMap[position];
        QHash<int, int> &reverse = m_reverseRoleMap[position];
        for (auto it = sourceRoles.cbegin(); it != sourceRoles.cend(); ++it) {
            // Roles are merged by name: a name already in the table reuses its union number, so
            // two sources that both call a role "title" answer the same union role. New names take
            // nextRole in QHash iteration order, so which name gets which number is not to be
            // relied on.
            const int existing = m_roles.key(it.value(), -1);
            const int unionRole = existing != -1 ? existing : nextRole;
            if (existing == -1)
                m_roles.insert(unionRole, it.value());
            map.insert(unionRole, it.key());
            reverse.insert(it.key(), unionRole);
            // nextRole moves on for every source role, merged or not, so union numbers can leave
            // gaps.
            ++nextRole;
        }
    }
}

int SafeThreadAbstractListUnionModel::mapRoleToOrig(int role, int modelIndex) const
{
    QReadLocker lock(locker());
    // A position or role not in the map gives the role back unchanged; position -1 looks up the
    // union's own roles.
    return m_roleMap.value(modelIndex).value(role, role);
}

bool SafeThreadAbstractListUnionModel::getModelAndIndexByUnionIndex(int unionIndex, int &row,
                                                                    QAbstractItemModel *&model) const
{
    QReadLocker lock(locker());
    // Example: with sources of 3 and 2 rows, union index 4 passes offset 3 and lands on the second
    // source at row 1. An index of 5 or more returns false and leaves row and model untouched.
    if (unionIndex < 0 || m_models.isEmpty())
        return false;
    int offset = 0;
    for (QAbstractItemModel *source : m_models) {
        const int count = source->rowCount();
        if (unionIndex < offset + count) {
            row = unionIndex - offset;
            model = source;
            return true;
        }
        offset += count;
    }
    return false;
}

int SafeThreadAbstractListUnionModel::getIndexOffsetByModel(QAbstractItemModel *model) const
{
    QReadLocker lock(locker());
    int offset = 0;
    for (QAbstractItemModel *source : m_models) {
        if (source == model)
            return offset;
        offset += source->rowCount();
    }
    // Returns -1 when the model is not one of the sources, null included.
    return -1;
}

int SafeThreadAbstractListUnionModel::rowCount(const QModelIndex &) const
{
    QReadLocker lock(locker());
    int count = 0;
    for (QAbstractItemModel *source : m_models)
        count += source->rowCount();
    return count;
}

QVariant SafeThreadAbstractListUnionModel::data(const QModelIndex &index, int role) const
{
    const int row = index.row();
    if (row < 0 || row >= rowCount())
        return QVariant();

    QReadLocker lock(locker());
    int offset = 0;
    for (int position = 0; position < m_models.size(); ++position) {
        QAbstractItemModel *source = m_models.at(position);
        const int count = source->rowCount();
        if (row >= offset + count) {
            offset += count;
            continue;
        }
        if (role == ModelIndexRole)
            return QVariant::fromValue<qint64>(position);
        if (role == ModelNameRole)
            return m_modelNames.value(source);
        // A role this source has no name for is not the source's to answer:
        // its own number may mean something else there.
        const QHash<int, int> map = m_roleMap.value(position);
        const auto mapped = map.constFind(role);
        if (mapped == map.cend())
            return QVariant();
        // Example: behind a first source of 3 rows, union row 4 reads row 1 of the second source,
        // using that source's own role number.
        return source->data(source->index(row - offset, 0), mapped.value());
    }
    return QVariant();
}

QHash<int, QByteArray> SafeThreadAbstractListUnionModel::roleNames() const
{
    QReadLocker lock(locker());
    return m_roles;
}

// The union is read-only. Editing, drops, structural changes, fetching and buddies are refused,
// itemData is empty, and changes reach the union only through its sources' signals.
bool SafeThreadAbstractListUnionModel::setData(const QModelIndex &, const QVariant &, int)
{
    return false;
}

QMap<int, QVariant> SafeThreadAbstractListUnionModel::itemData(const QModelIndex &) const
{
    return {};
}

bool SafeThreadAbstractListUnionModel::setItemData(const QModelIndex &, const QMap<int, QVariant> &)
{
    return false;
}

bool SafeThreadAbstractListUnionModel::canDropMimeData(const QMimeData *, Qt::DropAction, int, int,
                                                       const QModelIndex &) const
{
    return false;
}

bool SafeThreadAbstractListUnionModel::insertRows(int, int, const QModelIndex &)
{
    return false;
}

bool SafeThreadAbstractListUnionModel::insertColumns(int, int, const QModelIndex &)
{
    return false;
}

bool SafeThreadAbstractListUnionModel::removeRows(int, int, const QModelIndex &)
{
    return false;
}

bool SafeThreadAbstractListUnionModel::removeColumns(int, int, const QModelIndex &)
{
    return false;
}

bool SafeThreadAbstractListUnionModel::moveRows(const QModelIndex &, int, int, const QModelIndex &, int)
{
    return false;
}

bool SafeThreadAbstractListUnionModel::moveColumns(const QModelIndex &, int, int, const QModelIndex &, int)
{
    return false;
}

bool SafeThreadAbstractListUnionModel::canFetchMore(const QModelIndex &) const
{
    return false;
}

QModelIndex SafeThreadAbstractListUnionModel::buddy(const QModelIndex &) const
{
    return QModelIndex();
}

int SafeThreadAbstractListUnionModel::senderOffset() const
{
    // Outside a call from a signal, sender() names no source and the result is -1.
    return getIndexOffsetByModel(qobject_cast<QAbstractItemModel *>(sender()));
}

void SafeThreadAbstractListUnionModel::onDataChanged(const QModelIndex &topLeft,
                                                     const QModelIndex &bottomRight, const QList<int> &roles)
{
    auto *source = qobject_cast<QAbstractItemModel *>(sender());
    const int offset = getIndexOffsetByModel(source);
    // Notifications from unknown senders, and from below a source's root, are dropped, since the
    // union has only root rows.
    if (offset < 0 || topLeft.parent().isValid())
        return;

    // Views of the union know the union's role numbers only.
    QList<int> unionRoles;
    // An empty role list means every role changed and is passed on empty. Otherwise each source
    // role is turned into the union role of the same name, and roles with no union name are left
    // out.
    if (!roles.isEmpty()) {
        QReadLocker lock(locker());
        const QHash<int, int> reverse = m_reverseRoleMap.value(m_models.indexOf(source));
        for (int role : roles) {
            const auto mapped = reverse.constFind(role);
            if (mapped != reverse.cend())
                unionRoles.append(mapped.value());
        }
        if (unionRoles.isEmpty())
            return; // nothing the union shows has changed
    }
    // Example: behind a 3-row first source, the second source reports rows 0 to 1 and the union
    // reports rows 3 to 4.
    emit dataChanged(index(offset + topLeft.row(), 0), index(offset + bottomRight.row(), 0), unionRoles);
}

void SafeThreadAbstractListUnionModel::onModelAboutToBeReset()
{
    // A reset of any one source resets the whole union, since the rows of every later source
    // shift.
    beginResetModel();
}

void SafeThreadAbstractListUnionModel::onModelReset()
{
    endResetModel();
}

void SafeThreadAbstractListUnionModel::onRowsAboutToBeInserted(const QModelIndex &parent, int start, int end)
{
    if (parent.isValid())
        return;
    // The offset depends only on earlier sources, so it is unchanged by this insert. Behind a
    // 3-row source, inserted rows 0 to 1 become union rows 3 to 4.
    const int offset = senderOffset();
    beginInsertRows(QModelIndex(), offset + start, offset + end);
}

void SafeThreadAbstractListUnionModel::onRowsAboutToBeRemoved(const QModelIndex &parent, int first, int last)
{
    if (parent.isValid())
        return;
    const int offset = senderOffset();
    beginRemoveRows(QModelIndex(), offset + first, offset + last);
}

void SafeThreadAbstractListUnionModel::onRowsAboutToBeMoved(const QModelIndex &parentSource, int first,
                                                            int last, const QModelIndex &parentDest,
                                                            int destination)
{
    if (parentSource.isValid() || parentDest.isValid())
        return;
    const int offset = senderOffset();
    // The source and the destination share one offset, since a list source moves rows within
    // itself. Behind a 3-row source, moving rows 0 to 1 to before row 4 becomes union rows 3 to 4
    // to before row 7.
    beginMoveRows(QModelIndex(), offset + first, offset + last, QModelIndex(), offset + destination);
}

void SafeThreadAbstractListUnionModel::onRowsInserted(const QModelIndex &parent, int, int)
{
    if (!parent.isValid())
        endInsertRows();
}

void SafeThreadAbstractListUnionModel::onRowsRemoved(const QModelIndex &parent, int, int)
{
    if (!parent.isValid())
        endRemoveRows();
}

void SafeThreadAbstractListUnionModel::onRowsMoved(const QModelIndex &parent, int, int,
                                                   const QModelIndex &destination, int)
{
    if (!parent.isValid() && !destination.isValid())
        endMoveRows();
}

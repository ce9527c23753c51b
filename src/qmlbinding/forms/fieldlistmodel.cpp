/*
 * Keeps a form's input fields as shared FieldItem objects in a list that QML reads and edits by
 * row. Reads take the base's read lock. Inserting, removing and editing rows is handed to
 * applyInModelThread, so it runs in the model's thread. The write lock is held only around the
 * list change itself, and the begin and end notifications stay outside it. Field edits go through
 * changeField, which finds the row, applies the change, and tells the views of the one role only
 * when the field really changed.
 */
#include "fieldlistmodel.h"

#include "qmlbindinglog.h"
#include "typeregistrars.h"

#include <QReadLocker>
#include <QWriteLocker>

namespace {

const TypeRegistrar<FieldListModel *> s_modelRegistrar("FieldListModel");

// A new row has empty text and a null sub-value, so its sub-value is hidden whatever its
// visibility switch says.
FieldItem::FieldItemPtr newField()
{
    return FieldItem::FieldItemPtr::create(QString(), QVariant());
}

} // namespace

FieldListModel::FieldListModel(QObject *parent)
    : SafeThreadAbstractListModel(parent)
{
    // A new form shows one blank field rather than none.
    m_items.append(newField());
}

int FieldListModel::rowCount(const QModelIndex &) const
{
    QReadLocker lock(locker());
    return int(m_items.size());
}

QVariant FieldListModel::data(const QModelIndex &index, int role) const
{
    QReadLocker lock(locker());
    if (index.row() < 0 || index.row() >= m_items.size())
        return {};
    const FieldItem::FieldItemPtr &item = m_items.at(index.row());
    switch (role) {
    case ValueRole:
        return item->value();
    case SubValueRole:
        return item->subValue();
    case SubValueVisibleRole:
        return item->subValueVisible();
    case StateRole:
        return int(item->state());
    case EditLockRole:
        return item->editLock();
    case FieldIdRole:
        return item->fieldId();
    default:
        return {};
    }
}

QHash<int, QByteArray> FieldListModel::roleNames() const
{
    return {{ValueRole, "roleValue"},
            {SubValueRole, "roleSubValue"},
            {SubValueVisibleRole, "roleSubValueVisible"},
            {StateRole, "roleState"},
            {EditLockRole, "roleEditLock"},
            {FieldIdRole, "roleFieldId"}};
}

// Copies the list of shared pointers, so the caller shares the same FieldItem objects with the
// model.
FieldItem::FieldItemList FieldListModel::dataList() const
{
    QReadLocker lock(locker());
    return m_items;
}

void FieldListModel::addItem()
{
    applyInModelThread([this] {
        // The new row's number is the current count, e.g. 1 while only the starting field exists.
        // It is read before the write lock is taken, since rowCount takes the read lock itself.
        const int row = rowCount();
        beginInsertRows(QModelIndex(), row, row);
        {
            QWriteLocker lock(locker());
            m_items.append(newField());
        }
        endInsertRows();
    });
}

void FieldListModel::removeItem(int index)
{
    applyInModelThread([this, index] {
        // The index is checked when the handed-over call runs, against the list as it is then. An
        // index out of range is logged by itemAt and removes nothing.
        if (!itemAt(index, "removeItem"))
            return;
        beginRemoveRows(QModelIndex(), index, index);
        {
            QWriteLocker lock(locker());
            m_items.removeAt(index);
        }
        endRemoveRows();
    });
}

FieldItem::FieldItemPtr FieldListModel::itemAt(int row, const char *operation) const
{
    QReadLocker lock(locker());
    // The shared pointer keeps the field alive for the caller even if its row is removed
    // afterwards.
    if (row >= 0 && row < m_items.size())
        return m_items.at(row);
    qCWarning(lcQmlBinding) << "FieldListModel:" << operation << "of a row that is not there:" << row;
    return {};
}

template<typename Change>
void FieldListModel::changeField(int row, int role, const char *operation, Change &&change)
{
    // The change is moved into the closure, and row, role and operation are copied into it, so
    // they outlive the caller. operation is kept as a pointer, so it must point to a lasting
    // string such as the literals passed here.
    applyInModelThread([this, row, role, operation, change = std::forward<Change>(change)] {
        const FieldItem::FieldItemPtr item = itemAt(row, operation);
        // The field announces its own change; the views hear of it only when
        // there was one.
        if (!item || !change(*item))
            return;
        // Only this one cell and role are announced, so views refresh just that value.
        const QModelIndex at = index(row);
        Q_EMIT dataChanged(at, at, {role});
    });
}

void FieldListModel::setValue(int index, const QString &value)
{
    changeField(index, ValueRole, "setValue", [value](FieldItem &item) {
        if (item.value() == value)
            return false;
        item.setValue(value);
        return true;
    });
}

void FieldListModel::setSubValue(int index, const QVariant &subValue)
{
    changeField(index, SubValueRole, "setSubValue", [subValue](FieldItem &item) {
        if (item.subValue() == subValue)
            return false;
        item.setSubValue(subValue);
        return true;
    });
}

void FieldListModel::setState(int index, FieldItem::State state)
{
    changeField(index, StateRole, "setState", [state](FieldItem &item) {
        if (item.state() == state)
            return false;
        item.setState(state);
        return true;
    });
}

void FieldListModel::setEditLock(int index, bool lock)
{
    changeField(index, EditLockRole, "setEditLock", [lock](FieldItem &item) {
        if (item.editLock() == lock)
            return false;
        item.setEditLock(lock);
        return true;
    });
}

void FieldListModel::setFieldId(int index, qlonglong fieldId)
{
    changeField(index, FieldIdRole, "setFieldId", [fieldId](FieldItem &item) {
        if (item.fieldId() == fieldId)
            return false;
        item.setFieldId(fieldId);
        return true;
    });
}

void FieldListModel::setSubVisible(int index, bool val)
{
    // Compared with what shows: a field without a sub-value may be switched
    // to visible, which it shows once the value comes.
    changeField(index, SubValueVisibleRole, "setSubVisible", [val](FieldItem &item) {
        if (item.subValueVisible() == val)
            return false;
        item.setSubVisible(val);
        return true;
    });
}

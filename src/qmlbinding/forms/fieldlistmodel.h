#pragma once

#include "fielditem.h"
#include "safethreadabstractlistmodel.h"

// A form's input fields as a list that QML edits by row: it starts with one
// empty field, grows by addItem and shrinks by removeItem. A row out of range
// is refused with a warning and changes nothing. The fields are QObjects of
// the model's thread and are changed there only; the lock guards the list.
class FieldListModel : public SafeThreadAbstractListModel
{
    Q_OBJECT

public:
    enum Roles {
        ValueRole = Qt::UserRole + 1,
        SubValueRole,
        SubValueVisibleRole,
        StateRole,
        EditLockRole,
        FieldIdRole,
    };

    explicit FieldListModel(QObject *parent = nullptr);

    Q_INVOKABLE int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    Q_INVOKABLE QVariant data(const QModelIndex &index, int role = 0) const override;
    QHash<int, QByteArray> roleNames() const override;

public Q_SLOTS:
    FieldItem::FieldItemList dataList() const;
    void addItem();
    void removeItem(int index);
    void setValue(int index, const QString &value);
    void setSubValue(int index, const QVariant &subValue);
    void setState(int index, FieldItem::State state);
    void setEditLock(int index, bool lock);
    void setFieldId(int index, qlonglong fieldId);
    void setSubVisible(int index, bool val);

private:
    FieldItem::FieldItemPtr itemAt(int row, const char *operation) const;
    // Runs change on the row's field; change tells whether it changed it, and
    // then the views hear of that role.
    template<typename Change> void changeField(int row, int role, const char *operation, Change &&change);

    FieldItem::FieldItemList m_items;
};

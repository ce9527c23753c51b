#include "fielditem.h"

#include "typeregistrars.h"

namespace {

const TypeRegistrar<FieldItem *> s_itemRegistrar("FieldItem");
const TypeRegistrar<FieldItem::State> s_stateRegistrar("FieldItem::State");
const TypeRegistrar<FieldItem::FieldItemList> s_listRegistrar("FieldItem::FieldItemList");
const TypeRegistrar<FieldItem::FieldItemPtr> s_pointerRegistrar("FieldItem::FieldItemPtr");

} // namespace

FieldItem::FieldItem(const QString &value, const QVariant &subValue)
    : m_value(value)
    , m_subValue(subValue)
{ }

void FieldItem::setValue(const QString &value)
{
    if (value == m_value)
        return;
    m_value = value;
    Q_EMIT valueChanged();
}

void FieldItem::setSubValue(const QVariant &subValue)
{
    if (subValue == m_subValue)
        return;
    m_subValue = subValue;
    Q_EMIT subValueChanged();
    // Whether it shows depends on the value being there.
    Q_EMIT subValueVisibleChanged();
}

void FieldItem::setState(FieldItem::State state)
{
    if (state == m_state)
        return;
    m_state = state;
    Q_EMIT stateChanged(state);
}

void FieldItem::setEditLock(bool lock)
{
    if (lock == m_editLock)
        return;
    m_editLock = lock;
    Q_EMIT editLockChanged();
}

void FieldItem::setFieldId(qlonglong fieldId)
{
    if (fieldId == m_fieldId)
        return;
    m_fieldId = fieldId;
    Q_EMIT fieldIdChanged(fieldId);
}

void FieldItem::setSubVisible(bool subValueVisible)
{
    // The wish is kept apart from whether a value is there to show: a field
    // switched on before its value comes shows it when it does.
    if (subValueVisible == m_subValueVisible)
        return;
    m_subValueVisible = subValueVisible;
    Q_EMIT subValueVisibleChanged();
}

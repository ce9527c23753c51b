#pragma once

#include <QList>
#include <QObject>
#include <QSharedPointer>
#include <QString>
#include <QVariant>

// One editable input field of a form: its text, an optional second value of
// any kind with a switch to show it, a validation state, an edit lock and the
// id its form gives it. Setters announce only real changes.
class FieldItem : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString value READ value WRITE setValue NOTIFY valueChanged)
    Q_PROPERTY(QVariant subValue READ subValue WRITE setSubValue NOTIFY subValueChanged)
    Q_PROPERTY(bool subValueVisible READ subValueVisible WRITE setSubVisible NOTIFY subValueVisibleChanged)
    Q_PROPERTY(State state READ state NOTIFY stateChanged)
    Q_PROPERTY(bool editLock READ editLock NOTIFY editLockChanged)
    Q_PROPERTY(qlonglong fieldId READ fieldId NOTIFY fieldIdChanged)

public:
    enum State {
        StateUnknown = 0,
        StateBusy = 1,
        StateNoValid = 2,
        StateTryAgain = 3,
        StateValid = 4,
    };
    Q_ENUM(State)

    using FieldItemPtr = QSharedPointer<FieldItem>;
    using FieldItemList = QList<FieldItemPtr>;

    FieldItem(const QString &value, const QVariant &subValue);

    QString value() const { return m_value; }
    QVariant subValue() const { return m_subValue; }
    // Shown only when there is something to show.
    bool subValueVisible() const { return !m_subValue.isNull() && m_subValueVisible; }
    State state() const { return m_state; }
    bool editLock() const { return m_editLock; }
    qlonglong fieldId() const { return m_fieldId; }

Q_SIGNALS:
    void valueChanged();
    void subValueChanged();
    void subValueVisibleChanged();
    void stateChanged(FieldItem::State state);
    void editLockChanged();
    void fieldIdChanged(qlonglong fieldId);

public Q_SLOTS:
    void setValue(const QString &value);
    void setSubValue(const QVariant &subValue);
    void setState(FieldItem::State state);
    void setEditLock(bool lock);
    void setFieldId(qlonglong fieldId);
    void setSubVisible(bool subValueVisible);

private:
    QString m_value;
    QVariant m_subValue;
    State m_state = StateUnknown;
    bool m_editLock = false;
    bool m_subValueVisible = false;
    // Until the form's owner names the field.
    qlonglong m_fieldId = -1;
};

Q_DECLARE_METATYPE(FieldItem::FieldItemPtr)
Q_DECLARE_METATYPE(FieldItem::FieldItemList)

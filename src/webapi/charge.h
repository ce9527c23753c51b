/*
 * A QObject wrapping one charge line, with notifying properties for cost, name and title. Charges
 * are shared through ChargePtr and ChargeList, which are declared as metatypes so they can be
 * stored in a QVariant.
 */
#pragma once

#include "money.h"

#include <QList>
#include <QMetaType>
#include <QObject>
#include <QSharedPointer>
#include <QString>

// One line of the customer's monthly charges: what a product costs.
class Charge : public QObject
{
    Q_OBJECT
    Q_PROPERTY(Money cost READ cost WRITE setCost NOTIFY costChanged)
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)
    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY titleChanged)

public:
    using ChargePtr = QSharedPointer<Charge>;
    using ChargeList = QList<ChargePtr>;

    // name: the product's key ("vpbx", "did_number", ...); title: its display title.
    Charge(const Money &cost, const QString &name, const QString &title);

    // Getters return copies of the stored values.
    Money cost() const { return m_cost; }
    QString name() const { return m_name; }
    QString title() const { return m_title; }

public Q_SLOTS:
    void setCost(const Money &cost);
    void setName(const QString &name);
    void setTitle(const QString &title);

Q_SIGNALS:
    void costChanged(Money cost);
    void nameChanged(QString name);
    void titleChanged(QString title);

private:
    Money m_cost;
    QString m_name;
    QString m_title;
};

Q_DECLARE_METATYPE(Charge::ChargePtr)
Q_DECLARE_METATYPE(Charge::ChargeList)
